#include "printing/cls_print.h"

#include <QComboBox>
#include <QPrinter>

clsPrint::clsPrint() : mSource(std::make_unique<SystemPrinters>()) {}

clsPrint::~clsPrint() = default;

void clsPrint::SetSource(std::unique_ptr<PrinterSource> source)
{
    mSource = source ? std::move(source) : std::make_unique<SystemPrinters>();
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
    if (DeviceName == mstrCurDevice && !DeviceName.isEmpty())
        return true;
    if (DeviceName.isEmpty() || !mSource->PrinterNames().contains(DeviceName))
        return false;
    mstrCurDevice = DeviceName;
    return true;
}

void clsPrint::LoadCmbPrint(QComboBox *cmbBox)
{
    GetDftPrintName();
    ParseComboxEx(cmbBox, mSource->PrinterNames().join(QChar(0)));
}

QString clsPrint::GetCmbListString() const
{
    QString list;
    for (const QString &name : mSource->PrinterNames())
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
    cmbBox->setCurrentIndex(cmbBox->findText(mstrCurDevice, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void clsPrint::SetUpJob(QPrinter &printer) const
{
    mSource->SetUp(printer, mstrCurDevice);
}

clsPrint &gPrint()
{
    static clsPrint instance;
    return instance;
}
