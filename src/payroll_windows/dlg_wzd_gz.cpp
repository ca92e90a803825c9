/*
 * Lists the payroll months of a chosen set and opens, adds, deletes or remakes them. The mode
 * given to Init, 0 for opening and 1 for month-end work, decides which buttons the first showing
 * reveals. Choosing a set stores its ID in mlngZTID and loads its months; the current grid row
 * then names the month that the totals and the commands work on. Database work on a month is left
 * to the mdlPayroll functions, and this window asks, reports and keeps the grid in step. A
 * successful open fills the result fields and hides the window for the opener to read them.
 */
#include "payroll_windows/dlg_wzd_gz.h"

#include "core/error_log.h"
#include "core/fen_amounts.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/text_utils.h"
#include "core/transaction_run.h"
#include "fields/combo_sources.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_delete.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "payroll/payroll_months.h"
#include "payroll/set_file_import.h"
#include "payroll_windows/dlg_input_date.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/shell_services.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The command whose rights govern adding (2) and deleting (4) months.
constexpr int kRightsID = 1308;
// The column layout of a month's payroll sheet, whose captions name the items.
constexpr int kSheetGridType = 8004;

// Names the stored setting for the chosen set; Form_Load and Form_Unload must use the same text,
// or the choice is not restored.
const QString kSetChoice = QStringLiteral("dlgWzdGZcmbZT");
// Shown by adding and by initialising when the set list is empty, where asking the user to choose
// a set would not help.
const QString kNoSet = QStringLiteral("还没有工资帐套，请先在【帐套设置】中新建工资帐套！");

// The key becomes the action's object name, its lower-case lookup name in mButtons and the command
// sent to tbrTop_ButtonClick, so a renamed key must be changed in all the places that spell it
// out.
struct ButtonDef
{
    const char *key;
    const char *caption;
};

// The toolbar, in order; which buttons show depends on the mode.
const ButtonDef kButtons[]{{"OK", "打开"},   {"Cancel", "取消"}, {"Add", "新建"},   {"Delete", "删除"},
                           {"Init", "初始化"}, {"Import", "导入"}, {"Set", "设置"},   {"Audit", "结账"},
                           {"UnAudit", "反结账"}};

} // namespace

dlgWzdGZ::dlgWzdGZ(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgWzdGZ"));
    setWindowTitle(QStringLiteral("打开"));
    // close() frees the window, so no pointer to it may be used afterwards. That is why a
    // successful open ends with hide() and not close().
    setAttribute(Qt::WA_DeleteOnClose);

    lblZT = new QLabel(QStringLiteral("请选择工资帐套"), this);
    lblZT->setObjectName(QStringLiteral("lblZT"));
    cmbZT = new QComboBox(this);
    cmbZT->setObjectName(QStringLiteral("cmbZT"));
    connect(cmbZT, &QComboBox::currentIndexChanged, this, [this] { cmbZT_Click(); });

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditKeyboardMouse);
    grdPage->SetSelectionMode(flex::SelectionListBox);
    grdPage->SetExtendLastCol(true);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &FlexGrid::DblClick, this, &dlgWzdGZ::grdPage_DblClick);
    connect(grdPage, &FlexGrid::BeforeEdit, this, &dlgWzdGZ::grdPage_BeforeEdit);
    connect(grdPage, &FlexGrid::ValidateEdit, this, &dlgWzdGZ::grdPage_ValidateEdit);
    connect(grdPage, &QWidget::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });
    // Moving between columns of one row keeps the same month, so the totals are queried again only
    // when the row changes.
    connect(grdPage, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow)
            showTotals();
    });

    lblTotals = new QLabel(this);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lblTotals->setWordWrap(true);
    lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbrTop->setMovable(false);
    for (const ButtonDef &b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        QAction *action = tbrTop->addAction(QString::fromUtf8(b.caption));
        action->setObjectName(key);
        mButtons.insert(key.toLower(), action);
        connect(action, &QAction::triggered, this, [this, key] { tbrTop_ButtonClick(key); });
    }
    Button(QStringLiteral("Delete"))->setToolTip(QStringLiteral("删除"));
    // Form_Load sets the visibility of the other buttons by mode but does not touch these two, so
    // they stay hidden in both modes.
    for (const char *key : {"Import", "Set"})
        Button(QString::fromLatin1(key))->setVisible(false);
    // Closing a month is not done in this window yet: its buttons are shown, but do nothing.
    for (const char *key : {"Audit", "UnAudit"})
        Button(QString::fromLatin1(key))->setEnabled(false);
    mdlSystem::InitDlgIcons(tbrTop);

    auto *setRow = new QHBoxLayout;
    setRow->addWidget(lblZT);
    setRow->addWidget(cmbZT, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(setRow);
    layout->addWidget(grdPage, 1);
    layout->addWidget(lblTotals);
    layout->addWidget(tbrTop);
    setFixedSize(640, 400);
}

dlgWzdGZ::~dlgWzdGZ()
{
    // Saves the settings if the window is destroyed without having been closed, as can happen
    // after an open that only hid it. The grid and the combo box are still alive at this point.
    Form_Unload();
}

void dlgWzdGZ::Init(int mode)
{
    // Must come before the first showing: Form_Load reads the mode once, and a later change would
    // not switch the title or the buttons.
    mlngMode = mode;
}

// ---- opening and closing ----

void dlgWzdGZ::setVisible(bool visible)
{
    if (visible && !mLoaded) {
        // Set before loading, so the load runs once even if the window is hidden and shown again.
        mLoaded = true;
        Form_Load();
    }
    QDialog::setVisible(visible);
}

void dlgWzdGZ::Form_Load()
{
    if (mlngMode == 1)
        setWindowTitle(QStringLiteral("月末处理"));
    mdlGridEx::InitGridByType(*grdPage, mlngGridType, true, 0);
    mdlReg::LoadFormPos(this);
    // Every mode other than 0 gets the month-end buttons, while only mode 1 changes the title.
    const bool open = mlngMode == 0;
    for (const char *key : {"OK", "Cancel", "Delete"})
        Button(QString::fromLatin1(key))->setVisible(open);
    // Month-end mode is the only way into the months from the workbench, so a set's first month is
    // added, and a month's lines made anew, there as well.
    Button(QStringLiteral("Add"))->setVisible(true);
    for (const char *key : {"Init", "Audit", "UnAudit"})
        Button(QString::fromLatin1(key))->setVisible(!open);
    if (!gDbData)
        return;
    {
        // Filling the combo box would fire cmbZT_Click while the list is still being built. It is
        // called once below, after the stored choice has been applied.
        const QSignalBlocker quiet(cmbZT);
        QString key = kSetChoice;
        mdlControl::LoadComboListByTable(cmbZT, *gDbData, QStringLiteral("GZ_ZTB"), QStringLiteral("Name"), key, true);
    }
    cmbZT_Click();
}

void dlgWzdGZ::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void dlgWzdGZ::Form_Unload()
{
    // closeEvent and the destructor both call this, and only the first call saves. A window never
    // shown has no restored widths or position, and saving its defaults would overwrite the
    // user's.
    if (mUnloaded || !mLoaded)
        return;
    mUnloaded = true;
    mdlGridEx::SaveGridColWidth(*grdPage, mlngGridType);
    mdlReg::SaveFormPos(this);
    // Stores the position in the list, not the set's ID, so the restored choice depends on the
    // list keeping its order.
    mdlReg::SaveRegSetting(kSetChoice, cmbZT->currentIndex());
}

// ---- the months of the chosen set ----

void dlgWzdGZ::cmbZT_Click()
{
    if (cmbZT->currentIndex() < 0) {
        // 0 stands for no set chosen; ProcAddDelGZ tests for it before it adds a month.
        mlngZTID = 0;
        grdPage->SetRows(grdPage->FixedRows());
        return;
    }
    mlngZTID = cmbZT->currentData().toLongLong();
    loadMonths();
}

void dlgWzdGZ::loadMonths()
{
    if (!gDbData)
        return;
    const auto rs = gDbData->OpenReadOnly(
        QStringLiteral("Select * From GZ_GZZT Where ZTID = ? Order By GZYear, GZMonth"), {mlngZTID});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbZT_Click"), QString::number(mlngZTID), 0, gDbData->LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs, true, 0, true);
    // Called directly because the row handler reacts only to a changed row number. After a reload
    // another month can stand in the same row, and its totals would otherwise not replace the old
    // ones.
    showTotals();
}

void dlgWzdGZ::showTotals()
{
    // Cleared before any check, so each early return leaves an empty label and not the totals of
    // another month.
    lblTotals->clear();
    // The current row can lie in the heading rows or outside the grid when there are no months;
    // such a row has no month to total.
    const int row = grdPage->Row();
    if (!gDbData || row < grdPage->FixedRows() || row >= grdPage->Rows())
        return;
    const qint64 monthID = cell(row, QStringLiteral("ID")).toLongLong();
    if (monthID <= 0)
        return;
    QString error;
    const QMap<QString, qint64> totals = mdlPayroll::MonthItemTotals(*gDbData, monthID, &error);
    if (!error.isEmpty()) {
        lblTotals->setText(QStringLiteral("本月合计无法计算：") + error);
        return;
    }
    // The items in the order and with the captions of the payroll sheet; the day counts are no money.
    QStringList order;
    QHash<QString, QString> captions;
    // The layout supplies only order and captions. Without the system database, or when the query
    // fails, the totals still appear under their column names.
    if (gDbSys) {
        if (const auto rs = gDbSys->OpenReadOnly(
                QStringLiteral("Select Key, Caption From GridDisp Where GridType = ? Order By OrderNo"), {kSheetGridType})) {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                // MonthItemTotals keys its map by lower-case column name, so the layout's keys
                // must be lowered to match.
                const QString key = rs->Text(QStringLiteral("Key")).toLower();
                order << key;
                captions.insert(key, rs->Text(QStringLiteral("Caption")));
            }
        }
    }
    // Amounts the layout does not know are added at the end, in the map's alphabetical order. With
    // layout keys name, tax, base and totals for base, extra, tax, the order becomes name, tax,
    // base, extra.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        if (!order.contains(it.key()))
            order << it.key();
    QStringList parts;
    for (const QString &key : std::as_const(order)) {
        // The layout also lists columns without a total, such as name in that example, which are
        // passed over. Keys ending in "days" are left out because FenText would print a day count
        // as money.
        if (!totals.contains(key) || key.endsWith(QLatin1String("days")))
            continue;
        const QString caption = captions.value(key);
        parts << (caption.isEmpty() ? key : caption) + QLatin1Char(' ') + mdlMoney::FenText(totals.value(key));
    }
    if (!parts.isEmpty())
        lblTotals->setText(QStringLiteral("本月合计：") + parts.join(QStringLiteral("　")));
}

QString dlgWzdGZ::cell(int row, const QString &key) const
{
    // A column missing from the layout reads as empty text, which the callers turn into ID 0 or a
    // month that is not closed, so a layout must keep ID and IsJZ.
    const int col = grdPage->ColIndex(key);
    return col < 0 ? QString() : grdPage->TextMatrix(row, col);
}

void dlgWzdGZ::setCell(int row, const QString &key, const QString &text)
{
    // Columns absent from the user's layout are skipped, so callers can set all the values of a
    // row without checking each column.
    if (const int col = grdPage->ColIndex(key); col >= 0)
        grdPage->SetTextMatrix(row, col, text);
}

// ---- commands ----

void dlgWzdGZ::tbrTop_ButtonClick(const QString &key)
{
    // Keys are matched without case; "exit" and "del" are second names for Cancel and Delete. A
    // key without a branch does nothing.
    const QString k = key.toLower();
    if (k == QLatin1String("ok"))
        ProcOpenFile();
    else if (k == QLatin1String("cancel") || k == QLatin1String("exit"))
        close();
    else if (k == QLatin1String("add"))
        ProcAddDelGZ(2);
    else if (k == QLatin1String("delete") || k == QLatin1String("del"))
        ProcAddDelGZ(4);
    else if (k == QLatin1String("init"))
        ProcInitMonth();
    else if (k == QLatin1String("import"))
        ProcImportDBFile();
}

void dlgWzdGZ::grdPage_DblClick()
{
    // Opening hides the window and reports a chosen month, which is wanted only in open mode; in
    // month-end mode a double-click is ignored.
    if (mlngMode == 0)
        ProcOpenFile();
}

void dlgWzdGZ::ProcOpenFile()
{
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->Rows()) {
        ui::MsgBox(QStringLiteral("请选定要打开的帐套！"), ui::vbExclamation);
        return;
    }
    if (!gDbData)
        return;
    const qint64 monthID = vb::CLng(vb::Val(cell(row, QStringLiteral("ID"))));
    const QString closed = cell(row, QStringLiteral("IsJZ")).trimmed();
    // The closed mark can arrive as the text "True" or as a number: "True" gives 1, "-1" gives -1
    // and an empty cell gives 0. Whoever reads mlngIsJZ should test for non-zero, not for 1.
    const int isJZ = closed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? 1 : int(vb::CLng(vb::Val(closed)));
    // PrepareOpen removes the invalid lines before it counts, so they cannot hide a shortage of
    // staff lines in the comparison below.
    const mdlPayroll::MonthStaff staff = mdlPayroll::PrepareOpen(*gDbData, mlngZTID, monthID);
    if (!staff.Error.isEmpty()) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcOpenFile"), QString::number(monthID), 0, staff.Error);
        ui::MsgBox(QStringLiteral("打开工资表失败：") + staff.Error, ui::vbExclamation);
        return;
    }
    // With 12 members and 10 lines the user is asked. No opens the month with its 10 lines, and
    // Yes adds the missing ones first. A month with as many lines as members, or more, opens
    // without a question.
    if (staff.Lines < staff.Members
        && ui::MsgBox(QStringLiteral("帐套的员工数[") + QString::number(staff.Members) + QStringLiteral("]大于工资表的员工数[")
                          + QString::number(staff.Lines) + QStringLiteral("]，是否把那些员工加入到工资表中？"),
                      ui::vbQuestion | ui::vbYesNo)
               == ui::vbYes) {
        QString error;
        // Only a negative result is a failure; 0 means that no line had to be added.
        if (mdlPayroll::AddMissingLines(*gDbData, mlngZTID, monthID, &error) < 0) {
            mdlFile::WriteErrLog(this, QStringLiteral("ProcOpenFile"), QString::number(monthID), 0, error);
            ui::MsgBox(QStringLiteral("加入员工失败，工资表没有改变：") + error, ui::vbExclamation);
            return;
        }
    }
    // The results are set only after every step has succeeded, so a failed or refused open leaves
    // ModalResult unchanged and the window on screen. They must all be in place before hide, which
    // ends a modal showing.
    mlngGZZTID = monthID;
    mlngIsJZ = isJZ;
    FileName = cell(row, QStringLiteral("Name"));
    ModalResult = 1;
    hide();
}

void dlgWzdGZ::ProcAddDelGZ(int operation)
{
    // The operation number doubles as the right that is checked, 2 for adding and 4 for deleting,
    // so the two can be granted separately.
    if (!gDbData || mdlSystem::IsOperDeniedMsg(kRightsID, operation))
        return;
    if (operation == 4) {
        mdlGridEx::GridDelFromDBEx(*grdPage, *gDbData, mstrTableName, QStringLiteral("GZ_GZDetail"), false);
        return;
    }
    if (operation != 2)
        return;
    if (mlngZTID == 0) {
        // An empty list means that a set must be created first; otherwise the user only has to
        // select one.
        ui::MsgBox(cmbZT->count() == 0 ? kNoSet : QStringLiteral("请先选择工资帐套！"), ui::vbExclamation);
        return;
    }
    dlgInputDate input(this);
    input.Init();
    input.exec();
    // The dialog's own Modal decides, not the value returned by exec. Init has set it to 2, so
    // closing the dialog from its title bar also adds nothing.
    if (input.Modal != 1)
        return;
    const int year = int(vb::CLng(vb::Val(input.mlngYear)));
    const int month = int(vb::CLng(vb::Val(input.mlngMonth)));
    // The dialog has checked the ranges, but only AddMonth can find that the set already holds
    // this month, so a refusal is still possible here.
    const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(*gDbData, mlngZTID, year, month);
    if (added.ID == 0) {
        // A refused month, such as one the set already has, is an ordinary answer and is shown as
        // it is. Only a failed write is logged and introduced as a failure that stored nothing.
        if (added.Failed)
            mdlFile::WriteErrLog(this, QStringLiteral("ProcAddDelGZ"), mdlPayroll::MonthName(year, month), 0, added.Refusal);
        ui::MsgBox(added.Failed ? QStringLiteral("新建工资月份失败，没有保存任何数据：") + added.Refusal : added.Refusal,
                   ui::vbExclamation);
        return;
    }
    // The new month is put into the grid without a reload, so these cells must repeat what
    // AddMonth stored: the same name, today's date and the number of days. The order by year and
    // month returns with the next loadMonths.
    const int row = mdlSystem::GridInsertRow(grdPage, true);
    setCell(row, QStringLiteral("ID"), QString::number(added.ID));
    setCell(row, QStringLiteral("ZTID"), QString::number(mlngZTID));
    setCell(row, QStringLiteral("Name"), mdlPayroll::MonthName(year, month));
    setCell(row, QStringLiteral("GZDate"), vb::Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    setCell(row, QStringLiteral("GZYear"), QString::number(year));
    setCell(row, QStringLiteral("GZMonth"), QString::number(month));
    // Calendar days of the month, so February 2024 gets 29; the working days are the separate
    // QQDays column.
    setCell(row, QStringLiteral("GZDays"), QString::number(mdlSystem::GetDaysOfMonth(year, month)));
}

bool dlgWzdGZ::InitGZZTInfo(qint64 lGZZTID, qint64 lZTID)
{
    if (!gDbData)
        return false;
    mdlJxc::RunFailure failure;
    // InitMonthLines joins its caller's transaction and throws when a statement is refused.
    // RunInTransaction supplies that transaction and turns the error into failure, so the old
    // lines are lost only when the new ones are complete.
    if (!mdlJxc::RunInTransaction(*gDbData, [&](DbTool &db) { mdlPayroll::InitMonthLines(db, lGZZTID, lZTID); }, &failure)) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitGZZTInfo"), QString::number(lGZZTID), failure.Number, failure.Text);
        ui::MsgBox(QStringLiteral("生成工资表失败，工资表没有改变：") + failure.Text, ui::vbExclamation);
        return false;
    }
    return true;
}

void dlgWzdGZ::ProcInitMonth()
{
    // Right 3 is needed here, apart from the rights 2 and 4 for adding and deleting months.
    if (!gDbData || mdlSystem::IsOperDeniedMsg(kRightsID, 3))
        return;
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->Rows()) {
        ui::MsgBox(cmbZT->count() == 0 ? kNoSet : QStringLiteral("请选定要初始化的工资月份！"), ui::vbExclamation);
        return;
    }
    const qint64 monthID = vb::CLng(vb::Val(cell(row, QStringLiteral("ID"))));
    const QString closed = cell(row, QStringLiteral("IsJZ")).trimmed();
    // Reads the mark as ProcOpenFile does: "True", "1" and "-1" all count as closed. The check
    // must stay ahead of the write, since InitMonthLines as called here is not told whether the
    // month is closed.
    if (closed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || vb::Val(closed) != 0) {
        ui::MsgBox(QStringLiteral("该工资月份已经结账，不能初始化！"), ui::vbExclamation);
        return;
    }
    const QString name = cell(row, QStringLiteral("Name"));
    // Replacing the lines discards the amounts entered for the month, so anything but OK stops
    // here.
    if (ui::MsgBox(QStringLiteral("确定要初始化[") + name
                       + QStringLiteral("]的工资表吗？将按帐套的员工重新生成工资表，该月已录入的工资数据将被缺省月份的数据覆盖！"),
                   ui::vbQuestion | ui::vbOKCancel)
        != ui::vbOK)
        return;
    // InitGZZTInfo has already logged and shown a failure, so only success is reported here.
    if (InitGZZTInfo(monthID, mlngZTID))
        ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("]工资表初始化完成！"), ui::vbInformation);
}

void dlgWzdGZ::ProcImportDBFile()
{
    if (glngDBType != 0)
        return;
    const QString chosen = mdlFile::ShowOpenDlg(QString(), QStringLiteral("sys"));
    // A cancelled file dialog gives an empty name and ends the import without a message.
    if (chosen.isEmpty())
        return;
    const mdlPayroll::ImportedSetFile imported = mdlPayroll::ImportSetFile(chosen);
    // An empty Code is the sign that nothing was imported; Refusal then holds the reason.
    if (imported.Code.isEmpty()) {
        ui::MsgBox(imported.Refusal, ui::vbExclamation);
        return;
    }
    // The month grid shows an imported set only where its layout has the set's columns.
    if (grdPage->ColIndex(u"DBName") >= 0) {
        const int row = mdlSystem::GridInsertRow(grdPage, true);
        setCell(row, QStringLiteral("ChineseName"), QString());
        setCell(row, QStringLiteral("DBName"), imported.Code);
        setCell(row, QStringLiteral("DBSource"), imported.Path);
        setCell(row, QStringLiteral("CreateTime"), vb::Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    ui::MsgBox(QStringLiteral("帐套") + imported.Code + QStringLiteral("导入成功"), ui::vbInformation);
}

// ---- editing the grid ----

void dlgWzdGZ::grdPage_BeforeEdit(int, int col, bool &cancel)
{
    // QQDays is the one column the user may type in; editing is stopped here before it starts in
    // any other.
    if (grdPage->ColKey(col).compare(QLatin1String("QQDays"), Qt::CaseInsensitive) != 0)
        cancel = true;
}

void dlgWzdGZ::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    const QString key = grdPage->ColKey(col);
    if (key.compare(QLatin1String("IsDft"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("IsJZ"), Qt::CaseInsensitive) == 0)
        return;
    if (key.compare(QLatin1String("QQDays"), Qt::CaseInsensitive) != 0 || !gDbData) {
        cancel = true;
        return;
    }
    const QString typed = grdPage->EditText();
    // Unchanged text is accepted without writing to the database.
    if (typed == grdPage->TextMatrix(row, col))
        return;
    const qint64 monthID = vb::CLng(vb::Val(cell(row, QStringLiteral("ID"))));
    // The value is stored during validation, so the grid takes it only once the database has.
    // "21.5" can be stored, while "21.555" has too many decimals: the reason is shown and the edit
    // is refused.
    if (const QString refusal = mdlPayroll::SetWorkDays(*gDbData, monthID, typed); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        cancel = true;
    }
}

// ---- pop-up menu ----

void dlgWzdGZ::ShowPopupMenu(int iType)
{
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Popup"));
    if (iType == 0) {
        popup.addAction(QStringLiteral("显示隐藏列"))->setData(1);
        for (const auto &[id, caption] : {std::pair{2, "设置为缺省帐套"}, std::pair{3, "取消缺省帐套"}}) {
            QAction *action = popup.addAction(QString::fromUtf8(caption));
            action->setData(id);
            action->setEnabled(false);
        }
    }
    // Dismissing the menu returns null, and no command runs.
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}

void dlgWzdGZ::CmdBars_Execute(int id)
{
    if (id != 1)
        return;
    // The main window owns the layout dialog when there is one; otherwise this window does. The
    // dialog is given the live grid, which must outlive it, and the modal exec ensures that in
    // normal use.
    QWidget *owner = frmMain::instance();
    dlgGridSet dialog(owner ? owner : this);
    dialog.Init(grdPage, mlngGridType, 0, nullptr);
    dialog.exec();
}
