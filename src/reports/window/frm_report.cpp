/*
 * Runs the reports of the definition tables in one window: a tree picks the report, a period frame
 * and up to six condition fields narrow it, and the result lands in a grid, page by page when
 * large, with an optional pie chart and a print preview. InitAnlyInfo copies a definition into the
 * window's members and sets up grid, fields and options; LoadRsToGrid then runs it, through a
 * registered builder for build type 1 and through the composed query otherwise. Both ways leave
 * their rows in mAdoRs, and loadResult also keeps the query in mQuery, which paging, printing and
 * recalculation run again. Init must come before the other setters, because it resets what they
 * set, and the window loads itself when it is first shown. Form_Unload stores the options and
 * makes the next showing load again.
 */
#include "reports/window/frm_report.h"

#include "bills/engine/order_store.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/form/follow_up_bills.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/order_target.h"
#include "core/error_log.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/date_presets.h"
#include "export/grid_export.h"
#include "fields/cmb_lists.h"
#include "fields/dlg_input.h"
#include "fields/field_clicks.h"
#include "fields/list_codes.h"
#include "grid/grid_row_helpers.h"
#include "fields/trees/dlg_tree.h"
#include "fields/trees/group_editing.h"
#include "fields/trees/group_trees.h"
#include "fields/trees/tree_search.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_sort.h"
#include "grid/grid_style_files.h"
#include "grid/grid_sum_rows.h"
#include "grid/pop_pickers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/wait_cursor.h"
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_sheet.h"
#include "printing/frm_preview.h"
#include "records/attach/doc_files.h"
#include "records/rules/equipment_stats.h"
#include "reports/analysis/money_analyses.h"
#include "reports/services/reminders.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/window/report_chart.h"
#include "reports/window/report_def.h"
#include "reports/work/report_periods.h"
#include "shell/frm_main.h"
#include "shell/command_target.h"
#include "shell/dictionary_target.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "shell/nav_registry.h"
#include "shell/object_add_exec.h"
#include "shell/shell_services.h"
#include "users/data_scope.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "window_kit/form_pos.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One name serves three purposes: the object name, the name the window registry opens the window
// by, and the prefix of most of its stored settings. Changing it would orphan the settings users
// already have.
const QString kName = QStringLiteral("frmReport");
// The template name of a report that names none.
constexpr char16_t kDefaultTemplate[] = u"默认报表";
// The TypeList row of the print-template editor: the report tree beside the templates of a report.
constexpr int kTemplateTypeList = 28;

// The chart page comes first, the list page second.
constexpr int kChartPage = 0;
constexpr int kListPage = 1;
// The usual width of the report tree, in pixels.
constexpr int kTreeWidth = 220;

QString setting(const QString &name, const QString &dft)
{
    return mdlReg::GetRegSetting(name, dft).toString();
}

// The stored value goes through its text, so a setting saved as a number and one saved as text are
// read the same way.
int settingInt(const QString &name, int dft)
{
    return int(vb::Val(mdlReg::GetRegSetting(name, dft).toString()));
}

int checked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// Tests the widget's own hidden state, not isVisible, which is also false while a parent is
// hidden. A condition box therefore counts as shown even before the window itself is on the
// screen.
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

// Frames 1, 5 and 6 have a year box instead. Any other number, such as a negative condition type,
// gives false, but code that indexes the seven-entry arrays without asking this first must check
// the range itself.
bool hasDatePickers(int frame)
{
    return frame == 0 || frame == 2 || frame == 3 || frame == 4;
}

// The number of a node's key ("405K" gives 405).
int nodeID(const TreeNode *node)
{
    return node ? int(mdlIndex::NodeID(node)) : 0;
}

// Messages of the report run keep their Chinese wording; other errors show their own text.
QString errorText(const std::exception &e)
{
    // VbError is tried first because it carries its text as a QString. The what() of other
    // exceptions is read in the local 8-bit encoding, which may not hold Chinese text.
    if (const auto *vb = dynamic_cast<const VbError *>(&e))
        return vb->Text;
    return QString::fromLocal8Bit(e.what());
}

// A statement the database refused: the engine's own words are for the error log only.
bool refusedByDatabase(const std::exception &e)
{
    const auto *vb = dynamic_cast<const VbError *>(&e);
    return vb && vb->Number == VbErr::DbFailure;
}

} // namespace

frmReport::frmReport(QWidget *parent) : QWidget(parent)
{
    setObjectName(kName);
    // Closing hides the window and keeps the object, so it can be shown again; Form_Unload clears
    // mLoaded and the next showEvent loads it afresh. ShowRemind turns deletion on for the window
    // it makes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildUi();
}

frmReport::~frmReport() = default;

// ---- building the window ----

QWidget *frmReport::buildFrame(int n)
{
    // Builds the period frame for one condition type: two date pickers for 0, 2, 3 and 4, a year
    // for 5, a year with months for 1 and a year with quarters for 6. The controls a frame lacks
    // are not created, and periodInput tests the pointers for null to learn which ones there are.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frameSql%1").arg(n));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    if (hasDatePickers(n)) {
        const QString format = n == 3 ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        dtpStart[n] = new QDateTimeEdit(frame);
        dtpEnd[n] = new QDateTimeEdit(frame);
        for (QDateTimeEdit *dtp : {dtpStart[n], dtpEnd[n]}) {
            dtp->setDisplayFormat(format);
            dtp->setCalendarPopup(true);
        }
        auto *from = new QLabel(n == 4 ? QString() : QStringLiteral("从"), frame);
        row->addWidget(from);
        row->addWidget(dtpStart[n]);
        row->addWidget(new QLabel(n == 4 ? QStringLiteral("截止到") : QStringLiteral("到"), frame));
        row->addWidget(dtpEnd[n]);
        // Frame 4 asks for an end date alone. Its start picker is hidden but still exists, because
        // periodInput reads both pickers of a frame; Form_Load sets the hidden one to 1 January
        // 1900.
        if (n == 4) {
            from->hide();
            dtpStart[n]->hide();
        }
    } else {
        row->addWidget(new QLabel(QStringLiteral("年度"), frame));
        txtYear[n] = new QSpinBox(frame);
        txtYear[n]->setRange(1900, 2999);
        row->addWidget(txtYear[n]);
        if (n == 1 || n == 6) {
            row->addWidget(new QLabel(n == 1 ? QStringLiteral("月份") : QStringLiteral("季度"), frame));
            cmbPeriod[n] = new QComboBox(frame);
            const int count = n == 1 ? 12 : 4;
            for (int i = 1; i <= count; ++i)
                cmbPeriod[n]->addItem(QString::number(i) + (n == 1 ? QStringLiteral("月") : QStringLiteral("季度")), i);
            // Adding the first item selects it, so the choice is cleared again. Index -1 is how
            // periodInput recognises that no month or quarter was chosen, which differs from
            // choosing the first one.
            cmbPeriod[n]->setCurrentIndex(-1);
            row->addWidget(cmbPeriod[n]);
        }
    }
    row->addStretch();
    frame->hide();
    return frame;
}

// Builds the top bar. A button and a menu entry are told apart by key alone: buttons go to
// tbrTop_ButtonClick and menu entries to tbrTop_ButtonMenuClick, so a new command needs its key
// here and a branch there.
void frmReport::buildToolbar()
{
    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto addButton = [this](const QString &key, const QString &caption, const QString &tip, QMenu *menu = nullptr) {
        QAction *a = tbrTop->addAction(caption);
        a->setObjectName(key);
        a->setToolTip(tip.isEmpty() ? caption : tip);
        a->setData(key);
        if (menu) {
            a->setMenu(menu);
            // Turns the button into a split one: the arrow opens the menu while a click on the
            // face still triggers the button's own action. Find needs both, a plain run and a run
            // with a preset period.
            if (auto *b = qobject_cast<QToolButton *>(tbrTop->widgetForAction(a)))
                b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        connect(a, &QAction::triggered, this, [this, key] { tbrTop_ButtonClick(key); });
        return a;
    };
    // The keys mix upper and lower case, which is harmless because the handler compares them in
    // lower case. A key without a branch of its own there is passed on to applyPreset as a period
    // name.
    auto menuOf = [this](std::initializer_list<std::pair<const char *, const char16_t *>> entries) {
        auto *menu = new QMenu(this);
        for (const auto &[key, caption] : entries) {
            QAction *a = menu->addAction(QString::fromUtf16(caption));
            const QString k = QString::fromLatin1(key);
            a->setObjectName(k);
            connect(a, &QAction::triggered, this, [this, k] { tbrTop_ButtonMenuClick(k); });
        }
        return menu;
    };
    addButton(QStringLiteral("Find"), QStringLiteral("查询"), QStringLiteral("查询"),
              menuOf({{"DayCur", u"当日报表"}, {"DayPre", u"昨天报表"}, {"DayPrePre", u"前天报表"},
                      {"DayThree", u"最近3天"}, {"Week", u"最近一周"}, {"lastweek", u"上周报表"},
                      {"thisweek", u"本周至今"}, {"MonthCur", u"本月至今"}, {"MonthOne", u"上月报表"},
                      {"HalfYear", u"本年度上半年"}, {"halfyearnext", u"本年度下半年"}, {"Year", u"本年至今"},
                      {"AllDate", u"建账至今"}}));
    tbrTop->addSeparator();
    addButton(QStringLiteral("Export"), QStringLiteral("导出"), QStringLiteral("导出到Excel"));
    addButton(QStringLiteral("PrintPreview"), QStringLiteral("打印"), {}, menuOf({{"RptDesign", u"报表设置"}}));
    cmbFile = new QComboBox(tbrTop);
    cmbFile->setObjectName(QStringLiteral("cmbFile"));
    cmbFile->setEditable(true);
    cmbFile->setMinimumWidth(vb::TwipsToPixelsX(2100));
    // The activated signal follows a choice by the user, not a change made by code. InitAnlyInfo
    // can therefore clear and fill the box without disturbing mstrRptFileName, which it sets
    // itself.
    connect(cmbFile, &QComboBox::activated, this, [this] { mstrRptFileName = cmbFile->currentText(); });
    tbrTop->addWidget(cmbFile);
    addButton(QStringLiteral("Set"), QStringLiteral("设置"), {},
              menuOf({{"dftrpt", u"设置缺省报表"}, {"settipdays", u"设置提前提醒天数"}, {"setbc", u"设置班次时间"}}));
    addButton(QStringLiteral("Exit"), QStringLiteral("退出"), {});
    mdlSystem::InitDlgIcons(tbrTop);
}

void frmReport::buildUi()
{
    setWindowTitle(mstrCaption);
    resize(1000, 660);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    elcMain = new QSplitter(Qt::Horizontal, this);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    outer->addWidget(elcMain, 1);

    auto *left = new QWidget(elcMain);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    treeGroup = new TreeView(left);
    treeGroup->setObjectName(QStringLiteral("treeGroup"));
    treeGroup->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(treeGroup, 1);
    chkShowRemind = new QCheckBox(QStringLiteral("启动时自动显示提醒内容"), left);
    chkShowRemind->hide();
    leftLayout->addWidget(chkShowRemind);
    connect(treeGroup, &TreeView::Expand, this, [this](TreeNode *node) { treeGroup_Expand(node); });
    connect(treeGroup, &TreeView::NodeClick, this, [this](TreeNode *node) { treeGroup_NodeClick(node); });
    connect(treeGroup, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(1); });

    auto *right = new QWidget(elcMain);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    elcRight = new QSplitter(Qt::Vertical, right);
    rightLayout->addWidget(elcRight, 1);

    auto *top = new QWidget(elcRight);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *frames = new QHBoxLayout;
    // All seven period frames sit in the same row and start hidden. InitAnlyInfo shows the one
    // whose number equals the report's condition type.
    for (int n = 0; n < 7; ++n) {
        frameSql[n] = buildFrame(n);
        frames->addWidget(frameSql[n]);
    }
    frames->addStretch();
    topLayout->addLayout(frames);
    buildToolbar();
    topLayout->addWidget(tbrTop);

    auto *conditions = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lblField[i] = new QLabel(top);
        cmbField[i] = new QComboBox(top);
        cmbField[i]->setEditable(true);
        cmbField[i]->setObjectName(QStringLiteral("cmbField%1").arg(i));
        cmbField[i]->setMinimumWidth(150);
        cmdField[i] = new QToolButton(top);
        cmdField[i]->setText(QStringLiteral("..."));
        connect(cmdField[i], &QToolButton::clicked, this, [this, i] { cmdField_Click(i); });
        if (QLineEdit *line = cmbField[i]->lineEdit())
            connect(line, &QLineEdit::returnPressed, this, [this, i] { cmbField_KeyPress(i, Qt::Key_Return); });
        // The six fields fill three rows of two, each taking three columns for label, box and
        // button. Field 3 gives row 1 and first column 3, so its label, box and button go to
        // columns 3, 4 and 5.
        const int r = i / 2;
        const int c = (i % 2) * 3;
        conditions->addWidget(lblField[i], r, c);
        conditions->addWidget(cmbField[i], r, c + 1);
        conditions->addWidget(cmdField[i], r, c + 2);
        lblField[i]->hide();
        cmbField[i]->hide();
        cmdField[i]->hide();
    }
    chkSqlLike = new QCheckBox(QStringLiteral("模糊查询"), top);
    conditions->addWidget(chkSqlLike, 0, 6);
    conditions->setColumnStretch(7, 1);
    topLayout->addLayout(conditions);

    auto *options = new QHBoxLayout;
    // Creates an option box and ties it to optionClicked. The member is assigned before the
    // connection because the inner lambda copies the pointer. The clicked signal is used, not
    // toggled, so that setChecked during set-up does not run optionClicked and write sub-total
    // flags back to the report's definition.
    auto box = [this, top, options](QCheckBox *&member, const QString &caption) {
        member = new QCheckBox(caption, top);
        options->addWidget(member);
        connect(member, &QCheckBox::clicked, this, [this, member] { optionClicked(member); });
    };
    box(chkShowXJ, QStringLiteral("显示小计"));
    box(chkShowZJ, QStringLiteral("显示总计"));
    box(chkMegre, QStringLiteral("自动合并相同内容"));
    box(chkShowPiHao, QStringLiteral("按批号统计"));
    box(chkShowSizeColor, QStringLiteral("按颜色尺寸统计"));
    box(chkQMShowZero, QStringLiteral("不显示期末数量为0的商品"));
    box(chkNotShowDel, QStringLiteral("不显示已删除物料"));
    box(chkShowZero, QStringLiteral("本期发生额为0不显示"));
    box(chkUnitHB, QStringLiteral("单位合并汇总"));
    box(chkShowUnExec, QStringLiteral("仅显示未执行数量"));
    // This box stays out of the helper because optionClicked has no branch for it: runAnalysis
    // reads its state straight from the control, and the state is not stored between sessions.
    chkHideBF = new QCheckBox(QStringLiteral("不显示报废资产"), top);
    options->addWidget(chkHideBF);
    connect(chkSqlLike, &QCheckBox::clicked, this, [this] { optionClicked(chkSqlLike); });
    options->addStretch();
    topLayout->addLayout(options);
    txtSql = new QTextEdit(top);
    txtSql->setAcceptRichText(false);
    txtSql->setMaximumHeight(90);
    txtSql->hide();
    // QTextEdit has no signal for the end of editing, so eventFilter watches it for the loss of
    // focus and has the text stored then.
    txtSql->installEventFilter(this);
    topLayout->addWidget(txtSql);

    tabRpt = new QTabWidget(elcRight);
    tabRpt->setObjectName(QStringLiteral("tabRpt"));
    mChart = new QChart;
    msChartRpt = new QChartView(mChart, tabRpt);
    msChartRpt->setRenderHint(QPainter::Antialiasing);
    tabRpt->addTab(msChartRpt, QStringLiteral("图解式"));
    auto *listPage = new QWidget(tabRpt);
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    grdPage = new FlexGrid(listPage);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->SetSelectionMode(flex::SelectionByRow);
    listLayout->addWidget(grdPage, 1);
    // The grid as a whole allows editing, and this handler cancels it in columns that
    // IsEditableKey does not list. The column is judged by its key, so moving columns about does
    // not change which ones open.
    connect(grdPage, &FlexGrid::BeforeEdit, this, [this](int, int col, bool &cancel) {
        cancel = !IsEditableKey(grdPage->ColKey(col));
    });
    connect(grdPage, &FlexGrid::DblClick, this, [this] { ProcSeeOrder(); });
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton)
            ShowPopupMenu(0);
    });
    framePage = new QWidget(listPage);
    auto *pageLayout = new QHBoxLayout(framePage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    tbrPage = new QToolBar(framePage);
    tbrPage->setObjectName(QStringLiteral("tbrPage"));
    for (const auto &[key, caption] : {std::pair{"First", u"首页"}, std::pair{"Pre", u"上一页"},
                                       std::pair{"Next", u"下一页"}, std::pair{"Last", u"末页"}}) {
        QAction *a = tbrPage->addAction(QString::fromUtf16(caption));
        const QString k = QString::fromLatin1(key);
        a->setObjectName(k);
        connect(a, &QAction::triggered, this, [this, k] { tbrPage_ButtonClick(k); });
    }
    pageLayout->addWidget(tbrPage);
    pageLayout->addWidget(new QLabel(QStringLiteral("每页记录数"), framePage));
    txtPageSize = new QLineEdit(framePage);
    txtPageSize->setMaximumWidth(70);
    // Keeps the member in step with the box at every keystroke, including the setText in
    // readSettings. Half-typed or empty text can make it 0 for a moment, which is why the code
    // that pages checks for a positive size.
    connect(txtPageSize, &QLineEdit::textChanged, this,
            [this](const QString &text) { mlngPageSize = int(vb::CLng(vb::Val(text))); });
    pageLayout->addWidget(txtPageSize);
    lblPageInfo = new QLabel(framePage);
    pageLayout->addWidget(lblPageInfo, 1);
    framePage->hide();
    listLayout->addWidget(framePage);
    tabRpt->addTab(listPage, QStringLiteral("列表式"));
    tabRpt->setCurrentIndex(kListPage);
    setTabHeaders(false);
    elcRight->setStretchFactor(1, 1);
    elcMain->setStretchFactor(1, 1);
    elcMain->setSizes({kTreeWidth, 780});

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    outer->addWidget(lblStatus);
}

// Without a chart the tab bar disappears, and the list page is brought forward so that the user is
// not left on a chart page with no way back. ProcPrintPreview also takes a visible tab bar as a
// sign that the chart may be what is to be printed.
void frmReport::setTabHeaders(bool chart)
{
    tabRpt->tabBar()->setVisible(chart);
    tabRpt->setTabEnabled(kChartPage, chart);
    if (!chart)
        tabRpt->setCurrentIndex(kListPage);
}

// ---- opening ----

void frmReport::Init(int lAnlyType, const QString &strTablName, const QString &strRptIndex, bool bShowNav)
{
    // Call this before SetParm, SetClickSql, SetRemindFlag and SetCaption, since it puts back what
    // they set. On an open window the reload is queued, not called, so that setters following in
    // the same event still take effect first. The queued call tests mLoaded again because the
    // window may have been closed meanwhile.
    mlngAnlyType = lAnlyType;
    // A table name that is not a known definition table is replaced by AnlyList. The name is later
    // used to read and write definitions, so an unchecked one must not get past this point.
    mstrTblName = mdlRpt::IsDefinitionTable(strTablName) ? strTablName : QStringLiteral("AnlyList");
    mstrRptIndex = strRptIndex;
    mblnShowNav = bShowNav;
    mstrCaption = QStringLiteral("报表统计");
    mlngShowDebug = 0;
    mlngRemindFlag = 0;
    mlngClickSql = 0;
    mlngGridType = 0;
    // A window already open takes the new report at once.
    if (mLoaded)
        QMetaObject::invokeMethod(this, [this] { if (mLoaded) Form_Load(); }, Qt::QueuedConnection);
}

// The value 1 shows the query text of the report and adds the commands that create and delete
// groups to the tree's menu. Form_Load shows or hides the text, so the call must come before
// loading.
void frmReport::SetParm(int lngShowDebug)
{
    mlngShowDebug = lngShowDebug;
}

// Makes a click on a report in the tree run it at once, where the ordinary window only sets it up
// and waits for the Find button. Form_Load also marks the tree for this mode.
void frmReport::SetClickSql()
{
    mlngClickSql = 1;
}

// Switches the window to reminders: the tree is limited to reports with IsTip=1, a click runs a
// report at once, the start-up check box appears, and the window position is stored under a name
// of its own.
void frmReport::SetRemindFlag()
{
    mlngRemindFlag = 1;
}

void frmReport::SetCaption(const QString &strCaption)
{
    mstrCaption = strCaption;
}

// Loading waits for the first showing instead of happening in the constructor, because Init and
// the setters run in between and decide what is loaded. Later show events, for instance after
// minimising, find mLoaded set and keep the user's state.
void frmReport::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mLoaded)
        Form_Load();
}

// The settings are stored before the base class handles the event, while the controls and
// splitters still have their sizes and states.
void frmReport::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// Reads the stored options into members and boxes, once for each opening of the window. Most boxes
// have a member beside them, and the two must be set together, since setChecked does not run
// optionClicked.
void frmReport::readSettings()
{
    mstrDayTimeStart = setting(QStringLiteral("DayTimeStart"), QStringLiteral("00:00:00"));
    chkShowRemind->setVisible(mlngRemindFlag == 1);
    chkShowRemind->setChecked(settingInt(QStringLiteral("ShowRemind") + QString::number(glngSoftID), 0) == 1);
    mlngShowZero = settingInt(kName + QStringLiteral("ShowZero"), 0);
    mlngQMShowZero = settingInt(kName + QStringLiteral("QMShowZero"), 0);
    mlngUnitHB = settingInt(kName + QStringLiteral("UnitHB"), 0);
    mlngShowSizeColor = settingInt(kName + QStringLiteral("ShowSizeColor"), 0);
    mlngShowPiHao = settingInt(kName + QStringLiteral("ShowPiHao"), 0);
    mlngSqlLike = settingInt(kName + QStringLiteral("SqlLike"), 1);
    mlngNotShowDel = settingInt(kName + QStringLiteral("NotShowDel"), 0);
    mlngPageSize = settingInt(kName + QStringLiteral("PageSize"), 600);
    txtPageSize->setText(QString::number(mlngPageSize));
    chkSqlLike->setChecked(mlngSqlLike != 0);
    chkNotShowDel->setChecked(mlngNotShowDel != 0);
    chkShowSizeColor->setChecked(mlngShowSizeColor != 0);
    chkShowPiHao->setChecked(mlngShowPiHao != 0);
    chkUnitHB->setChecked(mlngUnitHB != 0);
    chkQMShowZero->setChecked(mlngQMShowZero != 0);
    mlngShowHideRpt = settingInt(QStringLiteral("ShowHideRpt"), 0);
}

void frmReport::Form_Load()
{
    try {
        // Allows the next Form_Unload to store the settings; it does so once for each load.
        mUnloaded = false;
        setWindowTitle(mstrCaption);
        // A window that takes a new report while open keeps the options the user has set; reading
        // the settings again would bring back the values of the last closing.
        if (!mLoaded)
            readSettings();
        mLoaded = true;
        chkShowRemind->setVisible(mlngRemindFlag == 1);
        for (int i = 0; i < 6; ++i) {
            lblField[i]->hide();
            cmbField[i]->hide();
            cmdField[i]->hide();
        }
        const QDate today = vb::Clock::Today();
        const mdlRpt::Period p0 = mdlRpt::Frame0Start(today, mstrDayTimeStart, glngSoftID);
        dtpStart[0]->setDateTime(p0.Start);
        dtpEnd[0]->setDateTime(p0.End);
        const mdlRpt::Period p2 = mdlRpt::Frame2Start(today, mstrDayTimeStart);
        dtpStart[2]->setDateTime(p2.Start);
        dtpEnd[2]->setDateTime(p2.End);
        dtpStart[3]->setDate(today);
        dtpEnd[3]->setDate(today);
        // The start of frame 4 is not visible to the user. The early date lets a period up to a
        // chosen day reach back over all earlier records.
        dtpStart[4]->setDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        dtpEnd[4]->setDateTime(QDateTime(today, QTime(0, 0)));
        // These are the three frames without date pickers; the other frames have no year box, and
        // their entries must not be touched here.
        for (int n : {1, 5, 6})
            txtYear[n]->setValue(today.year());
        txtSql->setVisible(mlngShowDebug == 1);
        treeGroup->parentWidget()->setVisible(mblnShowNav);

        loadTree();
        if (mlngClickSql == 1)
            mdlRpt::MarkRptRemind(*treeGroup);
        int wanted = mlngAnlyType;
        // Cleared before InitAnlyInfo, which sets it from the definition it reads. If no
        // definition is found it stays 0, and no earlier report remains current.
        mlngAnlyType = 0;
        // Outside the reminder window a folder number is exchanged for the first report inside it.
        // The reminder window takes the number as it was given.
        if (mlngRemindFlag == 0)
            wanted = firstReportIn(wanted);
        InitAnlyInfo(wanted, true);
        if (wanted > 0) {
            if (TreeNode *node = treeGroup->Node(QString::number(wanted) + QLatin1Char('K'))) {
                treeGroup->SetSelectedItem(node);
                // In the reminder window the wanted report also runs at once, provided its node
                // has no children and a tag above 1. The ordinary window waits for the user.
                if (mlngRemindFlag == 1 && node->Tag.toInt() > 1 && node->Children() == 0)
                    LoadRsToGrid(mlngAnlyType);
            }
        }
        // The reminder flag is part of the name, so the ordinary window and the reminder window
        // remember separate positions.
        mdlReg::LoadFormPosEx(this, kName + QString::number(mlngRemindFlag));
        int state = 1;
        mdlControl::RegLoadSaveElasticPos(kName + QStringLiteral("elcMain"), elcRight, 4, 0, state);
        if (mblnShowNav) {
            mdlControl::RegLoadSaveElasticPos(kName + QStringLiteral("elcMain"), elcMain, 5, 0, state);
            // A tree column too narrow to read its names opens at its usual width.
            const QList<int> sizes = elcMain->sizes();
            // Widths of 80 and 900 become 220 and 760: the sum is kept and the right side pays for
            // the wider tree, though it is not given less than 220 itself.
            if (sizes.value(0) < kTreeWidth)
                elcMain->setSizes({kTreeWidth, std::max(sizes.value(0) + sizes.value(1) - kTreeWidth, kTreeWidth)});
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), 0, errorText(e));
    }
}

void frmReport::Form_Unload()
{
    // A window that was never loaded has nothing worth storing, and writing its empty boxes would
    // overwrite real settings. The second flag makes a repeated close event harmless.
    if (mUnloaded || !mLoaded)
        return;
    mUnloaded = true;
    // Every group of settings is stored on its own. If one fails, its exception is swallowed here,
    // so the later ones are still written and closing goes on.
    auto step = [](const auto &f) {
        try {
            f();
        } catch (const std::exception &) {
        }
    };
    step([this] { mdlReg::SaveFormPosEx(this, kName + QString::number(mlngRemindFlag)); });
    step([this] {
        // The tree column's width and the condition row's height share one row.
        if (mblnShowNav)
            mdlControl::RegSaveElasticPos(kName + QStringLiteral("elcMain"), elcMain, 5, 0, 1);
        mdlControl::RegSaveElasticPos(kName + QStringLiteral("elcMain"), elcRight, 4, 0, 1);
    });
    step([this] {
        if (mlngRemindFlag == 1)
            mdlReg::SaveRegSetting(QStringLiteral("ShowRemind") + QString::number(glngSoftID), checked(chkShowRemind));
    });
    step([this] {
        mdlReg::SaveRegSetting(kName + QStringLiteral("ShowZero"), checked(chkShowZero));
        mdlReg::SaveRegSetting(kName + QStringLiteral("QMShowZero"), checked(chkQMShowZero));
        mdlReg::SaveRegSetting(kName + QStringLiteral("UnitHB"), checked(chkUnitHB));
        mdlReg::SaveRegSetting(kName + QStringLiteral("ShowSizeColor"), checked(chkShowSizeColor));
        mdlReg::SaveRegSetting(kName + QStringLiteral("ShowPiHao"), checked(chkShowPiHao));
    });
    // ShowRemind opens on the report stored here, so the reminder window starts where the last
    // closed report window stopped.
    step([this] { mdlReg::SaveRegSetting(QStringLiteral("TipAnlyType"), mlngAnlyType); });
    step([this] {
        mdlReg::SaveRegSetting(kName + QStringLiteral("SqlLike"), checked(chkSqlLike));
        mdlReg::SaveRegSetting(kName + QStringLiteral("NotShowDel"), checked(chkNotShowDel));
    });
    step([this] { mdlReg::SaveRegSetting(kName + QStringLiteral("PageSize"), int(vb::Val(txtPageSize->text()))); });
    // Makes the next showing run Form_Load again, and makes a reload queued by Init do nothing
    // once the window has closed.
    mLoaded = false;
}

// ---- the report tree ----

SqlCondition frmReport::treeFilter(bool children) const
{
    // Limits what the tree lists. The hidden flag is applied to children only, so top-level
    // entries appear even when marked hidden; with mlngShowHideRpt at 1 hidden children are listed
    // as well, which toggleShowHidden relies on.
    SqlCondition filter;
    if (mlngRemindFlag == 1)
        filter.Add(QStringLiteral("IsTip=1"));
    if (children && mlngShowHideRpt != 1)
        filter.Add(QStringLiteral("IsHide=0"));
    return filter;
}

void frmReport::loadTree()
{
    treeGroup->Clear();
    treeGroup->Tag = mstrTblName;
    if (!gDbSys)
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *gDbSys, nullptr, 0, showCode, mstrRptIndex, treeFilter(false));
    mdlIndex::ExpandNodeAll(*treeGroup);
    mdlIndex::ExpandNodeAll(*treeGroup);
    mdlReg::ApplyFormLan(treeGroup, QStringLiteral("AnlyList"), QStringLiteral("报表"));
}

// A folder opens on its first report, so that each analysis command shows an analysis of its own.
int frmReport::firstReportIn(int id) const
{
    // Follows the first child at each level until a node has no children. The walk also stops at a
    // child without a positive number, and an id that is not in the tree is returned unchanged, so
    // the caller gets either a real node or its own number back.
    const TreeNode *node = id > 0 ? treeGroup->Node(QString::number(id) + QLatin1Char('K')) : nullptr;
    while (node && node->Children() > 0 && nodeID(node->Child()) > 0)
        node = node->Child();
    return node ? nodeID(node) : id;
}

// A folder, or a report that is not there, has no columns: none of the last report's stay.
void frmReport::clearGrid()
{
    grdPage->SetRows(grdPage->FixedRows());
    grdPage->SetCols(grdPage->FixedCols());
    grdPage->SetTag(QString());
}

void frmReport::treeGroup_Expand(TreeNode *node)
{
    // Children are read when their folder opens, with the filter that leaves out hidden reports.
    // The root level is read by loadTree.
    if (!gDbSys || !node)
        return;
    bool showCode = false;
    mdlIndex::LoadIndex(*treeGroup, *gDbSys, node, mdlIndex::NodeID(node), showCode, QString(), treeFilter(true));
}

bool frmReport::selectedIsGroup() const
{
    // With nothing selected the answer is false, so a run then goes ahead with the report that is
    // set up.
    const TreeNode *node = treeGroup->SelectedItem();
    return node && node->Children() > 0;
}

void frmReport::treeGroup_NodeClick(TreeNode *node)
{
    try {
        // A folder cannot be run, and a click on the current report must not set it up again,
        // since that would empty the grid and the condition fields the user has filled.
        if (!node || node->Children() > 0 || nodeID(node) == mlngAnlyType)
            return;
        // Must come before InitAnlyInfo, which replaces both mlngGridType and the grid's columns;
        // afterwards the widths would be stored for the wrong grid kind. Kind 0 stands for no grid
        // and has no widths to keep.
        if (mlngGridType > 0)
            mdlGridEx::SaveGridColWidth(*grdPage, mlngGridType);
        mdlReg::SaveRegSetting(kName + QStringLiteral("cmbFile") + QString::number(mlngAnlyType), cmbFile->currentIndex());
        InitAnlyInfo(nodeID(node), true);
        if (mlngRemindFlag == 1 || mlngClickSql == 1)
            LoadRsToGrid(mlngAnlyType);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("treeGroup_NodeClick"), QString(), 0, errorText(e));
    }
}

// ---- set-up of a report ----

void frmReport::applyOptionVisibility(int n)
{
    // Starts from a common state, with both total boxes shown and the other options hidden, and
    // then adds what the report needs. The number tested is the report's own id, not its grid
    // kind. Hiding a total box also switches it off, because LoadRsToGrid counts a hidden one as
    // unticked.
    chkShowXJ->show();
    chkShowZJ->show();
    for (QCheckBox *b : {chkUnitHB, chkShowZero, chkQMShowZero, chkShowUnExec, chkShowSizeColor, chkShowPiHao,
                         chkNotShowDel, chkHideBF})
        b->hide();
    framePage->hide();
    // Paging goes back to being decided by the size of the result. Without this, a report that
    // forces paging would force it on the next one as well.
    mlngUsePage = 0;
    auto in = [n](std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), n) != ids.end(); };
    if ((n >= 73 && n <= 76) || (n >= 183 && n <= 186) || n == 420 || n == 1603) {
        for (QCheckBox *b : {chkUnitHB, chkQMShowZero, chkShowSizeColor, chkNotShowDel})
            b->show();
    } else if (in({202, 218, 310})) {
        chkShowUnExec->show();
    } else if (in({405, 413, 415, 1604})) {
        chkShowZero->show();
        chkShowSizeColor->show();
        chkShowXJ->hide();
        chkShowZJ->hide();
    } else if (in({5026, 5029, 5035, 5074})) {
        chkHideBF->show();
    } else if (n == 5119 && mlngSqlConType >= 0 && hasDatePickers(mlngSqlConType)) {
        // This report starts with the current month up to now. On 15 March with a day start of
        // 00:00:00 the pickers show 1 March 00:00 to 16 March 00:00, so all of today is inside the
        // period.
        const QDate today = vb::Clock::Today();
        const QTime d = mdlRpt::DayStart(mstrDayTimeStart);
        dtpStart[mlngSqlConType]->setDateTime(QDateTime(QDate(today.year(), today.month(), 1), d));
        dtpEnd[mlngSqlConType]->setDateTime(QDateTime(today.addDays(1), d));
    } else if (n == 5313) {
        // Forces paging for this report even when its result fits on one page.
        mlngUsePage = 1;
    }
    // Batch numbers are not counted in this edition.
    chkShowPiHao->hide();
    // Both the box and its member are cleared, whatever the stored setting says. The box alone
    // would not do, because setChecked does not run optionClicked and runAnalysis reads the
    // member.
    chkShowPiHao->setChecked(false);
    mlngShowPiHao = 0;
}

void frmReport::InitAnlyInfo(int lAnlyType, bool bFrame)
{
    try {
        // Without a system database there is no definition either, and both cases take the same
        // early exit, which leaves an empty grid and no period frame. The later calls can
        // therefore use gDbSys without testing it.
        const std::optional<mdlRpt::AnlyDef> def =
            gDbSys ? mdlRpt::ReadAnlyDef(*gDbSys, mstrTblName, lAnlyType) : std::nullopt;
        if (!def) {
            clearGrid();
            setTabHeaders(false);
            for (QWidget *f : frameSql)
                f->hide();
            return;
        }
        mlngAnlyType = def->ID;
        mlngGridType = def->GridType;
        mstrSqlQuery = def->SqlQuery;
        mlngSqlConType = def->SqlConType;
        mstrRptFileName = def->RptFileName;
        mstrRptTblName = def->TblName;
        mstrDateCode = def->DateCode;
        mstrAnlyName = def->Name;
        mlngBuildType = def->BuildType;
        mlngIsTip = def->IsTip;
        mstrGroupCode = def->GroupCode;
        mstrChartType = QString::number(def->ChartType);
        mlngShowXJ = def->ShowXJ;
        mlngShowZJ = def->ShowZJ;
        mlngTipDays = def->TipDays;

        // From here the members just read are shown in the boxes. The two total options belong to
        // the report's definition, the zero and unit options to the user's settings.
        chkShowXJ->setChecked(mlngShowXJ != 0);
        chkShowZJ->setChecked(mlngShowZJ != 0);
        chkShowZero->setChecked(mlngShowZero != 0);
        chkUnitHB->setChecked(mlngUnitHB != 0);
        // Must follow the assignments above: it also uses mlngSqlConType, to set the pickers of a
        // report with a period of its own.
        applyOptionVisibility(mlngAnlyType);
        if (!mblnShowNav)
            setWindowTitle(mstrAnlyName);
        // Zero in the definition means that no number of days was given, and 30 takes its place.
        // The replacement stays in memory until setRemindDays stores a number.
        if (mlngTipDays == 0)
            mlngTipDays = 30;

        cmbFile->clear();
        cmbFile->setEditText(mstrRptFileName);
        const QVector<mdlRpt::RptFileEntry> files = mdlRpt::ReadRptFiles(*gDbSys, mlngAnlyType);
        for (const mdlRpt::RptFileEntry &f : files)
            cmbFile->addItem(f.FileName, f.ID);
        if (!files.isEmpty()) {
            const int stored = settingInt(kName + QStringLiteral("cmbFile") + QString::number(mlngGridType), 0);
            // The template list may have changed since the index was stored, so it is forced into
            // range. With three templates a stored 5 selects the last one, index 2, and a stored
            // -1 selects the first.
            cmbFile->setCurrentIndex(std::clamp(stored, 0, int(files.size()) - 1));
            mstrRptFileName = cmbFile->currentText();
        } else {
            cmbFile->setEditText(mstrRptFileName);
        }
        // The box gets the default name first and mstrRptFileName takes it from the box after
        // that. In this order a report that names no template still ends with a usable file name
        // for printing.
        if (cmbFile->currentText().isEmpty())
            cmbFile->setEditText(QString::fromUtf16(kDefaultTemplate));
        if (mstrRptFileName.isEmpty())
            mstrRptFileName = cmbFile->currentText();

        if (bFrame) {
            for (QWidget *f : frameSql)
                f->hide();
            if (mlngSqlConType >= 0 && mlngSqlConType < 7)
                frameSql[mlngSqlConType]->show();
        }
        setTabHeaders(vb::Val(mstrChartType) != 0);
        // Reports marked as reminders start with both pickers at the present moment, replacing the
        // period Form_Load gave the frame.
        if (mlngIsTip == 1 && mlngSqlConType >= 0 && mlngSqlConType < 7 && hasDatePickers(mlngSqlConType)) {
            dtpStart[mlngSqlConType]->setDateTime(vb::Clock::Now());
            dtpEnd[mlngSqlConType]->setDateTime(vb::Clock::Now());
        }
        // The rows of the last report go before the columns change, so that old cells are not
        // shown under new headings.
        grdPage->SetRows(grdPage->FixedRows());
        if (mlngGridType == 0)
            clearGrid();
        mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
        mdlGridEx::InitGridComboList(*grdPage, mlngGridType);
        txtSql->setPlainText(mstrSqlQuery);
        InitSqlFields(mlngGridType);
        // Forgets the last report's result. A null mAdoRs tells paging, recalculation and the
        // issue order that this report has not run yet; leftover rows would be taken for its
        // result.
        mAdoRs.reset();
        mRecordCount = 0;
        mPaged = false;
        lblPageInfo->clear();
        setStatus({});
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitAnlyInfo"), QString(), 0, errorText(e));
    }
}

void frmReport::InitSqlFields(int lGridType)
{
    if (lGridType == 0)
        return;
    for (int i = 0; i < 6; ++i) {
        lblField[i]->hide();
        cmbField[i]->hide();
        cmdField[i]->hide();
    }
    const auto layout = mdlGridEx::gcolGridDisp().value(mdlGridEx::GridDispKey(lGridType));
    // A grid kind without a stored layout offers no condition fields, and the report then runs on
    // its period alone.
    if (!layout)
        return;
    QString groupTable = gstrTableGroup;
    int i = 0;
    for (const clsGridCol &col : *layout) {
        // The window has six field slots. Layout columns marked for conditions beyond the sixth
        // are not offered, so the order of the layout decides which ones the user sees.
        if (i >= 6)
            break;
        if (col.SQLFlag != 1)
            continue;
        const QString key = col.Key;
        const QString base = mdlRpt::BaseFieldName(key.toLower());
        lblField[i]->setText(col.Caption);
        lblField[i]->show();
        cmbField[i]->show();
        cmbField[i]->clear();
        cmbField[i]->setEnabled(true);
        if (groupTable.isEmpty()) {
            groupTable = QStringLiteral("Pub_CJGroup");
            if (col.Caption.contains(QStringLiteral("客户")))
                groupTable = QStringLiteral("Pub_CusGroup");
            if (col.Caption.contains(QStringLiteral("供应商")))
                groupTable = QStringLiteral("Pub_VenGroup");
            if (col.Caption.contains(QStringLiteral("商品")))
                groupTable = QStringLiteral("Pub_CJGroup");
            if (col.Caption.contains(QStringLiteral("合同")))
                groupTable = QStringLiteral("HT_Group");
        }
        // Stored on the button because cmdField_Click needs the table later and knows no more than
        // the button's index.
        cmdField[i]->setProperty("GroupTable", groupTable);
        if (base == QLatin1String("groupid")) {
            // Entry 0 stands for all. conditionFields takes an id from entries above index 0 only,
            // so this one can never turn into a condition on group 0.
            cmbField[i]->addItem(QStringLiteral("所有"), 0);
            // A table name cannot be passed as a query parameter, so it has to go through SqlName
            // before it is put into the statement. If it is not accepted as a name, the list holds
            // just the entry for all.
            if (const auto name = SqlName::From(groupTable); gDbData && name) {
                if (const auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1  Order By OrderNo"), {*name}))) {
                    for (; !rs->IsEOF(); rs->MoveNext())
                        cmbField[i]->addItem(rs->Text(QStringLiteral("Name")), rs->Value(QStringLiteral("ID")));
                }
            }
        } else {
            mdlSystem::LoadCmbList(cmbField[i], key, true, 0);
            cmbField[i]->insertItem(0, QStringLiteral("所有"), 0);
        }
        // Filling the box may have selected an entry, so the choice is cleared and the text set by
        // hand. Most fields start empty; billman starts with the word for all.
        cmbField[i]->setCurrentIndex(-1);
        cmbField[i]->setEditText(key.compare(QLatin1String("billman"), Qt::CaseInsensitive) == 0 ? QStringLiteral("所有")
                                                                                                    : QString());
        // In these four reports a user who is denied either of the two rights may see only records
        // under the user's own name. The name is filled in and the box locked below;
        // conditionFields still reads the text of a disabled box, so the limit does apply.
        const bool ownName = (mlngAnlyType == 305 || mlngAnlyType == 306 || mlngAnlyType == 317 || mlngAnlyType == 318)
                             && key.compare(QLatin1String("empman"), Qt::CaseInsensitive) == 0
                             && (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1));
        if (ownName) {
            cmbField[i]->clear();
            cmbField[i]->addItem(gstrUserName);
            cmbField[i]->setCurrentIndex(0);
            cmbField[i]->setEnabled(false);
        }
        // Links the box to its grid column. The conditions, the pickers, the lookup on Return and
        // the text coming back from a picker all find their field through this property, so a box
        // without it would take no part in the query.
        cmbField[i]->setProperty("FieldKey", key);
        // A picker is offered where one exists in this program.
        bool picker = false;
        // These tests mirror the branches of cmdField_Click. A field added there needs a test
        // here, or its button stays hidden; one added here alone would show a button that does
        // nothing.
        if (base == QLatin1String("groupid"))
            picker = true;
        else if (base == QLatin1String("clcode") || base == QLatin1String("clname"))
            picker = mdlNav::IsRegistered(QStringLiteral("frmGoods"));
        else if (base == QLatin1String("vender") || base == QLatin1String("customer") || base == QLatin1String("xmname"))
            picker = mdlNav::IsRegistered(QStringLiteral("dlgCustomer"));
        else if (base == QLatin1String("address") || base == QLatin1String("projname"))
            picker = bool(mdlControl::Pickers().ShowTypeSet);
        else if (base == QLatin1String("groupname"))
            picker = !cmdField[i]->property("GroupTable").toString().isEmpty();
        cmdField[i]->setVisible(picker);
        // Counts used slots, not layout columns, so skipped columns leave no gaps among the
        // fields.
        ++i;
    }
}

// ---- conditions ----

mdlRpt::PeriodInput frmReport::periodInput() const
{
    // Gathers what the period rules need from the frame of the current report. Values its frame
    // cannot supply stay at their defaults; a missing Period means that nothing was chosen, and
    // callers turn it into 0 where they need a number.
    mdlRpt::PeriodInput p;
    p.Frame = mlngSqlConType;
    if (mlngSqlConType >= 0 && mlngSqlConType < 7) {
        const int n = mlngSqlConType;
        if (dtpStart[n]) {
            p.Start = dtpStart[n]->dateTime();
            p.End = dtpEnd[n]->dateTime();
        }
        if (txtYear[n])
            p.Year = txtYear[n]->value();
        // The chosen number comes from the item data, 1 to 12 or 1 to 4, not from the text shown.
        if (cmbPeriod[n] && cmbPeriod[n]->currentIndex() >= 0)
            p.Period = cmbPeriod[n]->currentData().toInt();
    }
    p.DateCode = mstrDateCode;
    p.TipDays = mlngTipDays;
    p.IsTip = mlngIsTip;
    p.DayTimeStart = mstrDayTimeStart;
    p.Today = vb::Clock::Today();
    p.DBType = gDbData ? gDbData->DBType : 0;
    return p;
}

QVector<mdlRpt::ConditionField> frmReport::conditionFields() const
{
    // Returns six entries in slot order, hidden ones included. Users of the list must look at
    // Visible, because a hidden box can still hold the key and text of an earlier report.
    QVector<mdlRpt::ConditionField> out;
    for (int i = 0; i < 6; ++i) {
        const QComboBox *box = cmbField[i];
        mdlRpt::ConditionField f;
        f.Visible = shown(box);
        f.Key = box->property("FieldKey").toString();
        f.Text = box->currentText();
        const int index = box->currentIndex();
        // Typing in an editable box does not move its index. Someone who picks an entry and then
        // changes the text would otherwise still search by the picked id, so the id counts only
        // while the text matches the entry; otherwise the text alone is used.
        if (index > 0 && box->itemText(index) == f.Text)
            f.ItemData = box->itemData(index).toLongLong();
        // The type comes from the grid column with the same key, which is why the grid has to be
        // set up before conditions are built. A key without a column gives type 0.
        const int col = grdPage->ColIndex(f.Key);
        f.DataType = col >= 0 ? grdPage->ColDataType(col) : 0;
        out.push_back(f);
    }
    return out;
}

mdlRpt::FieldsContext frmReport::fieldsContext() const
{
    mdlRpt::FieldsContext c;
    c.SqlLike = checked(chkSqlLike);
    c.ShowUnExec = checked(chkShowUnExec);
    c.AnlyType = mlngAnlyType;
    c.AutoCalcCMtlAmount = glngAutoCalcCMtlAmount;
    // Both rights are needed here. This is the exact opposite of the test in InitSqlFields that
    // locks the name box.
    c.MayAdminister = !mdlSystem::IsOperDenied(1073, 1) && !mdlSystem::IsOperDenied(1249, 1);
    c.CurDept = gstrCurDept;
    return c;
}

// Builds the field conditions from the boxes. A warning is shown to the user, but the condition
// that came with it is still returned and used.
SqlCondition frmReport::GetSqlFields()
{
    QString warning;
    const SqlCondition fields = mdlRpt::GetSqlFields(conditionFields(), fieldsContext(), &warning);
    if (!warning.isEmpty())
        ui::MsgBox(mdlSystem::PermRefusalText(warning), ui::vbExclamation, windowTitle());
    return fields;
}

SqlCondition frmReport::GetSqlWhere()
{
    int quarter = 0;
    const SqlCondition where = mdlRpt::GetSqlWhere(periodInput(), GetSqlFields(), nullptr, &quarter);
    // The period rules can report a quarter back; it is then shown in the quarter box so that the
    // screen agrees with the period used. findData looks for the number stored with the entry, so
    // the wording of the entries does not matter.
    if (quarter > 0 && cmbPeriod[6])
        cmbPeriod[6]->setCurrentIndex(cmbPeriod[6]->findData(quarter));
    return where;
}

QString frmReport::GetSqlXMName()
{
    return mdlRpt::GetSqlXMName(conditionFields());
}

mdlRpt::RptQuery frmReport::GetRptSql()
{
    // Puts the runnable query together from four parts: the text of the definition, the window's
    // conditions, the stored sort order of the grid kind and the limit to the data the user may
    // see. The values travel apart from the text, as parameters.
    const SqlCondition where = GetSqlWhere();
    SqlCondition scope;
    try {
        // The limit depends on the main table of the query, which is read from the query text in
        // lower case.
        scope = mdlRpt::GetRptScopeFilter(mdlRpt::MainTableOf(mstrSqlQuery.toLower()));
    } catch (const std::exception &) {
        // Without the user's group rights the report runs without the limit, as before.
    }
    return mdlRpt::ComposeRptSql(mstrSqlQuery, where, mdlGridEx::GetGridSortSql(mlngGridType, false), scope);
}

// ---- the run ----

void frmReport::setStatus(const QString &text)
{
    lblStatus->setText(text);
}

QString frmReport::Status() const
{
    return lblStatus->text();
}

void frmReport::LoadRsToGrid(int lAnlyType)
{
    // Only a run that failed is logged, with its reason: a report without rows, or one the user may
    // not run (which the rights check says), is no error, and the grid loader logs its own failures.
    QString sqlText;
    try {
        if (mdlSystem::CheckRptPerm(lAnlyType)) {
            ui::WaitCursor wait;
            setStatus({});
            // A total box the report does not offer counts as unticked for this run, even if its
            // definition has it set. The members are refreshed here because loadResult and
            // loadPage use them, and not the boxes.
            mlngShowXJ = shown(chkShowXJ) ? checked(chkShowXJ) : 0;
            mlngShowZJ = shown(chkShowZJ) ? checked(chkShowZJ) : 0;
            // The values an analysis left for printing belong to that run alone. Without clearing
            // them, fillPrintParms would put old figures on the next report.
            mdicRptValue.Clear();
            // Build type 1 is computed by a builder, the others run their own query. A report with
            // neither, such as one with a blank query, does nothing and gives no error.
            if (mlngBuildType == 1) {
                runAnalysis();
            } else if (!mstrSqlQuery.trimmed().isEmpty()) {
                const mdlRpt::RptQuery query = GetRptSql();
                // Copied to the variable outside the try block, so that the log line written after
                // a failure can show the statement that failed.
                sqlText = query.Sql;
                loadResult(query);
            }
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadRsToGrid"),
                             QStringLiteral("lAnlyType=") + QString::number(lAnlyType) + QStringLiteral(" , SQL=") + sqlText,
                             0, errorText(e));
        // A refusal by the database is told to the user in general terms with the report's name,
        // while the log gets the engine's text. Errors raised by the program itself, such as a bad
        // page size, are shown as they are because their wording is meant for the user.
        const QString said =
            refusedByDatabase(e)
                ? QStringLiteral("报表“%1”的查询语句无法执行，请在报表设置中检查它的查询语句。详细原因已记入错误日志。")
                      .arg(mstrAnlyName)
                : errorText(e);
        ui::MsgBox(said, ui::vbExclamation, windowTitle());
    }
}

void frmReport::runAnalysis()
{
    // The list ends in a blank before any addition. With both options on it reads
    // "CLCode,Unit,CLName,XHType,Color,SizeEx ,PiHao", so a builder that splits it has to trim the
    // names.
    QString group = mlngShowSizeColor != 0 ? QStringLiteral("CLCode,Unit,CLName,XHType,Color,SizeEx ")
                                           : QStringLiteral("CLCode,Unit,CLName,XHType ");
    if (mlngShowPiHao == 1)
        group += QStringLiteral(",PiHao");
    mstrGroupCode = group;
    const mdlRpt::AnalysisBuilder *builder = mdlRpt::FindAnalysis(mlngGridType);
    // Reported in the status line, not as an error. The grid and the last result are left as they
    // were.
    if (!builder) {
        setStatus(QStringLiteral("“%1”的统计分析尚未提供，没有运行。").arg(mstrAnlyName));
        return;
    }
    // The record lives on the stack for the length of the call, while Grid, Rs and RptValues point
    // into the window. A builder may replace the rows through Rs but must not keep the record for
    // later.
    mdlRpt::AnalysisRun run;
    run.GridType = mlngGridType;
    run.Grid = grdPage;
    run.Rs = &mAdoRs;
    run.RptValues = &mdicRptValue;
    const mdlRpt::PeriodInput p = periodInput();
    run.Start = p.Start;
    run.End = p.End;
    run.Year = p.Year;
    run.Period = p.Period.value_or(0);
    // The text is passed on only with a real choice. Without one, run.Period is 0 and PeriodText
    // stays empty.
    if (mlngSqlConType >= 0 && mlngSqlConType < 7 && cmbPeriod[mlngSqlConType] && run.Period > 0)
        run.PeriodText = cmbPeriod[mlngSqlConType]->currentText();
    run.Where = GetSqlWhere();
    run.Fields = GetSqlFields();
    run.ProjectName = GetSqlXMName();
    run.GroupColumns = group;
    // These two follow what the report offers and are false when the box is hidden; the two raw
    // values after them ignore that. A builder has to choose between them deliberately.
    run.SubTotals = mlngShowXJ != 0;
    run.Totals = mlngShowZJ != 0;
    run.ShowXJValue = checked(chkShowXJ);
    run.ShowZJValue = checked(chkShowZJ);
    run.ShowZero = checked(chkShowZero);
    run.QMShowZero = mlngQMShowZero;
    run.ShowSizeColor = mlngShowSizeColor;
    run.ShowPiHao = mlngShowPiHao;
    run.Megre = mlngMegre;
    run.HideBF = checked(chkHideBF);
    run.TipDays = mlngTipDays;
    // Some analyses have a query of their own beside the builder. It is composed with the same
    // conditions and handed over as text and parameters; the builder decides whether to run it.
    if (!mstrSqlQuery.trimmed().isEmpty()) {
        const mdlRpt::RptQuery composed = GetRptSql();
        run.ComposedSql = composed.Sql;
        run.ComposedParams = composed.Params;
    }
    (*builder)(run);
    setStatus(run.Status);
    // A refusal ends the run here, before any query the builder may have left is loaded. The focus
    // goes to the month or quarter box if the frame has one, as that is what the user has to
    // correct.
    if (!run.Message.isEmpty()) {
        ui::MsgBox(run.Message, ui::vbExclamation, gstrAppTitle);
        if (mlngSqlConType >= 0 && mlngSqlConType < 7 && cmbPeriod[mlngSqlConType])
            cmbPeriod[mlngSqlConType]->setFocus();
        return;
    }
    // The builder left a statement instead of rows. Paging is switched on first, so loadResult
    // shows the page bar and insists on a positive page size even for a small result.
    if (!run.ResultSql.isEmpty()) {
        mlngUsePage = 1;
        loadResult({run.ResultSql, run.ResultParams});
    }
}

bool frmReport::loadResult(const mdlRpt::RptQuery &query)
{
    if (!gDbData)
        throw VbError(91, QStringLiteral("没有打开帐套"));
    // Kept without any page limits, because later pages, the full print and the recalculation are
    // all derived from it.
    mQuery = query;
    mlngPageSize = int(vb::CLng(vb::Val(txtPageSize->text())));
    // Tested before the database is asked. Forced paging cannot work with a size of 0, while an
    // ordinary report takes 0 to mean that all rows load at once.
    if (mlngUsePage != 0 && mlngPageSize <= 0)
        throw VbError(11, QStringLiteral("每页记录数必须大于0"));
    if (mlngPageSize > 0) {
        // The first page and the size of the whole result in one statement: the grid never holds
        // more than a page, and a result larger than a page is shown page by page.
        const mdlRpt::RptQuery first = mdlRpt::FirstPageCounted(query, mlngPageSize);
        mAdoRs = gDbData->OpenStored(first.Sql, first.Params);
        if (!mAdoRs)
            throw VbError(VbErr::DbFailure, gDbData->LastError());
        // The size of the whole result stands in an extra column of each row, so it can be read
        // from the first one. An empty result has no row to read it from and counts as 0.
        mRecordCount = mAdoRs->IsEOF() ? 0 : int(vb::Val(mAdoRs->Text(mdlRpt::CountColumn())));
        // With 600 rows to a page, a result of 600 rows is shown whole and one of 601 is paged,
        // unless paging is forced.
        mPaged = mlngUsePage != 0 || mRecordCount > mlngPageSize;
    } else {
        // With a page size of 0 or less the query runs as composed, and the row set itself gives
        // the count.
        mAdoRs = gDbData->OpenStored(query.Sql, query.Params);
        if (!mAdoRs)
            throw VbError(VbErr::DbFailure, gDbData->LastError());
        mRecordCount = mAdoRs->RecordCount();
        mPaged = false;
    }
    mlngCurPage = 1;
    mlngPageCount = mPaged ? mdlRpt::PageCountOf(mRecordCount, mlngPageSize) : 1;
    framePage->setVisible(mPaged);
    if (mPaged)
        lblPageInfo->setText(mdlRpt::PageInfoText(mlngCurPage, mlngPageCount, mRecordCount));
    // The loader is handed the rows just read, so with a paged result the grid shows the first
    // page only.
    const std::optional<bool> loaded =
        mdlGridEx::LoadGridByRsSum(*grdPage, *mAdoRs, mlngShowXJ != 0, mlngShowZJ != 0, true, mlngMegre, 0, 0);
    // No value means that the loader failed. The rows are removed so that a half-filled grid is
    // not mistaken for a result.
    if (!loaded)
        grdPage->SetRows(grdPage->FixedRows());
    // The chart is drawn from the same rows as the grid, so for a paged result it pictures the
    // first page.
    if (vb::Val(mstrChartType) > 0)
        LoadCharToGrid(mAdoRs.get());
    return loaded.value_or(false);
}

// Fetches one page of mQuery and puts it in the grid. The new rows replace mAdoRs only after the
// query has succeeded, so a failed page leaves the rows already held intact. mQuery and the page
// size must come from an earlier loadResult.
bool frmReport::loadPage(int page, bool merge)
{
    const mdlRpt::RptQuery q = mdlRpt::PageQuery(mQuery, page, mlngPageSize);
    auto rs = gDbData->OpenStored(q.Sql, q.Params);
    if (!rs)
        throw VbError(VbErr::DbFailure, gDbData->LastError());
    mAdoRs = std::move(rs);
    const std::optional<bool> loaded =
        mdlGridEx::LoadGridByRsSum(*grdPage, *mAdoRs, mlngShowXJ != 0, mlngShowZJ != 0, true, merge ? 1 : 0, 0, 0);
    if (!loaded)
        grdPage->SetRows(grdPage->FixedRows());
    return loaded.value_or(false);
}

void frmReport::tbrPage_ButtonClick(const QString &key)
{
    try {
        // Before any run there is nothing to page through: the click only leaves a log line.
        if (!mAdoRs)
            throw VbError(91, QStringLiteral("报表尚未查询"));
        // The report has run but found nothing, which the user is told directly; a report that has
        // not run at all was dealt with above.
        if (mRecordCount < 1) {
            ui::MsgBox(QStringLiteral("无数据库记录"), ui::vbOKOnly, windowTitle());
            return;
        }
        if (key == QLatin1String("First")) {
            mlngCurPage = 1;
        } else if (key == QLatin1String("Next")) {
            // At either end a message is shown and the method returns before the page number
            // moves, so it stays between 1 and mlngPageCount and the same page is not read again.
            if (mlngCurPage >= mlngPageCount) {
                ui::MsgBox(QStringLiteral("已经是最末页了"), ui::vbInformation, windowTitle());
                return;
            }
            ++mlngCurPage;
        } else if (key == QLatin1String("Pre")) {
            if (mlngCurPage <= 1) {
                ui::MsgBox(QStringLiteral("已经是最前页了"), ui::vbInformation, windowTitle());
                return;
            }
            --mlngCurPage;
        } else if (key == QLatin1String("Last")) {
            mlngCurPage = mlngPageCount;
        }
        // The size may have been changed in the box since the run, so it is tested again before it
        // is used to work out a page.
        if (mlngPageSize <= 0)
            throw VbError(11, QStringLiteral("每页记录数必须大于0"));
        loadPage(mlngCurPage, false);
        lblPageInfo->setText(mdlRpt::PageInfoText(mlngCurPage, mlngPageCount));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrPage_ButtonClick"), QString(), 0, errorText(e));
    }
}

// ---- chart ----

void frmReport::LoadCharToGrid(Recordset *rs)
{
    // Errors are caught here and not passed on: the grid is already filled at this point, and a
    // failing chart should not turn a good result into a failed run.
    try {
        if (vb::Val(mstrChartType) == 0 || !rs)
            return;
        const QVector<mdlRpt::ChartSlice> slices = mdlRpt::ChartSlices(*rs);
        mdlRpt::ShowPie(*mChart, slices, mstrAnlyName);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadCharToGrid"), QString(), 0, errorText(e));
    }
}

// ---- options ----

void frmReport::optionClicked(QCheckBox *box)
{
    // A click records the new value but does not run the report again; the user sees most changes
    // at the next run. The batch, colour and size columns are the exception and are shown or
    // hidden at once.
    const int value = checked(box);
    if (box == chkShowXJ || box == chkShowZJ) {
        (box == chkShowXJ ? mlngShowXJ : mlngShowZJ) = value;
        // The two total options are properties of the report and are written to its definition
        // straight away, so they hold for everyone who uses that table. Most of the others are the
        // user's own and are stored by Form_Unload.
        if (gDbSys)
            mdlRpt::WriteAnlyValue(*gDbSys, mstrTblName, mlngAnlyType,
                                   box == chkShowXJ ? QStringLiteral("ShowXJ") : QStringLiteral("ShowZJ"), value);
    } else if (box == chkMegre) {
        mlngMegre = value;
    } else if (box == chkShowPiHao) {
        mlngShowPiHao = value;
        mdlSystem::GridHideCol(*grdPage, QStringLiteral("PiHao"), value != 1);
    } else if (box == chkShowSizeColor) {
        mlngShowSizeColor = value;
        mdlSystem::GridHideCol(*grdPage, QStringLiteral("Color"), value != 1);
        mdlSystem::GridHideCol(*grdPage, QStringLiteral("SizeEx"), value != 1);
    } else if (box == chkQMShowZero) {
        mlngQMShowZero = value;
    } else if (box == chkNotShowDel) {
        mlngNotShowDel = value;
    } else if (box == chkShowZero) {
        mlngShowZero = value;
    } else if (box == chkUnitHB) {
        mlngUnitHB = value;
    } else if (box == chkShowUnExec) {
        mlngShowUnExec = value;
    } else if (box == chkSqlLike) {
        mlngSqlLike = value;
    }
}

// ---- pickers ----

void frmReport::cmdField_Click(int index)
{
    try {
        const QString key = cmbField[index]->property("FieldKey").toString();
        const QString base = mdlRpt::BaseFieldName(key.toLower());
        // The pickers belong to the main window where there is one, and to this window otherwise.
        QWidget *owner = frmMain::instance() ? static_cast<QWidget *>(frmMain::instance()) : this;
        if (base == QLatin1String("clcode") || base == QLatin1String("clname")) {
            if (QWidget *w = mdlNav::NewWindow(QStringLiteral("frmGoods"), owner)) {
                if (auto *t = mdlNav::As<GoodsTarget>(w))
                    t->Init(1, this);
                mdlNav::ShowWindow(w, true);
            }
        } else if (base == QLatin1String("vender") || base == QLatin1String("customer")) {
            const bool vender = base == QLatin1String("vender");
            // Remembers which field the picker was opened for. SetControlText compares this name
            // with the FieldKey of the boxes when the choice comes back, so it must be set before
            // the picker opens.
            mstrPickField = vender ? QStringLiteral("Vender") : QStringLiteral("Customer");
            if (QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), owner)) {
                if (auto *t = mdlNav::As<ListTarget>(w))
                    t->Init(vender ? 1 : 2, this);
                mdlNav::ShowWindow(w, false);
            }
        } else if (base == QLatin1String("groupid")) {
            mstrPickField = key;
            const QComboBox *box = cmbField[index];
            // The tree opens on the group chosen now. Index 0 is the entry for all and counts as
            // no group, the same as no choice.
            const qint64 current = box->currentIndex() > 0 ? box->currentData().toLongLong() : 0;
            mdlDoc::ShowTreePick(this, 0, current, cmdField[index]->property("GroupTable").toString(), 0);
        } else if (base == QLatin1String("groupname")) {
            mstrPickField = key;
            mdlDoc::ShowTreePick(this, 0, 0, cmdField[index]->property("GroupTable").toString(), 0);
        } else if (base == QLatin1String("xmname")) {
            mstrPickField = key;
            if (QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), owner)) {
                if (auto *t = mdlNav::As<ListTarget>(w)) {
                    t->InitEx(4139, QStringLiteral("DBTblList"), this);
                    t->SetShowNav(true);
                    t->SetShowProp(false);
                    t->SetMulInsert(0);
                }
                mdlNav::ShowWindow(w, true);
            }
        } else if ((base == QLatin1String("address") || base == QLatin1String("projname"))
                   && mdlControl::Pickers().ShowTypeSet) {
            // Addresses are a tree of regions: the node's text after its code is the address.
            const bool tree = base == QLatin1String("address");
            const int dictionary = mdlSystem::GetCmbListCode(base);
            // A field without a dictionary has nothing to pick from.
            if (dictionary == 0)
                return;
            mdlControl::DictionaryRequest request;
            request.selector = QString::number(dictionary) + QLatin1Char('K');
            request.detailTable = QStringLiteral("Pub_TypeDetail");
            request.asTree = tree;
            request.form = this;
            // Unlike the other pickers this one hands back its answer directly, so the text goes
            // straight into the box and mstrPickField is not needed.
            const mdlControl::DictionaryChoice choice = mdlControl::Pickers().ShowTypeSet(request);
            if (!choice.accepted)
                return;
            // Whether the choice was made in a tree is taken from the answer, not from the
            // request. In a tree the user can accept without a node, and then the box keeps its
            // text.
            if (choice.shownAsTree) {
                if (!choice.hasNode)
                    return;
                cmbField[index]->setEditText(mdlControl::NodeName(choice));
            } else {
                cmbField[index]->setEditText(choice.name);
            }
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmdField_Click"), QString(), 0, errorText(e));
    }
}

void frmReport::cmbField_KeyPress(int index, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    try {
        QComboBox *box = cmbField[index];
        const QString field = box->property("FieldKey").toString().toLower();
        QString table;
        QString groupTable;
        // Only customers and suppliers are looked up on Return; in the other fields the key does
        // nothing here.
        if (field == QLatin1String("customer")) {
            table = QStringLiteral("Pub_Customer");
            groupTable = QStringLiteral("Pub_CusGroup");
        } else if (field == QLatin1String("vender")) {
            table = QStringLiteral("Pub_Vender");
            groupTable = QStringLiteral("Pub_VenGroup");
        } else {
            return;
        }
        if (!gDbData)
            return;
        // Applied both to the exact match and to the list below, so a user is not offered names
        // from groups outside the user's data.
        const SqlCondition scope = mdlSystem::GetDataScope(groupTable, QStringLiteral("GroupID"));
        const QString typed = box->currentText();
        // The typed name is a parameter, so a quote in it does no harm. Its value stands before
        // those of the scope because the placeholders are filled in the order they occur in the
        // text.
        const auto rs =
            gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where Name = ?"), {SqlName::Checked(table)}) + scope.Text,
                                   QVariantList{typed} + scope.Values);
        // The name exists exactly as typed, so there is nothing to choose. Otherwise the list
        // opens with the typed text as its starting code.
        if (rs && !rs->IsEOF())
            return;
        QString code = typed;
        QString name;
        if (mdlGridEx::ShowPopCodeListByTextBoxEx(*box, code, table, name, scope))
            box->setEditText(name);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbField_KeyPress"), QString(), 0, errorText(e));
    }
}

// Receives the choice of a picker and fills the first box whose key matches mstrPickField,
// ignoring case. A choice for a field that is no longer there is dropped without a message.
void frmReport::SetControlText(const QString &, const QString &sText, qint64 lID)
{
    for (QComboBox *box : cmbField) {
        if (box->property("FieldKey").toString().compare(mstrPickField, Qt::CaseInsensitive) != 0)
            continue;
        box->setEditText(sText);
        const QString pick = mstrPickField.toLower();
        if (pick == QLatin1String("department") || pick == QLatin1String("usedepartment")
            || pick == QLatin1String("groupid")) {
            // These fields search by id, so the matching entry is selected as well;
            // conditionFields then finds index and text in agreement and uses the id. When the
            // list lacks the id, the text set above stays and is searched as text.
            const int at = box->findData(lID);
            if (at >= 0)
                box->setCurrentIndex(at);
        }
        return;
    }
}

// One chosen item fills both the code and the name field if the report has both, so the two
// conditions do not contradict each other.
void frmReport::SetMtl(const QString &code, const QString &name)
{
    for (QComboBox *box : cmbField) {
        const QString key = box->property("FieldKey").toString();
        if (key == QLatin1String("CLCode"))
            box->setEditText(code);
        else if (key == QLatin1String("CLName"))
            box->setEditText(name);
    }
}

// ---- toolbar ----

void frmReport::tbrTop_ButtonClick(const QString &key)
{
    try {
        const QString k = key.toLower();
        if (k == QLatin1String("find")) {
            // A folder has no query. Without the tree the selection is not visible to the user, so
            // the report set up by Init runs whatever the tree says.
            if (mblnShowNav && selectedIsGroup()) {
                ui::MsgBox(QStringLiteral("请选择 要查询的报表！"), ui::vbExclamation, windowTitle());
                return;
            }
            LoadRsToGrid(mlngAnlyType);
        } else if (k == QLatin1String("export")) {
            mdlIO::ProcExport(this, *grdPage, windowTitle());
        } else if (k == QLatin1String("printpreview")) {
            ProcPrintPreview(0);
        } else if (k == QLatin1String("set")) {
            openTemplateEditor(QString());
        } else if (k == QLatin1String("exit")) {
            close();
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonClick"), QString(), 0, errorText(e));
    }
}

void frmReport::openTemplateEditor(const QString &reportKey)
{
    // The print templates of the reports: the dictionary editor on its TypeList row, modeless.
    QWidget *editor = mdlNav::NewWindow(QStringLiteral("dlgTypeSet"), frmMain::instance());
    if (!editor)
        return;
    if (auto *t = mdlNav::As<DictionaryTarget>(editor))
        t->InitEx(kTemplateTypeList, reportKey);
    mdlNav::ShowWindow(editor, false);
}

void frmReport::applyPreset(const QString &key)
{
    mdlRpt::Period p;
    // This is where menu keys end up that nothing else claimed, so a key that is no known period
    // is ignored quietly.
    if (!mdlRpt::PresetRange(key, vb::Clock::Today(), mstrDayTimeStart, &p))
        return;
    // Frames with a year box have no pickers to set, so the preset does not change their period,
    // but the report still runs.
    if (mlngSqlConType >= 0 && mlngSqlConType < 7 && hasDatePickers(mlngSqlConType)) {
        dtpStart[mlngSqlConType]->setDateTime(p.Start);
        dtpEnd[mlngSqlConType]->setDateTime(p.End);
    }
    if (selectedIsGroup()) {
        ui::MsgBox(QStringLiteral("请选择 要查询的报表！"), ui::vbExclamation, windowTitle());
        return;
    }
    LoadRsToGrid(mlngAnlyType);
}

void frmReport::setRemindDays()
{
    bool cancelled = false;
    const QString answer = ui::InputBox(QStringLiteral("请输入相应提前提醒天数"), QStringLiteral("提醒设置"),
                                        QString::number(mlngTipDays), &cancelled);
    // An empty answer is treated like Cancel and keeps the old number of days. Text that is not a
    // number gets a message below instead.
    if (cancelled || answer.trimmed().isEmpty())
        return;
    bool ok = false;
    const double days = answer.trimmed().toDouble(&ok);
    if (!ok) {
        ui::MsgBox(QStringLiteral("提醒天数必须是数字，请重新输入！"), ui::vbExclamation, windowTitle());
        return;
    }
    // The member is changed as well as the definition, so the next run in this window uses the new
    // number without setting the report up again.
    mlngTipDays = int(vb::CLng(days));
    if (gDbSys)
        mdlRpt::WriteAnlyValue(*gDbSys, mstrTblName, mlngAnlyType, QStringLiteral("TipDays"), mlngTipDays);
}

void frmReport::setDayStart()
{
    dlgInput input(frmMain::instance());
    input.Init(6, mstrDayTimeStart, QString());
    input.exec();
    // Anything but 1 means the dialog was not confirmed.
    if (input.mRet != 1)
        return;
    const QString text = input.txtEdit->text().trimmed();
    if (!mdlRpt::IsValidDayTime(text)) {
        ui::MsgBox(QStringLiteral("输入的不是有效的时间格式，请重新输入！"), ui::vbExclamation, windowTitle());
        return;
    }
    // Reached only with a valid time, because the periods are built from it. Pickers that are
    // already filled keep their times; presets and the next load use the new day start.
    mstrDayTimeStart = text;
    mdlReg::SaveRegSetting(QStringLiteral("DayTimeStart"), text);
}

void frmReport::tbrTop_ButtonMenuClick(const QString &key)
{
    try {
        const QString k = key.toLower();
        if (k == QLatin1String("rptdesign"))
            ProcPrintPreview(1);
        else if (k == QLatin1String("dftrpt"))
            openTemplateEditor(QString::number(mlngAnlyType) + QLatin1Char('K'));
        else if (k == QLatin1String("settipdays"))
            setRemindDays();
        else if (k == QLatin1String("setbc"))
            setDayStart();
        else
            applyPreset(key);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrTop_ButtonMenuClick"), QString(), 0, errorText(e));
    }
}

// ---- grid rows ----

bool frmReport::IsEditableKey(const QString &key)
{
    // The comparison is case-sensitive, so the keys must be spelled as in the grid layouts. The
    // list is static because the check runs at each attempt to edit a cell.
    static const QStringList kEditable{QStringLiteral("Code"), QStringLiteral("BillCode"), QStringLiteral("Name"),
                                       QStringLiteral("CLCode"), QStringLiteral("CLName"), QStringLiteral("BY1"),
                                       QStringLiteral("BY2")};
    return kEditable.contains(key);
}

void frmReport::ProcSeeOrder()
{
    try {
        const int row = grdPage->Row();
        if (row < grdPage->FixedRows())
            return;
        QString code;
        // Code is preferred when it is not the first column; otherwise BillCode is taken wherever
        // it stands. A grid with neither opens no bill, and double-clicking it does nothing.
        if (const int col = grdPage->ColIndex(u"Code"); col >= 1)
            code = grdPage->TextMatrix(row, col);
        else if (const int bill = grdPage->ColIndex(u"BillCode"); bill >= 0)
            code = grdPage->TextMatrix(row, bill);
        else
            return;
        const int typeCol = grdPage->ColIndex(u"OrderType");
        // The kind of bill comes from the row as well, since one report may mix several kinds.
        // Without that column there is no telling which one to open.
        if (typeCol < 0 || code.isEmpty())
            return;
        const int type = int(vb::Val(grdPage->TextMatrix(row, typeCol)));
        auto order = std::make_shared<clsOrder>();
        order->Code = code;
        order->SetOrderType(type);
        std::unique_ptr<Recordset> rs;
        mdlJxc::GetOrderInfo(*order, type, rs);
        // The lookup is given the code and type and works on the order itself; an empty code
        // afterwards means that there is no bill to show.
        if (order->Code.isEmpty())
            return;
        QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgOrder"), this);
        auto *t = mdlNav::As<OrderTarget>(w);
        if (!t)
            return;
        // The bill windows opened from here keep their records as long as this window lives.
        mSeenOrders.push_back(order);
        t->Init(order.get(), type, 0, 0, QString());
        mdlNav::With(w, [type](CommandTarget &c) { c.SetMsgID(mdlSystem::GetObjIDByOrderType(type)); });
        t->SetSeeMode(1);
        mdlNav::ShowWindow(w, false);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcSeeOrder"), QString(), 0, errorText(e));
    }
}

void frmReport::txtSql_Validate()
{
    // The text is stored as typed; it takes effect when the report is set up again.
    if (gDbSys && mlngAnlyType > 0)
        mdlRpt::WriteAnlyValue(*gDbSys, mstrTblName, mlngAnlyType, QStringLiteral("SqlQuery"), txtSql->toPlainText());
}

bool frmReport::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed, not consumed: it goes on to the base class so that the editor
    // still handles the loss of focus itself.
    if (watched == txtSql && event->type() == QEvent::FocusOut)
        txtSql_Validate();
    return QWidget::eventFilter(watched, event);
}

// ---- pop-up menus ----

QList<QPair<int, QString>> frmReport::PopupEntries(int kind) const
{
    // Kind 0 gives the grid's menu and any other kind the tree's. The numbers are the ones
    // CmdBars_Execute switches on. The list is built apart from the menu, so what is offered for a
    // report can be checked without opening one.
    QList<QPair<int, QString>> entries;
    if (kind == 0) {
        entries.append({1, QStringLiteral("显示隐藏列")});
        // At most one command of the report itself.
        if (mlngAnlyType == 202 || mlngAnlyType == 310)
            entries.append({2, QStringLiteral("重新计算已经执行量")});
        else if (mlngAnlyType == 519)
            entries.append({19, QStringLiteral("初始化未上线用户次数")});
        else if (mlngAnlyType == 2417)
            entries.append({9, QStringLiteral("生成领用单")});
        else if (mlngAnlyType >= 6041 && mlngAnlyType <= 6045)
            entries.append({15, QStringLiteral("执行维修计划")});
        else if (mlngAnlyType >= 6051 && mlngAnlyType <= 6055)
            entries.append({16, QStringLiteral("执行检验计划")});
        else if (mlngAnlyType == 6065)
            entries.append({18, QStringLiteral("重新计算完好利用天数")});
        entries.append({12, QStringLiteral("导出网格样式")});
        entries.append({11, QStringLiteral("导入网格样式")});
        entries.append({1155, QStringLiteral("自定义排列顺序")});
        if (grdPage->ColIndex(u"FilePath") >= 1)
            entries.append({17, QStringLiteral("查看文件")});
        return entries;
    }
    // Adding and deleting groups changes the tree for everyone, so these commands appear only with
    // the debug flag that SetParm sets.
    if (mlngShowDebug == 1) {
        entries.append({1035, QStringLiteral("增加分组")});
        entries.append({1036, QStringLiteral("增加子分组")});
        entries.append({1037, QStringLiteral("删除类型")});
    }
    entries.append({1038, QStringLiteral("修改报表名称")});
    entries.append({1041, QStringLiteral("上移")});
    entries.append({1042, QStringLiteral("下移")});
    entries.append({8, QStringLiteral("显示所有报表")});
    entries.append({7, QStringLiteral("隐藏选中报表")});
    entries.append({13, QStringLiteral("导出所有网格样式")});
    entries.append({14, QStringLiteral("导入所有网格样式")});
    return entries;
}

void frmReport::ShowPopupMenu(int kind)
{
    try {
        const QList<QPair<int, QString>> entries = PopupEntries(kind);
        if (entries.isEmpty())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Popup"));
        for (const auto &[id, caption] : entries) {
            // The groups of the menus: the grid's style commands, the tree's moves, its hiding and
            // its style commands.
            if (!menu.isEmpty() && (id == 12 || id == 1041 || id == 8 || id == 13))
                menu.addSeparator();
            QAction *a = menu.addAction(caption);
            a->setData(id);
            // This entry is a switch, and its tick shows whether hidden reports are listed now.
            if (id == 8) {
                a->setCheckable(true);
                a->setChecked(mlngShowHideRpt != 0);
            }
        }
        // Closing the menu without a choice gives a null action, and then nothing is executed.
        if (QAction *chosen = menu.exec(QCursor::pos()))
            CmdBars_Execute(chosen->data().toInt());
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ShowPopupMenu"), QString(), 0, errorText(e));
    }
}

void frmReport::CmdBars_Execute(int id)
{
    if (!gDbSys)
        return;
    try {
        // Several commands share a case and differ by a direction or flag: 11 imports one grid
        // style with 1 and 12 exports it with -1, while for all styles 13 exports and 14 imports.
        switch (id) {
        case 1:
        case 1155: {
            dlgGridSet set(frmMain::instance());
            set.Init(grdPage, mlngGridType, id == 1155 ? 1 : 0, nullptr);
            set.exec();
            break;
        }
        case 2: ReClacAmountExec(); break;
        case 9: AddLYOrderByGrid(); break;
        case 11:
        case 12: mdlGridEx::GridDispImpExp(id == 11 ? 1 : -1, grdPage, mlngGridType, 0, 0); break;
        case 13:
        case 14: mdlGridEx::GridDispImpExpAll(id == 13 ? -1 : 1, editionGridKinds()); break;
        case 17: mdlDraw::OpenDocFile(*grdPage, QString(), mstrRptTblName); break;
        case 19: {
            // The month is the one shown in the window at the moment of the command, not that of
            // the last run; no choice is passed as 0.
            const mdlRpt::PeriodInput period = periodInput();
            mdlRpt::InitUserOper(period.Year, period.Period.value_or(0));
            break;
        }
        case 7: hideTicked(); break;
        case 8: toggleShowHidden(); break;
        case 18: CalcEquipTJExec(); break;
        case 15:
        case 16: ExecPlan(id == 15 ? QStringLiteral("Equip_WXJH") : QStringLiteral("Equip_JYJH")); break;
        case 1035: mdlIndex::IndexAdd(*treeGroup, *gDbSys, 0); break;
        case 1036: mdlIndex::IndexAdd(*treeGroup, *gDbSys, 1); break;
        case 1037: mdlIndex::IndexDelete(*treeGroup, *gDbSys, mstrTblName, true, false); break;
        case 1038: mdlIndex::IndexReName(*treeGroup, *gDbSys, QString()); break;
        case 1041: mdlIndex::IndexMoveEx(*treeGroup, *gDbSys, 0); break;
        case 1042: mdlIndex::IndexMoveEx(*treeGroup, *gDbSys, 1); break;
        default: break;
        }
    } catch (const std::exception &) {
        // The tree operations say what they refuse themselves.
    }
}

QString frmReport::editionGridKinds()
{
    // The edition's list of grid kinds is a list of numbers; the condition is written from the
    // numbers alone, the edition's own number when the list names none.
    QStringList ids;
    // A list of "12, x,30" gives "SoftID In (12,30)": blanks are trimmed and the part that is not
    // a number is dropped. Since each number is parsed and written anew, no other text can reach
    // the condition.
    for (const QString &part : gstrStrGridListIndex.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (ok)
            ids << QString::number(n);
    }
    if (ids.isEmpty())
        ids << QString::number(glngSoftID);
    return QStringLiteral("SoftID In (") + ids.join(u',') + u')';
}

void frmReport::AddLYOrderByGrid()
{
    if (!mAdoRs)
        return;
    // One issue line per result row on the grid (the sub-total and total rows are not rows of the
    // result): its goods, the quantity used and the average cost as its price.
    MtlLines lines;
    for (mAdoRs->MoveFirst(); !mAdoRs->IsEOF(); mAdoRs->MoveNext()) {
        auto line = std::make_shared<clsMtl>();
        // The line is first filled from the row. The amount and cost price are set after it, so
        // the summed amount and average price of the report have the last word over anything
        // Serial may have read.
        line->Serial(true, *mAdoRs);
        line->SetAmount(vb::Val(mAdoRs->Text(QStringLiteral("SumAmount"))));
        line->CostPrice = vb::Val(mAdoRs->Text(QStringLiteral("AvgPrice")));
        lines.push_back(std::move(line));
    }
    const mdlJxc::RelOrderResult built = mdlJxc::CalcLYAvgPrice(lines);
    // A notice can come with or without an order, so it is shown before the result is tested.
    if (!built.Notice.Text.isEmpty())
        ui::MsgBox(built.Notice.Text, built.Notice.Style, built.Notice.Title.isEmpty() ? windowTitle() : built.Notice.Title);
    if (!built.Built)
        return;
    auto order = std::make_shared<clsOrder>(built.Order);
    QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgOrder"), frmMain::instance());
    auto *t = mdlNav::As<OrderTarget>(w);
    if (!t)
        return;
    // The bill window gets a plain pointer to the order, so a shared owner has to be kept here for
    // as long as that window may use it.
    mSeenOrders.push_back(order);
    t->Init(order.get(), 2451, 0, 0, QString());
    mdlNav::With(w, [](CommandTarget &c) { c.SetMsgID(2451); });
    mdlNav::ShowWindow(w, false);
}

void frmReport::ExecPlan(const QString &planTable)
{
    const int row = grdPage->Row();
    // With no row selected the row number lies outside the data rows, above or below, and both
    // cases ask the user to select a plan.
    if (row < grdPage->FixedRows() || row >= grdPage->Rows()) {
        ui::MsgBox(QStringLiteral("请选定要执行的计划"), ui::vbExclamation);
        return;
    }
    const int objCol = grdPage->ColIndex(u"ObjID");
    // A grid without the column passes 0 as the object number instead of failing.
    const int objID = objCol >= 0 ? int(vb::Val(grdPage->TextMatrix(row, objCol))) : 0;
    mdlMain::ObjectAddExec(*grdPage, planTable, objID);
}

void frmReport::hideTicked()
{
    // Goes from the last node to the first because Remove shifts the numbers of those after it;
    // going forward would skip the node behind each removed one. The numbering starts at 1.
    for (int i = treeGroup->Count(); i >= 1; --i) {
        TreeNode *node = treeGroup->Node(i);
        const int id = nodeID(node);
        if (id <= 0)
            continue;
        const bool hide = treeGroup->Checkboxes() && node->Checked();
        // The flag is written for each numbered node, ticked or not, so clearing a tick is the way
        // to bring a hidden report back.
        mdlRpt::WriteAnlyValue(*gDbSys, QStringLiteral("AnlyList"), id, QStringLiteral("IsHide"), hide ? 1 : 0);
        if (hide)
            treeGroup->Remove(node);
    }
}

void frmReport::toggleShowHidden()
{
    // Changed before loadTree, because treeFilter reads it to decide whether hidden reports are
    // listed.
    mlngShowHideRpt = mlngShowHideRpt == 1 ? 0 : 1;
    if (mlngShowHideRpt == 1) {
        treeGroup->SetCheckboxes(true);
        loadTree();
        if (const auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From AnlyList Where IsHide = 1"))) {
            // Ticks the reports that are hidden at present, so that hideTicked, which writes the
            // ticks back, does not bring them all into view. One that is not in the loaded tree is
            // passed over.
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QString key = rs->Text(QStringLiteral("ID")) + QLatin1Char('K');
                if (TreeNode *node = treeGroup->Node(key))
                    node->SetChecked(true);
            }
        }
    } else {
        treeGroup->SetCheckboxes(false);
    }
    mdlReg::SaveRegSetting(QStringLiteral("ShowHideRpt"), mlngShowHideRpt);
}

void frmReport::CalcEquipTJExec()
{
    if (!gDbData || mlngAnlyType != 6065)
        return;
    const mdlRpt::PeriodInput period = periodInput();
    QString error;
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message box can appear, so the user is not
        // asked to click OK with an hourglass.
        ui::WaitCursor wait;
        ok = mdlRpt::CalcEquipTJ(*gDbData, period.Year, period.Period.value_or(0), error);
    }
    if (!ok) {
        mdlFile::WriteErrLog(this, QStringLiteral("CalcEquipTJ"), QString(), VbErr::DbFailure, error);
        ui::MsgBox(QStringLiteral("完好利用天数计算失败：") + error, ui::vbExclamation);
        return;
    }
    // The new figures are in the database, not in the grid, so the report is run again to show
    // them.
    LoadRsToGrid(mlngAnlyType);
}

void frmReport::ReClacAmountExec()
{
    try {
        if (!mAdoRs)
            return;
        int followUp = 0;
        int source = 0;
        // Two pairs of reports can be recalculated, each with its own follow-up and source bill
        // kinds. For any other report the command ends without touching a bill.
        if (mlngAnlyType == 201 || mlngAnlyType == 202) {
            followUp = 41;
            source = 2;
        } else if (mlngAnlyType == 309 || mlngAnlyType == 310) {
            followUp = 31;
            source = 1;
        } else {
            return;
        }
        // The whole result, not only the page on screen.
        auto all = mPaged && gDbData ? gDbData->OpenStored(mQuery.Sql, mQuery.Params) : mAdoRs->Clone();
        if (!all)
            return;
        QStringList done;
        for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) {
            const QString code = all->Text(QStringLiteral("BillCode"));
            // A bill has one row for each of its goods but needs its recalculation once. Rows with
            // the bill codes A, A and B lead to two updates, and rows without a code are passed
            // over.
            if (code.isEmpty() || done.contains(code))
                continue;
            done << code;
            mdlJxc::UpdateRelOrderExec(code, followUp, source, nullptr);
            mdlJxc::UpdateRelOrderFlag(code, source);
        }
        LoadRsToGrid(mlngAnlyType);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ReClacAmountExec"), QString(), 0, errorText(e));
    }
}

// ---- printing ----

bool frmReport::templateMissing(const QString &path)
{
    // Returns true when there is nothing to print with, after telling the user, so callers simply
    // stop. Only the default template is created when missing; one the user named has to exist.
    if (QFileInfo::exists(path))
        return false;
    // The template the window names itself when a report has none prints the grid as it stands:
    // it is made on first use.
    if (QFileInfo(path).completeBaseName() == QString::fromUtf16(kDefaultTemplate)) {
        rpt::RptSheet sheet(2, 3);
        sheet.SetUserText(1, 1, QStringLiteral("1000"));
        sheet.SetUserText(1, 2, QStringLiteral("rpttitle"));
        // If the folder cannot be made or the file cannot be saved, control falls through to the
        // same message as for any other missing template.
        if (QDir().mkpath(QFileInfo(path).absolutePath()) && rpt::SaveTab(sheet, path))
            return false;
    }
    ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请选择相应的报表文件！"), ui::vbExclamation,
               windowTitle());
    return true;
}

QString frmReport::reportFolder() const
{
    // Templates are stored in folders named after the report groups, so the folder is found
    // through the tree, even when the tree is hidden. Without a selected node or a parent it
    // throws, and ProcPrintPreview logs that and prints nothing.
    const TreeNode *node = treeGroup->SelectedItem();
    if (!node)
        throw VbError(91, QStringLiteral("没有选中报表"));
    if (node->Children() > 0)
        return node->Text();
    const TreeNode *parent = node->Parent();
    if (!parent)
        throw VbError(91, QStringLiteral("报表不在分组之下"));
    // A report below a sub-group, marked by tag 2, uses the folder of the group above it. With
    // group A, sub-group B and a report in B, the folder is A.
    if (parent->Tag.toInt() == 2 && parent->Parent())
        return parent->Parent()->Text();
    return parent->Text();
}

QString frmReport::GetRptPath()
{
    return QDir(gstrDftPathRpt).filePath(reportFolder());
}

QString frmReport::GetRptFileName()
{
    // Keeps just the name and replaces its folder and extension, so "old\Sales.rpt" becomes
    // Sales.tab in the folder of the report's group. Backslashes are turned round first because
    // QFileInfo does not split at them on every platform.
    const QString base = QFileInfo(QString(mstrRptFileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    return QDir(GetRptPath()).filePath(base + QStringLiteral(".tab"));
}

void frmReport::fillPrintParms(const QString &beginDate, const QDateTime &endDate, bool havePickers)
{
    // Collects the named values a template can print. The order settles clashes: Set overwrites
    // what the analysis supplied for the dates and the user, while Add refuses a name already
    // there, so a condition on billman does not replace the user's name.
    mdicPrintParm.Clear();
    // The dictionary counts from 1 to Count inclusive.
    for (qsizetype i = 1; i <= mdicRptValue.Count(); ++i)
        mdicPrintParm.Add(mdicRptValue.KeyAt(i), *mdicRptValue.At(i));
    mdicPrintParm.Set(QStringLiteral("begindate"), beginDate);
    mdicPrintParm.Set(QStringLiteral("enddate"), havePickers ? mdlRpt::DateTimeText(endDate) : QString());
    mdicPrintParm.Set(QStringLiteral("billman"), gstrUserName);
    for (const mdlRpt::ConditionField &f : conditionFields()) {
        // Fields set to all are left out, so a template does not print them as if they were
        // conditions.
        if (f.Visible && !mdlRpt::IsAllText(f.Text))
            mdicPrintParm.Add(f.Key.toLower(), f.Text);
    }
    if (gDbData) {
        if (const auto rs = gDbData->OpenRecordset(QStringLiteral("Select * From Sys_Info"))) {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                // The prefix keeps the system entries apart from the other names: the code "Tel"
                // becomes "l_tel". Codes are put in lower case, so two that differ only in case
                // collide, and that stops the printing with an error.
                const QString key = QStringLiteral("l_") + rs->Text(QStringLiteral("Code")).toLower();
                if (!mdicPrintParm.Add(key, rs->Text(QStringLiteral("Cont"))))
                    throw VbError(457, QStringLiteral("打印参数重复：") + key);
            }
        }
    }
}

void frmReport::ProcPrintPreview(int lPriViewType)
{
    try {
        // What is on the screen decides what is printed: the chart if its page is in front,
        // otherwise the grid's result.
        if (tabRpt->tabBar()->isVisible() && tabRpt->currentIndex() == kChartPage) {
            printChart();
            return;
        }
        const bool havePickers = mlngSqlConType >= 0 && mlngSqlConType < 7 && hasDatePickers(mlngSqlConType);
        const QString beginDate = havePickers ? mdlRpt::DateTimeText(dtpStart[mlngSqlConType]->dateTime()) : QString();
        const QDateTime endDate = havePickers ? dtpEnd[mlngSqlConType]->dateTime() : QDateTime();
        fillPrintParms(beginDate, endDate, havePickers);

        if (gDbData) {
            mAdoRsMain = gDbData->OpenRecordset(QStringLiteral("Select * From Anly_SqlContent"));
            if (mAdoRsMain) {
                // The table serves as a pattern for a one-row header record. It is detached before
                // the row is added, so the row exists in memory for the template and is not
                // written to the database.
                mAdoRsMain->Disconnect();
                mAdoRsMain->AddNew();
                const QDate today = vb::Clock::Today();
                // Without pickers the text is empty and does not parse, so the header record falls
                // back to midnight today. The print parameters get an empty date in that case.
                const QDateTime begin = QDateTime::fromString(beginDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                mAdoRsMain->SetValue(QStringLiteral("BeginDate"), mdlRpt::DateTimeText(begin.isValid() ? begin : QDateTime(today, QTime(0, 0))));
                mAdoRsMain->SetValue(QStringLiteral("EndDate"), mdlRpt::DateTimeText(havePickers ? endDate : QDateTime(today, QTime(0, 0))));
                mAdoRsMain->SetValue(QStringLiteral("BillMan"), gstrUserName);
                if ((mlngGridType == 5112 || mlngGridType == 5118) && grdPage->Rows() > grdPage->FixedRows()) {
                    // The last row is the total row of the run.
                    const int last = grdPage->Rows() - 1;
                    auto total = [this, last](QStringView key) {
                        const int col = grdPage->ColIndex(key);
                        return col >= 0 ? vb::Val(grdPage->TextMatrix(last, col)) : 0.0;
                    };
                    mAdoRsMain->SetValue(QStringLiteral("TotalAmount"), total(u"SumAmount"));
                    mAdoRsMain->SetValue(QStringLiteral("TotalPrice"), total(u"SumP"));
                }
                mAdoRsMain->Update();
            }
        }
        const QString path = GetRptFileName();
        if (templateMissing(path))
            return;
        // A paged result prints whole.
        Recordset *detail = mAdoRs.get();
        if (mPaged && gDbData) {
            // Kept in a member because the preview receives a plain pointer and stays open after
            // this method returns. The page in mAdoRs is left alone, so the grid and the page
            // buttons go on working.
            mPrintRs = gDbData->OpenStored(mQuery.Sql, mQuery.Params);
            detail = mPrintRs.get();
        }
        // One preview is made on first use and then given new content each time. This window is
        // its parent and therefore deletes it.
        if (!mPreview)
            mPreview = new frmPreview(this);
        mPreview->Init(lPriViewType, path, gDbData.get(), mAdoRsMain.get(), detail);
        mPreview->SetParms(&mdicPrintParm, mstrAnlyName, grdPage);
        mPreview->show();
        mPreview->raise();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcPrintPreview"), QString(), 0, errorText(e));
    }
}

void frmReport::printChart()
{
    // A chart needs the report's template too. The picture is taken from the chart view as it
    // stands, so its size on paper starts from its size on the screen.
    const QString path = GetRptFileName();
    if (templateMissing(path))
        return;
    if (!mPreview)
        mPreview = new frmPreview(this);
    mPreview->Init(0, path, gDbData.get(), mAdoRsMain.get(), mAdoRs.get());
    mPreview->SetPrintPicture(msChartRpt->grab().toImage());
    mPreview->SetDirectToPrint(1);
    mPreview->show();
}

// ---- opening from the program ----

namespace mdlRpt {

// Opens a report in the shared window, or gives it to that window if it is already open. Init
// comes before SetParm, which it would otherwise undo, and showing comes last because it starts
// the loading.
void ShowReport(int reportID, bool showNav)
{
    try {
        QWidget *w = mdlNav::SharedWindow(kName, frmMain::instance());
        auto *report = qobject_cast<frmReport *>(w);
        if (!report)
            return;
        report->Init(reportID, QStringLiteral("AnlyList"), gstrRptStrIndex, showNav);
        report->SetParm(glngShowDebug);
        mdlNav::ShowWindow(report, false);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("ShowReport"), QString(), 0, errorText(e));
    }
}

void ShowRemind()
{
    try {
        // Read before the open report window is unloaded below, since a report window that closes
        // stores its own report under this same name.
        const int n = settingInt(QStringLiteral("TipAnlyType"), 1);
        // Reminders at start-up are off unless the user ticked the box in the reminder window; the
        // setting is kept for each edition number.
        if (settingInt(QStringLiteral("ShowRemind") + QString::number(glngSoftID), 0) != 1)
            return;
        if (frmMain *main = frmMain::instance())
            main->UnloadDlg(kName);
        QWidget *w = mdlNav::NewWindow(kName, frmMain::instance());
        auto *report = qobject_cast<frmReport *>(w);
        if (!report)
            return;
        // Each call makes a new window instead of using the shared one, so this one has to free
        // itself when it is closed.
        report->setAttribute(Qt::WA_DeleteOnClose);
        report->Init(n, QStringLiteral("AnlyList"), gstrRptStrIndex, true);
        report->SetParm(glngShowDebug);
        // Follows Init, which clears the flag and the caption, and comes before the showing, which
        // loads the tree according to the flag.
        report->SetRemindFlag();
        report->SetCaption(QStringLiteral("提醒显示"));
        mdlNav::ShowWindow(report, false);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("ShowRemind"), QString(), 0, errorText(e));
    }
}

} // namespace mdlRpt
