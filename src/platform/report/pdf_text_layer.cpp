#include "platform/report/pdf_text_layer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QStringList>

namespace rpt {

namespace {

constexpr char32_t kRadicalsFirst = 0x2E80;
constexpr char32_t kRadicalsLast = 0x2FDF;

bool isRadical(char32_t c)
{
    return c >= kRadicalsFirst && c <= kRadicalsLast;
}

// Radical to ideograph in one font: the ideograph that shares the radical's glyph there.
QHash<char32_t, char32_t> buildRadicalMap(const QString &family)
{
    QHash<char32_t, char32_t> map;
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    if (!raw.isValid())
        return map;
    QString radicals;
    for (char32_t c = kRadicalsFirst; c <= kRadicalsLast; ++c)
        radicals.append(QChar(c));
    const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
    QHash<quint32, char32_t> wanted;
    for (qsizetype i = 0; i < radicalGlyphs.size() && i < radicals.size(); ++i)
        if (radicalGlyphs.at(i) != 0)
            wanted.insert(radicalGlyphs.at(i), radicals.at(i).unicode());
    QString ideographs;
    for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
        ideographs.append(QChar(c));
    const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
    for (qsizetype i = 0; i < glyphs.size() && i < ideographs.size(); ++i) {
        const auto found = wanted.constFind(glyphs.at(i));
        if (found != wanted.cend() && !map.contains(found.value()))
            map.insert(found.value(), ideographs.at(i).unicode());
    }
    return map;
}

QString normalised(QString name)
{
    name.remove(QLatin1Char(' '));
    return name.toLower();
}

// The installed family of a font the file names by its PostScript name ("ABCDEF+NotoSerifCJKsc-
// Regular"); the report's own Chinese font when none matches.
QString familyOf(QString postscriptName)
{
    if (const qsizetype plus = postscriptName.indexOf(QLatin1Char('+')); plus == 6)
        postscriptName = postscriptName.mid(plus + 1);
    if (const qsizetype dash = postscriptName.lastIndexOf(QLatin1Char('-')); dash > 0)
        postscriptName.truncate(dash);
    const QString wanted = normalised(postscriptName);
    for (const QString &family : QFontDatabase::families())
        if (normalised(family) == wanted)
            return family;
    return QStringLiteral("Noto Serif CJK SC");
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Replaces, in place, a four-digit destination "<XXXX>" at `at` that names a radical. The text
// keeps its length: an ideograph is four hex digits too.
void mendCode(QByteArray &pdf, qsizetype at, const QString &family)
{
    bool ok = false;
    const char32_t code = pdf.mid(at + 1, 4).toUInt(&ok, 16);
    if (!ok || !isRadical(code))
        return;
    const char32_t ideograph = IdeographOfRadical(code, family);
    if (ideograph == code)
        return;
    const QByteArray digits = QByteArray::number(quint32(ideograph), 16).toUpper().rightJustified(4, '0');
    pdf.replace(at + 1, 4, digits);
}

// The "<....>" tokens of one line, by where they start: only four-digit codes.
QList<qsizetype> codesOfLine(const QByteArray &pdf, qsizetype from, qsizetype to)
{
    QList<qsizetype> out;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf.at(i) != '<')
            continue;
        qsizetype j = i + 1;
        while (j < to && isHex(pdf.at(j)))
            ++j;
        if (j < to && pdf.at(j) == '>')
            out << ((j - i - 1) == 4 ? i : -1);
        i = j;
    }
    return out;
}

// Mends the destinations of the character map stream that lies between `from` and `to`.
void mendCMap(QByteArray &pdf, qsizetype from, qsizetype to, const QString &family)
{
    enum { None, Chars, Ranges } section = None;
    for (qsizetype line = from; line < to;) {
        qsizetype end = pdf.indexOf('\n', line);
        if (end < 0 || end > to)
            end = to;
        const QByteArray text = pdf.mid(line, end - line).trimmed();
        if (text.endsWith("beginbfchar"))
            section = Chars;
        else if (text.endsWith("beginbfrange"))
            section = Ranges;
        else if (text == "endbfchar" || text == "endbfrange")
            section = None;
        else if (section != None) {
            const QList<qsizetype> codes = codesOfLine(pdf, line, end);
            if (section == Chars && codes.size() == 2 && codes.at(1) >= 0) {
                mendCode(pdf, codes.at(1), family);
            } else if (section == Ranges && codes.size() >= 3) {
                const bool array = text.contains('[');
                // "<lo> <hi> <dst>" counts on from dst: only a range of one may change.
                const bool single = codes.at(0) >= 0 && codes.at(1) >= 0
                                    && pdf.mid(codes.at(0), 6) == pdf.mid(codes.at(1), 6);
                if (array || single)
                    for (qsizetype k = 2; k < codes.size(); ++k)
                        if (codes.at(k) >= 0)
                            mendCode(pdf, codes.at(k), family);
            }
        }
        line = end + 1;
    }
}

struct FontMap {
    QByteArray object; // the number of the character map's object
    QString baseFont;  // the PostScript name of the font it belongs to
};

// The character maps the fonts name ("/ToUnicode N 0 R") and the fonts' names ("/BaseFont /X").
QList<FontMap> toUnicodeObjects(const QByteArray &pdf)
{
    QList<FontMap> out;
    static const QByteArray key("/ToUnicode");
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
        qsizetype i = at + key.size();
        while (i < pdf.size() && pdf.at(i) == ' ')
            ++i;
        qsizetype j = i;
        while (j < pdf.size() && pdf.at(j) >= '0' && pdf.at(j) <= '9')
            ++j;
        if (j == i || pdf.mid(j, 4) != " 0 R")
            continue;
        FontMap m{pdf.mid(i, j - i), {}};
        // The font's dictionary holds both keys.
        const qsizetype dict = pdf.lastIndexOf(" obj", at);
        const qsizetype name = pdf.indexOf("/BaseFont /", dict);
        if (dict >= 0 && name >= 0 && name < at) {
            qsizetype k = name + 11;
            while (k < pdf.size() && !QByteArrayView(" /\n\r>").contains(pdf.at(k)))
                ++k;
            m.baseFont = QString::fromLatin1(pdf.mid(name + 11, k - name - 11));
        }
        out << m;
    }
    return out;
}

} // namespace

char32_t IdeographOfRadical(char32_t radical, const QString &family)
{
    if (!isRadical(radical))
        return radical;
    static QHash<QString, QHash<char32_t, char32_t>> byFamily;
    auto found = byFamily.find(family);
    if (found == byFamily.end())
        found = byFamily.insert(family, buildRadicalMap(family));
    if (const auto it = found->constFind(radical); it != found->cend())
        return it.value();
    const QString decomposed = QChar(radical).decomposition();
    if (QChar::decompositionTag(radical) == QChar::Compat && decomposed.size() == 1)
        return decomposed.at(0).unicode();
    return radical;
}

bool MendPdfTextLayer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = file.readAll();
    file.close();
    const QByteArray before = pdf;
    for (const FontMap &font : toUnicodeObjects(pdf)) {
        // The map is an uncompressed stream of its own object.
        const QByteArray head = "\n" + font.object + " 0 obj";
        const qsizetype obj = pdf.indexOf(head);
        if (obj < 0)
            continue;
        const qsizetype start = pdf.indexOf("stream\n", obj);
        const qsizetype stop = pdf.indexOf("endstream", obj);
        if (start < 0 || stop < start || pdf.mid(obj, start - obj).contains("/Filter"))
            continue;
        mendCMap(pdf, start + 7, stop, familyOf(font.baseFont));
    }
    if (pdf == before)
        return true;
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The same length: written over the old bytes.
    return file.write(pdf) == pdf.size() && file.flush();
}

} // namespace rpt
