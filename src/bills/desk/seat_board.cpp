#include "bills/desk/seat_board.h"

#include "bills/editing/hotel_bills.h"
#include "bills/engine/row_lookups.h"
#include "bills/model/hotel_seats.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"

#include <QHash>
#include <QSet>
#include <QVariantList>

#include <utility>

namespace mdlSeatBoard {

namespace {

// "?, ?, ?" for `n` bound values.
QString marks(qsizetype n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QStringLiteral(", "));
}

QVariantList values(const QStringList &texts)
{
    QVariantList out;
    out.reserve(texts.size());
    for (const QString &t : texts)
        out.append(t);
    return out;
}

// The bill at the current row of `rs` over `seat`, which keeps its own identity and state.
void layBill(clsHotel &seat, Recordset &rs)
{
    clsHotel bill = seat;
    if (!bill.Serial(true, rs).isEmpty())
        return;
    bill.ID = seat.ID;
    bill.ObjID = seat.ObjID;
    bill.State = seat.State;
    bill.ParentID = seat.ParentID;
    bill.ParentCode = seat.ParentCode;
    bill.GroupName = seat.GroupName;
    bill.IsHotel = seat.IsHotel;
    bill.MinConsume = seat.MinConsume;
    seat = bill;
}

// Where a seat in `state` keeps its current bill: the open bills or the bookings.
QString billTable(int state)
{
    return state == 1 ? QStringLiteral("Hotel_BKKD") : QStringLiteral("Hotel_Order");
}

// The table under a seat view: the bills are joined to the seats' own rows, not to the view.
QString seatTableOf(const QString &source)
{
    if (source.compare(QLatin1String("v_Hotel"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Hotel");
    if (source.compare(QLatin1String("v_YL_SP"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("YL_SP");
    return source;
}

// The bills of the seats `seats` (all of one seat table `source`, all in `state`) laid over them,
// through one read joining the bill table to the seat table by bill number and seat code. With
// `only` the read keeps to those seats. False when the read fails.
bool readBills(DbTool &db, const QString &source, int state, const std::vector<clsHotel *> &seats, bool only)
{
    if (seats.empty())
        return true;
    QHash<int, clsHotel *> byID;
    QVariantList params{state};
    for (clsHotel *seat : seats) {
        byID.insert(seat->ID, seat);
        if (only)
            params.append(seat->ID);
    }
    // The bill's columns by name keep the statement prepared from one load to the next (a "*"
    // would be prepared afresh each time). Each is read as the bill's, so a bill column named as
    // one of the seats' cannot make the read ambiguous; the seat's number comes first, the name
    // found first in the row.
    const QString table = billTable(state);
    const QString columns = mdlJxc::SelectList(db, table, QStringLiteral("B"));
    QString seatsSql = SqlName::Fill(QStringLiteral("Select ID As BoardSeatID, BillCode As BoardSeatBill, Code As BoardSeatCode "
                                                    "From %1 Where State = ? And BillCode <> ''"),
                                     {SqlName::Checked(seatTableOf(source))});
    if (only)
        seatsSql += QStringLiteral(" And ID In (") + marks(params.size() - 1) + QLatin1Char(')');
    const QString sql = QStringLiteral("Select S.BoardSeatID, ") + columns
                        + SqlName::Fill(QStringLiteral(" From %1 B Inner Join ("), {SqlName::Checked(table)}) + seatsSql
                        + QStringLiteral(") S On S.BoardSeatBill = B.BillCode And S.BoardSeatCode = B.Code");
    const auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        return false;
    QSet<int> laid;
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const int id = rs->Value(QStringLiteral("BoardSeatID")).toInt();
        clsHotel *seat = byID.value(id);
        // A seat takes the first of its bill's rows.
        if (!seat || laid.contains(id))
            continue;
        laid.insert(id);
        layBill(*seat, *rs);
    }
    return true;
}

// The bills of every open and booked seat among `seats` (all of the seat table `source`).
bool readSeatBills(DbTool &db, const QString &source, const std::vector<BoardSeat *> &seats, bool only)
{
    std::vector<clsHotel *> open, booked;
    for (BoardSeat *s : seats) {
        if (s->Seat.BillCode.isEmpty())
            continue;
        if (s->Seat.State == 1)
            open.push_back(&s->Seat);
        else if (s->Seat.State == 2)
            booked.push_back(&s->Seat);
    }
    return readBills(db, source, 1, open, only) && readBills(db, source, 2, booked, only);
}

// The joined seats of every open room among `seats`, one read per seat view they are looked up
// in; a seat whose read fails keeps no list.
void readChildren(DbTool &db, int softID, const std::vector<BoardSeat *> &seats)
{
    if (softID == 22)
        return;
    // By view, the open rooms by their ID (seats of two tables may share one).
    QHash<QString, QHash<int, std::vector<BoardSeat *>>> byView;
    QStringList views;
    for (BoardSeat *s : seats) {
        if (s->Seat.State != 1)
            continue;
        const QString view = mdlHotelSeats::SeatView(softID, s->Seat.IsHotel);
        if (!byView.contains(view))
            views.append(view);
        byView[view][s->Seat.ID].push_back(s);
    }
    for (const QString &view : views) {
        const QHash<int, std::vector<BoardSeat *>> &rooms = byView[view];
        const std::optional<SqlName> name = SqlName::From(view);
        if (!name)
            continue;
        QVariantList ids;
        for (auto it = rooms.cbegin(); it != rooms.cend(); ++it)
            ids.append(it.key());
        const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select ParentID, Code From %1 Where ParentID In (") + marks(ids.size())
                                                           + QStringLiteral(") Order By ParentID, ObjID, OrderNo, Code"),
                                                       {*name}),
                                         ids);
        if (!rs)
            continue;
        QHash<int, QStringList> children;
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            children[rs->Value(QStringLiteral("ParentID")).toInt()].append(rs->Text(QStringLiteral("Code")));
        for (auto it = rooms.cbegin(); it != rooms.cend(); ++it)
            for (BoardSeat *s : it.value())
                s->Children = children.value(it.key());
    }
}

} // namespace

std::vector<QString> SeatSources(int softID)
{
    switch (softID) {
    case 22: return {QStringLiteral("CY_Table")};
    case 24: return {QStringLiteral("YL_Hotel"), QStringLiteral("v_YL_SP"), QStringLiteral("v_Hotel")};
    default: return {QStringLiteral("v_Hotel")};
    }
}

void ReadBill(DbTool &db, clsHotel &seat)
{
    if (seat.State != 1 && seat.State != 2)
        return;
    if (seat.BillCode.isEmpty())
        return;
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where BillCode = ? And Code = ?"),
                                             {SqlName::Checked(billTable(seat.State))}),
                               {seat.BillCode, seat.Code});
    if (!rs || rs->IsEOF())
        return;
    layBill(seat, *rs);
}

std::vector<BoardSeat> LoadBoard(DbTool &db, int softID)
{
    std::vector<BoardSeat> board;
    const std::vector<QString> sources = SeatSources(softID);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t source = 0; source < sources.size(); ++source) {
        auto seats = mdlHotel::LoadHotelInfo(db, sources[source]);
        const std::size_t first = board.size();
        if (seats)
            for (clsHotel &seat : *seats)
                board.push_back({std::move(seat), int(source), std::nullopt});
        spans.emplace_back(first, board.size());
    }
    std::vector<BoardSeat *> all;
    for (std::size_t source = 0; source < sources.size(); ++source) {
        std::vector<BoardSeat *> seats;
        for (std::size_t i = spans[source].first; i < spans[source].second; ++i)
            seats.push_back(&board[i]);
        // A bill that cannot be read leaves its seat as its own row shows it.
        readSeatBills(db, sources[source], seats, false);
        all.insert(all.end(), seats.begin(), seats.end());
    }
    readChildren(db, softID, all);
    return board;
}

std::optional<std::vector<std::size_t>> RefreshSeats(DbTool &db, int softID, std::vector<BoardSeat> &board,
                                                     const QStringList &codes, const QStringList &billCodes)
{
    QSet<QString> codeSet, billSet;
    for (const QString &c : codes)
        if (!c.isEmpty())
            codeSet.insert(c);
    for (const QString &b : billCodes)
        if (!b.isEmpty())
            billSet.insert(b);
    if (codeSet.isEmpty() && billSet.isEmpty())
        return std::vector<std::size_t>{};

    // The seats touched as the board knows them, then their main seats and their joined seats.
    std::vector<bool> touched(board.size(), false);
    QSet<std::pair<int, int>> ids, parents;
    for (std::size_t i = 0; i < board.size(); ++i) {
        const clsHotel &seat = board[i].Seat;
        if (codeSet.contains(seat.Code) || (!seat.BillCode.isEmpty() && billSet.contains(seat.BillCode))) {
            touched[i] = true;
            ids.insert({board[i].Source, seat.ID});
            if (seat.ParentID != 0)
                parents.insert({board[i].Source, seat.ParentID});
        }
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        const clsHotel &seat = board[i].Seat;
        if ((seat.ParentID != 0 && ids.contains({board[i].Source, seat.ParentID})) || parents.contains({board[i].Source, seat.ID}))
            touched[i] = true;
    }

    const std::vector<QString> sources = SeatSources(softID);
    QHash<std::pair<int, int>, std::size_t> where;
    for (std::size_t i = 0; i < board.size(); ++i)
        where.insert({board[i].Source, board[i].Seat.ID}, i);

    std::vector<BoardSeat> fresh;
    std::vector<std::size_t> at;
    for (std::size_t source = 0; source < sources.size(); ++source) {
        QSet<QString> seatCodes = codeSet;
        QVariantList seatIDs;
        for (std::size_t i = 0; i < board.size(); ++i)
            if (touched[i] && board[i].Source == int(source)) {
                seatCodes.insert(board[i].Seat.Code);
                seatIDs.append(board[i].Seat.ID);
            }
        const QStringList codeList(seatCodes.cbegin(), seatCodes.cend());
        const QStringList billList(billSet.cbegin(), billSet.cend());
        const SqlName table = SqlName::Checked(sources[source]);
        // The seats of those codes and bills, the seats joined to them and the seats they are
        // now joined to.
        QStringList terms;
        QVariantList params;
        if (!codeList.isEmpty()) {
            terms << QStringLiteral("Code In (") + marks(codeList.size()) + QLatin1Char(')');
            params << values(codeList);
            terms << SqlName::Fill(QStringLiteral("ID In (Select ParentID From %1 Where Code In ("), {table}) + marks(codeList.size())
                         + QStringLiteral("))");
            params << values(codeList);
        }
        if (!billList.isEmpty()) {
            terms << QStringLiteral("BillCode In (") + marks(billList.size()) + QLatin1Char(')');
            params << values(billList);
        }
        if (!seatIDs.isEmpty()) {
            terms << QStringLiteral("ParentID In (") + marks(seatIDs.size()) + QLatin1Char(')');
            params << seatIDs;
        }
        const auto rs = db.OpenRecordset(QStringLiteral("Select ") + mdlJxc::SelectList(db, sources[source])
                                             + SqlName::Fill(QStringLiteral(" From %1 Where "), {table})
                                             + terms.join(QStringLiteral(" Or ")) + QStringLiteral(" Order By ObjID, OrderNo, Code"),
                                         params);
        if (!rs)
            return std::nullopt;
        QSet<std::size_t> seen;
        const std::size_t first = fresh.size();
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            clsHotel seat;
            seat.Serial(true, *rs);
            seat.UpdatePrice();
            const auto found = where.constFind({int(source), seat.ID});
            if (found == where.cend())
                return std::nullopt;
            const clsHotel &old = board[*found].Seat;
            // The board's order and pages stand as they were only while these do.
            if (old.Code != seat.Code || old.ObjID != seat.ObjID || old.OrderNo != seat.OrderNo || old.GroupName != seat.GroupName)
                return std::nullopt;
            if (seen.contains(*found))
                continue;
            seen.insert(*found);
            fresh.push_back({std::move(seat), int(source), std::nullopt});
            at.push_back(*found);
        }
        // A touched seat that is read no more has gone.
        for (std::size_t i = 0; i < board.size(); ++i)
            if (touched[i] && board[i].Source == int(source) && !seen.contains(i))
                return std::nullopt;
        std::vector<BoardSeat *> seats;
        for (std::size_t i = first; i < fresh.size(); ++i)
            seats.push_back(&fresh[i]);
        if (!readSeatBills(db, sources[source], seats, true))
            return std::nullopt;
    }
    std::vector<BoardSeat *> all;
    for (BoardSeat &s : fresh)
        all.push_back(&s);
    readChildren(db, softID, all);
    for (std::size_t k = 0; k < fresh.size(); ++k)
        board[at[k]] = std::move(fresh[k]);
    return at;
}

} // namespace mdlSeatBoard
