/*
 * Turns a DeskPrintInput into the recordsets a report reads: a header query chosen by operation,
 * the consumption lines and the company parameters. Money figures taken from the window's record
 * are bound as computed columns in front of the table's own. Kitchen tickets use the same header
 * query and split the unprinted lines by printer. MarkLinesPrinted sets the flag that the kitchen
 * query and PrintNew filter on, so it has to run after those rows have been read.
 */
#include "bills/desk/desk_print.h"

#include "bills/desk/desk_steps.h"
#include "bills/desk/hotel_desk.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/report/report_data.h"

namespace mdlHotelDesk {

namespace {

// A computed column: its value bound, typed so a server knows what it is.
struct Computed
{
    // Becomes a column alias in the SQL text, where nothing can be bound, so it must pass
    // SqlName::Checked.
    const char *name;
    QVariant value;
};

QString selectOf(const std::vector<Computed> &computed, const SqlName &table, QVariantList &values)
{
    QString sql = QStringLiteral("SELECT ");
    for (const Computed &c : computed) {
        const bool number = c.value.typeId() == QMetaType::Double;
        sql += SqlName::Fill(number ? QStringLiteral("CAST(? AS DOUBLE PRECISION) AS %1, ") : QStringLiteral("CAST(? AS TEXT) AS %1, "),
                             {SqlName::Checked(QLatin1String(c.name))});
        values << c.value;
    }
    return sql + SqlName::Fill(QStringLiteral("%1.* FROM %1"), {table});
}

// " IN (?, ?, …)" over `codes`, their values appended.
QString inList(const QStringList &codes, QVariantList &values)
{
    // An empty list would give " IN ()", so the callers here pass at least one code.
    QStringList marks;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        values << code;
    }
    return QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

namespace {

// The header row of the print of `in` (the operation decides the table and the computed columns).
std::unique_ptr<Recordset> openHeader(DbTool &db, const DeskPrintInput &in, QString &error)
{
    // Copies, so whatever the record's methods change does not reach the caller's input.
    clsHotel r = in.Working;
    clsHotel o = in.Caller;
    const std::optional<SqlName> header = SqlName::From(in.HeaderTable.isEmpty() ? QStringLiteral("Hotel_BKKD") : in.HeaderTable);
    if (!header) {
        error = QStringLiteral("单据类型的数据表设置不正确");
        return nullptr;
    }
    const SqlName bkkd = SqlName::Checked(QStringLiteral("Hotel_BKKD"));
    // Filled in the order of the question marks in the SQL; a condition added to a branch needs
    // its value at the same position.
    QVariantList values;
    QString sql;
    if (in.MsgID == OpAddConsume) {
        sql = selectOf({{"CodeList", r.GetChildCodeList(&db)}}, bkkd, values) + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.Code << r.BillCode;
    } else if (in.MsgID == OpDeposit) {
        // A receipt keeps its amount in TotalPrice (see steps::AddDeposit), so that column is
        // printed as YJMoney.
        sql = QStringLiteral("SELECT CAST(? AS TEXT) AS CodeList, TotalPrice AS YJMoney, Hotel_YJGL.* FROM Hotel_YJGL "
                             "WHERE Code = ? AND BillCode = ?");
        // CodeList is the first placeholder, ahead of the two in the WHERE clause.
        values << r.GetChildCodeList(&db) << r.Code << r.BillCode;
    } else if (in.MsgID == OpCheckout && o.FlagF == 3) {
        // The working record is the settlement: its number is the one printed.
        sql = selectOf({{"GZMoney", r.GZMoney}, {"ZLMoney", r.GetZLMoney()}, {"YHMoney", r.YHMoney()}, {"YJMoney", r.YJMoney},
                        {"BKZFMoney", r.BKZFMoney}, {"JZBillCode", r.BillCode}},
                       bkkd, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode");
        // Gives one header row per bill of the group, each carrying the same settlement figures;
        // without a group the caller's bill stands alone.
        values << r.Code;
        sql += inList(in.GroupBills.isEmpty() ? QStringList{o.BillCode} : in.GroupBills, values);
    } else if (in.MsgID == OpCheckout && in.Saved) {
        // Once saved, the settlement is found by its own number in the kind's table, without the
        // seat code.
        sql = selectOf({{"GZMoney", r.GZMoney}, {"BeginDate", r.BeginDate}, {"ZLMoney", r.GetZLMoney()}, {"YJMoney", r.YJMoney},
                        {"BKZFMoney", r.BKZFMoney}, {"JZBillCode", r.BillCode}},
                       *header, values)
              + QStringLiteral(" WHERE BillCode = ?");
        values << r.BillCode;
    } else if (in.MsgID == OpCheckout) {
        // Before the save: the number the window holds for the settlement.
        sql = selectOf({{"DJQMoney", r.DJQMoney}, {"SSMoney", r.SSMoney()}, {"TotalSumHK", r.TotalSumHK}, {"TotalPrice", r.TotalPrice},
                        {"ZLMoney", r.GetZLMoney()}, {"YHMoney", r.YHMoney()}, {"YJMoney", r.YJMoney}, {"BKZFMoney", r.BKZFMoney},
                        {"JZBillCode", r.BillCode}},
                       bkkd, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        // The row read is still the seat's bill, so it is looked up by the caller's number while
        // JZBillCode shows the working one.
        values << r.Code << o.BillCode;
    } else {
        // The remaining operations print from the kind's table; seats 101 and 102 give the
        // CodeList "101,102".
        sql = selectOf({{"YJMoney", r.YJMoney}, {"CodeList", in.SeatCodes.join(QLatin1Char(','))}}, *header, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.Code << r.BillCode;
    }
    auto rs = db.OpenRecordset(sql, values);
    if (!rs)
        error = db.LastError();
    return rs;
}

// The company data as "l_" + code.
vb::OrderedDict<QString> companyParms(DbTool &db)
{
    vb::OrderedDict<QString> parms;
    // A failed read leaves the parameters empty and the print goes on without them.
    if (const auto info = db.OpenRecordset(QStringLiteral("SELECT Code, Cont FROM Sys_Info"))) {
        for (bool more = info->MoveFirst(); more && !info->IsEOF(); more = info->MoveNext()) {
            const QString key = QStringLiteral("l_") + info->Text(QStringLiteral("Code")).toLower();
            // Codes are lowered first, so "Tel" and "TEL" share the key "l_tel"; the first row
            // read keeps it.
            if (!parms.Exists(key))
                parms.Add(key, info->Text(QStringLiteral("Cont")));
        }
    }
    return parms;
}

// The lines of goods whose group names a kitchen printer, not printed yet.
const QString kKitchenLines = QStringLiteral(" FROM Hotel_XFMX X INNER JOIN Pub_CJB P ON P.Code = X.CLCode "
                                             "INNER JOIN Pub_CJGroup G ON G.ID = P.GroupID "
                                             "WHERE X.BillCode = ? AND X.PrintFlag = 0 AND G.DftPrint IS NOT NULL AND G.DftPrint <> ''");

} // namespace

QString PrintedBill(const DeskPrintInput &in)
{
    // Checkout and added consumption print the bill the window was opened with, since the working
    // record of a checkout may carry the settlement's number. The working number serves when the
    // caller has none, and for the other operations.
    const QString bill = in.Caller.BillCode.isEmpty() ? in.Working.BillCode : in.Caller.BillCode;
    return in.MsgID == OpCheckout || in.MsgID == OpAddConsume ? bill : in.Working.BillCode;
}

bool BuildDeskPrintData(DbTool &db, const DeskPrintInput &in, rpt::ReportData &data, QString &error)
{
    // No line table set means Hotel_XFMX; a name that is no valid table name ends the print before
    // anything is read.
    const std::optional<SqlName> lines = SqlName::From(in.LineTable.isEmpty() ? QStringLiteral("Hotel_XFMX") : in.LineTable);
    if (!lines) {
        error = QStringLiteral("单据类型的数据表设置不正确");
        return false;
    }
    data.Header = openHeader(db, in, error);
    if (!data.Header)
        return false;

    QVariantList lineValues;
    // Two pieces with a list price of 50 sold at 40 give SumHK 100 and SumYH 20.
    QString lineSql = SqlName::Fill(
        QStringLiteral("SELECT *, OriginPrice * Amount AS SumHK, Amount * (OriginPrice - Price) AS SumYH FROM %1 WHERE BillCode"), {*lines});
    // A group checkout lists the lines of its bills together; otherwise the single bill of
    // PrintedBill is used.
    if (in.MsgID == OpCheckout && !in.GroupBills.isEmpty())
        lineSql += inList(in.GroupBills, lineValues);
    else
        lineSql += inList({PrintedBill(in)}, lineValues);
    if (in.PrintNew)
        lineSql += QStringLiteral(" AND PrintFlag = 0 AND MtlType <> 2");
    lineSql += in.ByGroup ? QStringLiteral(" ORDER BY GroupName, OrderNo") : QStringLiteral(" ORDER BY OrderNo");
    data.Lines = db.OpenRecordset(lineSql, lineValues);
    data.Parms = companyParms(db);
    return true;
}

bool BuildKitchenTickets(DbTool &db, const DeskPrintInput &in, std::vector<KitchenTicket> &tickets, QString &error)
{
    // A failure further down can leave the tickets built so far in the list, so the list counts
    // only when the result is true.
    tickets.clear();
    const QString bill = PrintedBill(in);
    const auto printers = db.OpenRecordset(QStringLiteral("SELECT DISTINCT G.DftPrint") + kKitchenLines
                                               + QStringLiteral(" ORDER BY G.DftPrint"),
                                           {bill});
    if (!printers) {
        error = db.LastError();
        return false;
    }
    // The printer names are collected first, and the queries for each ticket run afterwards.
    QStringList names;
    for (bool more = printers->MoveFirst(); more && !printers->IsEOF(); more = printers->MoveNext())
        names << printers->Text(QStringLiteral("DftPrint"));
    for (const QString &printer : std::as_const(names)) {
        KitchenTicket ticket;
        ticket.Printer = printer;
        // Opened anew for each printer, so no ticket shares a row position with another.
        ticket.Data.Header = openHeader(db, in, error);
        if (!ticket.Data.Header)
            return false;
        // The bill fills the placeholder inside kKitchenLines and the printer the one added after
        // it, so their order matters.
        ticket.Data.Lines = db.OpenRecordset(QStringLiteral("SELECT X.*, X.OriginPrice * X.Amount AS SumHK, G.DftPrint") + kKitchenLines
                                                 + QStringLiteral(" AND G.DftPrint = ? ORDER BY X.ID"),
                                             {bill, printer});
        if (!ticket.Data.Lines) {
            error = db.LastError();
            return false;
        }
        ticket.Data.Parms = companyParms(db);
        tickets.push_back(std::move(ticket));
    }
    return true;
}

QString MarkLinesPrinted(DbTool &db, const QString &lineTable, const QString &billCode)
{
    // Run turns both an invalid table name and a failed update into the message returned.
    const DeskResult result = steps::Run(db, QStringLiteral("MarkLinesPrinted"), [&](DbTool &t, DeskResult &) {
        steps::Exec(t, SqlName::Fill(QStringLiteral("UPDATE %1 SET PrintFlag = 1 WHERE BillCode = ?"), {steps::Table(lineTable)}),
                    {billCode});
    });
    return result.Ok ? QString() : result.Message;
}

} // namespace mdlHotelDesk
