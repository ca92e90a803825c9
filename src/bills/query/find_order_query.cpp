// The condition panel of the bill query window and the query itself.

#include "bills/query/dlg_find_order.h"
#include "bills/query/find_order_state.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_mtl.h"
#include "bills/settle/bill_query_sql.h"
#include "bills/settle/project_audit.h"
#include "bills/engine/order_field_rows.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/entry_fields.h"
#include "fields/field_focus.h"
#include "grid/grid_loading.h"
#include "grid/grid_sum_rows.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>


namespace S = dlgFindOrderState;

// Rebuilds the optional condition panel from the field list of the stored order type. Hidden, or
// without fields to offer, it ends with mCtrlItems null, and queryParams reads that as a search
// without panel conditions. Exceptions are logged and go no further, so a broken field list does
// not stop the window.
void dlgFindOrder::InitDynamicControl()
{
    try {
        // Dropping the old panel first discards the values typed into it and the signal
        // connections made on it. It also leaves the pointer null for both early returns below.
        mCtrlItems.reset();
        frameLine->setVisible(mbShowSql);
        if (!mbShowSql)
            return;
        auto rs = mdlOrderFields::OpenOrderListFields(S::OrderType());
        if (!rs || rs->RecordCount() == 0)
            return;
        mCtrlItems = std::make_unique<ControlItems>();
        mCtrlItems->SetForm(this, frameLine);
        connect(mCtrlItems.get(), &ControlItems::Click, this, [this](ControlItem *item) { mCtrlItems_Click(item); });
        connect(mCtrlItems.get(), &ControlItems::GotFocus, this, [this](ControlItem *item) {
            if (item)
                mdlControl::CtrlItems_GotFocus(*mCtrlItems, *item, 0);
        });
        mdlControl::InitControls(*mCtrlItems, *rs);
        int bottom = 0;
        for (ControlItem *item : mCtrlItems->Items())
            bottom = std::max(bottom, item->TwipsRect.bottom());
        // Control rectangles are in twips while Qt wants pixels. A lowest edge at 1380 twips plus
        // the 120 margin makes 1500, which is 100 pixels at 96 dpi.
        frameLine->setMinimumHeight(vb::TwipsToPixelsY(bottom + 120));
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitDynamicControl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgFindOrder::cmdSql_Click()
{
    // The flag has to flip before InitDynamicControl runs, because that method decides from it
    // whether to build the panel or only to tear it down.
    mbShowSql = !mbShowSql;
    cmdSql->setText(mbShowSql ? QStringLiteral("隐藏过滤条件") : QStringLiteral("设置过滤条件"));
    InitDynamicControl();
}

// Opens the picker that belongs to a panel button. The chosen field is remembered in mstrCurField
// before the picker shows, since SetControlText and SetMtl find the box to fill by that name
// alone. Items other than buttons, and buttons of other fields, do nothing.
void dlgFindOrder::mCtrlItems_Click(ControlItem *item)
{
    if (!item || item->ControlType != CtrlType::Button)
        return;
    const QString field = item->FieldName.toLower();
    int listID = 0;
    if (field == QLatin1String("vender")) {
        mstrCurField = QStringLiteral("Vender");
        listID = 1;
    } else if (field == QLatin1String("customer")) {
        mstrCurField = QStringLiteral("Customer");
        listID = glngSoftID == 22 ? 3 : 2;
    } else if (field == QLatin1String("clcode")) {
        // The goods window as a picker hands the chosen goods back through SetMtl.
        mstrCurField = QStringLiteral("clcode");
        // The unique_ptr deletes the goods window once this branch is left, whereas the
        // dlgCustomer window further down is held by a plain pointer and not deleted here.
        const std::unique_ptr<QWidget> picker(mdlNav::NewWindow(QStringLiteral("frmGoods"), frmMain::instance()));
        if (auto *goods = mdlNav::As<GoodsTarget>(picker.get())) {
            goods->Init(1, this, nullptr);
            goods->SetEditTextBox();
            mdlNav::ShowWindow(picker.get(), true);
        }
        return;
    } else {
        return;
    }
    QWidget *picker = mdlNav::NewWindow(QStringLiteral("dlgCustomer"), frmMain::instance());
    if (auto *t = mdlNav::As<ListTarget>(picker)) {
        t->Init(listID, this);
        mdlNav::ShowWindow(picker, true);
    }
}

// Receives a picker's choice. The first argument is ignored: mstrCurField names the target. For
// the fields projname and htcode the choice also becomes the current HTB record in the shared
// state, and the approval list is read again for it.
void dlgFindOrder::SetControlText(const QString &, const QString &sText, qint64 lID)
{
    if (mCtrlItems) {
        for (ControlItem *item : mCtrlItems->Items()) {
            // A button can carry the same field name as the box it serves, so buttons and labels
            // are passed over. Without that test the text could land on the button. The first
            // match takes the text and ends the search.
            if (item->FieldName.compare(mstrCurField, Qt::CaseInsensitive) == 0 && item->ControlType != CtrlType::Button
                && item->ControlType != CtrlType::Label) {
                item->SetText(sText);
                break;
            }
        }
    }
    const QString field = mstrCurField.toLower();
    // The three fields that mCtrlItems_Click sets stop here, so picking a vendor, customer or
    // goods changes neither the HTB state nor the list.
    if (field != QLatin1String("projname") && field != QLatin1String("htcode"))
        return;
    // An ID of 0 or less, or one without a row, leaves the HTB values as they were, and the
    // approval list is then reloaded with those.
    if (lID > 0 && gDbData) {
        auto rs = gDbData->OpenRecordset(QStringLiteral("Select * From HTB Where ID=?"), {lID});
        if (rs && rs->RecordCount() > 0) {
            rs->MoveFirst();
            S::HTID() = lID;
            S::HTCode() = rs->Text(QStringLiteral("Code"));
            S::HTName() = rs->Text(QStringLiteral("Name"));
            S::GCType() = rs->Text(QStringLiteral("GCType"));
            lblCode->setText(S::HTCode());
            txtCode->setText(S::HTName());
            lblGCType->setText(S::GCType());
        }
    }
    loadApprovalList();
}

void dlgFindOrder::SetMtl(clsMtl &line)
{
    // The goods-code condition takes the chosen goods' code.
    if (mstrCurField.compare(QLatin1String("clcode"), Qt::CaseInsensitive) == 0)
        SetControlText(line.Code, line.Code, line.ID);
}

void dlgFindOrder::loadApprovalList()
{
    if (!gDbData)
        return;
    // Cutting the grid back to its header rows before the query means a failed statement leaves an
    // empty list, not the rows of the previous record.
    grdPage->SetRows(grdPage->FixedRows());
    auto rs = gDbData->OpenRecordset(BillQuery::ApprovalListSql(), {S::HTID(), S::HTCode()});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("SetControlText"), QStringLiteral("[数据库应该升级]"), 0,
                             gDbData->LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs, true);
}

// Takes a snapshot of the window's controls and the shared state, so the statement builder needs
// no access to widgets. S::Table() and S::OrderType() must be up to date before the call;
// LoadRsOrderToGrid sees to that.
BillQuery::QueryParams dlgFindOrder::queryParams() const
{
    BillQuery::QueryParams p;
    p.Table = S::Table();
    p.OrderType = S::OrderType();
    // Year first with padded digits does not depend on the locale and sorts as text in date order.
    p.Start = dtpStart->date().toString(QStringLiteral("yyyy-MM-dd"));
    p.End = dtpEnd->date().toString(QStringLiteral("yyyy-MM-dd"));
    p.AuditIndex = cmbAutdit->currentIndex();
    p.Maker = cmbUserID->currentText();
    p.Code = txtCode->text();
    // A box that is hidden in this view may still be ticked, so the tick counts only while the box
    // is showing. isVisibleTo judges that relative to the dialog, even before the dialog itself is
    // on screen.
    p.OnlyUnpaid = chkShowWSF->isChecked() && chkShowWSF->isVisibleTo(const_cast<dlgFindOrder *>(this));
    p.ShowVoided = chkShowDel->isChecked();
    p.Ordered = S::MsgID() != 0;
    // Both tests are needed: the panel may be switched on and still be null because the order type
    // has no fields.
    p.UsePanel = mbShowSql && mCtrlItems;
    if (p.UsePanel) {
        for (ControlItem *item : mCtrlItems->Items()) {
            BillQuery::PanelField f;
            f.FieldName = item->FieldName;
            if (item->ControlType == CtrlType::TextBox)
                f.ControlKind = BillQuery::PanelField::Text;
            else if (item->ControlType == CtrlType::ComboBox)
                f.ControlKind = BillQuery::PanelField::Combo;
            else
                f.ControlKind = BillQuery::PanelField::Other;
            f.Value = item->Text();
            // An index of -1 means no entry is selected, so ItemData keeps its default and only
            // the text is passed on.
            if (item->cmbBox && item->cmbBox->currentIndex() >= 0)
                f.ItemData = item->cmbBox->currentData();
            p.Panel.push_back(f);
        }
    }
    return p;
}

// Runs the search: checks type and rights, builds the statement, shows the first page, and falls
// back to reading everything if paging fails. With AuthMode 1 the approval list is loaded instead
// and none of the conditions are used.
void dlgFindOrder::LoadRsOrderToGrid()
{
    try {
        if (S::AuthMode() == 1) {
            loadApprovalList();
            return;
        }
        if (cmbType->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("请选择要查找的订单类型!"), ui::vbExclamation);
            cmbType->setFocus();
            return;
        }
        // The rights check, GetOrderTable and queryParams all read the stored type, so it has to
        // be taken from the combo before them.
        S::OrderType() = cmbType->currentData().toInt();
        if (mdlSystem::IsOperDenied(mdlSystem::GetObjIDByOrderType(S::OrderType()), 1)) {
            ui::MsgBox(QStringLiteral("用户") + gstrUserName
                           + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r")
                           + QStringLiteral("您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"),
                       ui::vbExclamation);
            return;
        }
        // In pick mode 1 the table already held in the state is kept. Otherwise it follows the
        // type, and must be set before queryParams copies it.
        if (S::PickMode() != 1)
            S::Table() = mdlJxc::GetOrderTable(S::OrderType());
        const BillQuery::QueryParams params = queryParams();
        // This first build reports bad conditions before the grid is touched, and its SQL also
        // serves as the fallback when paging fails.
        const BillQuery::Statement st = BillQuery::BuildQuery(params);
        if (!st.Ok()) {
            ui::MsgBox(st.Error, ui::vbExclamation);
            return;
        }
        mstrSql = st.Sql;
        mSqlValues = st.Values;
        // A total still pending from the previous search must not end up under the new list.
        mSumLater.Drop();
        const bool settling = S::MsgID() != 0 && S::PickMode() != 1;
        // A failing statement empties the list, so no old rows stand under a new total.
        grdPage->SetRows(grdPage->FixedRows());
        // The first page shows at once; the rest is read as the list scrolls, or as soon as a
        // command needs every row.
        BillQuery::QueryParams unordered = params;
        // The paged query adds its own order through PageOrder, so the base statement is built
        // without one. The same unordered text is kept beside it in paged.Unordered.
        unordered.Ordered = false;
        const BillQuery::Statement base = BillQuery::BuildQuery(unordered);
        mdlGridEx::PagedQuery paged;
        paged.Sql = base.Sql + BillQuery::PageOrder(params);
        paged.Unordered = base.Sql;
        paged.Values = base.Values;
        for (const QString &field : BillQuery::PageOrderFields(params))
            paged.Keys.append({field, false});
        // Pages read later need their outstanding amounts too, so the calculation is handed over
        // as a callback for each range of new rows.
        if (settling)
            paged.OnRows = [this](FlexGrid &grid, int first, int last) { UpdateWSFMoney(grid, first, last); };
        const mdlGridEx::PagedStart start =
            gDbData ? mdlGridEx::LoadGridPaged(*grdPage, *gDbData, paged) : mdlGridEx::PagedStart{};
        if (!start.Ok) {
            // A table without the columns of the page order still lists, read whole.
            auto rs = gDbData ? gDbData->OpenRecordset(st.Sql, st.Values) : nullptr;
            if (!rs) {
                const QString why = gDbData ? gDbData->LastError() : QString();
                mdlFile::WriteErrLog(this, QStringLiteral("LoadRsOrderToGrid"),
                                     QStringLiteral("[数据库应该升级]") + st.Sql, 0, why);
                ui::MsgBox(QStringLiteral("查询失败：") + why, ui::vbExclamation);
            } else {
                mdlGridEx::LoadGridByRs(*grdPage, *rs, true);
            }
        }
        if (settling) {
            // The whole read did not go through OnRows, so the amounts are worked out here for the
            // full grid before the total row adds them up.
            if (!start.Ok) {
                UpdateWSFMoney(*grdPage);
                refreshSum();
            } else {
                // The rows in have their outstanding amounts; the settlement columns show even
                // over an empty list.
                UpdateWSFMoney(*grdPage, grdPage->FixedRows(), grdPage->FixedRows() - 1);
                // While rows are still unread, adding up the grid would give too small a total, so
                // the database is asked. Once everything is in, the grid itself is enough.
                if (start.More)
                    pagedSumLater(paged, start);
                else
                    refreshSum();
            }
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadRsOrderToGrid"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Matches columns by position, so both grids need the same column order. Columns that only one of
// them has are left alone.
void dlgFindOrder::syncSumCols()
{
    // The total row stays under its columns.
    for (int c = 0; c < grdPage->Cols() && c < grdSum->Cols(); ++c)
        grdSum->SetColHidden(c, grdPage->ColHidden(c));
}

void dlgFindOrder::refreshSum()
{
    syncSumCols();
    mdlGridEx::GridSumRow(*grdPage, *grdSum);
}

void dlgFindOrder::pagedSumLater(const mdlGridEx::PagedQuery &paged, const mdlGridEx::PagedStart &start)
{
    // The total of a long period takes longer than its first rows: the rows show first.
    syncSumCols();
    // paged and start are captured by value, because the locals they come from in
    // LoadRsOrderToGrid may be gone when the total is worked out.
    mSumLater.Start(this, *grdSum, [this, paged, start] { return pagedSum(paged, start); }, [this] { refreshSum(); });
}

// Lets the database total the list when not all rows are in the grid. It returns false if an
// outstanding-amount column cannot be summed in SQL.
bool dlgFindOrder::pagedSum(const mdlGridEx::PagedQuery &paged, const mdlGridEx::PagedStart &start)
{
    syncSumCols();
    // The outstanding amount of a bill as UpdateWSFMoney writes it, summed in fen: a term whose
    // column the list lacks counts 0 there too.
    QStringList terms;
    for (const char16_t *key : {u"TotalPrice", u"YSFMoney", u"YTMoney", u"YUSFK"}) {
        const QString name = QString::fromUtf16(key);
        const int field = start.Field(name);
        if (grdPage->ColIndex(name) < 0 || field < 0)
            continue;
        const std::optional<SqlName> sqlName = SqlName::From(start.Fields.at(field));
        // A column that is not numeric, or whose name SqlName does not accept, ends the attempt,
        // since leaving out its term would give a wrong total.
        if (!sqlName || !start.Numeric.value(field))
            return false;
        // One NULL would make the whole difference NULL, and SUM skips NULL. A bill of 100 with
        // NULL in YSFMoney would then be missing from the total instead of adding 100.
        terms << SqlName::Fill(QStringLiteral("COALESCE(%1,0)"), {*sqlName});
    }
    QHash<QString, QString> exprs;
    // Rounding each bill before adding keeps fractions from piling up: three bills of 0.10 give 10
    // + 10 + 10 = 30, then 0.3. Dividing by 100.0 rather than 100 avoids integer division.
    exprs.insert(QStringLiteral("WSFMoney"),
                 terms.isEmpty() ? QStringLiteral("0")
                                 : QStringLiteral("SUM(ROUND((") + terms.join(QLatin1Char('-')) + QStringLiteral(")*100))/100.0"));
    return mdlGridEx::GridSumRowBySql(*grdPage, *grdSum, *gDbData, paged, start, exprs);
}
