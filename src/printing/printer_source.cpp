/*
 * Answers the printer questions from Qt's printer list, and readies a job for native output,
 * keeping its current printer when no device is named.
 */
#include "printing/printer_source.h"

#include <QPrinter>
#include <QPrinterInfo>

QStringList SystemPrinters::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

void SystemPrinters::SetUp(QPrinter &printer, const QString &device) const
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!device.isEmpty())
        printer.setPrinterName(device);
}
