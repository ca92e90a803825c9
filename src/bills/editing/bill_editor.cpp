/*
 * Keeps one bill of one kind under edit in mDoc and carries out the commands of its window: open,
 * number, change, save, delete, void, audit and flag. OpenKind sets the kind, then NewBill or Load
 * fills the document, which mHasBill marks as present. Commands that change lines first take the
 * view's input, check rights and the bill's state, change the document, and end in announce, whose
 * signals tell the view to redraw. Save runs checkBeforeSave and then store, which picks the
 * posting routine by order type. Refusals come back as BillEditResult, while yes/no questions and
 * a few notices are shown from here directly.
 */
#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_editor_texts.h"

#include "bills/engine/order_detail_grid.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_oper_menu.h"
#include "bills/engine/order_references.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/stock_posting.h"
#include "bills/form/bill_audit.h"
#include "bills/form/bill_posting.h"
#include "bills/form/fee_bill_posting.h"
#include "bills/form/price_adjustment.h"
#include "bills/form/follow_up_bills.h"
#include "bills/form/line_stock_check.h"
#include "bills/editing/hotel_stock.h"
#include "bills/form/stored_bills.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_mtl.h"
#include "bills/sources/rel_order_lines.h"
#include "core/edit_versions.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/transaction_run.h"
#include "goods/goods_lookups.h"
#include "goods/stock_checks.h"
#include "grid/cls_grid_disp.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "users/data_scope.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <algorithm>
#include <exception>

namespace {

// Shared refusal of the line commands, used both when no bill is open and when the document may
// not change.
const QString kLockedBill = BillEditorTexts::LockedBill();
// Bill dates are held in the header as text, so NewBill, Load and SetBillDate have to write them
// in this one format.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Anything but a clear yes counts as no, so a question closed without an answer does not go ahead.
bool confirmed(const QString &question)
{
    return ui::Tell(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// Bill types whose lines the fee-bill save stores: receipts, payments, fee, bank and voucher bills.
bool savesFeeLines(int type)
{
    // Types 4701 to 4704 are left out although they lie above 60. So 60 gives false, 71 true, 4700
    // true, 4702 false and 4705 true. The range is wide, and store asks for it only after the
    // types that post goods lines have been taken.
    return (type > 60 && (type < 4701 || type > 4704)) || type == 5101;
}

} // namespace

BillEditor::BillEditor(QObject *parent)
    : QObject(parent)
{
}

BillEditor::~BillEditor() = default;

// Switches the editor to another kind and drops the current document without asking, so unsaved
// changes have to be dealt with before the call. When the kind cannot be read, the editor keeps
// its old kind and bill.
bool BillEditor::OpenKind(int kindId)
{
    if (!readKind(kindId))
        return false;
    mDoc = BillDocument(mKind.OrderType);
    mHasBill = false;
    announce(true, true);
    return true;
}

// Takes up changed settings of the current kind and leaves the open document alone. No signal is
// sent.
bool BillEditor::RereadKind()
{
    return readKind(mKind.KindID);
}

// Reads into a local kind first, so a failed read leaves mKind and both column flags as they were.
bool BillEditor::readKind(int kindId)
{
    BillKind kind;
    if (!BillKind::Read(kindId, kind))
        return false;
    mKind = kind;
    // A kind without a line layout counts as showing quantities but no book quantity.
    // mShowsQuantity later decides whether a line of quantity 0 is objected to in IsValidMtl, and
    // mShowsBook is handed to the stock lookup of a stocktake line.
    mShowsQuantity = true;
    mShowsBook = false;
    if (kind.ChildGridType != 0) {
        clsGridDisp layout;
        layout.CreatePage(kind.ChildGridType);
        // Column keys are compared without regard to case, so a layout that writes "amount" still
        // counts as showing the quantity.
        const auto shows = [&layout](QLatin1String key) {
            return std::any_of(layout.begin(), layout.end(),
                               [key](const clsGridCol &col) { return col.Key.compare(key, Qt::CaseInsensitive) == 0; });
        };
        mShowsQuantity = shows(QLatin1String("Amount"));
        mShowsBook = shows(QLatin1String("QMAmount"));
    }
    return true;
}

// True means refused, with the reason in `result`; false leaves `result` untouched. The numbers
// passed here are 2 for adding a bill or blank line, 3 for saving a stored bill, 4 for deleting
// and voiding, 5 for auditing and 6 for the executed and referenced flags.
bool BillEditor::denied(int oper, BillEditResult &result) const
{
    if (!mdlSystem::IsOperDenied(mMsgID, oper))
        return false;
    // The refusal the command's rights give: a command the edition does not offer says so.
    result = BillEditResult::Refused(mdlSystem::IsEditionCommand(mMsgID) ? mdlSystem::PermRefusalText()
                                                                          : mdlSystem::EditionRefusalText());
    return true;
}

// Brings what was typed in the view into the document. It has to run before a command looks up a
// line by its index or changes the line list; otherwise the command would work on older lines than
// the user sees.
void BillEditor::takeViewLines()
{
    if (mCollectLines && mHasBill && mDoc.LineKind() != BillLineKind::None)
        mCollectLines(mDoc);
}

void BillEditor::MarkChanged()
{
    if (mHasBill)
        mDoc.MarkChanged();
}

// True means the caller may go on, which includes the user's answer no: the changes are then given
// up. False comes only from a refused Save, whose result is handed on so that the user learns why
// the command stopped.
bool BillEditor::savedFirst(const QString &question, BillEditResult &result)
{
    if (!confirmed(question))
        return true;
    const BillEditResult saved = Save();
    if (!saved.Done) {
        result = saved;
        return false;
    }
    // The caller goes on to return its own result, so the notice of the successful save would be
    // lost if it were not shown here.
    if (!saved.Notice.Text.isEmpty())
        ui::Tell(saved.Notice.Text, saved.Notice.Style);
    return true;
}

// The state signal goes out on every call, after the header and line signals, so a listener that
// enables commands by state acts once the other two have been handled by directly connected slots.
void BillEditor::announce(bool header, bool lines)
{
    if (header)
        emit headerChanged();
    if (lines)
        emit linesChanged();
    emit stateChanged(mDoc.State());
}

// ---- bills ----

BillEditResult BillEditor::NewBill()
{
    BillEditResult result;
    if (denied(2, result))
        return result;
    const int type = mKind.OrderType;
    // A bill that has a number but is not in the store is itself new. Starting another would throw
    // it away, so the command is refused with an empty text and the window stays as it is.
    if (mHasBill && !mDoc.Header().Code.isEmpty() && !mdlJxc::IsExistOrder(mDoc.Header()))
        return BillEditResult::Refused(); // a new bill is in progress already
    if (mHasBill && mDoc.IsChanged() && !savedFirst(QStringLiteral("单据已经改变，是否保存当前单据?"), result))
        return result;
    // The new bill is filled in a local document and moved into mDoc at the end, so the old bill
    // stays whole until the new one is ready.
    BillDocument doc(type);
    clsOrder &order = doc.Header();
    // OperType follows the bill through its life here: 2 for a new one, 3 once it is loaded or
    // stored, 4 on deletion and 9 on voiding.
    order.OperType = 2;
    // The number is drawn with an empty date here. SetBillDate draws it again with the chosen date
    // while the bill has no stored ID.
    order.Code = mdlSystem::GetOrderCode(type, mKind.PreCode, mKind.Format, QString());
    order.BillMan = gstrUserName;
    order.Branch = QStringLiteral("0");
    order.BillDate = QDateTime::currentDateTime().toString(kDateTimeFormat);
    order.InOutType = mKind.InOutType;
    order.EmpMan = gstrUserName;
    mDoc = std::move(doc);
    mHasBill = true;
    announce(true, true);
    return BillEditResult::Ok();
}

// Everything is read into a local document. A missing bill or a failed line read returns before
// mDoc is touched, so the bill on screen stays.
BillEditResult BillEditor::Load(const QString &code)
{
    BillDocument doc(mKind.OrderType);
    clsOrder &order = doc.Header();
    order.Code = code;
    std::unique_ptr<Recordset> rs;
    if (code.isEmpty() || !mdlJxc::GetOrderInfo(order, mKind.OrderType, rs))
        return BillEditResult::Refused(QStringLiteral("没有找到编号为【") + code + QStringLiteral("】的单据！"));
    rs.reset();
    bool ok = false;
    // A stored date that cannot be read is replaced by the present time, so that code which later
    // turns the text back into a date, such as Audit, gets a valid one.
    const QDateTime billDate = vb::CDate(order.BillDate, &ok);
    if (!ok || !billDate.isValid())
        order.BillDate = QDateTime::currentDateTime().toString(kDateTimeFormat);
    order.OperType = 3;
    if (!readLines(doc))
        return BillEditResult::Refused(QStringLiteral("读取单据明细失败！"));
    // Marked stored only after the header and lines are both in, so that the freshly loaded bill
    // does not count as changed and leaving it asks no question.
    doc.MarkStored();
    mDoc = std::move(doc);
    mHasBill = true;
    announce(true, true);
    return BillEditResult::Ok();
}

// Finds the bill number for the ID and leaves the rest to Load. The order type is part of the
// condition, so the ID of a bill of another type in the same table is answered with "not found".
BillEditResult BillEditor::LoadByID(int id)
{
    const auto table = SqlName::From(mdlJxc::GetOrderTable(mKind.OrderType));
    QString code;
    if (table && gDbData && id != 0)
        code = gDbData
                   ->Scalar(SqlName::Fill(QStringLiteral("SELECT Code FROM %1 WHERE ID = ? AND OrderType + 0 = ?"), {*table}),
                            {id, mKind.OrderType})
                   .toString();
    if (code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("没有找到该单据！"));
    return Load(code);
}

// Moves by stored ID: 0 goes to the first bill, 1 to the previous, 2 to the next and 3 to the
// last. Without a stored bill on screen, 1 goes to the last bill. With no bill at all, 2 looks for
// IDs above 0 and so lands on the first.
BillEditResult BillEditor::Navigate(int direction)
{
    BillEditResult result;
    // An audited bill is not offered for saving, since Save would refuse it and the user could not
    // move away after answering yes.
    if (mHasBill && mDoc.Header().CheckFlag == 0 && mDoc.IsChanged()
        && !savedFirst(QStringLiteral("单据已经改变，是否保存新单据?"), result))
        return result; // a refused save keeps the bill it could not store
    const auto table = SqlName::From(mdlJxc::GetOrderTable(mKind.OrderType));
    if (!table || !gDbData || direction < 0 || direction > 3)
        return BillEditResult::Refused();
    // Read after the possible save above, because storing a new bill may have given it its ID, and
    // the search for a neighbour starts from that ID.
    const int shown = mHasBill ? mDoc.Header().ID : 0;
    if (direction == 2 && mHasBill && shown == 0)
        return BillEditResult::Refused(); // a new bill has nothing after it
    // Who may see which bills: their own only without the audit right, and their warehouses.
    QString restrict;
    QVariantList params;
    // Each restriction adds its SQL text and its values together and in the same order. The
    // placeholders are bound by position, so the two must stay in step.
    if (glngOnlySeeMe == 1 && mdlSystem::IsOperDenied(mMsgID, 5)) {
        restrict += QStringLiteral(" AND BillMan = ?");
        params << gstrUserName;
    }
    // Warehouses are restricted only in the JXC_IOCK table, the one taken here to have the InCK
    // and OutCK columns.
    if (!gstrUserCKList.isEmpty() && table->Text().compare(QLatin1String("JXC_IOCK"), Qt::CaseInsensitive) == 0) {
        const QStringList &names = gstrUserCKList;
        const QStringList marks(names.size(), QStringLiteral("?"));
        // The list of marks fills both IN lists, so the names are bound twice. Two warehouses give
        // "?,?" in each list and four values in all.
        restrict += QStringLiteral(" AND (InCK IN (%1) OR OutCK IN (%1))").arg(marks.join(QLatin1Char(',')));
        params << QVariantList(names.cbegin(), names.cend()) << QVariantList(names.cbegin(), names.cend());
    }
    const int type = mKind.OrderType;
    QVariantList bound{type};
    QString sql;
    QString none = QStringLiteral("数据库中不存在记录！");
    // The restrictions stand in the inner query, which picks the lowest or highest ID the user may
    // see. The outer query only turns that ID into a bill number. Fill puts in the table name
    // first, and the later arg call fills the restriction and MIN or MAX.
    const QString extreme =
        QStringLiteral("SELECT Code FROM %1 WHERE OrderType = ? AND ID = (SELECT %3(ID) FROM %1 WHERE OrderType = ?%2)");
    if (direction == 0 || direction == 3 || (direction == 1 && shown == 0)) {
        // The order type is bound twice, for the outer and the inner query, and the restriction's
        // values follow because their marks stand last.
        sql = SqlName::Fill(extreme, {*table}).arg(restrict, direction == 0 ? QStringLiteral("MIN") : QStringLiteral("MAX"));
        bound << type << params;
    } else {
        // The nearest neighbour is the first row after sorting away from the shown ID. With IDs 3,
        // 5 and 9 and bill 5 on screen, previous gives 3 and next gives 9; gaps left by deleted or
        // hidden bills do no harm.
        sql = direction == 1 ? QStringLiteral("SELECT Code FROM %1 WHERE OrderType = ? AND ID < ?%2 ORDER BY ID DESC LIMIT 1")
                             : QStringLiteral("SELECT Code FROM %1 WHERE OrderType = ? AND ID > ?%2 ORDER BY ID LIMIT 1");
        sql = SqlName::Fill(sql, {*table}).arg(restrict);
        bound << shown << params;
    }
    if (direction == 1)
        none = QStringLiteral("已经是最前项了");
    else if (direction == 2)
        none = QStringLiteral("已经是最后项了");
    auto rs = gDbData->OpenRecordset(sql, bound);
    if (!rs)
        return BillEditResult::Refused();
    if (rs->RecordCount() == 0)
        return BillEditResult::Refused(none);
    rs->MoveFirst();
    return Load(rs->Text(QStringLiteral("Code")));
}

// Puts the stored lines back into the open document, replacing lines that were changed but not
// saved. The header is not read again, so only the line signal is sent.
bool BillEditor::ReloadLines()
{
    if (!mHasBill || !readLines(mDoc))
        return false;
    announce(false, true);
    return true;
}

// The stored lines of the bill in `doc`, as the bill window shows them: goods lines in bill order
// (the product row of an assembly shows in the header, not among them), fee and voucher lines by
// the keys of the kind's line layout.
bool BillEditor::readLines(BillDocument &doc) const
{
    const int type = doc.OrderType();
    const BillLineKind kind = doc.LineKind();
    const QString prop = mdlJxc::GetOrderDetailTable(type);
    // Kinds that keep no lines, or none that are shown, have nothing to read. This counts as
    // success, so that Load can still open the bill by its header.
    if (prop.isEmpty() || mKind.ChildGridType == 0 || kind == BillLineKind::None || type == 20 || !gDbData)
        return true;
    const auto table = SqlName::From(prop);
    if (!table)
        return false;
    try {
        QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE BillCode = ?"), {*table});
        // Bills of type 57 give only their rows with a negative IOType to the window.
        if (type == 57)
            sql += QStringLiteral(" AND IOType < 0");
        // Voucher lines are stored in bill order under consecutive IDs.
        sql += QStringLiteral(" ORDER BY OrderNo, ID");
        const QString code = doc.Header().Code;
        auto rs = gDbData->OpenRecordset(sql, {code});
        if (!rs)
            return false;
        if (kind == BillLineKind::Goods) {
            MtlLines lines;
            std::shared_ptr<clsMtl> product;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                auto line = std::make_shared<clsMtl>();
                line->Serial(true, *rs);
                line->BillCode = code;
                // The first row flagged IsZZCX becomes the product. Further flagged rows are
                // skipped, not shown as goods lines. The field is tested for first because not
                // every detail table need have it.
                if (type > 20 && rs->HasField(QStringLiteral("IsZZCX")) && int(rs->Number(QStringLiteral("IsZZCX"))) == 1) {
                    if (!product)
                        product = std::move(line);
                    continue;
                }
                // The source bill's date and type are set here by hand after Serial, and only for
                // types above 20.
                if (type > 20) {
                    line->RelBillDate = rs->Text(QStringLiteral("RelBillDate"));
                    line->RelOrderType = int(rs->Number(QStringLiteral("RelOrderType")));
                }
                lines.push_back(std::move(line));
            }
            doc.SetGoodsLines(std::move(lines));
            doc.SetProduct(std::move(product));
            mdlJxc::AntiCodeRows codes;
            // The code rows are read only when the editor keeps them and the bill has a stored ID.
            if (mKeepsCodes && doc.Header().ID != 0 && mdlJxc::LoadDetail(doc.Header(), codes))
                doc.SetCodeRows(std::move(codes));
            return true;
        }
        clsGridDisp layout;
        layout.CreatePage(mKind.ChildGridType);
        KeyedLines lines;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            KeyedLine line;
            // A column the table lacks still gets an empty cell, so a line has one cell per layout
            // column, in layout order.
            for (const clsGridCol &col : layout)
                line.Append(col.Key, !col.Key.isEmpty() && rs->HasField(col.Key) ? rs->Text(col.Key) : QString());
            if (kind == BillLineKind::Fee) {
                // The whole stored line: the save writes the fee type and name from it, so a fee
                // line holding less would blank them when a reopened bill is saved again.
                line.Fee = std::make_shared<clsFee>();
                line.Fee->Serial(true, *rs);
                line.Fee->BillCode = code;
            }
            lines.push_back(std::move(line));
        }
        doc.SetFeeLines(std::move(lines));
        return true;
    } catch (const std::exception &e) {
        // An exception during reading is logged and ends as false, so callers handle it like any
        // other failed read.
        mdlFile::WriteErrLog(QStringLiteral("BillEditor"), QStringLiteral("readLines"), doc.Header().Code, 0,
                             QString::fromUtf8(e.what()));
    }
    return false;
}

// ---- header ----

bool BillEditor::EditHeader(const std::function<void(clsOrder &)> &change)
{
    // The document is marked changed even if `change` leaves the header as it was, because nothing
    // is compared.
    if (!mHasBill || !mDoc.CanChange())
        return false;
    change(mDoc.Header());
    mDoc.MarkChanged();
    announce(true, false);
    return true;
}

// The date can be set only while the bill has no stored ID, because the bill number is drawn again
// from it. A stored bill keeps the number that its lines and other bills refer to.
bool BillEditor::SetBillDate(const QDateTime &date)
{
    if (!mHasBill || mDoc.Header().ID != 0 || !date.isValid())
        return false;
    clsOrder &order = mDoc.Header();
    order.BillDate = date.toString(kDateTimeFormat);
    order.Code = mdlSystem::GetOrderCode(mKind.OrderType, mKind.PreCode, mKind.Format, order.BillDate);
    mDoc.MarkChanged();
    announce(true, false);
    return true;
}

// ---- partner ----

BillEditResult BillEditor::TakePartnerByCode(bool customer, const QString &code)
{
    const QString wanted = code.trimmed();
    // An empty entry is no error: the bill keeps its present partner and nothing is announced.
    if (!mHasBill || wanted.isEmpty() || !gDbData)
        return BillEditResult::Ok();
    const QString table = customer ? QStringLiteral("Pub_Customer") : QStringLiteral("Pub_Vender");
    const QString groups = customer ? QStringLiteral("Pub_CusGroup") : QStringLiteral("Pub_VenGroup");
    // Adds the user's data scope to the search, so a partner outside the permitted groups is
    // reported like one that does not exist. The scope's values are bound after the code, as its
    // text follows the code condition.
    const SqlCondition scope = mdlSystem::GetDataScope(groups, QStringLiteral("GroupID"));
    auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Code = ?"), {SqlName::Checked(table)}) + scope.Text,
                                     QVariantList{wanted} + scope.Values);
    if (!rs)
        return BillEditResult::Refused();
    if (rs->RecordCount() == 0) {
        const QString who = customer ? QStringLiteral("客户") : QStringLiteral("供应商");
        BillEditResult refused = BillEditResult::Refused(QStringLiteral("没有编号为【") + wanted + QStringLiteral("】的") + who
                                                         + QStringLiteral("，请检查编号，或点击“…”选择") + who
                                                         + QStringLiteral("。"));
        refused.Notice.Title = gstrAppTitle;
        return refused;
    }
    rs->MoveFirst();
    clsOrder &order = mDoc.Header();
    // CustomerCode holds the code of a customer and of a vendor alike. Only the name goes to
    // separate fields, and only a customer brings a value for Agio.
    order.CustomerCode = rs->Text(QStringLiteral("Code"));
    (customer ? order.Customer : order.Vender) = rs->Text(QStringLiteral("Name"));
    order.JHAddress = rs->Text(QStringLiteral("HomeAddress"));
    if (customer)
        order.Agio = vb::Val(rs->Text(QStringLiteral("YHAgio")));
    mDoc.MarkChanged();
    announce(true, false);
    return BillEditResult::Ok();
}

// ---- goods lines ----

std::shared_ptr<clsMtl> BillEditor::changingLine(int index, BillEditResult &result) const
{
    // Gives the line to change, or null with the refusal in `result`. The bill's state is tested
    // before the index, so a locked bill is reported as locked even if the line does not exist.
    if (!mHasBill || !mDoc.CanChange()) {
        result = BillEditResult::Refused(kLockedBill);
        return nullptr;
    }
    auto line = mDoc.Line(index);
    if (!line)
        result = BillEditResult::Refused(QStringLiteral("没有这一行！"));
    return line;
}

bool BillEditor::refusesGoodsLines(BillEditResult &result) const
{
    if (!mHasBill || !mDoc.CanChange())
        result = BillEditResult::Refused(kLockedBill);
    else if (mDoc.LineKind() != BillLineKind::Goods)
        result = BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    else
        return false;
    return true;
}

// What every accepted entry in a line does: the line is no longer as stored, an edit of a stored
// bill marks it edited, and the totals follow.
void BillEditor::lineChanged(clsMtl &line)
{
    line.IsSaved = false;
    if (mDoc.IsStored())
        line.EditFlag = 1;
    // The totals are summed before announce, so the header signal already finds the new figures.
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
}

BillEditResult BillEditor::applyToLine(clsMtl &line, const QString &refusal, const std::function<void(clsMtl &)> &rule)
{
    // The copy is needed because a rule may fail halfway: SetLineQuantity, for example, sets the
    // quantity first and converts it to the auxiliary unit afterwards. Without it the line would
    // keep a new quantity beside an old converted one.
    const clsMtl before = line;
    try {
        rule(line);
    } catch (const std::exception &e) {
        // A failing step puts the line back as it was.
        line = before;
        return BillEditResult::Refused(refusal + QString::fromUtf8(e.what()));
    }
    lineChanged(line);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::AddLineByCode(const QString &code, int index)
{
    takeViewLines();
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    if (mDoc.LineKind() != BillLineKind::Goods)
        return BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    const QString wanted = code.trimmed();
    const QString missing = QStringLiteral("没有找到编号为【") + wanted + QStringLiteral("】的商品！");
    // The name lookup sorts out unknown codes before the full record is fetched. The record is
    // tested again below, since it can still come back empty.
    if (wanted.isEmpty() || !mdlMtl::GetMtlNameByCode(wanted))
        return BillEditResult::Refused(missing);
    const clsOrder &order = mDoc.Header();
    auto line = std::make_shared<clsMtl>(mdlMtl::GetMtlFromDBByCode(wanted, mKind.BusinessType, order.Customer));
    if (line->Code.isEmpty())
        return BillEditResult::Refused(missing);
    line->SetAmount(1);
    // An Agio of 0 in the header means none was set, so the line gets 1. The same rule holds for
    // blank and scanned lines.
    line->SetAgio(order.Agio == 0 ? 1 : order.Agio);
    line->BillCode = order.Code;
    mDoc.InsertLine(index, line);
    lineChanged(*line);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::RemoveLine(int index)
{
    takeViewLines();
    BillEditResult result;
    if (denied(4, result))
        return result;
    const auto line = changingLine(index, result);
    if (!line)
        return result;
    // For types above 2000 a saved line may not be taken out: the user is sent to the return
    // function instead. Lines added since the last save can still go.
    if (mKind.OrderType > 2000 && line->IsSaved)
        return BillEditResult::Refused(QStringLiteral("已经保存的消费信息不能删除，请选择消费退单！"));
    // The stored line leaves the store with the next save, which rewrites the bill's lines and
    // recounts the stock in its one transaction.
    mDoc.RemoveLine(index);
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
    return BillEditResult::Ok();
}

// Puts in an empty line for the user to fill. It has no quantity or price yet, so the totals are
// not summed and only the line signal is sent.
BillEditResult BillEditor::InsertBlankLine(int index)
{
    takeViewLines();
    BillEditResult result;
    if (denied(2, result))
        return result;
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    if (mDoc.LineKind() != BillLineKind::Goods)
        return BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    auto line = std::make_shared<clsMtl>();
    // The line has no stored row yet, so it carries a negative ID that no stored line is expected
    // to have.
    line->ID = -1;
    const clsOrder &order = mDoc.Header();
    line->SetAgio(order.Agio != 0 ? order.Agio : 1);
    line->BillCode = order.Code;
    mDoc.InsertLine(index, line);
    mDoc.MarkChanged();
    announce(false, true);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::RemoveLines(QList<int> indexes, const std::function<bool()> &confirm)
{
    takeViewLines();
    BillEditResult result;
    if (denied(4, result))
        return result;
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    std::sort(indexes.begin(), indexes.end());
    // An index given twice would, on the second removal, take the line that had moved into its
    // place. Sorted and made unique, 3, 1, 3 becomes 1, 3.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // All lines are checked before the first is removed, so one line that may not go refuses the
    // whole command and the bill stays complete.
    for (const int index : std::as_const(indexes)) {
        const auto line = changingLine(index, result);
        if (!line)
            return result;
        if (mKind.OrderType > 2000 && line->IsSaved)
            return BillEditResult::Refused(QStringLiteral("已经保存的消费信息不能删除，请选择消费退单！"));
    }
    if (indexes.isEmpty())
        return BillEditResult::Ok();
    // The question comes after the checks, so the user is not asked about a removal that would be
    // refused anyway. A no gives a refusal without text.
    if (confirm && !confirm())
        return BillEditResult::Refused();
    // From the last up, so that taking a line moves none still to be taken.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        mDoc.RemoveLine(*it);
    mDoc.SumGoodsTotals();
    mDoc.MarkChanged();
    announce(true, true);
    return BillEditResult::Ok();
}

// A code already on the bill adds to its line; otherwise a new line is made. `row` receives the
// position of the line concerned and is left alone when no goods are found.
BillEditResult BillEditor::TakeScanned(const QString &code, double quantity, int *row, int index)
{
    takeViewLines();
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    if (mDoc.LineKind() != BillLineKind::Goods)
        return BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    const clsOrder &order = mDoc.Header();
    // An empty code skips the search, as it would otherwise match the first line that has no
    // barcode.
    for (int i = 0; !code.isEmpty() && i < mDoc.LineCount(); ++i) {
        const auto line = mDoc.Line(i);
        if (!line || line->BarCode != code)
            continue;
        if (row)
            *row = i;
        if (mKind.OrderType == 56) {
            // A stocktake counts: the scanned quantity is the count, not an addition.
            line->PDAmount = quantity;
            // The line's stock figures are fetched again for the bill's warehouse, so that the
            // count stands against them.
            mdlMtl::UpdateCKKC(order.InCK, *line, order.Code, mShowsBook);
            lineChanged(*line);
            return BillEditResult::Ok();
        }
        return countUp(*line, quantity);
    }
    clsMtl goods;
    // The goods are looked up into a local object, so an unknown code or a label without a usable
    // price leaves the bill untouched.
    const BillEditResult found = ScannedGoods(code, quantity, goods);
    if (!found.Done)
        return found;
    auto line = std::make_shared<clsMtl>(goods);
    line->AgioFlag = mdlMtl::GetAgioFlag(line->Code);
    line->SetAgio(order.Agio != 0 ? order.Agio : 1);
    line->BillCode = order.Code;
    if (mKind.OrderType == 56)
        mdlMtl::UpdateCKKC(order.InCK, *line, order.Code, mShowsBook);
    // The line may end up elsewhere than at `index`, so the position reported to the caller is the
    // one placeLine returns.
    const int at = placeLine(index, line);
    if (row)
        *row = at;
    lineChanged(*line);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::SetLineQuantity(int index, double quantity)
{
    takeViewLines();
    BillEditResult result;
    const auto line = changingLine(index, result);
    if (!line)
        return result;
    if (line->IsSaved && line->MtlType == 2)
        return BillEditResult::Refused(QStringLiteral("该行的数量不能修改！"));
    // Leaving a cell without changing it must not mark the line as edited or the bill as changed.
    if (quantity == line->Amount())
        return BillEditResult::Ok();
    const int type = mKind.OrderType;
    // For types 41 and 48 a line from a source bill may go beyond what is still open there, but
    // only after a yes. With 5 open, entering 5 passes silently and entering 7 asks.
    if ((type == 41 || type == 48) && !line->RelBillCode.isEmpty() && quantity > line->UnAmountExec
        && !confirmed(QStringLiteral("您输入的出库数量[") + vb::NumText(quantity) + QStringLiteral("]已超出该订单的未执行数量[")
                      + vb::NumText(line->UnAmountExec) + QStringLiteral("]您确认保存吗？")))
        return BillEditResult::Refused();
    // The conversion to the auxiliary unit follows the new quantity and can fail; applyToLine then
    // restores the line and shows this text with the cause.
    return applyToLine(*line, QStringLiteral("数量无法换算为辅助单位："), [quantity](clsMtl &m) {
        m.SetAmount(quantity);
        if (m.MtlType == 1)
            m.StopJS = 1;
        m.CalcFJAmount();
    });
}

BillEditResult BillEditor::SetLinePrice(int index, double price)
{
    takeViewLines();
    BillEditResult result;
    const auto line = changingLine(index, result);
    if (!line)
        return result;
    // Unlike the quantity, the price of a saved line is fixed whatever its MtlType.
    if (line->IsSaved)
        return BillEditResult::Refused(QStringLiteral("已经保存的行不能修改价格！"));
    return applyToLine(*line, QStringLiteral("价格无法计算："), [price](clsMtl &m) { m.UpdatePrice(price); });
}

// Tries the code as a barcode first and then as a scale label that carries goods code, weight and
// money. `goods` is written to from the start, so its content counts only when the result is Done.
BillEditResult BillEditor::ScannedGoods(const QString &code, double quantity, clsMtl &goods) const
{
    const QString customer = mHasBill ? mDoc.Header().Customer : QString();
    goods = mdlMtl::GetMtlFromDBByCode(code, mKind.BusinessType, customer, QStringLiteral("BarCode"));
    double amount = quantity;
    if (goods.Code.isEmpty()) {
        QString goodsCode;
        double scaleQty = 0, money = 0;
        mdlSystem::ParseScaleBarCode(code, goodsCode, scaleQty, money, gstrBarCodeMode);
        if (!goodsCode.isEmpty())
            goods = mdlMtl::GetMtlFromDBByCode(goodsCode, mKind.BusinessType, customer, QStringLiteral("Code"));
        if (!goods.Code.isEmpty()) {
            // A weight on the label replaces the given quantity, and money beside it sets the
            // price: weight 2 and money 12 give price 6. With a weight alone the goods keep their
            // own price.
            if (scaleQty != 0) {
                amount = scaleQty;
                if (money != 0) {
                    goods.SalePrice = money / scaleQty;
                    goods.SetCJPrice(goods.SalePrice);
                }
            } else if (money != 0) {
                // With money but no weight the quantity is worked out from the goods' price: money
                // 12 at price 4 gives 3. A price of 0 has to be refused first, since it would be
                // divided by.
                if (goods.OriginPrice() == 0)
                    return BillEditResult::Refused(QStringLiteral("条码[") + code + QStringLiteral("]的商品没有单价，无法换算数量！"));
                amount = money / goods.OriginPrice();
            }
        }
    }
    if (goods.Code.isEmpty())
        return BillEditResult::Refused(code.isEmpty() ? QString() : QStringLiteral("条码[") + code + QStringLiteral("]没有对应的商品！"));
    goods.SetAmount(amount);
    if (mKind.OrderType == 56)
        goods.PDAmount = amount;
    // Goods without a barcode of their own take the scanned code, so TakeScanned finds the same
    // line when that code is scanned again.
    goods.BarCode = goods.BarCode.isEmpty() ? code : goods.BarCode;
    return BillEditResult::Ok();
}

BillEditResult BillEditor::SetProduct(const QString &code, double quantity, double price)
{
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    // The product row belongs to type 58 alone, the type that store hands to SaveAssembly together
    // with the product.
    if (mKind.OrderType != 58)
        return BillEditResult::Refused(QStringLiteral("此类单据没有组装拆卸商品！"));
    // Clearing the code takes the product off the bill and counts as success.
    if (code.trimmed().isEmpty()) {
        mDoc.SetProduct(nullptr);
        return BillEditResult::Ok();
    }
    clsMtl goods = mdlMtl::GetMtlFromDBByCode(code.trimmed(), mKind.BusinessType, QString(), QStringLiteral("Code"));
    if (goods.Code.isEmpty())
        return BillEditResult::Refused(QStringLiteral("商品[") + code.trimmed()
                                       + QStringLiteral("]不存在，请重新输入组装拆卸的商品！"));
    goods.SetAmount(quantity);
    goods.SetCJPrice(price);
    mDoc.SetProduct(std::make_shared<clsMtl>(std::move(goods)));
    return BillEditResult::Ok();
}

// ---- fee, settlement and voucher lines ----

BillEditResult BillEditor::SetFeeLines(KeyedLines lines)
{
    if (!mHasBill || !mDoc.CanChange())
        return BillEditResult::Refused(kLockedBill);
    // The given lines replace the old ones as a whole. A document of another line kind does not
    // take them, and its own lines stay.
    if (!mDoc.ReplaceFeeLines(std::move(lines)))
        return BillEditResult::Refused(QStringLiteral("此类单据没有费用或凭证明细！"));
    // Only fee lines are summed into the header. The debit and credit sums of a voucher are
    // compared in checkBeforeSave instead.
    if (mDoc.LineKind() == BillLineKind::Fee)
        mDoc.SumFeeTotals();
    announce(true, true);
    return BillEditResult::Ok();
}

// ---- storing ----

bool BillEditor::refusesChange(int oper, BillEditResult &result) const
{
    // True means the change is refused, with the reason in `result`. Being referred to by another
    // bill blocks every operation and is tested first. A void, operation 9, is held up by nothing
    // else here, while editing and deleting also stop at a finished approval, an audit or an
    // execution.
    const clsOrder &order = mDoc.Header();
    const bool forVoid = oper == 9;
    QString text;
    if (mdlJxc::IsHasYY(order, text)) {
        result = BillEditResult::Refused((forVoid ? QStringLiteral("该单据已被引用，无法作废！")
                                                  : QStringLiteral("该单据已被引用，无法修改或删除！"))
                                         + QStringLiteral("\n") + text);
        return true;
    }
    if (forVoid)
        return false;
    // A bill whose approval flow has finished stays as it was approved.
    if (order.AuthStatus == QStringLiteral("办理审结")) {
        result = BillEditResult::Refused(QStringLiteral("该单据已经审批完成，无法修改或删除！"));
        return true;
    }
    if (order.CheckFlag == 1) {
        result = BillEditResult::Refused(QStringLiteral("该单据已被审核，无法修改或删除，请先反审！\n"));
        return true;
    }
    if (order.FlagE > 0) {
        result = BillEditResult::Refused(oper == 4 ? QStringLiteral("该单据已经执行，无法修改或删除，请先反执行！\n")
                                                   : QStringLiteral("该单据已经执行，无法修改或删除，请先点击【操作】-【反执行】！\n"));
        return true;
    }
    return false;
}

BillEditResult BillEditor::Save()
{
    if (!mHasBill)
        return BillEditResult::Refused(QStringLiteral("还未选定单据修改，请先选择！"));
    clsOrder &order = mDoc.Header();
    if (order.CheckFlag == 1)
        return BillEditResult::Refused(QStringLiteral("单据已经审核过，不能修改!"), ui::vbInformation);
    if (order.FlagE == -1)
        return BillEditResult::Refused(QStringLiteral("作废的单据不能修改！"));
    // Whether the bill exists in the store decides the rest: an existing one needs the right to
    // edit and must be free to change, and is rewritten with mode 3. A new one is added with mode
    // 2.
    const bool stored = mdlJxc::IsExistOrder(order);
    BillEditResult result;
    if (stored) {
        if (denied(3, result))
            return result;
        order.OperType = 3;
        if (refusesChange(3, result))
            return result;
    }
    // Runs before the choice between a full and a header-only save, because it also collects the
    // view's input and completes the header that both of them write.
    if (!checkBeforeSave(result))
        return result;
    if (stored) {
        // When later stock bills depend on this one, its lines may no longer change. Only the
        // header is then stored, and the user is told which bills stand in the way.
        QString next;
        if (laterStockBill(next))
            return storeHeaderOnly(next);
    }
    QString why;
    if (!store(stored ? 3 : 2, why))
        return BillEditResult::Refused(QStringLiteral("保存失败") + QStringLiteral("\n") + why);
    // From here on the bill is an existing one, so the next change starts from a stored, unchanged
    // document.
    order.OperType = 3;
    mDoc.MarkStored();
    announce(true, true);
    return BillEditResult::Ok(stored ? QStringLiteral("保存或修改单据成功！") : QStringLiteral("已经成功保存到数据库中!"));
}

bool BillEditor::laterStockBill(QString &text)
{
    text.clear();
    // A price adjustment moves no stock, and a bill without goods lines has none to keep.
    if (mDoc.LineKind() != BillLineKind::Goods || mKind.OrderType == 54 || mKind.ChildGridType == 0)
        return false;
    return mdlJxc::IsHasNextOrder(mDoc.Header(), text);
}

BillEditResult BillEditor::storeHeaderOnly(const QString &next)
{
    clsOrder &order = mDoc.Header();
    // The stored lines stay, so the document takes them back and the header's totals are theirs:
    // a total of lines that were not stored would not match the bill nor its partner's figures.
    if (!readLines(mDoc))
        return BillEditResult::Refused(QStringLiteral("读取单据明细失败！"));
    mDoc.SumGoodsTotals();
    // Follows the sum above, since the amount paid for a cash bill must equal the total of the
    // lines that really are stored.
    if (mKind.OrderType == 36 || mKind.OrderType == 44)
        order.YSFMoney = order.TotalPrice;
    // EditOrder reports failure by its return value, so the exception is thrown to end the
    // transaction as failed. Its type says that the error has been logged already.
    const bool ok = mdlJxc::RunInTransaction(QStringLiteral("ProcOrder"), QStringLiteral("cOrder"), [&](DbTool &db) {
        if (!mdlJxc::EditOrder(db, order))
            throw mdlJxc::AlreadyLogged{};
    });
    if (!ok) {
        const QString why = gDbData ? gDbData->LastError() : QString();
        return BillEditResult::Refused(QStringLiteral("保存失败") + QStringLiteral("\n") + why);
    }
    order.OperType = 3;
    mDoc.MarkStored();
    announce(true, true);
    return BillEditResult::Ok(QStringLiteral("已保存主表部分内容，商品出入库信息无法保存！") + QStringLiteral("\n") + next,
                              ui::vbExclamation);
}

// The checks of a save, in order, once the view's input is in: the header, a bill with a line
// layout but no line, the goods lines (quantities and stock), the balance of a voucher and the
// view's own checks. The first that refuses says why.
bool BillEditor::checkBeforeSave(BillEditResult &result)
{
    // Summed before the view's input is collected, so the collector works with a header whose
    // totals match the lines.
    if (mDoc.LineKind() == BillLineKind::Goods)
        mDoc.SumGoodsTotals();
    if (mCollect && !mCollect(mDoc, result))
        return false;
    if (!IsValidOrderHead(result))
        return false;
    const BillLineKind kind = mDoc.LineKind();
    if (mKind.ChildGridType > 0) {
        // A goods line counts once it has a code or a name. A bill of blank lines alone is
        // therefore refused, while blank lines beside a named one do no harm.
        bool any = false;
        if (kind == BillLineKind::Goods) {
            for (const auto &line : mDoc.GoodsLines())
                any = any || !line->Code.trimmed().isEmpty() || !line->name.trimmed().isEmpty();
        } else {
            any = !mDoc.FeeLines().empty();
        }
        if (!any) {
            result = BillEditResult::Refused(QStringLiteral("单据没有数据，将无法保存！"));
            return false;
        }
    }
    if (kind == BillLineKind::Goods && !IsValidMtl(result))
        return false;
    if (kind == BillLineKind::Voucher && mKind.OrderType == 5101) {
        double debit = 0, credit = 0;
        for (const KeyedLine &line : mDoc.FeeLines()) {
            debit += vb::Val(line.Text(u"DebitMoney"));
            credit += vb::Val(line.Text(u"CreditMoney"));
        }
        // Both sides are rounded to 4 places, as sums of decimal amounts in a double carry small
        // errors: 0.1 + 0.2 against 0.3 would otherwise count as unbalanced.
        if (vb::Round(debit, 4) != vb::Round(credit, 4)) {
            result = BillEditResult::Refused(QStringLiteral("借贷不平衡，请重新输入借方或者贷方金额！"));
            return false;
        }
    }
    return !mInputCheck || mInputCheck(result);
}

// Besides checking, this completes the header: type, direction, caption, maker and defaults are
// set here just before storing. A save by another user therefore makes that user the bill's
// BillMan.
bool BillEditor::IsValidOrderHead(BillEditResult &result)
{
    clsOrder &order = mDoc.Header();
    order.SetOrderType(mKind.OrderType);
    order.InOutType = mKind.InOutType;
    if (order.Code.isEmpty()) {
        result = BillEditResult::Refused(QStringLiteral("单据号为空无法保存，可能是因为网络不畅通导致！"), ui::vbOKOnly);
        return false;
    }
    if (order.Agio == 0)
        order.Agio = 1;
    order.BillMan = gstrUserName;
    order.Branch = QStringLiteral("0");
    order.OrderCaption = mKind.Caption;
    if (order.AuthStatus.isEmpty())
        order.AuthStatus = QStringLiteral("未提交/未通过");
    // For types 71 and 81 the amount is the whole point of the bill, so a total of 0 is refused.
    // Other types may be stored with it.
    if (order.TotalPrice == 0 && (mKind.OrderType == 71 || mKind.OrderType == 81)) {
        result = BillEditResult::Refused(mKind.OrderType == 71 ? QStringLiteral("付款金额不能为零！")
                                                               : QStringLiteral("收款金额不能为零！"));
        return false;
    }
    return true;
}

// The goods lines of a stock bill: a line of quantity 0 is named (and, while the stock reminder is
// on, refuses the save), lines naming no goods go, then every line is checked against the stock
// of its warehouse (the save checks outgoing stock once more, whatever the reminder says). The
// check shows its progress, line by line, on the progress display.
bool BillEditor::IsValidMtl(BillEditResult &result)
{
    Progress::On(QStringLiteral("开始检验数据！"));
    // The destructor turns the progress display off on each way out of the function, so a new
    // return needs no call of its own.
    const struct Done
    {
        ~Done() { Progress::Off(); }
    } done;
    // Only types 11 to 59 without 54, 56 and 58 go on to the checks. Every other type passes at
    // once, with its lines left as they are.
    const int type = mKind.OrderType;
    // A price adjustment moves no stock: its lines pass no stock check.
    if (!(type > 10 && type < 60) || type == 54 || type == 56 || type == 58)
        return true;
    const clsOrder &order = mDoc.Header();
    const MtlLines &lines = mDoc.GoodsLines();
    // Walks from the last line up, so with several lines of quantity 0 the lowest one is named.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const clsMtl &line = **it;
        if (mShowsQuantity && !line.Code.trimmed().isEmpty() && line.Amount() == 0) {
            const QString text =
                QStringLiteral("商品[") + line.Code.trimmed() + QStringLiteral("]数量为0,请输入数量或者删除！");
            if (glngAutoCKTip != 0) {
                result = BillEditResult::Refused(text);
                return false;
            }
            // With the reminder off the line is only named, once, and the checks below are
            // skipped: the posting's own check then decides.
            ui::Tell(text, ui::vbExclamation);
            return true;
        }
    }
    mDoc.TidyGoodsLines(false);
    const MtlLines &kept = mDoc.GoodsLines();
    const int count = int(kept.size());
    for (int i = 0; i < count; ++i) {
        clsMtl &line = *kept[std::size_t(i)];
        line.BillCode = order.Code;
        if (!BillPosting::LineStockPasses(order, line)) {
            // The check has said why already; without the reminder the save's own check decides.
            if (glngAutoCKTip != 0)
                result = BillEditResult::Refused();
            return glngAutoCKTip == 0;
        }
        // As a share of the rows checked, the last one giving 100.
        Progress::Value((i + 1) * 100 / count);
    }
    return true;
}

// Sends the bill to the routine that stores its type and returns whether that worked, with the
// cause in `why`. The order of the tests matters: the special types come first, then goods bills,
// then the wide range of fee types, and last the bills that are only a header.
bool BillEditor::store(int mode, QString &why)
{
    clsOrder &order = mDoc.Header();
    const int type = mKind.OrderType;
    // A cash purchase or sale is paid in full when it is made.
    if (type == 36 || type == 44)
        order.YSFMoney = order.TotalPrice;
    // A requirement is shared out once every line names who it went to; a line left NULL counts
    // as not yet shared out.
    if (type == 7) {
        // Blank lines have to go first, since a blank line names nobody in CusText5 and would keep
        // the whole bill from counting as shared out.
        mDoc.TidyGoodsLines(mShowsQuantity);
        const MtlLines &lines = mDoc.GoodsLines();
        const bool shared = std::none_of(lines.cbegin(), lines.cend(), [](const auto &line) {
            return line->CusText5.trimmed().isEmpty();
        });
        order.DDState = shared ? QStringLiteral("已分") : QString();
    }
    if (type == 54) {
        mDoc.TidyGoodsLines(mShowsQuantity);
        return BillPosting::SavePriceAdjustment(order, mode, mDoc.GoodsLines(), &why);
    }
    if (type == 58) {
        mDoc.TidyGoodsLines(mShowsQuantity);
        return BillPosting::SaveAssembly(order, mode, mDoc.GoodsLines(), mDoc.Product(), &why);
    }
    if (mdlJxc::PostsGoodsLines(type)) {
        mDoc.TidyGoodsLines(mShowsQuantity);
        // The save writes the lines' new IDs, order numbers and costs into the document's lines.
        return BillPosting::SaveBill(order, mode, mDoc.GoodsLines(), &why, mKeepsCodes ? &mDoc.CodeRows() : nullptr);
    }
    if (savesFeeLines(type))
        return BillPosting::SaveFeeBill(order, mode, mDoc.FeeLines(), &why);
    // A kind with a line layout keeps its lines: storing its header alone would lose them.
    if (mKind.ChildGridType > 0 && !mdlJxc::GetOrderDetailTable(type).isEmpty()) {
        // Refusing is deliberate here: reporting success after storing the header alone would hide
        // that the lines on screen were not stored.
        why = QStringLiteral("此类单据的明细无法保存，单据没有保存");
        return false;
    }
    // Other bills keep no lines of their own: the header alone, in one transaction.
    const bool ok = mdlJxc::RunInTransaction(QStringLiteral("SaveProp"), QStringLiteral("cOrder"), [&](DbTool &db) {
        if (!(mode == 2 ? mdlJxc::AddOrder(db, order) : mdlJxc::EditOrder(db, order)))
            throw mdlJxc::AlreadyLogged{};
    });
    // Fills in the database's last error only when no cause has been given yet.
    if (!ok && why.isEmpty() && gDbData)
        why = gDbData->LastError();
    return ok;
}

BillEditResult BillEditor::Delete()
{
    BillEditResult result;
    if (denied(4, result))
        return result;
    if (!mHasBill)
        return BillEditResult::Refused(QStringLiteral("还未选定单据删除，请先选择！"));
    clsOrder &order = mDoc.Header();
    order.OperType = 4;
    // Branches off before the existence and change checks, which look at the ordinary bill tables;
    // desk bills have checks of their own.
    if (mdlHotel::IsDeskBillType(order.OrderType()))
        return deleteDeskBill(order.Code);
    if (!mdlJxc::IsExistOrder(order))
        return BillEditResult::Refused(QStringLiteral("单据还未增加到数据库，无法删除！"));
    if (refusesChange(4, result))
        return result;
    // Asked only after every check has passed, so a yes is not followed by a refusal that was
    // already known.
    if (!confirmed(QStringLiteral("确实要删除单据【编号=") + order.Code + QStringLiteral("】的单据吗？")))
        return BillEditResult::Refused();
    QString why;
    if (!BillPosting::DeleteStoredBill(order, why))
        return BillEditResult::Refused(QStringLiteral("删除失败") + QStringLiteral("\n") + why);
    // An empty document of the same kind takes the bill's place, so nothing of the deleted bill
    // can be saved again by mistake.
    mDoc = BillDocument(mKind.OrderType);
    mHasBill = false;
    announce(true, true);
    return BillEditResult::Ok();
}

// A front-desk bill lives in the desk's own tables: it goes with its lines and the stock they moved.
BillEditResult BillEditor::deleteDeskBill(const QString &billCode)
{
    if (!gDbData)
        return BillEditResult::Refused(QStringLiteral("删除失败"));
    // This call comes before the question, so a bill that may not go is refused without asking.
    // The call after the yes can refuse as well, as things may have changed meanwhile, and its
    // answer is read again.
    if (const QString refusal = mdlHotel::DeleteDeskBill(*gDbData, billCode, gstrUserName, true); !refusal.isEmpty())
        return BillEditResult::Refused(refusal);
    if (!confirmed(QStringLiteral("确实要删除单据【编号=") + billCode + QStringLiteral("】的单据吗？")))
        return BillEditResult::Refused();
    if (const QString refusal = mdlHotel::DeleteDeskBill(*gDbData, billCode, gstrUserName); !refusal.isEmpty())
        return BillEditResult::Refused(QStringLiteral("删除失败") + QStringLiteral("\n") + refusal);
    mDoc = BillDocument(mKind.OrderType);
    mHasBill = false;
    announce(true, true);
    return BillEditResult::Ok();
}

// Voiding uses the same right as deleting, number 4, but keeps the bill. It stays open in the
// editor with its lines.
BillEditResult BillEditor::Void()
{
    BillEditResult result;
    if (denied(4, result))
        return result;
    if (!mHasBill)
        return BillEditResult::Refused(QStringLiteral("还未选定单据修改，请先选择！"));
    clsOrder &order = mDoc.Header();
    if (!mdlJxc::IsExistOrder(order))
        return BillEditResult::Refused(QStringLiteral("单据还未增加到数据库，无法作废！"));
    if (refusesChange(9, result))
        return result;
    if (!confirmed(QStringLiteral("单据作废后将无法恢复，确实要作废单据【编号=") + order.Code
                   + QStringLiteral("】的单据吗？")))
        return BillEditResult::Refused();
    order.OperType = 9;
    QString why;
    if (!BillPosting::VoidStoredBill(order, why))
        return BillEditResult::Refused(QStringLiteral("作废失败") + QStringLiteral("\n") + why);
    // The value -1 marks the bill as void, and Save refuses a bill that carries it. It is set only
    // after the store has accepted the void, so a failed attempt leaves the flag as it was.
    order.FlagE = -1;
    mDoc.MarkStored();
    announce(true, false);
    return BillEditResult::Ok();
}

BillEditResult BillEditor::Audit(int checkFlag)
{
    BillEditResult result;
    if (denied(5, result))
        return result;
    if (!mHasBill)
        return BillEditResult::Refused(QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！"));
    clsOrder &order = mDoc.Header();
    const QString date = vb::CDate(order.BillDate).date().toString(QStringLiteral("yyyy-MM-dd"));
    const BillPosting::AuditResult audit = BillPosting::Audit(order, checkFlag, date);
    // Done and Notice are passed on whatever the outcome, so the reason for a refusal reaches the
    // user. The header signal is sent only when the audit flag has really been changed.
    result.Done = audit.Done;
    result.Notice = audit.Notice;
    if (audit.Done)
        announce(true, false);
    return result;
}

// ---- flags ----

BillEditResult BillEditor::writeFlag(int clsOrder::*flag, int value, const QString &already, const QString &forward,
                                     const QString &back)
{
    // One routine writes either flag, chosen by the pointer to the member, so SetExecuted and
    // SetReferenced differ only in their field and texts.
    BillEditResult result;
    if (denied(6, result))
        return result;
    if (!mHasBill)
        return BillEditResult::Refused();
    clsOrder &order = mDoc.Header();
    // Only setting a flag twice is refused. Clearing one that is already clear is written again
    // and reported as done.
    if (value == 1 && order.*flag == 1)
        return BillEditResult::Refused(already);
    if (order.ID == 0)
        return BillEditResult::Refused(
            QStringLiteral("当前单据还未保存到数据库中，或者还未选择单据！请先保存当前单据或重新选择单据！"));
    // The flag is set in the header because EditOrder stores the header as it stands. The old
    // value goes back when that fails, so the screen does not show a state the store never took.
    const int old = order.*flag;
    order.*flag = value;
    if (!mdlJxc::EditOrder(order)) {
        order.*flag = old;
        // Another workstation's change since the bill was read is said as such.
        const QString text = gDbData ? gDbData->LastError() : QString();
        return BillEditResult::Refused(mdlVersion::IsRefusal(text) ? text : QStringLiteral("无法完成此操作"));
    }
    announce(true, false);
    return BillEditResult::Ok(value == 1 ? forward : back);
}

// An executed bill, with FlagE above 0, can no longer be edited or deleted: refusesChange stops it
// until the flag is cleared here.
BillEditResult BillEditor::SetExecuted(int flag)
{
    return writeFlag(&clsOrder::FlagE, flag, QStringLiteral("已经执行不能再执行！"), QStringLiteral("单据执行成功！"),
                     QStringLiteral("单据反执行成功！"));
}

BillEditResult BillEditor::SetReferenced(int flag)
{
    return writeFlag(&clsOrder::FlagF, flag, QStringLiteral("已经引用不能再引用！"), QStringLiteral("单据引用成功！"),
                     QStringLiteral("单据反引用成功！"));
}

// ---- follow-up bills ----

QList<QPair<QString, QString>> BillEditor::OperMenuItems() const
{
    QList<QPair<QString, QString>> items;
    for (const mdlJxc::OrderOperItem &item : mdlJxc::InitOrderOperMenu(mKind.OrderType).Items)
        items.append({item.Key, item.Caption});
    // A type without menu entries of its own gets these four general ones, which cover the two
    // flags in both directions.
    if (items.isEmpty())
        items = {{QStringLiteral("exec"), QStringLiteral("执行")},
                 {QStringLiteral("unexec"), QStringLiteral("反执行")},
                 {QStringLiteral("execf"), QStringLiteral("引用完成")},
                 {QStringLiteral("unexecf"), QStringLiteral("反引用")}};
    return items;
}

BillEditResult BillEditor::BuildFollowUp(const QString &key, clsOrder &built) const
{
    // A target of 0 means the key names no follow-up bill, as with entries that only set a flag.
    const int target = mdlJxc::OrderOperTarget(key);
    if (target == 0 || !mHasBill)
        return BillEditResult::Refused();
    const clsOrder &source = mDoc.Header();
    const mdlJxc::RelOrderResult made = mdlJxc::BuildRelOrder(source.OrderType(), source.Code, target,
                                                              vb::Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    if (!made.Built)
        return BillEditResult::Refused(made.Notice.Text);
    // `built` is written only on success, so after a refusal the caller's order is unchanged.
    built = made.Order;
    return BillEditResult::Ok();
}

// ---- lines from source bills ----

MtlLines BillEditor::SourceGoodsLines(const QString &code, int type, qint64 lineID, int belowId) const
{
    MtlLines lines;
    auto rs = BillSources::OpenUnexecutedLines(code, type, lineID);
    // New lines need IDs before they are stored. They count down from the first free temporary
    // one, so -5 is followed by -6 and -7, and `belowId` lets the caller keep clear of numbers
    // already in use.
    int nextID = BillSources::FirstTempId(mdlJxc::GetOrderDetailTable(mKind.OrderType), belowId);
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        auto line = std::make_shared<clsMtl>();
        line->Serial(true, *rs);
        const double open = rs->Number(QStringLiteral("UnAmountExec"));
        // The proposed quantity is what the source line still has open, not its full quantity, so
        // a partly executed bill brings only the rest.
        line->SetAmount(open);
        // Below type 60 the line is turned into a new one that points back to its source through
        // RelOrderType and RelBillCode. UnAmountExec keeps the open quantity, against which
        // SetLineQuantity compares later entries.
        if (type < 60) {
            line->ID = nextID--;
            line->RelOrderType = type;
            line->RelBillCode = code;
            line->UnAmountExec = open;
            // The new line has carried out nothing yet and belongs to this bill.
            line->AmountExec = 0;
            if (mHasBill)
                line->BillCode = mDoc.Header().Code;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds fee lines from the rows of `rs`, starting where it stands. `cell` translates a column key
// into that row's text, which lets SourceFeeLines and RequisitionFeeLines share this code. Without
// rows or a line layout the result is empty.
KeyedLines BillEditor::feeLinesOf(Recordset *rs, int relType,
                                  const std::function<QString(Recordset &rs, const QString &key)> &cell) const
{
    KeyedLines lines;
    if (!rs || mKind.ChildGridType == 0)
        return lines;
    clsGridDisp layout;
    layout.CreatePage(mKind.ChildGridType);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        KeyedLine line;
        for (const clsGridCol &col : layout)
            if (!col.Key.isEmpty())
                line.Append(col.Key, cell(*rs, col.Key));
        const auto value = [&](const char *key) { return cell(*rs, QLatin1String(key)); };
        // The fee object is filled by fixed keys, whatever columns the layout shows, so the link
        // to the source bill and its amounts are there even when no column displays them.
        auto fee = std::make_shared<clsFee>();
        fee->RelOrderType = relType;
        fee->RelBillCode = value("RelBillCode");
        fee->RelBillDate = value("RelBillDate");
        fee->RelTotalPrice = vb::Val(value("RelTotalPrice"));
        fee->YSFMoney = vb::Val(value("YSFMoney"));
        fee->YTMoney = vb::Val(value("YTMoney"));
        fee->WSFMoney = vb::Val(value("WSFMoney"));
        fee->BCSFMoney = vb::Val(value("BCSFMoney"));
        fee->Remark = value("Remark");
        if (mHasBill)
            fee->BillCode = mDoc.Header().Code;
        line.Fee = std::move(fee);
        lines.push_back(std::move(line));
    }
    return lines;
}

KeyedLines BillEditor::SourceFeeLines(const QString &code, int type) const
{
    // The open amount of the source bill: settled so far (advance included), returned, still open.
    const auto rs = BillSources::OpenSourceHeader(code, type);
    return feeLinesOf(rs.get(), type, [](Recordset &header, const QString &key) -> QString {
        // Lower case makes the comparisons below independent of how the layout spells its keys.
        const QString k = key.toLower();
        const BillSources::OpenAmounts a = BillSources::OpenAmountsOf(header);
        // These cells start empty: the source's ID and bill number must not pass for those of the
        // new line, and the amount settled by this bill is not known yet.
        if (k == QLatin1String("bcsfmoney") || k == QLatin1String("id") || k == QLatin1String("billcode"))
            return {};
        if (k == QLatin1String("ysfmoney"))
            return vb::NumText(a.settled);
        if (k == QLatin1String("ytmoney"))
            return vb::NumText(a.returned);
        if (k == QLatin1String("wsfmoney"))
            return vb::NumText(a.open);
        // The source is a bill header, so its own number, date and total become the related ones
        // of the new line.
        if (k == QLatin1String("relbillcode"))
            return header.Text(QStringLiteral("Code"));
        if (k == QLatin1String("relbilldate"))
            return header.Text(QStringLiteral("BillDate"));
        if (k == QLatin1String("reltotalprice"))
            return header.Text(QStringLiteral("TotalPrice"));
        // Other layout columns are copied where the source has a field of that name and stay empty
        // otherwise.
        return header.HasField(key) ? header.Text(key) : QString();
    });
}

KeyedLines BillEditor::RequisitionFeeLines(const QString &code, int type) const
{
    // These rows are lines, not headers, so their fields are taken under their own names and no
    // amounts are worked out. Only the ID, the bill number and the amount settled by this bill
    // stay empty.
    const auto rs = BillSources::OpenRequisitionLinesNaming(code);
    return feeLinesOf(rs.get(), type, [](Recordset &line, const QString &key) -> QString {
        const QString k = key.toLower();
        if (k == QLatin1String("bcsfmoney") || k == QLatin1String("id") || k == QLatin1String("billcode"))
            return {};
        return line.HasField(key) ? line.Text(key) : QString();
    });
}
