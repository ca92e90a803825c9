#pragma once
// The work tables of the analyses, without a window: the per-user work tables and per-run views,
// the condition text behind a builder's own terms, the grouping columns, merging a partial table
// into the result table, the progress display and the conduct on errors. The report window's
// analyses and the bill window's stocktake compute through them.
//
// A builder computes in tables of the account set whose names carry the user's number, so two
// users running the same analysis at once never see each other's rows. Its writes run in one
// transaction: a failure leaves no half-filled table behind.
#include "platform/db/sql_condition.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class DbTool;
class Recordset;

namespace mdlRpt::Frame {

// The progress text shown in the main window while the object lives.
class ProgressScope
{
public:
    explicit ProgressScope(const QString &text);
    ~ProgressScope();
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
};

// The name of the signed-in user's copy of a work-table template: template, user number with at
// least three digits, suffix ("Anly_CKCJB", "1" → "Anly_CKCJB0071" for user 7).
QString UserTableName(const QString &templ, const QString &suffix = {});

// The user's copy of the template, empty, with the template's column types and defaults (figures
// default to 0) and its rows numbered from the start (mdlSystem::GetEmptyUserTmpTable, on both
// engines): a copy of the template's shape is emptied, any other made anew; returns its name.
// Throws VbError when the template is missing or the table cannot be made.
QString MakeWorkTable(DbTool &db, const QString &templ, const QString &suffix = {});

// Fills the columns `columns` (a checked, comma-separated list) of the work table `table` with
// the rows of `select`, its values bound. A server set computes the rows first into a table of the
// transaction by CREATE TABLE … AS: there the server reads a large grouping with parallel workers,
// which it never uses for INSERT … SELECT.
void InsertSelect(DbTool &db, const QString &table, const QStringList &columns, const QString &select,
                  const QVariantList &params);

// A view made for one run under the user's name (template + user number + suffix) and dropped
// when the object goes, also after an error. The select text must carry no user input.
class RunView
{
public:
    RunView(DbTool &db, const QString &baseName, const QString &selectSql, const QString &suffix = {});
    ~RunView();
    RunView(const RunView &) = delete;
    RunView &operator=(const RunView &) = delete;
    const QString &Name() const { return mName; }

private:
    DbTool &mDb;
    QString mName;
};

// The grouping columns of a list such as "CLCode,Unit,CLName,XHType ,PiHao": trimmed, empty
// entries and repeats dropped, each checked as a plain column name (VbError 5 otherwise); a list
// naming none gives `whenEmpty` (when not empty) alone.
QStringList GroupColumns(const QString &list, const QString &whenEmpty = {});
// The columns as a list in a statement ("CLCode,Unit"), each checked as a plain column name
// (VbError 5 otherwise), joined by `separator`.
QString NameList(const QStringList &columns, const QString &separator = QStringLiteral(","));
// "COALESCE(c,'') AS c" for each column: a missing text groups and joins as an empty one.
QString KeySelect(const QStringList &columns, const QString &alias = {});
// "COALESCE(c,'')" for each column, for GROUP BY.
QString KeyGroup(const QStringList &columns, const QString &alias = {});
// KeyGroup's terms, each compared without case as its column is (CaseBlind): for a grouping of
// codes or names taken straight from their columns.
QString CaseBlindKeyGroup(const DbTool &db, const QStringList &columns);
// The columns for a second GROUP BY over rows already grouped by KeyGroup, that puts two
// spellings of one key differing only in case into one group, as the columns themselves compare
// (the stock rows' key among them). The first grouping runs on the keys' exact text, which is
// cheap over every movement; this one sees only the few rows that leaves. SQLite loses the
// columns' collation through COALESCE, so it is named again; on the server the keys keep theirs.
QString MergeGroup(const DbTool &db, const QStringList &columns);
// A text term (a key, or a comparison of two) that compares without case, as the columns of codes
// and names do: COALESCE and derived tables keep the columns' collation on the server and drop it
// on SQLite, where it is named again.
QString CaseBlind(const DbTool &db, const QString &term);
// "a.c=b.c and …" over the columns.
QString KeyJoin(const QStringList &columns, const QString &a = QStringLiteral("a"), const QString &b = QStringLiteral("b"));

// The condition of the report's fields behind the builder's own WHERE terms: its pieces already
// begin with " and " and carry their values, so it is appended as it stands.
void AppendCondition(QString &sql, QVariantList &params, const SqlCondition &where);

// On the server, lets the sorts and hash tables of the running transaction use up to 64 MB each
// (the server's default is 4 MB), so that grouping a million stock lines hashes in memory instead
// of sorting on disk, and runs its plans without compiling them to machine code; the settings end
// with the transaction. Nothing on SQLite.
void RoomForGrouping(DbTool &db);

// Runs one statement; throws VbError with the engine's message when it fails.
void Exec(DbTool &db, const QString &sql, const QVariantList &params = {});
// Opens a row set; throws VbError with the engine's message when it fails.
std::unique_ptr<Recordset> Open(DbTool &db, const QString &sql, const QVariantList &params = {});

// Merges the partial table `partial` into the result table `result`: the rows of the result with
// the same key take the partial's figures, keys the result lacks are added with those figures
// (the result's other figures take their default 0).
void MergeInto(DbTool &db, const QString &result, const QString &partial, const QStringList &keys,
               const QStringList &figures);

// Runs a builder's body: the progress text while it runs, the writes in one transaction of the
// open account set (committed when the body returns, rolled back on an error), and on an error a
// line in the error log (module "mdlRpt", the builder's name, the error); `failure` receives the
// text the user is shown. True when the body ran to its end.
bool Conduct(const QString &builder, const QString &progressText, const std::function<void(DbTool &db)> &body,
             QString *failure);

// The open account set; VbError when none is open.
DbTool &Data();

} // namespace mdlRpt::Frame
