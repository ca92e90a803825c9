#pragma once
// Stock per warehouse and goods. JXC_CKCJB.Amount always holds Sum(Amount * IOType) over the
// stock movements (v_cjkc) of its warehouse and goods; the posting engine recounts the rows a
// saved line touches. Besides the recount: the negative-stock and limit check of one bill line, or
// of all a bill's lines at once, before a save, the book-stock refresh of stocktaking lines and the
// stock texts of the cell tips.
// Warehouse names and goods codes travel as bound values.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "fields/sys_combo_lists.h"
#include "platform/db/unprepared.h"
#include "platform/sys/feedback.h"
#include "platform/sys/ordered_dict.h"

class DbTool;
class clsMtl;

namespace mdlMtl {

// The warehouses of the account set, "K" + name -> Code and name, in the order of JXC_CK.OrderNo.
// Filled at the first stock text and kept for the rest of the run.
extern vb::OrderedDict<clsCalcParm> mdicCKInfo;

// Recounts the stock of line.Code in `warehouse` (trimmed), leaves it in line.CurCkSumAmount and
// writes it into the one JXC_CKCJB row of the pair (Amount, GG '1'), adding the row when missing;
// the limits of an existing row stay. Throws VbError / DbError on any failure, so the caller's
// transaction can roll back.
// Works on `db`; without it, on the open account set.
void UpdateCKKCRow(DbTool &db, const QString &warehouse, clsMtl &line);
void UpdateCKKCRow(const QString &warehouse, clsMtl &line);

// Checks one bill line before the save: direction -1 takes goods out of the warehouse, +1 brings
// them in. The stock is counted without the lines already stored under line.BillCode. Shows the
// negative-stock message and answers false when the new stock would fall below 0 while that is
// not allowed (glngAllowZeroKC 0; goods kinds 1, 2 and 6 are exempt); otherwise shows the limit
// warning, if any, and answers true. Sets CurCkSumAmount, UpAmount, DownAmount and KCFlag.
// A failure is logged and answers false.
bool IsValidMtlEx(DbTool &db, const QString &warehouse, clsMtl &line, int direction);
bool IsValidMtlEx(const QString &warehouse, clsMtl &line, int direction);
// The same check against `onHand`, the stock without the bill as the caller counted it (inside a
// save, after the bill's new lines are stored but before its stock row has moved).
bool IsValidMtlExAt(DbTool &db, const QString &warehouse, clsMtl &line, int direction, double onHand);

// The stock of several goods in one warehouse as the checks see it, per goods of `codes` (same
// order), read in one statement per chunk of goods: whether its stock row exists, the row's
// Amount and limits, and `own`, what the stored lines of bill `billCode` move there (only when
// `withOwn`). `counted` is the sum of the goods' movements there outside the bill, counted only
// for goods without a row and those whose `recount` entry is set (missing entries are unset).
// Codes and the warehouse compare as the database compares them. `rowId` is the stock row's key
// (0 without a row). Throws VbError on a failure.
struct StockBeforeBill
{
    bool hasRow = false;
    qint64 rowId = 0;
    double amount = 0;
    double up = 0;
    double down = 0;
    double own = 0;
    double counted = 0;
};
std::vector<StockBeforeBill> ReadStockBeforeBill(DbTool &db, const QString &warehouse, const QStringList &codes,
                                                 const QString &billCode, bool withOwn,
                                                 const std::vector<bool> &recount = {});
// The most goods ReadStockBeforeBill reads in one statement.
constexpr int kStockChunk = 128;
// The statement ReadStockBeforeBill sends for the chunk of goods of `codes` from `from` on, for a
// caller that sends it together with others; each row it returns goes to TakeStockBeforeBill.
DbUnprepared::Statement StockBeforeBillStatement(DbTool &db, const QString &warehouse, const QStringList &codes,
                                                 const QString &billCode, bool withOwn,
                                                 const std::vector<bool> &recount = {}, int from = 0);
// A row of that statement for a chunk starting at the first goods, its columns as text (null for
// SQL NULL), into `out` (one entry per goods); `seen` (as many entries, all false at first) keeps
// the first row of a goods the one that answers.
void TakeStockBeforeBill(const QStringList &row, bool withOwn, std::vector<StockBeforeBill> &out, std::vector<bool> &seen);
// The goods of `lines` once each, in the order they first come: the `codes` of the read above.
QStringList GoodsOfLines(const std::vector<std::shared_ptr<clsMtl>> &lines);

// IsValidMtlEx over the lines of one bill in their order, each line's BillCode set to `billCode`
// as it comes: the stock and limits of all their goods are read at once, then every line gets the
// same check, message and fields as IsValidMtlEx gives it, up to the first that fails. The index of
// that line, or -1 when all pass. When the batched read fails, the lines are checked one by one;
// when it fails because the connection is gone, DbError is thrown with the connection's message.
// A stock row's figure leaves out the lines stored under `billCode`; a bill not yet stored
// (`stored` false) has none, and the row's figure is taken as it is. With `read`, the stock as
// read goes there too (per goods of GoodsOfLines(lines); empty when the batched read failed).
int FirstInvalidMtl(DbTool &db, const QString &warehouse, const std::vector<std::shared_ptr<clsMtl>> &lines,
                    int direction, const QString &billCode, bool stored = true,
                    std::vector<StockBeforeBill> *read = nullptr);
// The same against the stock `stock` already read (per goods of GoodsOfLines(lines)); its messages
// are said, or kept in `held` when given, for the caller to say once nothing waits on it.
int FirstInvalidMtlAt(const QString &warehouse, const std::vector<std::shared_ptr<clsMtl>> &lines, int direction,
                      const QString &billCode, const std::vector<StockBeforeBill> &stock,
                      QList<ui::Notice> *held = nullptr);

// Stocktake refresh of a line: the book stock (without the lines of billCode when it is not empty)
// into QMAmount when `withBook` (the window shows the book stock), into PDAmount when that is 0,
// and the difference PDAmount - QMAmount into Amount; the existing JXC_CKCJB row takes the book
// stock when no bill is left out. Failures are logged.
void UpdateCKKC(const QString &warehouse, clsMtl &line, const QString &billCode, bool withBook);
// UpdateCKKC for every line, no bill left out.
void UpdateCKKCAll(const std::vector<std::shared_ptr<clsMtl>> &lines, const QString &warehouse, bool withBook);

// The stock text of the line's goods: a heading "code|name" and one line per warehouse (kind 1:
// per warehouse and batch) with stock other than 0. Cached in CKAmountInfo / CKPHAmountInfo and
// rebuilt when `refresh` is set or the cache is empty. "" on a failure (logged; cache unchanged).
QString GetCKAmountInfo(clsMtl &line, bool refresh, int kind);
// The text for the tip beside a goods row: the batch text when it holds more than its heading,
// otherwise the warehouse text.
QString GetCKAmountTip(clsMtl &line, bool refresh);

// Refills mdicCKInfo from JXC_CK. A second warehouse of the same name ends the fill (logged).
void InitCKInfo();


} // namespace mdlMtl
