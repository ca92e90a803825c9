#pragma once
// The data a bill is printed with: its header row (with the texts of its settlement types), its
// lines, and the named parameters of its partners, the own company and an assembly's product.
// Templates address the columns and the parameter keys by name, so the aliases below are fixed.
// Every value is bound; table names come from the bill-kind map and pass the identifier check.

#include "platform/sys/ordered_dict.h"

#include <QString>
#include <QVariantList>

#include <memory>

class DbTool;
class Recordset;
class clsOrder;
namespace rpt {
struct ReportData;
}

namespace mdlJxc {

struct PrintStatement
{
    QString Sql;
    QVariantList Params;
};

// The header statement of bill `code` in header table `headerTable` of bill type `orderType`:
// stocktaking (56) and the production and voucher tables ("SC…", "CW…") read the header alone;
// every other table adds the texts SKTypeEx, FKTypeEx and TKTypeEx of Pub_SFType through left
// joins, so a bill whose type has no row there still prints. Empty Sql for a bad table name.
PrintStatement OrderPrintSql(const QString &headerTable, int orderType, const QString &code);

// The line statement. Goods lines (JXC_OrderCJB, JXC_IOCKCJB, which carry their goods group) add
// SumHK; a
// transfer (57) reads its issuing lines only, an assembly (58) its components only; stocktaking
// adds QMAmount. `mergeCode` 1 gives one line per goods and price with summed quantity and amounts.
// Requisitions read v_JXC_SQDetail; any other table its lines by number.
PrintStatement OrderLinesSql(const QString &lineTable, int orderType, const QString &code, int mergeCode);

// Opens the header row set on the account set; null (logged) when it cannot be read.
std::unique_ptr<Recordset> BuildOrderPrintSql(DbTool &db, const clsOrder &order, const QString &headerTable,
                                              int orderType);
// Opens the line row set; null (logged) when it cannot be read.
std::unique_ptr<Recordset> BuildOrderLines(DbTool &db, const clsOrder &order, int orderType, const QString &lineTable,
                                           int mergeCode);

// The print parameters, lower-case keys: "v_…" the supplier's row, "c_…" the customer's row (each
// with CorpCode and CorpName), "l_…" one per company-data row of Sys_Info, and for an assembly
// (58) "zz_…" its product line and "zz_zzcxtype" ("组装单" or "拆卸单"). A key that is there
// already keeps its first value. Errors are logged; the keys read before them stay.
void BuildRptParm(DbTool &db, vb::OrderedDict<QString> &dic, const clsOrder &order, int orderType,
                  const QString &lineTable);

// What bill `order` prints with when it prints without preview: its header row, its lines (not
// merged) and its print parameters, the tables from the bill-kind map. False with the engine's
// message in `error` when the header cannot be read.
bool BuildOrderReportData(DbTool &db, const clsOrder &order, rpt::ReportData &data, QString &error);

// Whether bill printing is refused by the one-print rule: "PrintOne" on, a bill already executed
// or printed (FlagE above 0) and a user who is not the administrator.
bool PrintOneRefused(int flagE, int printOne, bool administrator);
// Marks bill `id` of header table `headerTable` executed (FlagE 1) after it was printed, in one
// transaction, and raises the bill's version with it (stamped with the signed-in user), so that
// another window still holding the bill unmarked cannot save the mark away; false (logged) when it
// could not be written.
bool MarkOrderPrinted(const QString &headerTable, int id);
// Writes the finished mark (1 finished, 0 not) of production bill `id`; false (logged) on failure.
bool SetOrderFinish(const QString &headerTable, int id, int flagFinish);
// The finished mark of production bill `id` as stored; 0 when it cannot be read.
int OrderFinishFlag(const QString &headerTable, int id);

} // namespace mdlJxc
