#pragma once
// The text of a PDF file as a reader extracts it (pdftotext), for tests of printed output.
//
// The PDF writer names each glyph of an embedded font by the first character that maps to it;
// the CJK fonts share some glyphs between an ideograph and its radical form (页 and ⻚), so such
// characters come back as radicals. They are mapped back to the ideographs here.

#include <QFont>
#include <QHash>
#include <QProcess>
#include <QRawFont>
#include <QString>

namespace testkit {

inline QString PdfText(const QString &pdf, bool layout = true)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());

    static const QHash<QChar, QChar> radicals = [] {
        QHash<QChar, QChar> map;
        QFont font(QStringLiteral("Noto Serif CJK SC"));
        const QRawFont raw = QRawFont::fromFont(font);
        QHash<quint32, QChar> byGlyph;
        QString ideographs;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            ideographs.append(QChar(c));
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        for (int i = 0; i < glyphs.size() && i < ideographs.size(); ++i)
            if (glyphs.at(i) != 0 && !byGlyph.contains(glyphs.at(i)))
                byGlyph.insert(glyphs.at(i), ideographs.at(i));
        for (char16_t c = 0x2E80; c <= 0x2FDF; ++c) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(c)));
            if (!g.isEmpty() && g.first() != 0 && byGlyph.contains(g.first()))
                map.insert(QChar(c), byGlyph.value(g.first()));
        }
        return map;
    }();
    for (QChar &c : text)
        c = radicals.value(c, c);
    return text;
}

} // namespace testkit
