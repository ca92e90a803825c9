#pragma once
// Where the printer service learns the installed printers and the system's default printer, and
// how a print job is pointed at a printer. The system's printer list (CUPS through Qt) is the
// one the program uses; tests put a list of their own in its place.

#include <QString>
#include <QStringList>

class QPrinter;

class PrinterSource
{
public:
    virtual ~PrinterSource() = default;
    virtual QStringList PrinterNames() const = 0;
    virtual QString DefaultPrinterName() const = 0;
    // Sends the job to the named printer ("" for the system default).
    virtual void SetUp(QPrinter &printer, const QString &device) const = 0;
};

// The system's printers.
class SystemPrinters : public PrinterSource
{
public:
    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    void SetUp(QPrinter &printer, const QString &device) const override;
};
