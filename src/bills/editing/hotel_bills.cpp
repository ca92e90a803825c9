/*
 * Reads and rewrites the bills of the front desk, from the lines of one bill to the totals of a
 * group of seats. The helpers in the unnamed namespaces that change data throw when a statement
 * fails, so they belong inside a RunInTransaction callback; the public routine around them logs
 * the failure and turns it into a text or result. LoadPropMtlRs marks lines as stored, and
 * SaveXFMX relies on that mark when it replaces the whole bill. Header totals are summed from
 * v_HotelXF by QueryBillSums, and CalcHotels then adds up the headers of the group. The running
 * edition, user name, default warehouse and log switch come from program globals.
 */
#include "bills/editing/hotel_bills.h"

#include "bills/editing/hotel_stock.h"
#include "bills/engine/row_lookups.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/hotel_seats.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "users/login_records.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

namespace mdlHotel {

namespace {

const QString kModule = QStringLiteral("mdlHotel");

// The seat tables and views of the front desk: the only names a look-up may read.
bool isSeatSource(const QString &table)
{
    // The entries must be lower case, because the name is lowered before it is looked up; a
    // mixed-case entry would never match.
    static const QSet<QString> names{QStringLiteral("hotel"), QStringLiteral("v_hotel"), QStringLiteral("cy_table"),
                                     QStringLiteral("yl_hotel"), QStringLiteral("yl_sp"), QStringLiteral("v_yl_sp")};
    return names.contains(table.toLower());
}

// Gate for LoadPropMtlRs: only the line table and its view pass, in any letter case.
bool isLineSource(const QString &table)
{
    return table.compare(QLatin1String("Hotel_XFMX"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("v_HotelXF"), Qt::CaseInsensitive) == 0;
}

// Logs the failure and returns a text that is never empty. Callers pass it on as their result,
// where an empty string means success, so a failure without a text of its own still has to say
// something.
QString failed(const QString &proc, const mdlJxc::RunFailure &failure)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), failure.Number, failure.Text);
    return failure.Text.isEmpty() ? QStringLiteral("保存失败") : failure.Text;
}

// The read counterpart of failed(): it takes the text from the connection instead of a RunFailure
// and logs it under number 0. The error is fetched first, before anything else can use the
// connection.
QString readFailed(DbTool &db, const QString &proc)
{
    const QString text = db.LastError();
    mdlFile::WriteErrLog(kModule, proc, QString(), 0, text);
    return text.isEmpty() ? QStringLiteral("读取失败") : text;
}

// Turns a false result into a thrown failure, so a statement in the middle of a transaction cannot
// fail unnoticed while the later ones go on.
void run(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        mdlJxc::ThrowDbFailure(db);
}

// Rewrites the header totals inside the caller's transaction.
void writeTotals(DbTool &db, const QString &billCode, const BillSums &sums)
{
    run(db, QStringLiteral("Update Hotel_BKKD Set TotalSumHK = ?, TotalPrice = ? Where BillCode = ?"),
        {sums.SumHK, sums.SumPrice, billCode});
}

} // namespace

// The name is also the key by which AddMinConsumeLine and DelMinConsumeLine find the stored line.
// If the text changes, top-up lines stored under the former text are no longer matched.
QString MinConsumeName()
{
    return QStringLiteral("最低消费补差价");
}

int GetHotelOrderType(int msgID, int isHotel)
{
    struct Row {
        int msgID;
        std::array<int, 4> types; // editions 21, 22, 24 and any other
    };
    static constexpr Row rows[] = {
        {1162, {2102, 2202, 2402, 2602}}, {1163, {2101, 2201, 2401, 2601}}, {1164, {2103, 2203, 2403, 2603}},
        {1165, {2104, 2204, 2404, 2604}}, {1166, {2105, 2205, 2405, 2605}}, {1167, {2106, 2206, 2406, 2606}},
        {1168, {2107, 2207, 2407, 2607}}, {1171, {2110, 2210, 2410, 2610}}, {1173, {2108, 2208, 2408, 2608}},
        {1180, {2209, 2209, 2209, 2609}}, {1194, {2113, 2213, 2413, 2613}},
    };
    // A hotel room overrides the running edition. Command 1162 in edition 22 gives 2202 for an
    // ordinary seat, but 2102 when isHotel is nonzero. An edition that is not 21, 22 or 24 uses
    // the last column, here 2602.
    const int edition = isHotel != 0 ? 21 : glngSoftID;
    const int column = edition == 21 ? 0 : edition == 22 ? 1 : edition == 24 ? 2 : 3;
    for (const Row &row : rows)
        if (row.msgID == msgID)
            return row.types[column];
    return 0;
}

// Runs on the connection it is given, so inside SaveXFMX it sees the lines just written and not
// yet committed. A line of amount 2 at list price 50 with SumP 80 adds 80 to SumPrice and 100 to
// SumHK.
std::optional<BillSums> QueryBillSums(DbTool &db, const QString &billCode)
{
    const auto rs = db.OpenRecordset(QStringLiteral("Select Sum(SumP) As SumPrice, Sum(Amount * OriginPrice) As SumHK "
                                                    "From v_HotelXF Where BillCode = ?"),
                                     {billCode});
    if (!rs)
        return std::nullopt;
    BillSums sums;
    if (rs->MoveFirst()) {
        sums.SumPrice = rs->Number(QStringLiteral("SumPrice"));
        sums.SumHK = rs->Number(QStringLiteral("SumHK"));
    }
    return sums;
}

// The sums are read before the transaction, which then only writes the header. The room is changed
// after the write has succeeded, so on an error it keeps its earlier totals.
QString CalcHotel(DbTool &db, const QString &billCode, clsHotel *room)
{
    const auto sums = QueryBillSums(db, billCode);
    if (!sums)
        return readFailed(db, QStringLiteral("CalcHotel"));
    mdlJxc::RunFailure failure;
    if (!mdlJxc::RunInTransaction(db, [&](DbTool &t) { writeTotals(t, billCode, *sums); }, &failure))
        return failed(QStringLiteral("CalcHotel"), failure);
    if (room) {
        room->TotalPrice = sums->SumPrice;
        room->TotalSumHK = sums->SumHK;
    }
    return {};
}

QString CalcHotels(DbTool &db, clsHotel &room, bool recompute)
{
    // The view comes from the program's own table of editions.
    const QString viewName = mdlHotelSeats::SeatView(glngSoftID, room.IsHotel);
    // A view name cannot be bound as a parameter, so it is checked by SqlName before it goes into
    // the statement text; the ids are bound.
    const auto view = SqlName::From(viewName);
    if (!view)
        return QStringLiteral("无效的表名或字段名：") + viewName;
    QString sql = SqlName::Fill(QStringLiteral("Select BillCode From %1 Where State = 1 And "), {*view});
    QVariantList values;
    // A joined seat has to find its main seat and its siblings as well. With main seat 5 and seats
    // 6 and 7 joined to it, seat 6 binds 6, 5, 6, 5 and finds 6 and 7 by ParentID 5 and seat 5 by
    // its ID. Seat 5 itself has ParentID 0 and needs only the shorter condition. The values must
    // follow the order of the question marks.
    if (room.ParentID != 0) {
        sql += QStringLiteral("(ParentID = ? Or ParentID = ? Or ID = ? Or ID = ?)");
        values = {room.ID, room.ParentID, room.ID, room.ParentID};
    } else {
        sql += QStringLiteral("(ParentID = ? Or ID = ?)");
        values = {room.ID, room.ID};
    }
    sql += QStringLiteral(" Order By ObjID, OrderNo");
    const auto group = db.OpenRecordset(sql, values);
    if (!group)
        return readFailed(db, QStringLiteral("CalcHotels"));
    // Several seats can share one bill, and the header holds the total of the whole bill, so a
    // repeated code would count its money twice. Seats without a bill code are passed over.
    QStringList bills;
    for (bool more = group->MoveFirst(); more && !group->IsEOF(); more = group->MoveNext()) {
        const QString bill = group->Text(QStringLiteral("BillCode"));
        if (!bill.isEmpty() && !bills.contains(bill))
            bills << bill;
    }
    double price = 0;
    double deposit = 0;
    double listAmount = 0;
    for (const QString &bill : bills) {
        // The rewrite has to come before the header is read below, or the old totals would be
        // added up. An error returns at once with the room still unchanged.
        if (recompute) {
            if (const QString error = CalcHotel(db, bill, nullptr); !error.isEmpty())
                return error;
        }
        const auto header = db.OpenRecordset(QStringLiteral("Select YJMoney, TotalPrice, TotalSumHK From Hotel_BKKD Where BillCode = ?"),
                                             {bill});
        if (!header)
            return readFailed(db, QStringLiteral("CalcHotels"));
        // A bill without a header row adds nothing and is not an error.
        if (header->MoveFirst()) {
            deposit += header->Number(QStringLiteral("YJMoney"));
            price += header->Number(QStringLiteral("TotalPrice"));
            listAmount += header->Number(QStringLiteral("TotalSumHK"));
        }
    }
    // The room is filled only after every bill has been read. Rounding is applied once, to the sum
    // of the receivables; deposit and list amount stay as summed.
    room.TotalPrice = vb::Round(price, 2);
    room.YJMoney = deposit;
    room.TotalSumHK = listAmount;
    return {};
}

// Null covers three cases: a name that is refused, a failed read and no matching row. Only the
// failed read is logged, so a caller cannot tell them apart from the result. Prices are not worked
// out here, unlike in LoadHotelInfo.
std::unique_ptr<clsHotel> GetHotelByCode(DbTool &db, const QString &code, const QString &table, const QString &column)
{
    const auto seats = SqlName::From(table);
    const auto key = SqlName::From(column);
    if (!isSeatSource(table) || !seats || !key)
        return nullptr;
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where %2 = ?"), {*seats, *key}), {code});
    if (!rs) {
        readFailed(db, QStringLiteral("GetHotelByCode"));
        return nullptr;
    }
    if (!rs->MoveFirst())
        return nullptr;
    auto room = std::make_unique<clsHotel>();
    room->Code = code;
    room->Serial(true, *rs);
    return room;
}

// An empty list means that the table has no seats; nullopt means a refused name or a failed read.
std::optional<std::vector<clsHotel>> LoadHotelInfo(DbTool &db, const QString &table)
{
    const auto source = SqlName::From(table);
    if (!isSeatSource(table) || !source)
        return std::nullopt;
    // Named columns keep the statement prepared between loads.
    const auto rs = db.OpenRecordset(QStringLiteral("Select ") + mdlJxc::SelectList(db, table)
                                     + SqlName::Fill(QStringLiteral(" From %1 Order By ObjID, OrderNo, Code"), {*source}));
    if (!rs) {
        readFailed(db, QStringLiteral("LoadHotelInfo"));
        return std::nullopt;
    }
    std::vector<clsHotel> seats;
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        clsHotel seat;
        seat.Serial(true, *rs);
        // Must follow Serial, which fills the seat from the record, and precede push_back, which
        // stores a copy.
        seat.UpdatePrice();
        seats.push_back(seat);
    }
    return seats;
}

std::optional<MtlLines> LoadPropMtlRs(DbTool &db, const QString &table, const QString &billCode)
{
    const auto source = SqlName::From(table);
    if (!isLineSource(table) || !source)
        return std::nullopt;
    const auto rs =
        db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where BillCode = ? Order By OrderNo"), {*source}), {billCode});
    if (!rs) {
        readFailed(db, QStringLiteral("LoadPropMtlRs"));
        return std::nullopt;
    }
    // Only the view is asked for XFDate and XFRemark. Where XFDate is filled, the remark Serial
    // has read is replaced by XFRemark; otherwise it stays.
    const bool fromView = table.compare(QLatin1String("v_HotelXF"), Qt::CaseInsensitive) == 0;
    MtlLines lines;
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        auto line = std::make_shared<clsMtl>();
        line->Serial(true, *rs);
        if (fromView && !rs->Text(QStringLiteral("XFDate")).isEmpty())
            line->Remark = rs->Text(QStringLiteral("XFRemark"));
        // SaveXFMX uses this mark to keep the line's ID, to set PrintFlag to 1 and to leave the
        // technician's turn alone. Without it, loading a bill and saving it again would renumber
        // its lines and move its technicians in the rotation a second time.
        line->IsSaved = true;
        lines.push_back(line);
    }
    return lines;
}

// The result runs parallel to `lines`, one entry for each, null lines included. For lines of bills
// A1, a1 and B2, choosing "A1" gives true, true, false. With an empty code even a null line counts
// as shown.
std::vector<bool> UpdateGridShow(const MtlLines &lines, const QString &billCode)
{
    std::vector<bool> shown;
    shown.reserve(lines.size());
    for (const auto &line : lines)
        shown.push_back(billCode.isEmpty() || (line && line->BillCode.compare(billCode, Qt::CaseInsensitive) == 0));
    return shown;
}

// Delete and insert share one transaction, so a failed insert leaves the earlier top-up line in
// place. The bill's header totals are not rewritten here; that is left to CalcHotel or SaveXFMX.
QString AddMinConsumeLine(DbTool &db, const clsHotel &room)
{
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            // The line takes a fresh id, also when it replaces the bill's earlier one.
            clsMtl line;
            line.ID = mdlIndex::GetNewID(t, QStringLiteral("Hotel_XFMX"));
            // The seat code, bill code and name are the same values the new line gets below, which
            // is how a later call finds this line again instead of adding a second one.
            run(t, QStringLiteral("Delete From Hotel_XFMX Where CLCode = ? And BillCode = ? And CLName = ?"),
                {room.Code, room.BillCode, MinConsumeName()});
            // The condition is never true: the recordset brings no rows and serves only to add
            // one.
            auto rs = t.OpenRecordset(QStringLiteral("Select * From Hotel_XFMX Where 1 = 0"));
            if (!rs)
                mdlJxc::ThrowDbFailure(t);
            line.Code = room.Code;
            line.name = MinConsumeName();
            line.BillCode = room.BillCode;
            line.BillMan = gstrUserName;
            // With MinConsume 200 and TotalPrice 150 the line is one unit at 50. List price and
            // charged price are equal, so the line carries no discount. The difference is used as
            // it is, so the caller decides beforehand whether a top-up is due and passes a room
            // with a current TotalPrice.
            line.SetOriginPrice(room.MinConsume - room.TotalPrice);
            line.SetCJPrice(room.MinConsume - room.TotalPrice);
            line.SetAmount(1);
            rs->AddNew();
            line.Serial(false, *rs);
            if (!rs->Update())
                mdlJxc::ThrowDbFailure(t);
        },
        &failure);
    return ok ? QString() : failed(QStringLiteral("AddMinConsumeLine"), failure);
}

// Narrower than the delete in AddMinConsumeLine: a room line (IsRoom nonzero) is left alone even
// if it bears the same name.
QString DelMinConsumeLine(DbTool &db, const clsHotel &room)
{
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            run(t, QStringLiteral("Delete From Hotel_XFMX Where CLCode = ? And BillCode = ? And IsRoom = 0 And CLName = ?"),
                {room.Code, room.BillCode, MinConsumeName()});
        },
        &failure);
    return ok ? QString() : failed(QStringLiteral("DelMinConsumeLine"), failure);
}

namespace {

// Sends a technician to the end of the rotation; any assignment other than "轮单", or a code not in
// YL_JS, changes nothing. The places are expected to run from 1 to the row count without gaps.
void rotate(DbTool &db, const QString &code, const QString &assignment)
{
    if (assignment != QStringLiteral("轮单"))
        return;
    const auto place = db.OpenRecordset(QStringLiteral("Select OrderNo From YL_JS Where Code = ?"), {code});
    if (!place)
        mdlJxc::ThrowDbFailure(db);
    if (!place->MoveFirst())
        return;
    const int own = int(place->Number(QStringLiteral("OrderNo")));
    const QVariant count = db.Scalar(QStringLiteral("Select Count(*) From YL_JS"));
    // Closes the gap before the technician takes the last place. With A 1, B 2, C 3, D 4 and B
    // chosen, C becomes 2 and D 3, then B gets 4. In the reverse order B would already stand at 4,
    // be lowered with the others and end on 3 beside D.
    run(db, QStringLiteral("Update YL_JS Set OrderNo = OrderNo - 1 Where OrderNo > ?"), {own});
    run(db, QStringLiteral("Update YL_JS Set OrderNo = ? Where Code = ?"), {count.toInt(), code});
}

// The condition on the old state means only a busy technician is changed; one in any other state
// keeps it.
void idle(DbTool &db, const QString &code)
{
    run(db, QStringLiteral("Update YL_JS Set JSState = ? Where Code = ? And JSState = ?"), {QStringLiteral("闲"), code, QStringLiteral("忙")});
}

// A room price changed on a stored room line goes into the operation log with the save.
void logRoomPrice(DbTool &db, const clsHotel &room, double before, double after)
{
    // Prices are compared in whole hundredths, so floating-point residue is not logged as a
    // change: 100.004 and 100 both give 10000, while 100.01 gives 10001.
    if (std::llround(before * 100) == std::llround(after * 100) || glngAutoLog == 0)
        return;
    // A log entry that cannot be written throws and so undoes the whole save; a changed price is
    // not stored without its entry while the log is on.
    if (!mdlJxc::AddLogInfoEx(db, room.Code, room.OrderCaption, RoomPriceLogText(before, after), 0))
        mdlJxc::ThrowDbFailure(db);
}

} // namespace

QString RoomPriceLogText(double before, double after)
{
    return QStringLiteral("修改房价:原房价(") + vb::NumText(before) + QStringLiteral(") 新房价(") + vb::NumText(after)
           + QStringLiteral(")");
}

// Deletes the bill's lines and inserts the given ones anew, then posts stock and totals, all in
// one transaction. The callback works on copies and leaves `lines` and `room` alone, so a rollback
// leaves the caller's objects as they were. IDs and totals are handed over after success; IsSaved
// is not changed here.
QString SaveXFMX(DbTool &db, MtlLines &lines, int firstNo, clsHotel &room)
{
    // Parallel to `lines`; the entry of a null line stays 0 and is not used.
    std::vector<int> ids(lines.size(), 0);
    std::optional<BillSums> sums;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            // The prices the bill's room lines had, for the log of a changed room price: only a
            // room line looks them up, so a bill of goods alone reads none.
            QHash<int, double> roomPrices;
            const bool anyRoom =
                std::any_of(lines.cbegin(), lines.cend(), [](const auto &line) { return line && line->IsRoom != 0; });
            if (anyRoom) {
                // Has to run before the delete below, which removes the old prices from the table.
                const auto before = t.OpenRecordset(QStringLiteral("Select ID, CJPrice From Hotel_XFMX Where BillCode = ? And IsRoom <> 0"),
                                                    {room.BillCode});
                if (!before)
                    mdlJxc::ThrowDbFailure(t);
                for (bool more = before->MoveFirst(); more && !before->IsEOF(); more = before->MoveNext())
                    roomPrices.insert(int(before->Number(QStringLiteral("ID"))), before->Number(QStringLiteral("CJPrice")));
            }
            run(t, QStringLiteral("Delete From Hotel_XFMX Where BillCode = ?"), {room.BillCode});
            // The table's columns and insert statements are learnt once per connection.
            auto rs = t.OpenEmptyRows(QStringLiteral("Hotel_XFMX"));
            if (!rs)
                mdlJxc::ThrowDbFailure(t);
            // The lines are written together, in a few statements, before the stock reads them.
            rs->SetBatchInserts(true);
            rs->SetKeepAdded(false);
            const QString warehouse = ConsumptionWarehouse(t, gstrDftCK);
            // A stored line keeps its ID; new ones run on from the highest, taken once.
            int next = mdlIndex::GetNewID(t, QStringLiteral("Hotel_XFMX"));
            // The bill's own rows are already deleted when GetNewID runs, so the number it returns
            // may belong to a stored line that is about to be written back. Collecting those IDs
            // first lets new lines step over them, wherever they stand in the list.
            QSet<int> kept;
            for (const auto &line : lines)
                if (line && line->IsSaved && line->ID > 0)
                    kept.insert(line->ID);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!lines[i])
                    continue;
                clsMtl line = *lines[i];
                const int storedID = line.ID; // a changed stored line keeps it until it is numbered anew
                line.PrintFlag = line.IsSaved ? 1 : 0;
                // If numbering starts at 7 and stored lines hold 7 and 9, the first new line skips
                // 7 and gets 8, the next skips 9 and gets 10. A line marked stored but without a
                // positive ID is numbered like a new one.
                if (!line.IsSaved || line.ID <= 0) {
                    while (kept.contains(next))
                        ++next;
                    line.ID = next++;
                }
                line.BillCode = room.BillCode;
                line.BillMan = gstrUserName;
                line.CKName = warehouse;
                // The number follows the position in the list, so a null line leaves a gap: from
                // firstNo 1 with a null second entry, the lines get 1 and 3.
                line.OrderNo = firstNo + int(i);
                rs->AddNew();
                line.Serial(false, *rs);
                if (!rs->Update())
                    mdlJxc::ThrowDbFailure(t);
                ids[i] = line.ID;
                // The old ID is looked up, not the one just assigned, so a room line that was
                // renumbered is still compared with its former price. A line that was not in the
                // bill before has no entry and is not logged.
                if (line.IsRoom != 0 && roomPrices.contains(storedID))
                    logRoomPrice(t, room, roomPrices.value(storedID), line.CJPrice());
                if (line.MtlType == 1) {
                    // Saving the bill again must not cost the technician another turn or mark him
                    // busy once more, so stored lines are skipped.
                    if (!line.IsSaved) {
                        rotate(t, line.CodeEx, line.CusText1);
                        run(t, QStringLiteral("Update YL_JS Set JSState = ? Where Code = ?"), {QStringLiteral("忙"), line.CodeEx});
                    }
                } else if (line.MtlType == 2) {
                    // Runs for stored and new lines alike; State = 0 limits it to a free room, so
                    // one already in use keeps its bill code.
                    run(t, QStringLiteral("Update YL_Hotel Set State = 1, BillCode = ? Where Code = ? And State = 0"),
                        {room.BillCode, line.Code});
                }
            }
            // The pending inserts must reach the table before the stock posting and the sums, as
            // both work from the bill's stored lines.
            if (!rs->FlushInserts())
                mdlJxc::ThrowDbFailure(t);
            PostConsumptionStock(t, room.BillCode, warehouse, vb::DateTimeText(vb::Clock::Now()), gstrUserName);
            sums = QueryBillSums(t, room.BillCode);
            if (!sums)
                mdlJxc::ThrowDbFailure(t);
            writeTotals(t, room.BillCode, *sums);
        },
        &failure);
    if (!ok)
        return failed(QStringLiteral("SaveXFMX"), failure);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i])
            lines[i]->ID = ids[i];
    // `sums` is certain to hold a value here, because the transaction fails when the query returns
    // none.
    room.TotalPrice = sums->SumPrice;
    room.TotalSumHK = sums->SumHK;
    return {};
}

// Wraps the rotation in a transaction of its own, so the places are not left half shifted. A
// failure goes only to the error log; the caller is not told.
void UpdateJSByMtl(DbTool &db, const QString &code, const QString &assignment)
{
    mdlJxc::RunFailure failure;
    if (!mdlJxc::RunInTransaction(db, [&](DbTool &t) { rotate(t, code, assignment); }, &failure))
        failed(QStringLiteral("UpdateJSByMtl"), failure);
}

// Like UpdateJSByMtl, reports a failure to the error log alone.
void SetJSIdle(DbTool &db, const QString &code)
{
    mdlJxc::RunFailure failure;
    if (!mdlJxc::RunInTransaction(db, [&](DbTool &t) { idle(t, code); }, &failure))
        failed(QStringLiteral("SetJSIdle"), failure);
}

QString StopNotSavedText()
{
    return QStringLiteral("还未保存，不能停止计费！");
}

QString StopChangedText()
{
    return QStringLiteral("信息修改成功!");
}

// Any value other than 1 gives the question for restarting.
QString StopQuestion(int stop)
{
    return stop == 1 ? QStringLiteral("停止计时后，将不再自动计算消费时间，确定要停止吗？")
                     : QStringLiteral("重新计时后，30秒后将会计算消费时间，确定要重新计时吗？");
}

// The stored check comes first, so an unsaved goods line is reported as NotSaved rather than
// NotTimed. Changed here means only that the change is allowed; nothing has been written yet.
StopResult CheckStopJS(const clsMtl &line)
{
    if (!line.IsSaved)
        return StopResult::NotSaved;
    if (line.MtlType != 1 && line.MtlType != 2 && line.MtlType != 6)
        return StopResult::NotTimed;
    return StopResult::Changed;
}

// Repeats CheckStopJS, so it holds even if the caller did not ask before showing StopQuestion. The
// row is found by line.ID, which must therefore be the stored one.
StopResult ProcEditStopJS(DbTool &db, clsMtl &line, int stop)
{
    const StopResult check = CheckStopJS(line);
    if (check != StopResult::Changed)
        return check;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        db,
        [&](DbTool &t) {
            run(t, QStringLiteral("Update Hotel_XFMX Set StopJS = ? Where ID = ?"), {stop, line.ID});
            if (line.MtlType == 1)
                idle(t, line.CodeEx);
        },
        &failure);
    if (!ok) {
        failed(QStringLiteral("ProcEditStopJS"), failure);
        return StopResult::Failed;
    }
    // Set only after the transaction has succeeded, so the line in memory does not show a state
    // the table lacks.
    line.StopJS = stop;
    return StopResult::Changed;
}

} // namespace mdlHotel
