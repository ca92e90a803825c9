#pragma once
// Printers for tests: a fixed list with a default, and jobs that land in a PDF file.

#include "printing/printer_source.h"

#include <QPrinter>

class FakePrinters : public PrinterSource
{
public:
    FakePrinters(QStringList names, QString dft, QString pdf = {})
        : mNames(std::move(names)), mDefault(std::move(dft)), mPdf(std::move(pdf))
    {
    }
    QStringList PrinterNames() const override { return mNames; }
    QString DefaultPrinterName() const override { return mDefault; }
    void SetUp(QPrinter &printer, const QString &device) const override
    {
        lastDevice = device;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(mPdf);
    }
    mutable QString lastDevice;

private:
    QStringList mNames;
    QString mDefault;
    QString mPdf;
};
