#pragma once
// The report window "报表统计": the report tree of a definition table (AnlyList or AnlyListEx),
// the set-up of the chosen report (period frame, condition fields, option boxes, print templates,
// chart page, grid layout), its run (its own SQL completed with the conditions, or the built-in
// analysis of its grid kind), the paged grid with sub-totals and totals, the pie chart, printing
// through a report template, the toolbar commands and the pop-up menus of the tree and the grid.
//
// It runs in three modes fixed when it is opened: normal; reminder (the tree lists reminder
// reports only and a click runs a report); click-run (a click runs a report and the tree marks
// the reminder reports that have rows).
#include "platform/db/sql_condition.h"
#include "platform/sys/ordered_dict.h"
#include "reports/window/report_conditions.h"
#include "reports/window/report_query.h"
#include "shell/report_target.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>
#include <memory>

class FlexGrid;
class QAction;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class Recordset;
class TreeNode;
class TreeView;
class clsOrder;
class frmPreview;

class frmReport : public QWidget, public ReportTarget
{
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);
    ~frmReport() override;

    // ---- opening ----
    // The report to set up (-1 or 0: none), the definition table, the report IDs allowed at the top
    // of the tree ("" = all) and whether the tree shows. Back to normal mode.
    void Init(int lAnlyType, const QString &strTablName, const QString &strRptIndex, bool bShowNav) override;
    void SetParm(int lngShowDebug) override;
    void SetClickSql() override;
    void SetRemindFlag();
    void SetCaption(const QString &strCaption);
    // Runs once when the window is first shown (tests call it directly); an Init on a loaded window
    // loads the tree and the report again.
    void Form_Load();
    void Form_Unload();

    // ---- the report ----
    void InitAnlyInfo(int lAnlyType, bool bFrame);
    void LoadRsToGrid(int lAnlyType);
    // The composed query of the report's own SQL.
    mdlRpt::RptQuery GetRptSql();
    // The condition of the shown frame and the fields; the fields alone; the project name.
    SqlCondition GetSqlWhere();
    SqlCondition GetSqlFields();
    QString GetSqlXMName();

    // ---- commands ----
    void treeGroup_NodeClick(TreeNode *node);
    void tbrTop_ButtonClick(const QString &key);
    void tbrTop_ButtonMenuClick(const QString &key);
    void tbrPage_ButtonClick(const QString &key);
    void cmdField_Click(int index);
    void cmbField_KeyPress(int index, int key);
    // Column settings, hiding and showing reports, tree editing and the report commands, by the
    // ids of the pop-up menus.
    void CmdBars_Execute(int id);
    // Carries out the plan of the grid's current row (a row of `planTable`) through the record
    // dialog: a repair or an inspection of the row's object.
    void ExecPlan(const QString &planTable);
    // The entries (id, caption) the tree (kind 1) or grid (kind 0) pop-up offers now.
    QList<QPair<int, QString>> PopupEntries(int kind) const;
    void ShowPopupMenu(int kind);
    void ProcPrintPreview(int lPriViewType);
    void ProcSeeOrder();
    void ReClacAmountExec();
    // Command 9 of the goods-usage report: a stored material issue of the rows shown, opened in a
    // bill window.
    void AddLYOrderByGrid();
    // Command 18 of the good-days report: month rows for the assets that lack one.
    void CalcEquipTJExec();
    // The template path of the current report and its folder.
    QString GetRptFileName();
    QString GetRptPath();
    // The chart of a result row set (the columns Name and SumCount).
    void LoadCharToGrid(Recordset *rs);
    // Whether a cell of the report grid may be edited.
    static bool IsEditableKey(const QString &key);

    // ---- what the report set-up left ----
    int AnlyType() const { return mlngAnlyType; }
    int GridType() const { return mlngGridType; }
    int PageCount() const { return mlngPageCount; }
    int CurPage() const { return mlngCurPage; }
    int PageSize() const { return mlngPageSize; }
    int TipDays() const { return mlngTipDays; }
    int ShowHideRpt() const { return mlngShowHideRpt; }
    QString DayTimeStart() const { return mstrDayTimeStart; }
    QString RptFileName() const { return mstrRptFileName; }
    Recordset *Result() const { return mAdoRs.get(); }
    QString Status() const;
    QChart *Chart() const { return mChart; }
    vb::OrderedDict<QString> &PrintParms() { return mdicPrintParm; }
    Recordset *PrintMain() const { return mAdoRsMain.get(); }

    // ---- controls ----
    TreeView *treeGroup = nullptr;
    QCheckBox *chkShowRemind = nullptr;
    std::array<QWidget *, 7> frameSql{};
    std::array<QDateTimeEdit *, 7> dtpStart{};
    std::array<QDateTimeEdit *, 7> dtpEnd{};
    std::array<QSpinBox *, 7> txtYear{};
    std::array<QComboBox *, 7> cmbPeriod{};
    QToolBar *tbrTop = nullptr;
    QComboBox *cmbFile = nullptr;
    std::array<QLabel *, 6> lblField{};
    std::array<QComboBox *, 6> cmbField{};
    std::array<QToolButton *, 6> cmdField{};
    QCheckBox *chkSqlLike = nullptr;
    QCheckBox *chkShowXJ = nullptr;
    QCheckBox *chkShowZJ = nullptr;
    QCheckBox *chkMegre = nullptr;
    QCheckBox *chkShowPiHao = nullptr;
    QCheckBox *chkShowSizeColor = nullptr;
    QCheckBox *chkQMShowZero = nullptr;
    QCheckBox *chkNotShowDel = nullptr;
    QCheckBox *chkShowZero = nullptr;
    QCheckBox *chkUnitHB = nullptr;
    QCheckBox *chkShowUnExec = nullptr;
    QCheckBox *chkHideBF = nullptr;
    QTextEdit *txtSql = nullptr;
    QTabWidget *tabRpt = nullptr;
    QChartView *msChartRpt = nullptr;
    FlexGrid *grdPage = nullptr;
    QWidget *framePage = nullptr;
    QToolBar *tbrPage = nullptr;
    QLineEdit *txtPageSize = nullptr;
    QLabel *lblPageInfo = nullptr;
    QLabel *lblStatus = nullptr;

public slots:
    // A picker's choice: the field it was opened for takes the text (and the group of the ID).
    void SetControlText(const QString &sCode, const QString &sText, qint64 lID);
    // A chosen goods: the fields keyed "CLCode" and "CLName" take its code and name.
    void SetMtl(const QString &code, const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildFrame(int n);
    void buildToolbar();
    void loadTree();
    void treeGroup_Expand(TreeNode *node);
    SqlCondition treeFilter(bool children) const;
    void InitSqlFields(int lGridType);
    void applyOptionVisibility(int n);
    void setTabHeaders(bool chart);
    mdlRpt::PeriodInput periodInput() const;
    QVector<mdlRpt::ConditionField> conditionFields() const;
    mdlRpt::FieldsContext fieldsContext() const;
    // Opens the result of `query`: page by page when the report pages or the result is larger
    // than a page, otherwise whole. True when rows were loaded.
    bool loadResult(const mdlRpt::RptQuery &query);
    int firstReportIn(int id) const;
    void clearGrid();
    bool loadPage(int page, bool merge);
    void runAnalysis();
    void hideTicked();
    // The condition on GridList of the grid kinds of this edition.
    static QString editionGridKinds();
    void toggleShowHidden();
    void setStatus(const QString &text);
    void optionClicked(QCheckBox *box);
    void setRemindDays();
    void setDayStart();
    void applyPreset(const QString &key);
    // The print-template editor, on the report of `reportKey` (its ID and "K") or on none.
    void openTemplateEditor(const QString &reportKey);
    bool selectedIsGroup() const;
    void readSettings();
    void fillPrintParms(const QString &beginDate, const QDateTime &endDate, bool havePickers);
    void printChart();
    void txtSql_Validate();
    QString reportFolder() const;
    // Says so when the template file is missing.
    bool templateMissing(const QString &path);

    // ---- state ----
    int mlngAnlyType = 0;
    int mlngGridType = 0;
    QString mstrRptFileName;
    QString mstrSqlQuery;
    int mlngSqlConType = -1;
    std::unique_ptr<Recordset> mAdoRs;
    std::unique_ptr<Recordset> mAdoRsMain;
    int mlngBuildType = 0;
    int mlngIsTip = 0;
    int mlngShowXJ = 0, mlngShowZJ = 0;
    int mlngShowZero = 0, mlngQMShowZero = 0, mlngUnitHB = 0, mlngShowSizeColor = 0, mlngShowPiHao = 0;
    int mlngNotShowDel = 0, mlngSqlLike = 1;
    int mlngMegre = 0, mlngShowUnExec = 0;
    QString mstrTblName = QStringLiteral("AnlyList");
    int mlngShowDebug = 0;
    QString mstrChartType = QStringLiteral("0");
    bool mblnShowNav = true;
    QString mstrDateCode, mstrGroupCode, mstrAnlyName, mstrRptTblName;
    QString mstrRptIndex;
    QString mstrCaption = QStringLiteral("报表统计");
    int mlngTipDays = 30;
    int mlngRemindFlag = 0;
    int mlngClickSql = 0;
    QString mstrDayTimeStart = QStringLiteral("00:00:00");
    int mlngShowHideRpt = 0;
    int mlngUsePage = 0;
    int mlngPageSize = 600;
    int mlngPageCount = 0;
    int mlngCurPage = 0;
    QString mstrPickField;
    bool mLoaded = false;
    bool mUnloaded = false;
    // The paged result: its query and row count; page turns read one page of it.
    mdlRpt::RptQuery mQuery;
    int mRecordCount = 0;
    bool mPaged = false;
    vb::OrderedDict<QString> mdicRptValue;
    vb::OrderedDict<QString> mdicPrintParm;
    QChart *mChart = nullptr;
    QSplitter *elcMain = nullptr;
    QSplitter *elcRight = nullptr;
    QPointer<frmPreview> mPreview;
    std::unique_ptr<Recordset> mPrintRs;
    std::vector<std::shared_ptr<clsOrder>> mSeenOrders;
};

namespace mdlRpt {
// The shared report window on report `reportID` of AnlyList, its tree shown or not.
void ShowReport(int reportID, bool showNav);
// The reminder reports in a new report window, when the setting "ShowRemind" + edition is 1.
void ShowRemind();
} // namespace mdlRpt
