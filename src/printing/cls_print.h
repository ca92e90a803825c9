#pragma once
// The printer service: the system's default printer, the installed printers for combo boxes and
// lists, and the printer the program's print jobs go to. Choosing a printer here points the
// program's own jobs at it; the system's default printer is never changed, so other programs and
// other users keep theirs.

#include "printing/printer_source.h"

#include <QString>
#include <memory>

class QComboBox;
class QPrinter;

class clsPrint
{
public:
    clsPrint();
    ~clsPrint();
    clsPrint(const clsPrint &) = delete;
    clsPrint &operator=(const clsPrint &) = delete;

    // The system's default printer ("" when there is none); it is also the job printer from now on.
    QString GetDftPrintName();
    // From now on the program's jobs print on this printer; false for an empty or unknown name.
    bool SetPrinterAsDefault(const QString &DeviceName);
    // The installed printers into the combo box, the default one selected.
    void LoadCmbPrint(QComboBox *cmbBox);
    // The installed printers, each followed by "|", and one more "|" at the end.
    QString GetCmbListString() const;
    // Fills the combo box with the names of a NUL-separated list and selects the job printer.
    void ParseComboxEx(QComboBox *cmbBox, const QString &buffer) const;

    // The printer the program's jobs go to ("" = the system default).
    QString CurrentDevice() const { return mstrCurDevice; }
    // Points a print job at the job printer.
    void SetUpJob(QPrinter &printer) const;

    // The file target listed after the printers: a job on it becomes a PDF file.
    static QString PdfTarget();
    // Points a print job at the job printer. On the file target, and where no printer is
    // installed and the user agrees to a file, the job goes to a PDF file the user names, proposed
    // as `documentName`. False when nothing is to be printed (cancelled, or no printer and no file).
    bool PrepareJob(QPrinter &printer, const QString &documentName) const;
    // Points a print job at the installed printer `device`, on the job alone: the job printer and
    // the system's default stay as they are. Where `device` is not installed the user is told and
    // may print to a PDF file instead, as PrepareJob offers. False when nothing is to be printed.
    bool PrepareJobOn(QPrinter &printer, const QString &device, const QString &documentName) const;
    // Whether `device` is one of the installed printers.
    bool IsInstalled(const QString &device) const;

    // The printer list in use; the service takes it over (tests give their own).
    void SetSource(std::unique_ptr<PrinterSource> source);

private:
    // The job into a PDF file the user names, proposed as `documentName`; false when cancelled.
    static bool pdfJob(QPrinter &printer, const QString &documentName);

    std::unique_ptr<PrinterSource> mSource;
    QString mstrCurDevice;
    QString mstrDftDevice;
};

// The one printer service of the program, made at its first use.
clsPrint &gPrint();
