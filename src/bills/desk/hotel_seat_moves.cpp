// Seats and bills moved at the front desk: merging bills under one main seat, splitting them
// again, and moving an open bill to another room.

#include "bills/desk/desk_steps.h"
#include "bills/desk/hotel_desk.h"
#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_mtl.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace mdlHotelDesk {

using namespace steps;

namespace {

// The code is put in exactly as entered: noun "房间" and code "305" give "房间号305 不存在，请重新输入！".
QString notFound(const QString &noun, const QString &code)
{
    return noun + QStringLiteral("号") + code + QStringLiteral(" 不存在，请重新输入！");
}

} // namespace

// `main` is assigned only after a seat was found, so a refusal leaves the caller's record as it
// was. The result carries the seat's current bill number and ID.
DeskResult ReadMergeMain(DbTool &db, const DeskContext &ctx, const QString &code, clsHotel &main)
{
    auto seat = mdlHotel::GetHotelByCode(db, code, ctx.Kind.TableName, QStringLiteral("Code"));
    if (!seat)
        return DeskResult::Refused(notFound(ctx.SeatNoun(), code));
    main = *seat;
    return DeskResult::Done(main.BillCode, main.ID);
}

QStringList FreeSeatCodes(DbTool &db, const DeskContext &ctx, const QString &except)
{
    QStringList codes;
    // A table name cannot be bound as a value, so it has to pass through SqlName before it enters
    // the statement; a name that yields nothing ends in an empty list instead of a query.
    const std::optional<SqlName> view = SqlName::From(ctx.Kind.TableGroupEx);
    if (!view)
        return codes;
    // A null string could be bound as SQL NULL, and "Code <> NULL" is true for no row, which would
    // hide every free seat. An empty string in its place keeps the comparison working when there
    // is no seat to leave out.
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("Select Code From %1 Where State = 0 And Code <> ? "
                                                                  "Order By ObjID, OrderNo, Code"),
                                                   {*view}),
                                     {except.isNull() ? QStringLiteral("") : except});
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        codes << rs->Text(QStringLiteral("Code"));
    return codes;
}

QString MergeQuestion()
{
    return QStringLiteral("合并账单后，主单将负责支付所有子单的消费款项！");
}

// The codes are compared without regard to case, so "a101" typed for seat "A101" still means the
// caller's own seat; `working` is then copied as it stands, without a read. Another code goes
// through ReadMergeMain, whose refusal is passed on.
DeskResult MergeMain(DbTool &db, const DeskContext &ctx, const clsHotel &caller, const clsHotel &working, clsHotel &main)
{
    if (working.Code.compare(caller.Code, Qt::CaseInsensitive) == 0) {
        main = working;
        return DeskResult::Done(main.BillCode, main.ID);
    }
    return ReadMergeMain(db, ctx, working.Code, main);
}

DeskResult SaveMerge(DbTool &db, const DeskContext &ctx, const clsHotel &main, const QStringList &codes)
{
    return Run(db, QStringLiteral("SaveMerge"), [&](DbTool &t, DeskResult &out) {
        const SqlName table = Table(ctx.Kind.TableName);
        for (const QString &code : codes) {
            // The list may contain the main seat itself. Linking it like the others would make it
            // its own parent, so its link is cleared instead: with main A101 (ID 7) and codes
            // A101, A102, seat A102 gets ParentID 7 and ParentCode A101, while A101 gets 0 and ''.
            if (code == main.Code)
                Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set ParentID = 0, ParentCode = '' Where Code = ?"), {table}), {code});
            else
                Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set ParentID = ?, ParentCode = ? Where Code = ?"), {table}),
                     {main.ID, main.Code, code});
        }
        out.BillCode = main.BillCode;
        out.ID = main.ID;
    });
}

// The link is held on the child's row, so clearing ParentID and ParentCode there is the whole
// split; the bills themselves are not touched. All codes go in one transaction, and an empty list
// changes nothing.
DeskResult SaveSplit(DbTool &db, const DeskContext &ctx, const QStringList &codes)
{
    return Run(db, QStringLiteral("SaveSplit"), [&](DbTool &t, DeskResult &) {
        const SqlName table = Table(ctx.Kind.TableName);
        for (const QString &code : codes)
            Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set ParentID = 0, ParentCode = '' Where Code = ?"), {table}), {code});
    });
}

// Only reads; nothing is claimed here. The seat can still be taken while the question is on
// screen, which is why SaveChangeRoom tests State again. `target` is filled before its state is
// tested, so after a "not free" refusal it already holds the seat read.
ChangeRoomCheck CheckChangeRoom(DbTool &db, const DeskContext &ctx, const clsHotel &caller, const clsHotel &working,
                                clsHotel &target)
{
    const QString n = ctx.SeatNoun();
    ChangeRoomCheck check;
    if (working.Code == caller.Code) {
        check.Refusal = QStringLiteral("新") + n + QStringLiteral("号跟原") + n + QStringLiteral("号相同！");
        return check;
    }
    // Taken before `target` is overwritten, so the entered price survives even if the caller
    // passes one object as both `working` and `target`.
    const double entered = working.Price;
    auto seat = mdlHotel::GetHotelByCode(db, working.Code, ctx.Kind.TableGroupEx, QStringLiteral("Code"));
    // A seat without a GroupName counts as unknown, because the type comparison below rests on
    // that name.
    if (!seat || seat->GroupName.isEmpty()) {
        check.Refusal = notFound(n, working.Code);
        return check;
    }
    target = *seat;
    if (target.State != 0) {
        check.Refusal = QStringLiteral("新") + n + QStringLiteral("是非可供状态，请选择可供的") + n + QStringLiteral("！");
        return check;
    }
    // The type is the GroupName, compared exactly. For the same type `target` keeps the price it
    // was read with; the pricing below is for another type only. In editions 21 and 29 an entered
    // 260 wins over a PriceDay of 288, and an entered 0 gives 288.
    check.SameType = target.GroupName == caller.GroupName;
    if (!check.SameType) {
        check.DeleteQuestion = QStringLiteral("您已经选择了不同类型的房间，是否删除原房间的开房及消费信息？");
        // The room read has no price of its own on the bill: the price entered, else its day
        // price where rooms are sold by the day, else its own list price.
        if (ctx.SoftID == 21 || ctx.SoftID == 29)
            target.Price = entered != 0 ? entered : target.PriceDay;
        else if (target.Price == 0)
            target.UpdatePrice();
    }
    // Built after the pricing above, so the new price shown is the one left in `target`, which
    // SaveChangeRoom takes over.
    if (ctx.SoftID == 21 || ctx.SoftID == 29) {
        if (check.SameType)
            check.Question = QStringLiteral("新") + n + QStringLiteral("跟原") + n + QStringLiteral("号类型相同，房价相同，确认要换房吗？");
        else
            check.Question = QStringLiteral("原房间号：") + caller.Code + QStringLiteral(" 类型：") + caller.GroupName
                             + QStringLiteral(" 房价：") + Num(caller.Price) + QChar(13) + QStringLiteral("新房间号：") + target.Code
                             + QStringLiteral(" 类型：") + target.GroupName + QStringLiteral(" 房价：") + Num(target.Price) + QChar(13)
                             + QStringLiteral("确认要换房吗？");
    } else {
        check.Question = QStringLiteral("确认要换") + n + QStringLiteral("吗？");
    }
    return check;
}

DeskResult SaveChangeRoom(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &target,
                          bool deleteOldRoomLines)
{
    // The work is done on a copy, so `target` changes only when the save succeeded.
    clsHotel moved = target;
    const DeskResult result = Run(db, QStringLiteral("SaveChangeRoom"), [&](DbTool &t, DeskResult &out) {
        // For this operation the kind's TableName is the bill header table, unlike in a merge or
        // split, where it is the seat table; the seats therefore come from SeatTable().
        const SqlName seats = Table(ctx.SeatTable());
        const SqlName bills = Table(ctx.Kind.TableName);
        const SqlName lines = Table(ctx.Kind.TableProp);
        const QString bill = caller.BillCode;
        // The new room is taken here or not at all; the old one is let go only while it still
        // holds the bill.
        if (Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set BillCode = ?, State = 1, ParentID = ?, ParentCode = ? "
                                              "Where ID = ? And State = 0"),
                              {seats}),
                 {bill, caller.ParentID, caller.ParentCode, moved.ID})
            == 0)
            throw Refusal{SeatTakenText(ctx.SeatNoun())};
        // The test on BillCode keeps a seat that meanwhile holds another bill from being emptied;
        // no matching row is not an error here.
        Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set BillCode = '', State = 0, ParentID = 0, ParentCode = '' "
                                          "Where ID = ? And BillCode = ?"),
                          {seats}),
             {caller.ID, bill});
        // Must run before the new room-fee line is appended further down, since it stops every
        // line the bill has at this moment and would stop the new one too.
        Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set StopJS = 1 Where BillCode = ?"), {lines}), {bill});
        // Seats merged under the old room point to it by ID. They are moved to the new room's ID
        // and code, or they would stay linked to a seat that no longer has the bill. If the old
        // room was itself a child, the claim above already gave its parent to the new one.
        Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set ParentID = ?, ParentCode = ? Where ParentID = ?"), {seats}),
             {moved.ID, moved.Code, caller.ID});

        moved.BillCode = bill;
        // Same type: the stay simply continues, so BeginDate and the totals are left alone, and
        // only the code is changed, in the header and on the lines that carried the old room's
        // code.
        if (moved.GroupName == caller.GroupName) {
            Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set Code = ? Where BillCode = ?"), {bills}), {moved.Code, bill});
            Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set CLCode = ? Where BillCode = ? And CLCode = ?"), {lines}),
                 {moved.Code, bill, caller.Code});
        } else {
            // Lines are picked by CLCode alone, so every line of this bill bearing the old room's
            // code goes. Without the deletion they stay on the bill, stopped, under the old code.
            if (deleteOldRoomLines)
                Exec(t, SqlName::Fill(QStringLiteral("Delete From %1 Where BillCode = ? And CLCode = ?"), {lines}), {bill, caller.Code});
            // Another type starts a new charging period: BeginDate becomes now, and a fee line is
            // added from `moved`, which carries the price settled in CheckChangeRoom.
            Exec(t, SqlName::Fill(QStringLiteral("Update %1 Set Code = ?, BeginDate = ? Where BillCode = ?"), {bills}),
                 {moved.Code, ctx.NowText(), bill});
            clsMtl line = RoomFeeLine(t, ctx, moved, QStringLiteral("房间费"), bill, false);
            AppendLine(t, lines, line);
            // Runs last so that the totals take in both the deleted lines and the new one. An
            // error text is thrown as a refusal, which also takes back the seat claim and the
            // other writes.
            if (const QString error = mdlHotel::CalcHotel(t, bill, nullptr); !error.isEmpty())
                throw Refusal{error};
        }
        out.BillCode = bill;
        out.ID = moved.ID;
    });
    if (result.Ok)
        target = moved;
    return result;
}

} // namespace mdlHotelDesk
