// The bill query window's commands: toolbar buttons and their menus, the pop-up menus of the
// list and the attachments, opening the bill of a row, the attachments of the current bill,
// printing, and the project audit.

#include "bills/query/dlg_find_order.h"
#include "bills/query/find_order_state.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/model/order_target.h"
#include "bills/query/dlg_select_project.h"
#include "bills/settle/project_audit.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "export/grid_export.h"
#include "goods/goods_lookups.h"
#include "fields/dlg_input.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_row_helpers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/report/rpt_control.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "printing/frm_preview.h"
#include "records/attach/attachment_panel.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/command_target.h"
#include "shell/dictionary_target.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "shell/object_edit_find.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <exception>


namespace S = dlgFindOrderState;

namespace {

// Handlers that catch std::exception pass it here, so that it ends in the error log and does not
// escape through Qt's event loop. The proc text is not always the method's name: ButtonClick logs
// as tbrTop_ButtonClick, PopupCommand as CmdBars_Execute and PrintOrderListEx as PrintOrderList.
void logError(QObject *window, const QString &proc, const std::exception &e)
{
    mdlFile::WriteErrLog(window, proc, {}, 0, QString::fromUtf8(e.what()));
}

// The first data column of a key other than the first column; -1 when there is none.
int dataCol(const FlexGrid &grid, const char16_t *key)
{
    // Index 0 is folded into -1 as well, so callers have a single test, col < 0, for "no usable
    // column".
    const int col = grid.ColIndex(QStringView(key));
    return col > 0 ? col : -1;
}

// The company's values (Sys_Info) under "l_" and the lower-cased code, as the templates name them.
void addCompanyValues(vb::OrderedDict<QString> &parms)
{
    if (!gDbData)
        return;
    auto info = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Sys_Info"));
    // A row with Code "TEL" and Cont "123" is stored as l_tel = 123. When the query gave no
    // recordset, more is false from the start and parms keeps what it held.
    for (bool more = info && info->MoveFirst(); more && !info->IsEOF(); more = info->MoveNext())
        parms.Set(QStringLiteral("l_") + info->Text(QStringLiteral("Code")).toLower(), info->Text(QStringLiteral("Cont")));
}

} // namespace

// ---- toolbar ----

void dlgFindOrder::ButtonClick(const QString &key)
{
    // Keys are compared exactly and an unknown one does nothing. PrintPreview takes the same path
    // as the PrintAll menu entry: select the whole list, then print in mode 0.
    try {
        if (key == QLatin1String("Build"))
            ProcBuildOrder(S::MsgID());
        else if (key == QLatin1String("FindOrder"))
            LoadRsOrderToGrid();
        else if (key == QLatin1String("Set")) {
            // The window is made by its registered name and reached through the DictionaryTarget
            // interface, so its class is not needed here. It is set up before it is shown, and
            // nothing is shown when it does not offer that interface.
            QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgTypeSet"), frmMain::instance());
            if (auto *t = mdlNav::As<DictionaryTarget>(w)) {
                t->Init(QString(), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
                mdlNav::ShowWindow(w, false);
            }
        } else if (key == QLatin1String("PrintPreview"))
            PrintOrderListEx(true, 0);
        else if (key == QLatin1String("Export") || key == QLatin1String("Excel"))
            mdlIO::ProcExport(this, *grdPage, windowTitle());
        else if (key == QLatin1String("Exit"))
            close();
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("tbrTop_ButtonClick"), e);
    }
}

void dlgFindOrder::ButtonMenuClick(const QString &key)
{
    try {
        if (key == QLatin1String("SetOrderList")) {
            // Which kinds the list offers is the administrator's setting.
            if (mdlSystem::IsOperDeniedMsg(1073, 1) || mdlSystem::IsOperDeniedMsg(1249, 1))
                return;
            dlgInput input(frmMain::instance());
            input.Init(14, QString());
            input.exec();
            // Only mRet 1 goes on to write; any other result leaves OrderList as it was.
            if (input.mRet != 1 || !gDbSys)
                return;
            // Each entry is written back whether ticked or not: ticked stores IsHide 1, unticked
            // stores 0. That way a kind that was hidden before and is now unticked is offered
            // again. The row's ID comes from the item's user data.
            for (int i = 0; i < input.lstBox->count(); ++i) {
                const QListWidgetItem *item = input.lstBox->item(i);
                gDbSys->Execute(QStringLiteral("UPDATE OrderList SET IsHide = ? WHERE ID = ?"),
                                {item->checkState() == Qt::Checked ? 1 : 0, item->data(Qt::UserRole)});
            }
        } else if (key == QLatin1String("PrintList")) {
            // PrintList prints the list itself by running the last query again, while PrintAll and
            // PrintSel print the bills behind the rows with their goods lines.
            ProcPrintPreview(0);
        } else if (key == QLatin1String("PrintAll")) {
            PrintOrderListEx(true, 0);
        } else if (key == QLatin1String("PrintSel")) {
            PrintOrderListEx(false, 0);
        } else if (key == QLatin1String("PrintSet")) {
            // Mode 1 opens the preview on the template without data, so the selection is left
            // alone.
            PrintOrderListEx(false, 1);
        }
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("tbrTop_ButtonMenuClick"), e);
    }
}

// ---- pop-up menus ----

QList<QPair<QString, int>> dlgFindOrder::PopupEntries(int kind) const
{
    // The ids are the contract with PopupCommand: 1 and 4 to 8 are handled there, the rest go on
    // to WinCmdMsg. A new entry needs a case in one of the two.
    if (kind == 3)
        return {{QStringLiteral("插入"), 1124}, {QStringLiteral("修改"), 1125}, {QStringLiteral("删除"), 1126},
                {QStringLiteral("查看"), 1131}, {QStringLiteral("显示隐藏列"), 1127}};
    // The picker returns early, so the settlement, audit and attachment entries below do not
    // appear in it.
    if (S::PickMode() == 1)
        return {{QStringLiteral("插入"), 7}, {QStringLiteral("查看"), 1}, {QStringLiteral("显示隐藏列"), 4}};
    QList<QPair<QString, int>> entries{{QStringLiteral("查看"), 1}, {QStringLiteral("显示隐藏列"), 4}};
    if (S::MsgID() == 1404)
        entries.append({QStringLiteral("生成收款单"), 5});
    if (S::MsgID() == 1405)
        entries.append({QStringLiteral("生成付款单"), 6});
    // In the project audit list the audit entry takes the place of attachment management; a list
    // shows one or the other.
    if (S::AuthMode() == 1)
        entries.append({QStringLiteral("审核"), 9});
    else
        entries.append({QStringLiteral("附件管理"), 8});
    return entries;
}

void dlgFindOrder::ShowPopupMenu(int kind)
{
    try {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Popup"));
        for (const auto &[caption, id] : PopupEntries(kind)) {
            QAction *a = menu.addAction(caption);
            a->setData(id);
        }
        // exec returns null when the menu is dismissed, and then nothing runs. The id is carried
        // in the action's data, so captions and their order can change without touching the
        // dispatch. It is read while the menu, which owns the action, still exists.
        if (QAction *chosen = menu.exec(QCursor::pos()))
            PopupCommand(chosen->data().toInt());
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("ShowPopupMenu"), e);
    }
}

void dlgFindOrder::PopupCommand(int id)
{
    try {
        switch (id) {
        case 1: ProcSeeOrder(); break;
        case 4: {
            // This window is shown without blocking and outlives the call, so it is made on the
            // heap and frees itself on closing.
            auto *set = new dlgGridSet(frmMain::instance());
            set->setAttribute(Qt::WA_DeleteOnClose);
            set->Init(grdPage, S::GridType(), 0, nullptr);
            set->show();
            break;
        }
        // Ids 5 and 6 differ in caption only; whether receipts or payments are built follows from
        // the message id handed on.
        case 5:
        case 6: ProcBuildOrder(S::MsgID()); break;
        case 7: ProcInsertMtl(); break;
        case 8: OpenPropPane(); break;
        default: WinCmdMsg(id); break;
        }
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("CmdBars_Execute"), e);
    }
}

// ---- opening bills ----

void dlgFindOrder::ProcSeeOrder()
{
    try {
        // The bound is LoadedRows, not Rows: a long list is paged in, and a row that has not
        // arrived yet has no code to open.
        const int row = grdPage->Row();
        if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows())
            return;
        // Audit rows carry their own TableName and so need not share one bill kind; they are
        // opened through ObjectEditFind instead of the single kind used below.
        if (S::AuthMode() == 1) {
            mdlDoc::ObjectEditFind(grdPage, gDbData.get(), S::MsgID());
            return;
        }
        // The bill number is looked for under Code first and then under BillCode; a list with
        // neither has nothing to open.
        int codeCol = dataCol(*grdPage, u"Code");
        if (codeCol < 0)
            codeCol = dataCol(*grdPage, u"BillCode");
        if (codeCol < 0)
            return;
        clsOrder order;
        order.Code = grdPage->TextMatrix(row, codeCol);
        order.SetOrderType(S::OrderType());
        QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgOrder"), this);
        if (auto *t = mdlNav::As<OrderTarget>(w)) {
            // Init gets a bare pointer, so the record must outlive this function. The shared_ptr
            // captured by the otherwise empty destroyed handler below holds it until the window
            // goes; dropping that connection would leave the window with a dangling pointer.
            auto kept = std::make_shared<clsOrder>(order);
            t->Init(kept.get(), S::OrderType(), 0, 0, QString());
            // The message id is that of the bill's kind, not of this query window, and it is set
            // after Init and before the window is shown.
            mdlNav::With(w, [](CommandTarget &c) { c.SetMsgID(mdlSystem::GetObjIDByOrderType(S::OrderType())); });
            t->SetSeeMode(2);
            // The window keeps the bill record it was given for its life.
            connect(w, &QObject::destroyed, [kept] {});
            mdlNav::ShowWindow(w, false);
        }
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("ProcSeeOrder"), e);
    }
}

namespace {

// The goods of a picked line at the line's price (and quantity), as the bill window takes it.
bool pickedLine(const FlexGrid &grid, int row, bool withAmount, clsMtl &line)
{
    // Rejects header rows and rows not paged in yet, so callers can pass the grid's current row
    // unchecked.
    if (row < grid.FixedRows() || row >= grid.LoadedRows())
        return false;
    const auto cell = [&](const char16_t *key) {
        const int col = grid.ColIndex(QStringView(key));
        return col < 0 ? QString() : grid.TextMatrix(row, col);
    };
    // The goods record is read afresh by its code and only the price, and on request the amount,
    // come from the picked line. An empty Code in the result counts as not found, and the caller
    // then skips the line.
    line = mdlMtl::GetMtlFromDBByCode(cell(u"CLCode"), 2, QString());
    if (line.Code.isEmpty())
        return false;
    line.SalePrice = vb::Val(cell(u"Price"));
    if (withAmount)
        line.SetAmount(vb::Val(cell(u"Amount")));
    return true;
}

} // namespace

void dlgFindOrder::ProcInsertMtl()
{
    try {
        // mfrmParent is a QPointer and turns null when the bill window is destroyed. The cast then
        // gives null too, and the picker does nothing.
        auto *target = dynamic_cast<GoodsPickTarget *>(mfrmParent.data());
        if (S::PickMode() != 1 || !target)
            return;
        // The row numbers are copied first, so a selection that changes while lines are being
        // inserted does not alter which ones go over.
        std::vector<int> rows;
        for (int i = 0; i < grdPage->SelectedRows(); ++i)
            rows.push_back(grdPage->SelectedRow(i));
        for (const int row : rows) {
            // A fresh line for each row keeps values of the previous goods from carrying over; a
            // row whose goods are not found is skipped and the others still go.
            clsMtl line;
            if (pickedLine(*grdPage, row, true, line))
                target->InsertMtl(line);
        }
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("ProcInsertMtl"), e);
    }
}

void dlgFindOrder::grdPage_DblClick()
{
    // In the picker a double click sends one line with its price but without its amount, unlike
    // ProcInsertMtl, which passes both.
    if (S::PickMode() == 1) {
        auto *target = dynamic_cast<GoodsPickTarget *>(mfrmParent.data());
        clsMtl line;
        if (target && pickedLine(*grdPage, grdPage->Row(), false, line))
            target->InsertMtl(line);
        return;
    }
    // A double click in these two columns belongs to settling and must not open the bill. The key
    // is lower-cased first, so the literals have to stay in lower case.
    const QString key = grdPage->ColKey(grdPage->Col()).toLower();
    if (key == QLatin1String("sfkflag") || key == QLatin1String("bcsfmoney"))
        return;
    ProcSeeOrder();
}

// ---- attachments ----

void dlgFindOrder::grdPage_AfterRowColChange(int oldRow, int, int newRow, int)
{
    try {
        // Moving sideways within a row keeps the same bill, so its attachments are not loaded
        // again.
        if (oldRow == newRow)
            return;
        const int idCol = dataCol(*grdPage, u"ID");
        if (idCol < 0 || newRow < grdPage->FixedRows() || newRow >= grdPage->LoadedRows())
            return;
        // mlngCurID is the bill that the attachment commands in WinCmdMsg act on. It is stored
        // even when it is 0, which those commands take as no bill selected.
        mlngCurID = qRound64(vb::Val(grdPage->TextMatrix(newRow, idCol)));
        if (mlngCurID > 0)
            LoadProp(mlngCurID);
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("grdPage_AfterRowColChange"), e);
    }
}

void dlgFindOrder::OpenPropPane()
{
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows())
        return;
    // The ID is read again from the current row, so the pane does not depend on a row change
    // having come first.
    const int idCol = dataCol(*grdPage, u"ID");
    if (idCol >= 0)
        mlngCurID = qRound64(vb::Val(grdPage->TextMatrix(row, idCol)));
    LoadProp(mlngCurID);
    propPane->setVisible(true);
}

void dlgFindOrder::LoadProp(qint64 id)
{
    try {
        // Attachments live in a table named after the bill table with FJ added. The owner has to
        // be set before the list is loaded, since it tells the panel whose files to read.
        const QString table = S::Table() + QStringLiteral("FJ");
        propPane->SetOwner(gDbData.get(), table, id, 0, table);
        propPane->LoadListViewPic();
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("LoadProp"), e);
    }
}

bool dlgFindOrder::attachmentAllowed(int oper)
{
    // The right is looked up for the bill kind's own object id, not for the message id of this
    // window.
    return !mdlSystem::IsOperDeniedMsg(mdlSystem::GetObjIDByOrderType(S::OrderType()), oper);
}

void dlgFindOrder::WinCmdMsg(int iMsgID)
{
    try {
        switch (iMsgID) {
        case 1124:
        case 1125:
            // Without a current bill, adding explains why nothing happens, while renaming just
            // returns.
            if (mlngCurID <= 0) {
                if (iMsgID == 1124)
                    ui::MsgBox(QStringLiteral("未选定左边单据内容，无法上传附件"), ui::vbExclamation);
                return;
            }
            if (!attachmentAllowed(3))
                return;
            // The panel may still belong to another bill; it is moved to the current one first, so
            // a new file is filed under the right owner.
            if (propPane->OwnerID() != mlngCurID)
                LoadProp(mlngCurID);
            if (iMsgID == 1124)
                propPane->ListViewAddPic();
            else
                propPane->ListViewRenamePic();
            break;
        case 1126:
            if (mlngCurID <= 0 || !attachmentAllowed(3))
                return;
            propPane->ListViewDelPic();
            break;
        case 1131:
            propPane->ListViewOpenPic();
            break;
        case 9: ProcAuth(); break;
        default: break;
        }
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("WinCmdMsg"), e);
    }
}

// ---- printing ----

QString dlgFindOrder::templatePath() const
{
    // Only the last suffix is replaced: an RptFileName of "a.b.rpt" gives "a.b.tab", looked for in
    // the ParentPath folder below gstrDftPathRpt.
    const QString base = QFileInfo(S::RptFileName()).completeBaseName();
    return QDir(QDir(gstrDftPathRpt).filePath(S::ParentPath())).filePath(base + QStringLiteral(".tab"));
}

void dlgFindOrder::ProcPrintPreview(int previewType)
{
    try {
        // A bill's own template (one bill with its lines) cannot list bills: the list goes through
        // the list template of the kind's report folder.
        QString path = templatePath();
        if (rpt::RptControl chosen; chosen.Open(path) && chosen.Sheet().UserNumber(1, 1) == 1)
            path = QFileInfo(path).dir().filePath(QStringLiteral("单据列表.tab"));
        // Checked after the switch to the list template, so the path tested and named in the
        // message is the one that would be used.
        if (!QFileInfo::exists(path)) {
            ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请选择相应的报表文件！"), ui::vbExclamation);
            return;
        }
        // mstrSql is empty until a query has run, and the printed rows come from that statement.
        if (!gDbData || mstrSql.isEmpty())
            return;
        const QString begin = dtpStart->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        const QString end = dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
        // The condition 1 = 0 fetches the columns without a row. The recordset is disconnected
        // before AddNew, so the one parameter row is filled in memory.
        mrsPrintParm = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Anly_SqlContent WHERE 1 = 0"));
        if (mrsPrintParm) {
            mrsPrintParm->Disconnect();
            mrsPrintParm->AddNew();
            mrsPrintParm->SetValue(QStringLiteral("BeginDate"), begin);
            mrsPrintParm->SetValue(QStringLiteral("EndDate"), end);
            mrsPrintParm->SetValue(QStringLiteral("BillMan"), gstrUserName);
            mrsPrintParm->Update();
        }
        // The same three values go into the dictionary under lower-case names, next to the
        // company's l_ values. A new dictionary is started so nothing from an earlier print
        // remains.
        mdicPrintParm = vb::OrderedDict<QString>();
        mdicPrintParm.Set(QStringLiteral("begindate"), begin);
        mdicPrintParm.Set(QStringLiteral("enddate"), end);
        mdicPrintParm.Set(QStringLiteral("billman"), gstrUserName);
        addCompanyValues(mdicPrintParm);
        mrsPrint = gDbData->OpenReadOnly(mstrSql, mSqlValues);
        if (!mPreview)
            mPreview = new frmPreview(frmMain::instance());
        // The preview gets bare pointers to the recordsets and the dictionary and stays open after
        // this returns. That is why they are members of this window and not locals.
        mPreview->Init(previewType, path, gDbData.get(), mrsPrintParm.get(), mrsPrint.get());
        mPreview->SetParms(&mdicPrintParm, QString(), grdPage);
        mPreview->show();
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("ProcPrintPreview"), e);
    }
}

void dlgFindOrder::PrintOrderListEx(bool selectAll, int mode)
{
    frmMain *main = frmMain::instance();
    try {
        const QString path = templatePath();
        if (!QFileInfo::exists(path))
            ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"),
                       ui::vbExclamation);
        // From here on each way out has to call SetProgressOff, the early returns and the catch
        // included; main can be null and is tested each time.
        if (main)
            main->SetProgressOn(QStringLiteral("开始套打"));
        // This changes the selection in the grid itself, which the loop below then reads.
        if (selectAll)
            mdlSystem::GridSelectAll(grdPage);
        if (mode == 0) {
            rpt::RptControl probe;
            // A master-detail template is refused here, whereas ProcPrintPreview switches to the
            // list template: this path prints goods lines grouped by bill.
            if (probe.Open(path) && probe.Sheet().UserNumber(1, 1) == 1) {
                ui::MsgBox(QStringLiteral("系统检测到该报表为主从报表，套打只能打印分组报表形式报表！"), ui::vbExclamation);
                if (main)
                    main->SetProgressOff();
                return;
            }
            const int codeCol = grdPage->ColIndex(u"Code");
            QStringList codes;
            // Header rows are left out. Without a Code column the list stays empty and ends in the
            // message below.
            for (int i = 0; i < grdPage->SelectedRows(); ++i) {
                const int row = grdPage->SelectedRow(i);
                if (row >= grdPage->FixedRows() && codeCol >= 0)
                    codes << grdPage->TextMatrix(row, codeCol);
            }
            if (codes.isEmpty()) {
                ui::MsgBox(QStringLiteral("请选中要打印的单据！"), ui::vbExclamation);
                if (main)
                    main->SetProgressOff();
                return;
            }
            mdicPrintParm = vb::OrderedDict<QString>();
            addCompanyValues(mdicPrintParm);
            // Each bill's lines come from its kind's own line table.
            const std::optional<SqlName> lines = SqlName::From(mdlJxc::GetOrderDetailTable(S::OrderType()));
            QStringList marks;
            QVariantList values;
            // One mark per bill: three codes give "?,?,?" and three values in the same order. The
            // codes are bound, while the table name cannot be a bound value and goes through
            // SqlName.
            for (const QString &code : codes) {
                marks << QStringLiteral("?");
                values << code;
            }
            // When SqlName accepts no table name the query is not run and the preview gets a null
            // recordset. Sorting by BillCode keeps the lines of one bill together, as a grouped
            // report needs.
            mrsPrint = !lines ? nullptr
                              : gDbData->OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE BillCode IN ("), {*lines})
                                                                   + marks.join(QLatin1Char(','))
                                                                   + QStringLiteral(") ORDER BY BillCode, OrderNo"),
                                                               values);
            if (!mPreview)
                mPreview = new frmPreview(main);
            mPreview->Init(0, path, gDbData.get(), nullptr, mrsPrint.get());
            mPreview->SetParms(&mdicPrintParm, QString(), nullptr);
        } else {
            if (!mPreview)
                mPreview = new frmPreview(main);
            mPreview->Init(1, path, gDbData.get(), nullptr, nullptr);
        }
        mPreview->show();
        if (main)
            main->SetProgressOff();
    } catch (const std::exception &e) {
        if (main)
            main->SetProgressOff();
        logError(this, QStringLiteral("PrintOrderList"), e);
    }
}

// ---- project audit ----

void dlgFindOrder::cmdSelHT_Click()
{
    // Names the condition field that SetControlText fills, so it has to be set before that call.
    // Code and text are passed empty; the choice goes over by ID alone.
    mstrCurField = QStringLiteral("projname");
    dlgSelectProject chooser(frmMain::instance());
    chooser.LoadProjects();
    if (chooser.exec() != QDialog::Accepted)
        return;
    SetControlText(QString(), QString(), chooser.ChosenID());
}

void dlgFindOrder::cmdAudid_Click()
{
    try {
        if (mdlSystem::IsOperDeniedMsg(S::MsgID(), 5))
            return;
        if (S::HTName().isEmpty()) {
            ui::MsgBox(QStringLiteral("还未选择项目，请先选择项目！"), ui::vbExclamation);
            return;
        }
        std::vector<BillQuery::AuthRow> rows;
        const int need = grdPage->ColIndex(u"NeedAuth"), caption = grdPage->ColIndex(u"OrderCaption"),
                  result = grdPage->ColIndex(u"AuthResult");
        for (int row = grdPage->FixedRows(); row < grdPage->Rows(); ++row) {
            // A missing column reads as 0 or as empty text, so the check below still gets one
            // entry per row.
            BillQuery::AuthRow r;
            r.NeedAuth = need < 0 ? 0 : int(vb::Val(grdPage->TextMatrix(row, need)));
            r.OrderCaption = caption < 0 ? QString() : grdPage->TextMatrix(row, caption);
            r.AuthResult = result < 0 ? QString() : grdPage->TextMatrix(row, result);
            rows.push_back(r);
        }
        // Returns the caption of an entry that still blocks the settlement; an empty string means
        // none does.
        const QString open = BillQuery::FirstUnapproved(rows, S::GCType());
        if (!open.isEmpty()) {
            ui::MsgBox(QStringLiteral("[") + open + QStringLiteral("]还有未审核的项目，请先审核完毕再进行项目结算！"),
                       ui::vbExclamation);
            return;
        }
        if (ui::MsgBox(QStringLiteral("是否要对项目【") + S::HTName() + QStringLiteral("】进行项目结算,单击是将结算！"), ui::vbYesNo)
            != ui::vbYes)
            return;
        // Reached only after an explicit yes. Success shows no message; only a failure is
        // reported.
        if (!BillQuery::ReleaseProject(S::HTCode()))
            ui::MsgBox(QStringLiteral("项目结算失败！"), ui::vbExclamation);
    } catch (const std::exception &e) {
        logError(this, QStringLiteral("cmdAudid_Click"), e);
    }
}

void dlgFindOrder::ProcAuth()
{
    if (mdlSystem::IsOperDeniedMsg(S::MsgID(), 5))
        return;
    const int row = grdPage->Row();
    if (row < grdPage->FixedRows() || row >= grdPage->LoadedRows()) {
        ui::MsgBox(QStringLiteral("请选中要审核的内容！"));
        return;
    }
    // The row is captured by value, so reading and writing back stay on the same row even if the
    // grid's current row changes while the input dialog is open.
    const auto cell = [this, row](const char16_t *key) {
        const int col = grdPage->ColIndex(QStringView(key));
        return col < 0 ? QString() : grdPage->TextMatrix(row, col);
    };
    // Two ids are in play: OrderID is the document and ID the audit entry, and the table comes
    // from the row because the list can mix documents of several tables.
    const qint64 orderID = qRound64(vb::Val(cell(u"OrderID")));
    const qint64 authID = qRound64(vb::Val(cell(u"ID")));
    const QString table = cell(u"TableName");
    dlgInput input(frmMain::instance());
    input.Init(16, QString());
    input.exec();
    if (input.mRet != 1)
        return;
    const QString phrase = input.cmbEdit->currentText();
    // Taken once, so the time passed to ReviewDocument and the one shown in the grid are the same.
    const QString date = vb::Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString why;
    // On failure the reason is shown and the row keeps its old values; the grid is touched only
    // after the review went through.
    if (!BillQuery::ReviewDocument(table, orderID, authID, phrase, gstrUserName, date, &why)) {
        ui::MsgBox(why, ui::vbExclamation);
        return;
    }
    // The row is updated in place without a new query. This matters beyond display: cmdAudid_Click
    // reads AuthResult from the grid, so the next settlement check sees this result. Columns the
    // list does not have are skipped.
    const auto set = [this, row](const char16_t *key, const QString &text) {
        const int col = grdPage->ColIndex(QStringView(key));
        if (col >= 0)
            grdPage->SetTextMatrix(row, col, text);
    };
    set(u"AuthMan", gstrUserName);
    set(u"AuthDate", date);
    set(u"AuthResult", phrase);
}
