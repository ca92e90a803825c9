#pragma once
// New keys and the small table utilities many windows share.
//
// Keys are the highest key so far plus one, read just before the insert. A caller that saves
// rows takes its IDs inside its own transaction: on SQLite the transaction already holds the
// write lock (BEGIN IMMEDIATE); on PostgreSQL GetNewID and GetMaxIDOfMonth then also take a
// transaction-long lock on the table's name, so a second workstation waits until the first has
// committed and sees its rows. The primary key of every table catches anything else: a clash
// fails the insert, which the caller reports.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "platform/db/unprepared.h"

class DbTool;

namespace mdlIndex {

// The key readers: "" as column means "ID". A missing table, a failed statement or a table or
// column name that is not a plain identifier gives the value of the empty table.
int GetMaxValue(DbTool &db, const QString &table, const QString &column = {}); // empty: 0
int GetMinValue(DbTool &db, const QString &table, const QString &column = {}); // empty: 0
int GetNewID(DbTool &db, const QString &table, const QString &column = {});    // empty: 1
// `count` consecutive new keys of the table ("ID"), for a save that adds that many rows in its
// transaction: the first of them. On PostgreSQL inside a transaction, workstations claiming keys of
// the same table do not wait for each other: each claims its keys with transaction locks of their
// own, past the highest stored key and past the keys other running saves have claimed, and waits
// only for GetNewID callers of the table (and they for it). Keys are claimed in blocks, so
// concurrent saves leave gaps between their keys; consecutive keys are promised only within one
// claim. Elsewhere it is GetNewID.
int ClaimNewIDs(DbTool &db, const QString &table, int count);

// ClaimNewIDs in two halves, for a save that sends the claim with other statements in one round
// trip (DbUnprepared::RunTogether): Statements() to send, each row they return to Take (the
// statement's index among them), then Finish for the first key. The batch settles the claim even
// when other workstations hold blocks; only a claim it did not settle (a save committed keys in
// the claimed blocks while the batch ran, a GetNewID caller held the table, or no free run was
// within reach) goes on with statements of its own. Without a
// PostgreSQL transaction there is nothing to send and Finish is ClaimNewIDs.
class NewIdClaim
{
public:
    NewIdClaim(const DbTool &db, const QString &table, int count);
    const QList<DbUnprepared::Statement> &Statements() const { return mStatements; }
    // Each of Statements() returns one row: its number of columns, for a caller that sends them
    // as parts of a larger statement.
    static int Columns(int statement) { return statement == 0 ? 3 : 1; }
    void Take(int statement, const QStringList &row);
    int Finish(DbTool &db);

private:
    QString mTable;
    int mCount = 1;
    QList<DbUnprepared::Statement> mStatements;
    bool mRead = false;
    bool mShared = false;
    int mLow = 1;            // the lowest key the first statement found free: past the stored ones
    std::optional<int> mRun; // the first block of the run it claimed, none when it found none
    bool mStoredRead = false;
    int mStored = 0;
};
// The highest key among the rows whose BillDate lies in the accounting month glngCWYear /
// glngCWMonth, plus one; 1 when there is none.
int GetMaxIDOfMonth(DbTool &db, const QString &table, const QString &column = {});

// The open account set (gDbData); a VbError when none is open.
DbTool &DataDb();
// A VbError (5) unless `name` is a table or column name by the rule of SqlName.
void CheckName(const QString &name);

} // namespace mdlIndex

namespace mdlSystem {

// The work table of the signed-in user on gDbData: the shared table's name, glngUserID with at
// least three digits and the suffix ("Anly_CKCJB" → "Anly_CKCJB007", suffix "1" →
// "Anly_CKCJB0071"). On a file account set without `force` the shared table itself is used and
// nothing is made; otherwise the user's table is made anew as a copy of the shared one (its
// columns with their types and defaults, and its rows). Throws VbError when it cannot be made or a name is not a plain identifier.
QString GetUserTmpTable(const QString &table, bool force = false, const QString &suffix = {});

// The user's work table as GetUserTmpTable(table, true, suffix) names it, empty, with the shape a
// copy made now would have, on both engines; returns its name. `db` is the open account set's
// connection (gDbData), inside the run's transaction. A copy already of that shape is
// emptied and numbers its rows from the start again, so a run changes no schema (on the server a
// schema change inside the run's transaction costs several times the emptying); a missing copy,
// or one of an older shape of the table, is made anew. On the server the copy is held to the end
// of the transaction, as dropping it would hold it: two runs of one user follow each other, each
// with only its own rows. Throws VbError when the copy cannot be made or a name is not plain.
QString GetEmptyUserTmpTable(DbTool &db, const QString &table, const QString &suffix = {});

// Whether a row of the table on gDbData has that value in that column. A failed statement is
// written to the error log and gives false.
bool IsExistRs(const QString &table, const QString &value, const QString &column);

// The number of rows of a table on gDbData; 0 when it cannot be counted.
int GetRecCount(const QString &table);

} // namespace mdlSystem
