/*
 * Remembers the name of the device that print jobs go to and points a QPrinter at it, through the
 * printer source for a real printer or at a PDF file the user names. The file target is handled as
 * one more device name, listed after the printers and compared by its caption, so choosing it
 * takes the same route as choosing a printer. LoadCmbPrint and GetDftPrintName reset the choice to
 * the system default; SetPrinterAsDefault changes it, and PrepareJob reads it for each job.
 */
#include "printing/cls_print.h"

#include "core/globals.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QPrinter>

namespace {

// The installed printers and, after them, the file target.
QStringList jobTargets(const PrinterSource &source)
{
    QStringList targets = source.PrinterNames();
    targets << clsPrint::PdfTarget();
    return targets;
}

} // namespace

clsPrint::clsPrint() : mSource(std::make_unique<SystemPrinters>()) {}

clsPrint::~clsPrint() = default;

void clsPrint::SetSource(std::unique_ptr<PrinterSource> source)
{
    mSource = source ? std::move(source) : std::make_unique<SystemPrinters>();
    // The remembered names came from the old source and may not exist in the new one.
    mstrCurDevice.clear();
    mstrDftDevice.clear();
}

QString clsPrint::GetDftPrintName()
{
    mstrDftDevice = mSource->DefaultPrinterName();
    mstrCurDevice = mstrDftDevice;
    return mstrDftDevice;
}

bool clsPrint::SetPrinterAsDefault(const QString &DeviceName)
{
    // The current device is accepted again without asking the source for its list; an empty name,
    // which can also be the current one, goes on to be refused.
    if (DeviceName == mstrCurDevice && !DeviceName.isEmpty())
        return true;
    if (DeviceName.isEmpty() || (DeviceName != PdfTarget() && !mSource->PrinterNames().contains(DeviceName)))
        return false;
    mstrCurDevice = DeviceName;
    return true;
}

void clsPrint::LoadCmbPrint(QComboBox *cmbBox)
{
    GetDftPrintName();
    ParseComboxEx(cmbBox, jobTargets(*mSource).join(QChar(0)));
}

QString clsPrint::GetCmbListString() const
{
    QString list;
    const QStringList targets = jobTargets(*mSource);
    // One printer P gives "P|打印到文件(PDF)||".
    for (const QString &name : targets)
        list += name + u'|';
    return list + u'|';
}

void clsPrint::ParseComboxEx(QComboBox *cmbBox, const QString &buffer) const
{
    if (!cmbBox)
        return;
    cmbBox->clear();
    for (const QString &name : buffer.split(QChar(0)))
        if (!name.trimmed().isEmpty())
            cmbBox->addItem(name);
    // findText gives -1 for a device that is not listed, which leaves the box with nothing
    // selected.
    cmbBox->setCurrentIndex(cmbBox->findText(mstrCurDevice, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void clsPrint::SetUpJob(QPrinter &printer) const
{
    if (mstrCurDevice != PdfTarget())
        mSource->SetUp(printer, mstrCurDevice);
}

QString clsPrint::PdfTarget()
{
    return QStringLiteral("打印到文件(PDF)");
}

bool clsPrint::PrepareJob(QPrinter &printer, const QString &documentName) const
{
    // An empty device counts as a printer here and is passed on to the source as it is.
    if (mstrCurDevice != PdfTarget()) {
        if (!mSource->PrinterNames().isEmpty()) {
            SetUpJob(printer);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("这台电脑没有安装打印机，无法直接打印。\r\r是否打印到PDF文件？"), ui::vbQuestion | ui::vbYesNo)
            != ui::vbYes)
            return false;
    }
    return pdfJob(printer, documentName);
}

bool clsPrint::PrepareJobOn(QPrinter &printer, const QString &device, const QString &documentName) const
{
    if (device == PdfTarget())
        return pdfJob(printer, documentName);
    if (IsInstalled(device)) {
        mSource->SetUp(printer, device);
        return true;
    }
    if (ui::MsgBox(QStringLiteral("这台电脑没有安装打印机[") + device + QStringLiteral("]，无法直接打印。\r\r是否打印到PDF文件？"),
                   ui::vbQuestion | ui::vbYesNo)
        != ui::vbYes)
        return false;
    return pdfJob(printer, documentName);
}

bool clsPrint::IsInstalled(const QString &device) const
{
    return !device.isEmpty() && mSource->PrinterNames().contains(device);
}

bool clsPrint::pdfJob(QPrinter &printer, const QString &documentName)
{
    // A blank name is proposed as 打印.pdf.
    const QString name = documentName.trimmed().isEmpty() ? QStringLiteral("打印") : documentName.trimmed();
    const QString path = ui::GetSaveFile(PdfTarget(), QStringLiteral("PDF 文件(*.pdf)|*.pdf"), gstrDftPathOutput,
                                         name + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFontEmbeddingEnabled(true);
    return true;
}

clsPrint &gPrint()
{
    static clsPrint instance;
    return instance;
}
