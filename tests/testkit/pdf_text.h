#pragma once
// The text of a PDF file as a reader extracts it (pdftotext), for tests of printed output.

#include <QProcess>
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
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testkit
