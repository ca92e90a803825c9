/*
 * Turns a bill into the row sets and named values a report is filled from, and writes and reads
 * the flags kept on the bill header. OrderPrintSql and OrderLinesSql only compose statements;
 * openLogged runs them, and BuildOrderReportData chains header, lines and parameters for one bill.
 * Table names are put into the SQL text through SqlName, while bill codes and flag values travel
 * as bound parameters. Flag writes share writeHeaderFlag, which runs one UPDATE in a transaction
 * on a connection it is handed, not on a caller's DbTool.
 */
#include "bills/engine/order_print_data.h"

#include "bills/engine/engine_run.h"
#include "bills/engine/order_tables.h"
#include "bills/model/cls_order.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/report/report_data.h"
#include "platform/sys/clock.h"

#include <optional>
#include <stdexcept>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");

// Every column of the first row as text under prefix + lower-case column name; a key that is
// there already keeps its value.
void addRowKeys(vb::OrderedDict<QString> &dic, const QString &prefix, const Recordset &rs)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QVariant v = rs.Field(i);
        // A NULL column still gets its key, with empty text.
        dic.Add(prefix + rs.FieldName(i).toLower(), v.isNull() ? QString() : v.toString());
    }
}

// An empty Sql is how the statement builders report a rejected table name, so it is logged here
// and never run. A failed query is logged with its text and the database's message. Both cases
// give null, which callers must test before use.
std::unique_ptr<Recordset> openLogged(DbTool &db, const PrintStatement &st, const QString &proc)
{
    if (st.Sql.isEmpty()) {
        mdlFile::WriteErrLog(kModule, proc, {}, 0, QStringLiteral("表名无效"));
        return nullptr;
    }
    auto rs = db.OpenRecordset(st.Sql, st.Params);
    if (!rs)
        mdlFile::WriteErrLog(kModule, proc, st.Sql, 0, db.LastError());
    return rs;
}

} // namespace

PrintStatement OrderPrintSql(const QString &headerTable, int orderType, const QString &code)
{
    const QString &h = headerTable;
    const std::optional<SqlName> header = SqlName::From(h);
    if (!header)
        return {};
    if (orderType == 56)
        return {SqlName::Fill(QStringLiteral("SELECT %1.*  FROM %1 WHERE %1.Code=?;"), {*header}), {code}};
    // The prefix is compared in upper case, so a table name starting with "sc" is treated like one
    // starting with "SC".
    const QString head = h.left(2).toUpper();
    if (head == u"SC" || head == u"CW")
        return {SqlName::Fill(QStringLiteral("SELECT %1.*   FROM %1 WHERE %1.Code=?"), {*header}), {code}};
    // Pub_SFType is joined three times under its own alias, because SKType, FKType and TKType each
    // look up a separate row.
    return {SqlName::Fill(QStringLiteral("SELECT %1.*, S.SKTypeEx, F.FKTypeEx, T.TKTypeEx FROM ((%1"
                           " LEFT JOIN Pub_SFType AS S ON %1.SKType = S.SKType)"
                           " LEFT JOIN Pub_SFType AS F ON %1.FKType = F.FKType)"
                           " LEFT JOIN Pub_SFType AS T ON %1.TKType = T.TKType"
                           " WHERE %1.Code=?"),
                          {*header}),
            {code}};
}

PrintStatement OrderLinesSql(const QString &lineTable, int orderType, const QString &code, int mergeCode)
{
    const QString &l = lineTable;
    const std::optional<SqlName> lines = SqlName::From(l);
    if (!lines)
        return {};
    if (l == u"JXC_OrderCJB" || l == u"JXC_IOCKCJB") {
        // Rows merge only when all eight grouped columns agree, so the same goods at two prices
        // stay two lines. Two rows with Price 10 and amounts 2 and 3 become one with Amount 5 and
        // SumP 50; a row with Price 12 stays apart.
        if (mergeCode == 1)
            return {SqlName::Fill(QStringLiteral("SELECT CLCode, CodeEx, CLName, XHType, Unit, OriginPrice, Price, CJPrice,"
                                   " SUM(Amount) AS Amount, SUM(OriginPrice*Amount) AS SumHK, SUM(Price*Amount) AS SumP,"
                                   " SUM(SumCess) AS SumCess FROM %1 WHERE BillCode=?"
                                   " GROUP BY CLCode, CodeEx, CLName, XHType, Unit, OriginPrice, Price, CJPrice"
                                   " ORDER BY CLCode"),
                                {*lines}),
                    {code}};
        // SumHK is derived from the stored totals here, not from price times quantity: SumP 113
        // and SumCess 13 give 100. QMAmount is the difference of two quantities, so PDAmount 12
        // and Amount 10 give 2, and it is negative when PDAmount is the smaller.
        if (orderType == 56)
            return {SqlName::Fill(QStringLiteral("SELECT J.*, J.PDAmount-J.Amount AS QMAmount, J.SumP-J.SumCess AS SumHK FROM %1 AS J"
                                                 " WHERE J.BillCode=? ORDER BY J.OrderNo"),
                                  {*lines}),
                    {code}};
        // The filter is one of two fixed texts or empty, and its leading space keeps it apart from
        // the placeholder before it. It must go in ahead of ORDER BY.
        QString filter;
        if (orderType == 58)
            filter = QStringLiteral(" AND J.IsZZCX=0");
        else if (orderType == 57)
            filter = QStringLiteral(" AND J.IOType<0");
        return {SqlName::Fill(QStringLiteral("SELECT J.*, J.OriginPrice*J.Amount AS SumHK FROM %1 AS J WHERE J.BillCode=?"), {*lines}) +
                    filter + QStringLiteral(" ORDER BY J.OrderNo"),
                {code}};
    }
    // The rows come from the view instead of the table named by the caller.
    if (l == u"JXC_SQDetail")
        return {QStringLiteral("SELECT * FROM v_JXC_SQDetail WHERE BillCode=? ORDER BY OrderNo"), {code}};
    return {SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE BillCode=? ORDER BY OrderNo"), {*lines}), {code}};
}

std::unique_ptr<Recordset> BuildOrderPrintSql(DbTool &db, const clsOrder &order, const QString &headerTable,
                                              int orderType)
{
    return openLogged(db, OrderPrintSql(headerTable, orderType, order.Code), QStringLiteral("BuildOrderPrintSql"));
}

std::unique_ptr<Recordset> BuildOrderLines(DbTool &db, const clsOrder &order, int orderType, const QString &lineTable,
                                           int mergeCode)
{
    // An empty table name returns null without a log entry, unlike a name that SqlName rejects.
    if (lineTable.isEmpty())
        return nullptr;
    return openLogged(db, OrderLinesSql(lineTable, orderType, order.Code, mergeCode),
                      QStringLiteral("BuildOrderLinesSql"));
}

// The order of the steps matters, because the first value added under a key wins. A failed partner
// or Sys_Info query ends the method at once, so the later groups of keys are then absent.
void BuildRptParm(DbTool &db, vb::OrderedDict<QString> &dic, const clsOrder &order, int orderType,
                  const QString &lineTable)
{
    dic.Clear();
    const QString proc = QStringLiteral("BuildRptParm");
    const struct
    {
        const QString &name;
        const char *table;
        const char *prefix;
    } partners[] = {{order.Vender, "Pub_Vender", "v_"}, {order.Customer, "Pub_Customer", "c_"}};
    for (const auto &p : partners) {
        if (p.name.isEmpty())
            continue;
        auto rs = openLogged(db,
                             // The partner's own code and name come first: they win over
                             // columns of the same names in the table.
                             {SqlName::Fill(QStringLiteral("SELECT Code AS CorpCode, Name AS CorpName, * FROM %1 WHERE Name=?"),
                                            {SqlName::Checked(QLatin1String(p.table))}),
                              {p.name}},
                             proc);
        if (!rs)
            return;
        // A partner name with no row in its table adds no keys and is not an error; the next group
        // is still read.
        if (rs->RecordCount() > 0)
            addRowKeys(dic, QLatin1String(p.prefix), *rs);
    }
    auto info = openLogged(db, {QStringLiteral("SELECT Code, Cont FROM Sys_Info ORDER BY ID"), {}}, proc);
    if (!info)
        return;
    // Rows come in ID order, so when two codes differ only in letter case, the one with the lower
    // ID supplies the value.
    for (info->MoveFirst(); !info->IsEOF(); info->MoveNext())
        dic.Add(QStringLiteral("l_") + info->Value(QStringLiteral("Code")).toString().toLower(),
                info->Value(QStringLiteral("Cont")).toString());
    if (orderType != 58)
        return;
    // IsZZCX=1 picks the product line, the counterpart of the component lines that OrderLinesSql
    // selects with IsZZCX=0. SumHK is computed from CJPrice here, where the component lines use
    // OriginPrice. A product that cannot be read leaves out its column keys, but the type text
    // below is still added.
    if (const std::optional<SqlName> lines = SqlName::From(lineTable)) {
        auto product = openLogged(
            db,
            {SqlName::Fill(QStringLiteral("SELECT *, CJPrice*Amount AS SumHK FROM %1 WHERE BillCode=? AND IsZZCX=1 ORDER BY OrderNo"),
                           {*lines}),
             {order.Code}},
            proc);
        if (product && product->RecordCount() > 0)
            addRowKeys(dic, QStringLiteral("zz_"), *product);
    } else {
        mdlFile::WriteErrLog(kModule, proc, {}, 0, QStringLiteral("表名无效"));
    }
    dic.Add(QStringLiteral("zz_zzcxtype"), order.ZZCXType == 0 ? QStringLiteral("组装单") : QStringLiteral("拆卸单"));
}

// All three conditions must hold: with the rule on, an ordinary user may print at FlagE 0 and is
// refused at FlagE 1, the value MarkOrderPrinted writes.
bool PrintOneRefused(int flagE, int printOne, bool administrator)
{
    return flagE > 0 && printOne == 1 && !administrator;
}

namespace {

enum class Stamp { None, Version };

// One column of one bill header, by the bill's ID. With Stamp::Version the bill's version goes up
// in the same statement, so that a window still showing the bill as it was cannot save over it.
bool writeHeaderFlag(const QString &proc, const QString &headerTable, const QString &column, int id, int value,
                     Stamp stamp)
{
    const std::optional<SqlName> header = SqlName::From(headerTable);
    if (!header) {
        mdlFile::WriteErrLog(kModule, proc, headerTable, 0, QStringLiteral("表名无效"));
        return false;
    }
    return RunInTransaction(proc, headerTable, [&](DbTool &db) {
        // Placeholders are matched by position, so values must be appended in the order their
        // marks appear in the SQL. A stamped write binds the flag, the user, the time and last the
        // ID; a plain one binds the flag and the ID.
        QString sets = SqlName::Fill(QStringLiteral("%1 = ?"), {SqlName::Checked(column)});
        QVariantList values{value};
        // Header tables without a Version column get the flag alone. A NULL version counts as 0
        // and becomes 1. A table that has Version must also have EditMan and EditTime, or the
        // UPDATE fails.
        if (stamp == Stamp::Version && db.HasColumn(headerTable, QStringLiteral("Version"))) {
            sets += QStringLiteral(", Version = COALESCE(Version, 0) + 1, EditMan = ?, EditTime = ?");
            values << gstrUserName << vb::Clock::Now();
        }
        values << id;
        // The lambda returns nothing, so throwing is how it reports a failed UPDATE to
        // RunInTransaction.
        if (!db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {*header}) + sets + QStringLiteral(" WHERE ID = ?"), values))
            throw std::runtime_error(db.LastError().toStdString());
    });
}

} // namespace

bool MarkOrderPrinted(const QString &headerTable, int id)
{
    return writeHeaderFlag(QStringLiteral("MarkOrderPrinted"), headerTable, QStringLiteral("FlagE"), id, 1,
                           Stamp::Version);
}

// The version is left unchanged, so this write does not make the copy of the bill held by an open
// window outdated.
bool SetOrderFinish(const QString &headerTable, int id, int flagFinish)
{
    return writeHeaderFlag(QStringLiteral("ProcFinish"), headerTable, QStringLiteral("FlagFinish"), id, flagFinish,
                           Stamp::None);
}

int OrderFinishFlag(const QString &headerTable, int id)
{
    // 0 also stands for a rejected table name or no open account set, so a caller cannot tell
    // these from an unfinished bill. The read goes to gDbData, not to a connection passed in.
    const std::optional<SqlName> header = SqlName::From(headerTable);
    if (!header || !gDbData)
        return 0;
    return gDbData->Scalar(SqlName::Fill(QStringLiteral("SELECT FlagFinish FROM %1 WHERE ID = ?"), {*header}), {id}).toInt();
}

bool BuildOrderReportData(DbTool &db, const clsOrder &order, rpt::ReportData &data, QString &error)
{
    const int type = order.OrderType();
    const QString lines = GetOrderDetailTable(type);
    data.Header = BuildOrderPrintSql(db, order, GetOrderTable(type), type);
    if (!data.Header) {
        error = db.LastError();
        return false;
    }
    // Only the header decides the result. After a true return data.Lines may still be null and
    // data.Parms incomplete, so the consumer has to check the lines.
    data.Lines = BuildOrderLines(db, order, type, lines, 0);
    BuildRptParm(db, data.Parms, order, type, lines);
    return true;
}

} // namespace mdlJxc
