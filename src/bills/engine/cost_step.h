#pragma once
// The moving average cost step of a posting (the rules are in stock_posting.h), once per goods
// of the lines: it reads the goods' cost, the bill's movement of each goods and its log rows,
// computes what the step leaves when it runs after each line in turn, and writes the last cost and
// log row of each goods. Run() does all of it on a connection; a caller on a server that holds the
// goods' locks can instead send Read() together with the statements before it, hand each row it
// returns to Take(), and send Writes() together with the statements after it, so the step costs
// no round trip of its own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

#include "platform/db/unprepared.h"

class DbTool;
class clsMtl;
class clsOrder;

namespace mdlJxc {

enum class StockUpdate;

class CostStep
{
public:
    // The step for the goods of `lines` (lines of one goods, compared without case, count once,
    // named as the first of them names it) of the stored bill `order`; `stock` says whether the
    // caller keeps the stock rows exact (StockUpdate::Kept), so the step reads the stock on hand
    // from them. The bill must outlive the step.
    CostStep(const clsOrder &order, const std::vector<clsMtl *> &lines, StockUpdate stock);

    // The statement that reads what the step needs, to run once the bill's lines are stored (and
    // with Kept, once its stock rows have moved).
    DbUnprepared::Statement Read(const DbTool &db) const;
    // Read() for a new stock bill whose number no header of its table holds, sent before its
    // lines are stored: such a number has no stored lines and no cost-log rows (a stock bill's go
    // with its header, a deleted bill's whatever the costing setting), so only the goods' master
    // rows are read. Its rows go to Take() as Read()'s do.
    DbUnprepared::Statement ReadNewBill(const DbTool &db);
    // One row the read returned, its columns as text (Null as a null QString).
    void Take(const QStringList &row);
    // What the step writes, from the rows taken; a goods whose bill moves it no more is looked
    // up once more on `db` (and without Kept the stock on hand is summed there). Throws VbError.
    QList<DbUnprepared::Statement> Writes(DbTool &db);
    // Read, Take and Writes on `db`, the writes run (on a server in one round trip). Throws VbError.
    void Run(DbTool &db);

    // Whether, by the rows taken, Quick() writes what Writes() would: every goods has its master
    // row, is moved by the bill's lines and has no log row of the bill yet (as a new bill's goods).
    // Those rows may be read before the goods' locks are taken: the bill's own lines and log rows
    // change only with the bill, under its lock.
    bool QuickApplies() const;
    // On a server, with stock rows kept: one statement that reads the goods' cost and stock on
    // hand and writes the cost and log rows the step leaves, computed on the server from them and
    // the rows taken, with the same arithmetic; nothing to wait for between the read and the
    // writes, so it goes in the round trip that takes the locks.
    DbUnprepared::Statement Quick() const;
    // Whether, by the rows taken from a read sent before the bill's lines were stored (a new
    // bill's, with its number), QuickFromStoredLines() writes what Writes() would once they are:
    // every goods has its master row, no log row of the bill and a line that is stored.
    bool QuickAppliesBeforeLines() const;
    // Quick(), summing the bill's movement of each goods from its lines as stored in this
    // transaction, as Read() sums them, instead of taking it from the rows read.
    DbUnprepared::Statement QuickFromStoredLines() const;
    // QuickFromStoredLines() with the bill's movement of each goods summed here from `lines` as
    // the save has just stored them (the step's own lines, their stored values), where those sums
    // are the numbers the server's sums give in any order of the lines; otherwise, or when lines
    // of one goods name it differently, QuickFromStoredLines() itself.
    DbUnprepared::Statement QuickFromLines(const std::vector<clsMtl *> &lines) const;

private:
    // What the step reads of one goods and what it leaves.
    struct Goods
    {
        QString goods;  // as the first line of the goods names it
        int passes = 0; // how many lines of the goods the posting brings (the step ran once per line)
        bool storing = false; // a line of the goods is stored (not one of a voided bill)
        bool found = false;
        double current = 0;
        int lines = 0; // the bill's stored, not voided lines of the goods
        double quantity = 0;
        double value = 0;
        double stockMoved = 0;
        double onHand = 0;
        bool hasLog = false;
        double loggedBefore = 0;
        bool hasMovement = false;
        double oldQty = 0;
        double oldValue = 0;
        qint64 loggedId = 0;
        bool latestRead = false; // the goods' latest log row came with the read
        qint64 latest = 0;
    };

    void take(const std::function<QVariant(const char *)> &value);
    DbUnprepared::Statement quick(bool storedLines) const;
    static DbUnprepared::Statement quick(const clsOrder &order, const std::vector<Goods> &costs, bool storedLines);

    const clsOrder &mOrder;
    std::vector<Goods> mCosts;
    bool mCountsLines = false;
    bool mKept = false;
    bool mNewBill = false; // the read is ReadNewBill()'s
    QStringList mColumns; // of the read, in its order, once a row came
};

} // namespace mdlJxc
