/*
 * Carries the database work of the report analyses. Conduct shows the progress text and runs a
 * builder's body in a transaction on the data database; within it the body makes work tables,
 * fills them through Exec or InsertSelect and joins partial results with MergeInto. The key
 * helpers produce matching pieces of SELECT, GROUP BY and join text, so one column list has to be
 * passed to all pieces of a statement. A failed statement is thrown as VbError, which Conduct
 * turns into a log entry and a message.
 */
#include "reports/work/work_tables.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/db/unprepared.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

namespace mdlRpt::Frame {

namespace {

SqlName checkName(const QString &name)
{
    return SqlName::Checked(name);
}

// `column`, or `alias.column` when an alias is given, both checked.
QString prefixed(const QString &alias, const QString &column)
{
    const SqlName name = checkName(column);
    return alias.isEmpty() ? SqlName::Fill(QStringLiteral("%1"), {name})
                           : SqlName::Fill(QStringLiteral("%1.%2"), {checkName(alias), name});
}

} // namespace

// Tied to the object's lifetime, so the progress display is also switched off when an exception
// leaves the scope.
ProgressScope::ProgressScope(const QString &text)
{
    Progress::On(text);
}

ProgressScope::~ProgressScope()
{
    Progress::Off();
}

DbTool &Data()
{
    return mdlIndex::DataDb();
}

QString UserTableName(const QString &templ, const QString &suffix)
{
    // The user ID is padded to three digits: "Anly_CKCJB" for user 7 without a suffix gives
    // "Anly_CKCJB007". Different users therefore work in different tables.
    const QString name = templ + vb::Format(double(glngUserID), u"000") + suffix;
    checkName(templ);
    checkName(name);
    return name;
}

QString MakeWorkTable(DbTool &db, const QString &templ, const QString &suffix)
{
    return mdlSystem::GetEmptyUserTmpTable(db, templ, suffix);
}

// Fills `table` from `select`, whose columns must come in the order of `columns`, as they are
// matched by position. PostgreSQL goes through a temporary table; other engines take a single
// INSERT.
void InsertSelect(DbTool &db, const QString &table, const QStringList &columns, const QString &select,
                  const QVariantList &params)
{
    const SqlName target = checkName(table);
    const QString list = NameList(columns);
    if (db.DBType != DbTool::PostgreSQL) {
        Exec(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {target}) + list + QStringLiteral(") ") + select, params);
        return;
    }
    // A temporary table is the session's own, so two users never meet in it; the rollback of a
    // failed run takes it away with everything else.
    const SqlName stage = SqlName::Checked(QStringLiteral("anly_stage"));
    if (!DbUnprepared::Execute(db,
                               SqlName::Fill(QStringLiteral("CREATE TEMPORARY TABLE %1 ("), {stage}) + list +
                                   QStringLiteral(") ON COMMIT DROP AS ") + select,
                               params))
        throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + select);
    // The stage was created with the names in `list`, so its columns can be picked by name even
    // where the select had unnamed expressions.
    Exec(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {target}) + list + QStringLiteral(") SELECT ") + list +
                 SqlName::Fill(QStringLiteral(" FROM %1"), {stage}));
    // ON COMMIT DROP acts only when the transaction ends. Dropping the stage here frees its fixed
    // name for the next InsertSelect of the same run.
    Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {stage}));
}

// The view lives as long as this object, so keep the object until the last statement that reads
// the view is done. A view left under the same name is dropped first, since CREATE VIEW would fail
// on it.
RunView::RunView(DbTool &db, const QString &baseName, const QString &selectSql, const QString &suffix)
    : mDb(db), mName(UserTableName(baseName, suffix))
{
    const SqlName view = checkName(mName);
    Exec(mDb, SqlName::Fill(QStringLiteral("DROP VIEW IF EXISTS %1"), {view}));
    Exec(mDb, SqlName::Fill(QStringLiteral("CREATE VIEW %1 AS "), {view}) + selectSql);
}

// Calls Execute and ignores its result instead of using Exec: an exception thrown here while
// another one is unwinding would end the program.
RunView::~RunView()
{
    // Inside a failed transaction the drop is refused; the rollback then takes the view away.
    // The name passed the rule when the view was made.
    if (const auto view = SqlName::From(mName))
        mDb.Execute(SqlName::Fill(QStringLiteral("DROP VIEW IF EXISTS %1"), {*view}));
}

// Splits a comma list into column names, skipping blanks and repeats; the first spelling stays.
// "CKName, ckname,,Unit" gives CKName and Unit. `whenEmpty` steps in when no name is left, and if
// that is empty too, so is the result.
QStringList GroupColumns(const QString &list, const QString &whenEmpty)
{
    QStringList out;
    for (const QString &piece : list.split(QLatin1Char(','))) {
        const QString c = piece.trimmed();
        if (c.isEmpty())
            continue;
        checkName(c);
        if (!out.contains(c, Qt::CaseInsensitive))
            out << c;
    }
    if (out.isEmpty() && !whenEmpty.isEmpty()) {
        checkName(whenEmpty);
        out << whenEmpty;
    }
    return out;
}

QString NameList(const QStringList &columns, const QString &separator)
{
    QList<SqlName> names;
    for (const QString &c : columns)
        names << checkName(c);
    return SqlName::FillEach(QStringLiteral("%1"), names, separator);
}

// NULL and empty text become the same key, so such rows fall into one group. The AS gives the
// expression its column name back for an outer query: alias "t" and column Unit make
// "COALESCE(t.Unit,'') AS Unit".
QString KeySelect(const QStringList &columns, const QString &alias)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("COALESCE(") + prefixed(alias, c) + SqlName::Fill(QStringLiteral(",'') AS %1"), {checkName(c)});
    return out.join(QLatin1Char(','));
}

// The expressions of KeySelect without their names. Both must get the same columns and alias, or
// the SELECT would hold a term that is not grouped.
QString KeyGroup(const QStringList &columns, const QString &alias)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("COALESCE(") + prefixed(alias, c) + QStringLiteral(",'')");
    return out.join(QLatin1Char(','));
}

QString CaseBlindKeyGroup(const DbTool &db, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << CaseBlind(db, KeyGroup({c}));
    return out.join(QLatin1Char(','));
}

// Groups by the bare names, for an outer query over the output of KeySelect, where NULL has
// already become empty text. CaseBlindKeyGroup does the same job directly on the source columns.
QString MergeGroup(const DbTool &db, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << CaseBlind(db, SqlName::Fill(QStringLiteral("%1"), {checkName(c)}));
    return out.join(QLatin1Char(','));
}

// On other engines "Unit" becomes "Unit COLLATE zhci"; on PostgreSQL the term stays as it is.
QString CaseBlind(const DbTool &db, const QString &term)
{
    return db.DBType == DbTool::PostgreSQL ? term : term + QStringLiteral(" COLLATE zhci");
}

// Columns CLCode and Unit give "a.CLCode=b.CLCode and a.Unit=b.Unit" for the aliases a and b. NULL
// equals nothing in SQL, so the keys should have been stored through KeySelect.
QString KeyJoin(const QStringList &columns, const QString &a, const QString &b)
{
    QStringList out;
    for (const QString &c : columns)
        out << SqlName::Fill(QStringLiteral("%1.%3=%2.%3"), {checkName(a), checkName(b), checkName(c)});
    return out.join(QStringLiteral(" and "));
}

// Expects `sql` to end inside a WHERE clause. The text "x=?" is added as " and x=? ", while one
// that already begins with "and " gets just a blank in front. The values go to the end of
// `params`, so append in the order of the text. An empty condition changes neither.
void AppendCondition(QString &sql, QVariantList &params, const SqlCondition &where)
{
    const QString text = where.Text.trimmed();
    if (text.isEmpty())
        return;
    const bool leadingAnd = text.startsWith(QStringLiteral("and "), Qt::CaseInsensitive);
    sql += (leadingAnd ? QStringLiteral(" ") : QStringLiteral(" and ")) + text + QLatin1Char(' ');
    params += where.Values;
}

// SET LOCAL lasts until the transaction ends and has no effect outside one, so call this within a
// Conduct body, before the heavy statements. The connection's later work keeps its own settings.
void RoomForGrouping(DbTool &db)
{
    if (db.DBType != DbTool::PostgreSQL)
        return;
    Exec(db, QStringLiteral("SET LOCAL work_mem = '64MB'"));
    // Compiling a plan's expressions to machine code took the server a fifth of a million-line
    // grouping and gave nothing back at these sizes: an analysis runs interpreted.
    Exec(db, QStringLiteral("SET LOCAL jit = off"));
}

void Exec(DbTool &db, const QString &sql, const QVariantList &params)
{
    // The statement follows the error text after a line break; Conduct logs both but shows the
    // user just the first line.
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + sql);
}

std::unique_ptr<Recordset> Open(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + sql);
    return rs;
}

// Brings the rows of `partial` into `result` by key, replacing figures rather than adding them. If
// the result holds A with 5 and the partial A with 7 and B with 3, A becomes 7 and B is inserted
// with 3. Rows without a partner in `partial` keep their figures. Both lists need at least one
// column, or the statements would be incomplete.
void MergeInto(DbTool &db, const QString &result, const QString &partial, const QStringList &keys,
               const QStringList &figures)
{
    QStringList columns;
    QStringList picked;
    for (const QString &c : keys + figures) {
        const SqlName name = checkName(c);
        columns << SqlName::Fill(QStringLiteral("%1"), {name});
        picked << SqlName::Fill(QStringLiteral("b.%1"), {name});
    }
    // The UPDATE names its target without an alias, so its join uses the table's name; the INSERT
    // below can use a and b.
    const SqlName target = checkName(result);
    const SqlName source = checkName(partial);
    QStringList sets;
    for (const QString &f : figures)
        sets << SqlName::Fill(QStringLiteral("%1=b.%1"), {checkName(f)});
    // The same UPDATE … FROM on both engines.
    Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {target}) + sets.join(QLatin1Char(',')) +
                 SqlName::Fill(QStringLiteral(" FROM %1 AS b WHERE "), {source}) + KeyJoin(keys, result, QStringLiteral("b")));
    // NOT EXISTS looks at the result as it was before this statement, so a new key appearing twice
    // in `partial` would be inserted twice. `partial` must hold one row per key.
    Exec(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {target}) + columns.join(QLatin1Char(',')) + QStringLiteral(") SELECT ") +
                 picked.join(QLatin1Char(',')) +
                 SqlName::Fill(QStringLiteral(" FROM %1 AS b WHERE NOT EXISTS (SELECT 1 FROM %2 AS a WHERE "), {source, target}) +
                 KeyJoin(keys) + QLatin1Char(')'));
}

// Returns true once the body has run in its transaction. A false from RunInTransaction and a
// VbError that gets through it both end in the code below; exceptions of other types pass on to
// the caller.
bool Conduct(const QString &builder, const QString &progressText, const std::function<void(DbTool &db)> &body,
             QString *failure)
{
    ProgressScope progress(progressText);
    mdlJxc::RunFailure failed;
    try {
        if (mdlJxc::RunInTransaction(Data(), body, &failed))
            return true;
    } catch (const VbError &e) {
        failed = mdlJxc::RunFailure{e.Number, e.Description()};
    }
    const QString text = failed.Text;
    // A quiet failure is kept out of the log, but the caller still gets its text.
    if (!failed.Quiet)
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), builder, {}, failed.Number, text);
    // The text "error\nINSERT ..." is cut at the first line break, which keeps the SQL out of the
    // message.
    if (failure)
        *failure = QStringLiteral("统计没有完成：") + text.section(QLatin1Char('\n'), 0, 0);
    return false;
}

} // namespace mdlRpt::Frame
