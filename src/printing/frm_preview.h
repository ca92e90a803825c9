#pragma once
// The one window through which reports are previewed, printed, exported and designed. The caller
// calls Init, then the optional setters, then SetParms, and shows the window; loading opens the
// template, fills it from the row sets (or the caller's grid) and the parameters, and then shows
// the pages, prints at once, exports, or opens the design tab.

#include "platform/report/rpt_control.h"
#include "platform/sys/ordered_dict.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <functional>
#include <memory>

class DbTool;
class FlexGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QPrintPreviewDialog;
class QTabBar;
class QToolBar;
class Recordset;

class frmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    // ---- set-up by the caller ----
    // Mode 0 preview (also print and export), 1 design. The row sets stay the caller's; the
    // connection is the open account set they came from.
    void Init(int lPriViewType, const QString &sFileName, DbTool *db, Recordset *rs, Recordset *rsSub);
    void SetDirectToPrint(int lDirectToPrint);
    // The printer this window's prints go to, set on its print jobs only ("" = the job printer of
    // the printer service).
    void SetJobPrinter(const QString &device) { mJobPrinter = device; }
    void SetExportExcel(int lngExportExcel, const QString &strExcelFile);
    // The caller's parameter dictionary (lower-case keys; none: the window keeps its own), the
    // title and the source grid of data-source code "1000".
    void SetParms(vb::OrderedDict<QString> *dicParms, const QString &strTitle, const FlexGrid *grid);
    void AddParm(const QString &sKey, const QString &sValue);
    void SetFileName(const QString &sFileName) { mFileName = sFileName; }
    void SetRecordset(Recordset *rs);
    void SetMainSubRecordSet(Recordset *rsMain, Recordset *rsSub);
    // The next preview prints this picture (a chart) instead of data.
    void SetPrintPicture(const QImage &picChart);

    // ---- loading and filling ----
    // Runs once when the window is first shown; tests call it directly.
    void Form_Load();
    void OpenRptFile(const QString &sFileName, int lOpentype);
    void PrintPreviewEx(bool PreviewMode, int lOpentype);

    // ---- design commands (the toolbar keys) ----
    void tabRpt_Switch(int newTab);
    void AdjustRptChange(int lOpentype);
    void chkMainSub_Click();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void ExcelRpt_CellChange();
    void tbToolBar_ButtonClick(const QString &key);
    // `index` counts the items of the "DrawLine" or "ClearCellBorder" menu from 1.
    void tbToolBar_ButtonMenuClick(const QString &buttonKey, int index);
    void tbRptEx_ButtonClick(const QString &key);
    void tbToolBarEx_ButtonMenuClick(const QString &key);
    // The preview bar: "PreviewPrint", "PreviewPrintSet", "PreviewExport", "ZoomIn", "ZoomOut", "FitWidth".
    void tbPreview_ButtonClick(const QString &key);
    // The file an export to `path` writes: a ".xls" name becomes ".xlsx".
    static QString ExportTarget(const QString &path);
    // Whether the signed-in user may design templates: the design tab is the administrator's.
    static bool DesignAllowed();
    // The cell-menu entries of the sheet, by caption.
    void CellMenuClick(const QString &caption);

    // ---- state ----
    rpt::RptControl &ExcelRpt() { return *mRpt; }
    QString FileName() const { return mFileName; }
    bool Changed() const { return mChanged; }
    bool Loaded() const { return mLoaded; }
    int CurrentTab() const;
    bool HasDesignTab() const;
    // The window asked to close itself (after a direct print or an export answered Yes).
    bool CloseRequested() const { return mCloseRequested; }
    // The report went to a printer at least once since Init.
    bool Printed() const { return mPrinted; }
    QComboBox *FontNameBox() const { return mFontName; }
    QComboBox *FontSizeBox() const { return mFontSize; }
    QCheckBox *MainSubBox() const { return mMainSub; }
    QAction *Button(const QString &key) const { return mButtons.value(key); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    struct ButtonDef
    {
        const char16_t *key, *tip;
        bool check = false;
    };
    static QToolBar *newBar(QWidget *parent, const QString &name);
    using MenuItems = QList<QPair<QString, std::function<void()>>>;
    // A drop-down button whose menu items run their actions.
    void addMenuButton(QToolBar *bar, const QString &text, const MenuItems &items);
    // Toolbar buttons by key, each calling `handler` with its key.
    void addButtons(QToolBar *bar, std::initializer_list<ButtonDef> buttons, void (frmPreview::*handler)(const QString &));
    bool buildRptData(rpt::RptSheet &work);
    // Fills a copy of the template into the report; false when the data could not be bound.
    bool fillReport();
    bool printReport();
    bool saveTo(const QString &path);
    // Exports the report and offers to open the file; true when it was opened.
    bool exportTo(const QString &path);
    void requestClose();
    void setCellFormat(const std::function<void(rpt::RptStyleData &)> &change);
    bool askNumber(const QString &title, const QString &prompt, double current, double *value);
    void insertFormula(const QString &formula, int row, int col);

    rpt::RptControl *mRpt = nullptr;
    QTabBar *mTabs = nullptr;
    QWidget *mDesignBars = nullptr;
    QToolBar *mPreviewBar = nullptr;
    QToolBar *mToolBar = nullptr, *mRptEx = nullptr, *mToolBarEx = nullptr;
    QCheckBox *mMainSub = nullptr;
    QComboBox *mLineStyle = nullptr, *mFontName = nullptr, *mFontSize = nullptr;
    QHash<QString, QAction *> mButtons;
    QAction *mWrapMenuEntry = nullptr;
    std::unique_ptr<QPrintPreviewDialog> mPrintPreview;

    int mPriViewType = 0;
    QString mFileName;
    DbTool *mDb = nullptr;
    Recordset *mRs = nullptr;
    Recordset *mRsSub = nullptr;
    std::unique_ptr<Recordset> mRsPadded; // the detail with blank records added
    int mDirectToPrint = 0;
    QString mJobPrinter;
    int mExportExcel = 0;
    QString mExcelFile;
    vb::OrderedDict<QString> *mDicParms = nullptr;
    vb::OrderedDict<QString> mOwnParms;
    QString mTitle;
    bool mPrintPicture = false;
    QImage mPicChart;
    const FlexGrid *mGrid = nullptr;
    QByteArray mRptSnapshot;
    bool mChanged = false;
    bool mLoaded = false;
    bool mCloseRequested = false;
    bool mPrinted = false;
    bool mSettingUp = false;
};
