#pragma once
// The print bar of a bill window: the template box and print options, preview, direct print,
// export and template design through the preview window, the one-print and print-marks-executed
// rules, the style menu, finishing production bills and the bill's attachments. The bill window
// owns it (as its Qt child) and puts its toolbar under its own.

#include <QObject>
#include <QString>

#include <memory>

class dlgOrder;
class OrderWindowHost;
class QAction;
class QCheckBox;
class QComboBox;
class QToolBar;
class Recordset;

class OrderPrinting : public QObject
{
public:
    // Builds the print bar (tbrPrint) and the print and style menus of the window's buttons.
    OrderPrinting(dlgOrder &window, OrderWindowHost &host);

    // The templates of the window's bill kind into the template box.
    void LoadTemplates();
    // The print choices the window remembers per bill kind: direct print, merged codes and, at the
    // front desk, printing by goods class.
    void LoadSettings();
    void SaveSettings() const;
    // lngPrintType 0 preview or print, 1 template design, 2 spreadsheet export; lngDirectToPrint
    // 1 prints without showing the preview; lngMergeCode 1 merges lines of equal goods and price.
    void ProcPrintPreview(int lngPrintType, int lngDirectToPrint, int lngMergeCode, int lngPrintNew = 0);
    // A print, style or finishing key of a toolbar menu (any letter case); false for another key.
    bool PrintMenuClick(const QString &key);
    // 1 marks a production bill finished (only once audited), 0 takes the mark back.
    void ProcFinish(int lngFinish);
    void ShowAttachments();
    // The template file of the kind, or of the one chosen in cmbFile, always ending in ".tab".
    QString RptFilePath() const;
    // The lines a print of the stored bill binds: with "打印尺码" ticked on a goods kind, each line
    // with the quantities of its size columns as "M1", "M2", … and its "PerJS"; null when they
    // cannot be read.
    std::unique_ptr<Recordset> PrintLines(int lngMergeCode) const;
    // The stored bill's lines with sizes: each line with the quantities of its size columns as
    // "M1", "M2", … and its "PerJS", never merged; null when they cannot be read.
    std::unique_ptr<Recordset> GetSubRsEx() const;

    QToolBar *tbrPrint = nullptr;
    QComboBox *cmbFile = nullptr;
    QCheckBox *chkPriintDirect = nullptr;
    QCheckBox *chkMergeCode = nullptr;
    QCheckBox *chkPrintCM = nullptr;

private:
    dlgOrder &mWin;
    OrderWindowHost &mHost;
    // The toolbar's place of chkPrintCM, shown for the goods kinds that know sizes.
    QAction *mPrintCM = nullptr;
};
