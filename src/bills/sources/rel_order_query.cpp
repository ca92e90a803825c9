/*
 * Builds the picker's SQL as pairs of text and bound values and runs none of it. The field
 * conditions go through GetFieldSql, its result into GetFindSql, and that into
 * RelOrderRequest::condition, which BuildRelOrderQuery puts behind the filter of the opener type.
 * sourceKind chooses the table and types for an opener, and filterOf turns them into a condition.
 * The lineTable and lineGridType of the result are what LinesOfSource takes to list the lines of
 * one source. The "?" marks are positional, so text and values must be added in the same order
 * throughout.
 */
#include "bills/sources/rel_order_query.h"

#include "platform/db/dialect.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QDateTime>
#include <QTime>

#include <optional>

namespace BillSources {

namespace {

const QString kAll = QStringLiteral("所有");

QString likeClause(const SqlName &key)
{
    return Dialect::LikeClause(SqlName::Fill(QStringLiteral("%1"), {key}));
}

// The text is escaped first and the percent signs are added after, so that these two stay
// wildcards: "ab" is bound as "%ab%".
QString contains(const QString &text)
{
    return QLatin1Char('%') + Dialect::LikeEscape(text) + QLatin1Char('%');
}

// The condition that goes in front of the type filter; filterOf turns each value into its column
// test.
enum class Prefix { None, Vender, Customer, Approval, Workshop };

// Where the sources of an opener type live and which of them it lists.
struct SourceKind
{
    QString table;
    Prefix prefix = Prefix::None;
    QList<int> types; // empty: no type filter
    // One type even where several are listed: opener 33 lists 31 and 36 but keeps 31. It is 0
    // where there is no type filter.
    int kept = 0;
};

// Fills `k` for the opener type and returns false when it has no sources. `r` is the requested
// source type and also an output: case 71 may rewrite it, the other cases only read it.
bool sourceKind(int opener, int &r, const QString &relTable, SourceKind &k)
{
    const QString order = QStringLiteral("JXC_Order"), stock = QStringLiteral("JXC_IOCK");
    switch (opener) {
    case 1: {
        // 2, 4 and 9 are taken as asked; any other request, 0 included, becomes type 5, which is
        // narrowed by the vender. Type 9 is narrowed by its approval status instead.
        const int t = r == 2 ? 2 : r == 4 ? 4 : r == 9 ? 9 : 5;
        k = {order, r == 2 || r == 4 ? Prefix::None : r == 9 ? Prefix::Approval : Prefix::Vender, {t}, t};
        return true;
    }
    case 2:
    case 48: k = {order, Prefix::Customer, {3}, 3}; return true;
    case 4:
    case 7: k = {order, Prefix::None, {7}, 7}; return true;
    case 5: {
        const int t = r != 0 ? 4 : 7;
        k = {order, Prefix::None, {t}, t};
        return true;
    }
    case 31:
        k = r == 4 ? SourceKind{order, Prefix::None, {4}, 4} : SourceKind{order, Prefix::Vender, {1}, 1};
        return true;
    case 33: k = {stock, Prefix::Vender, {31, 36}, 31}; return true;
    case 41: k = {order, Prefix::Customer, {2}, 2}; return true;
    case 42: k = {stock, Prefix::Customer, {41, 44}, 41}; return true;
    case 45: k = {stock, Prefix::Customer, {43}, 43}; return true;
    case 51: {
        // 6 and 11 are values RelKindByCaption can return; everything else falls back to 7.
        const int t = r == 6 || r == 11 ? r : 7;
        k = {order, Prefix::None, {t}, t};
        return true;
    }
    case 71:
        if (r == 101) {
            k = {QStringLiteral("JXC_SQD"), Prefix::None, {101}, 101};
        } else {
            r = 31; // a payment asked for anything else lists receipts from now on
            k = {stock, Prefix::Vender, {31}, 31};
        }
        return true;
    case 81: k = {stock, Prefix::Customer, {41, 45}, 41}; return true;
    case 101: k = {stock, Prefix::None, {31}, 31}; return true;
    case 4702: k = {r == 4701 ? QStringLiteral("SC_JHD") : QStringLiteral("JXC_OrderCJB"), Prefix::None, {}, 0}; return true;
    case 4703: k = {QStringLiteral("SC_YSD"), Prefix::Workshop, {}, 0}; return true;
    case 4704: k = {QStringLiteral("SC_JGD"), Prefix::Workshop, {}, 0}; return true;
    case -1:
        // A table name cannot be bound as a value, so the caller's name has to pass the identifier
        // check before it goes into the statement text.
        if (!SqlTypes::IsIdentifier(relTable))
            return false;
        k = {relTable, Prefix::None, {}, 0};
        return true;
    default: return false;
    }
}

// The filter of a source kind: the partner prefix and the type filter.
SqlPart filterOf(const SourceKind &k, const RelOrderRequest &req, const QString &q)
{
    SqlPart f;
    // The first three prefixes end in "And " and so need the type test after them; each kind in
    // sourceKind that uses one lists at least one type. Workshop kinds list none, which is why
    // that case returns a complete condition at once.
    switch (k.prefix) {
    case Prefix::Vender: f = {q + QStringLiteral("Vender = ? And "), {req.vender}}; break;
    case Prefix::Customer: f = {q + QStringLiteral("Customer = ? And "), {req.customer}}; break;
    case Prefix::Approval: f = {q + QStringLiteral("AuthStatus = ? And "), {QStringLiteral("办理审结")}}; break;
    case Prefix::Workshop: return {q + QStringLiteral("SCCJ = ?"), {req.customer}};
    case Prefix::None: break;
    }
    if (k.types.isEmpty())
        return f;
    QStringList ors;
    for (const int t : k.types) {
        ors << q + QStringLiteral("OrderType = ?");
        f.params << t;
    }
    // The parentheses keep the partner test in force for every type, since And binds tighter than
    // Or. Opener 33 gives "Vender = ? And (OrderType = ? Or OrderType = ?)" with the vender, 31
    // and 36 bound.
    f.text += QLatin1Char('(') + ors.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    return f;
}

} // namespace

// Each accepted condition adds a piece that starts with " And ", so the result can only follow
// another condition. The tests run from the special columns to the general case, and each branch
// ends the round, so one condition adds at most one piece.
SqlPart GetFieldSql(const QList<FieldCondition> &conditions, const FieldSqlContext &ctx, QString *deptNotice)
{
    SqlPart out;
    for (const FieldCondition &c : conditions) {
        const QString text = c.text;
        const std::optional<SqlName> column = SqlName::From(c.key);
        // The key ends up in the statement text as a column name, so one that SqlName::From
        // rejects is passed over, like a hidden, empty or "所有" condition.
        if (!c.visible || text.isEmpty() || text == kAll || !column)
            continue;
        const QString key = c.key;
        const QString lower = key.toLower();
        if (c.dataType == 3 || c.dataType == 5 || lower == QLatin1String("groupid")) {
            // A number or group is chosen from its list; a text the list does not hold tests nothing.
            if (c.hasItemData)
                out.append({SqlName::Fill(QStringLiteral(" And %1 = ?"), {*column}), {c.itemData}});
            continue;
        }
        if (c.dataType == 11)
            continue;
        if (lower == QLatin1String("barcode") && ctx.barCodeRange) {
            // The text is bound twice because it is tested against both ends of the range; the
            // barcode column itself is not tested.
            out.append({QStringLiteral(" And CusText1 <= ? And CusText2 >= ?"), {text, text}});
            continue;
        }
        if (lower == QLatin1String("outdepartment")) {
            QString dept = text;
            if (ctx.ownDepartmentOnly && !ctx.curDept.isEmpty() && text != ctx.curDept) {
                dept = ctx.curDept;
                if (deptNotice)
                    *deptNotice = QStringLiteral("没有对该操作的权限，只能查看自己部门的操作情况！");
            }
            out.append({QStringLiteral(" And ") + likeClause(*column), {contains(dept)}});
            continue;
        }
        if (!text.contains(QLatin1Char(';'))) {
            if (ctx.sqlLike)
                out.append({QStringLiteral(" And ") + likeClause(*column), {contains(text)}});
            else
                out.append({SqlName::Fill(QStringLiteral(" And %1 = ?"), {*column}), {text}});
            continue;
        }
        // Several values: any of them, each by containment.
        QStringList ors;
        SqlPart group;
        // "A;B" gives two Like tests joined by Or, with "%A%" and "%B%" bound. sqlLike is not
        // consulted here.
        for (const QString &part : text.split(QLatin1Char(';'))) {
            ors << likeClause(*column);
            group.params << contains(part);
        }
        group.text = QStringLiteral(" And (") + ors.join(QStringLiteral(" Or ")) + QLatin1Char(')');
        out.append(group);
    }
    return out;
}

SqlPart GetFindSql(const QString &dateField, const QDate &start, const QDate &end, const SqlPart &fields)
{
    const std::optional<SqlName> date = SqlName::From(dateField);
    // Without a usable date column the field conditions are dropped too, as the whole result is
    // empty.
    if (!date)
        return {};
    // There is no leading "And", since BuildRelOrderQuery writes it. With the same start and end
    // day the range runs from 00:00:00 to 23:59:59 of that day.
    SqlPart out{SqlName::Fill(QStringLiteral(" %1 >= ? And %1 <= ? "), {*date}),
                {QDateTime(start, QTime(0, 0, 0)), QDateTime(end, QTime(23, 59, 59))}};
    if (!fields.text.trimmed().isEmpty())
        out.append(fields);
    return out;
}

RelOrderQuery BuildRelOrderQuery(const RelOrderRequest &request)
{
    RelOrderQuery q;
    q.relOrderType = request.relOrderType;
    SourceKind k;
    // sourceKind works on the copy in `q`, so a rewritten source type reaches the caller. For an
    // unknown opener `known` stays false and the SQL stays empty.
    if (!sourceKind(request.openerType, q.relOrderType, request.relTable, k))
        return q;
    q.known = true;
    q.sourceTable = k.table;
    q.keptType = k.kept;
    // The joined sources name their header columns through the header's alias.
    QString h;
    // The header has a different alias in each join: for JXC_OrderCJB it is M and C holds the
    // lines, for SC_YSD it is C and D holds the lines.
    if (k.table == QLatin1String("JXC_OrderCJB"))
        h = QStringLiteral("M.");
    else if (k.table == QLatin1String("SC_YSD"))
        h = QStringLiteral("C.");
    const SqlPart filter = filterOf(k, request, h);
    SqlPart s;
    if (k.table == QLatin1String("JXC_Order") || k.table == QLatin1String("JXC_SQD")) {
        s = {SqlName::Fill(QStringLiteral("Select * From %1 Where FlagF = 0 And "), {SqlName::Checked(k.table)}) + filter.text, filter.params};
        q.lineTable = k.table == QLatin1String("JXC_SQD") ? QStringLiteral("v_JXC_SQDetail") : QStringLiteral("JXC_OrderCJB");
        q.lineGridType = k.table == QLatin1String("JXC_SQD") ? 37 : 120;
    } else if (k.table == QLatin1String("JXC_IOCK")) {
        // These two openers list settled bills as well and leave YUSFK out of the open amount.
        // With TotalPrice 100, YSFMoney 30, YTMoney 10 and YUSFK 20 they show 60; the other
        // openers show 40 and drop a bill whose amount is not above 0.
        if (request.openerType == 33 || request.openerType == 42)
            s.text = QStringLiteral("Select *, (TotalPrice - YSFMoney - YTMoney) As WSFMoney From JXC_IOCK Where FlagF = 0 And ");
        else
            s.text = QStringLiteral("Select *, (TotalPrice - YSFMoney - YTMoney - YUSFK) As WSFMoney From JXC_IOCK "
                                    "Where (TotalPrice - YSFMoney - YTMoney - YUSFK) > 0 And FlagF = 0 And ");
        s.append(filter);
        q.lineTable = QStringLiteral("JXC_IOCKCJB");
        q.lineGridType = 120;
    } else if (k.table == QLatin1String("SC_JHD")) {
        s.text = QStringLiteral("Select *, (Amount - YXDAmount) As BCAmount From SC_JHD Where (Amount - YXDAmount) > 0 And FlagE = 0");
    } else if (k.table == QLatin1String("JXC_OrderCJB")) {
        // The 2 belongs to the first mark, so it must stay ahead of the values appended further
        // down.
        s = {QStringLiteral("Select C.*, M.OrderType, M.Code, M.OrderCaption, M.BillDate, M.Customer, M.CustomerCode, "
                            "C.Amount - C.YXDAmount As BCAmount From JXC_OrderCJB As C Inner Join JXC_Order As M "
                            "On C.BillCode = M.Code Where M.OrderType = ? And (C.Amount - C.YXDAmount) > 0"),
             {2}};
    } else if (k.table == QLatin1String("SC_JGD")) {
        s = {QStringLiteral("Select * From SC_JGD Where FlagF = 0 And ") + filter.text, filter.params};
    } else if (k.table == QLatin1String("SC_YSD")) {
        s = {QStringLiteral("Select C.*, D.* From SC_YSD As C Inner Join SC_YSDetail As D On C.Code = D.BillCode "
                            "Where C.FlagF = 0 And ") + filter.text,
             filter.params};
    } else {
        // The kind's own table, or a source table that passed the rule in sourceKind.
        s.text = SqlName::Fill(QStringLiteral("Select * From %1 Where 1 = 1"), {SqlName::Checked(k.table)});
    }
    if (!request.condition.text.trimmed().isEmpty()) {
        s.text += QStringLiteral(" And ");
        s.append(request.condition);
    }
    if (request.yyCheck == 1)
        s.text += QStringLiteral(" And ") + h + QStringLiteral("CheckFlag > 0");
    // The FlagE and BillMan tests are added only for tables whose name starts with JXC.
    if (k.table.startsWith(QLatin1String("JXC"), Qt::CaseInsensitive)) {
        if (request.dbVer > 10)
            s.text += QStringLiteral(" And ") + h + QStringLiteral("FlagE > -1");
        if (!request.billMan.isEmpty())
            s.append({QStringLiteral(" And ") + h + QStringLiteral("BillMan = ?"), {request.billMan}});
    }
    // The order comes last because the steps before it still extend the Where clause.
    s.text += QStringLiteral(" Order By ") + h + QStringLiteral("ID");
    q.sql = s.text;
    q.params = s.params;
    return q;
}

SqlPart LinesOfSource(const QString &lineTable, int lineGridType, const QString &code)
{
    const std::optional<SqlName> lines = SqlName::From(lineTable);
    if (!lines)
        return {};
    // Kind 37 reads the rows as they are. Other kinds add a computed quantity: Amount 10 with
    // AmountExec 4 shows 6. Lines already carried out stay in the list, as nothing filters on that
    // quantity.
    if (lineGridType == 37)
        return {SqlName::Fill(QStringLiteral("Select * From %1 Where BillCode = ? Order By ID"), {*lines}), {code}};
    return {SqlName::Fill(QStringLiteral("Select *, Amount - AmountExec As UnAmountExec From %1 Where BillCode = ? Order By ID"), {*lines}),
            {code}};
}

} // namespace BillSources
