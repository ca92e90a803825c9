#pragma once
// The import window "导入记录": the source file (spreadsheet, database file or CSV) read into a
// preview grid, the column map built on the grid's mapping row, the import options with their
// saved settings, the group of the new rows, and the Import step that hands the mapped rows to
// the list writer, the detail writer or the grid copy of the bill lines.
//
// Preview grid: row 0 shows each column's target caption (or the source's name), row 1 is the
// mapping row, data rows start at row 2; column 0 holds running numbers; each column's key is
// its target field ("" unmapped). The grid shows the file's first rows only (kPreviewRows, fewer
// when they hold more than kPreviewCells cells or kPreviewChars characters); importing all rows
// reads the rest from the file as they are stored, into the list or detail writer row by row and
// into a bill's lines a batch at a time, so that a sheet of any length takes the same memory.
// A list of unique barcodes is taken whole, so for it the whole sheet is shown.

#include "fields/sys_combo_lists.h"
#include "import/import_rows.h"
#include "import/import_source.h"
#include "import/line_batches.h"
#include "platform/sys/ordered_dict.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <functional>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

class dlgImpData : public QDialog
{
    Q_OBJECT
public:
    explicit dlgImpData(QWidget *parent = nullptr);
    ~dlgImpData() override;

    // Target: records of a list table (lImpType 0) or detail rows (2) of `strTable`.
    void Init(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup, const QString &strTable,
              FlexGrid *grid, const QString &strCaption, int lImpType);
    // Target: the lines of a bill's grid (import kind 1). With strField "BarCode" the rows go to
    // `barCodeImport` instead of the grid copy.
    void InitEx(QWidget *frmP, FlexGrid *grid, int lngGridType, const QString &strTable, int lObjID,
                const QString &strField, std::function<void(FlexGrid &)> barCodeImport = {});
    // The rows of an import into a bill's lines go to `take` instead of the grid copy (until the
    // next InitEx): the rows in batches (the import grid with its rows selected, then the rest of
    // the file when all rows of a longer sheet are taken), whether each row goes by its goods
    // code, the insert mode (1 or more: after the current line) and whether codes the bill holds
    // already are refused.
    using LineImport = std::function<void(const mdlIO::LineBatches &rows, bool byCode, int insertMode, bool checkDup)>;
    void SetLineImport(LineImport take) { mLineImport = std::move(take); }
    // Target: a group tree's table; its rows go through the list writer in tree mode.
    void InitTree(QWidget *frmP, int lngGridType, const QString &strTable);
    QString GetCaption() const { return mstrCaption; }

    // Reads the file in txtFile (lngReload 1 reads the chosen sheet again).
    void LoadImpFile(int lngReload);
    // Matches the columns with the target captions by the mapping row's text (row 2 when empty);
    // lngMode 1 then removes row 2.
    void AutoMatchCols(int lngMode);
    // Every column's key from its caption row.
    void UpdateColKeys();
    // The Import step.
    void ProcImpData();
    void ProcCancel();
    void tbrTop_ButtonClick(const QString &key);
    // Sets the mapping of column `col` as a user would pick it in the mapping row.
    void SetMapping(int col, const QString &caption);

    // State the import steps read.
    QPointer<QWidget> mfrmParent;
    QPointer<FlexGrid> mgrdTarget;
    int mlngGridType = 0;
    QString mstrTable;
    QString mstrTableGroup;
    int mlngParentID = 0;
    int mlngGroupID = 0;
    QString mstrCaption;
    int mlngImpType = 0;
    QString mstrField;
    QString mstrTableEx;
    int mlngObjID = 0;
    int mlngTreeMode = 0;
    vb::OrderedDict<clsCalcParm> mdicCols;
    QString mstrColList;
    vb::OrderedDict<clsCalcParm> mdicGroups;
    int mlngAutoGroup = 0, mlngCheckCode = 0, mlngCheckName = 0, mlngCodeAuto = 0, mlngDftDate = 0, mlngImpCol = 0,
        mlngImpRowPos = 0;
    // What the last import run reported (for the calling window and tests).
    mdlIO::ImportResult mLastResult;

    QToolBar *tbrTop;
    QRadioButton *optDbType[3];
    QRadioButton *optRang[2];
    QLineEdit *txtFile;
    QPushButton *cmdBrow;
    QPushButton *cmdBrowEx;
    QComboBox *cmbSheet;
    QLabel *lblGroup;
    QComboBox *cmbGroup;
    QCheckBox *chkAutoGroup, *chkCheck, *chkCheckName, *chkCodeAuto, *chkDftDate, *chkImpCol, *chkImpRowPos;
    FlexGrid *grdTbl;
    // Says that the grid shows only the first rows of a longer sheet.
    QLabel *lblPreview;

    // The most data rows the grid shows of a sheet, and the most cells and characters they hold
    // (a wide file shows fewer rows), so that a preview takes some tens of megabytes at most.
    static constexpr int kPreviewRows = 1000;
    static constexpr qsizetype kPreviewCells = 1000000;
    static constexpr qsizetype kPreviewChars = 8 * 1024 * 1024;
    // The file rows past the grid handed to a bill's lines at a time.
    static constexpr int kLineBatchRows = 1000;

public slots:
    void cmdBrow_Click();
    void cmbSheet_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void loadGroups();
    void newTargetFields(bool withNone);
    bool FillTable(int index);
    void grdTbl_BeforeEdit(int row, int col, bool &cancel);
    void grdTbl_ValidateEdit(int row, int col, bool &cancel);
    void setImportEnabled(bool on);
    // The data rows the range takes, in grid order.
    QList<int> importRows() const;
    mdlIO::ImportRows collectRows(const QList<int> &rows);
    // The grid's selected rows, then, when all rows of a longer sheet are imported, the rest of
    // the file in batches of kLineBatchRows.
    mdlIO::LineBatches lineBatches();
    // False with a message when the file is no longer the one previewed.
    bool previewedFileUnchanged();
    mdlIO::ImportOptions options() const;
    void ProcInsDataEx(const QList<int> &rows);
    void ProcImpProp(const QList<int> &rows);
    void showTargetRows(int firstID, bool insertBelow);

    mdlIO::ImportSource mSource;
    // The sheet shown, the file rows the grid holds of it, whether the sheet goes on past them,
    // and the file as it was when read.
    int mSheetIndex = -1;
    int mPreviewRows = 0;
    bool mMoreRows = false;
    qint64 mFileSize = -1;
    QDateTime mFileTime;
    std::function<void(FlexGrid &)> mBarCodeImport;
    LineImport mLineImport;
    bool mGroupsLoaded = false;
    bool mUnloaded = false;
};
