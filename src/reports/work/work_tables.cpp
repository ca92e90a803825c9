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

QString prefixed(const QString &alias, const QString &column)
{
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

} // namespace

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
    const QString name = templ + vb::Format(double(glngUserID), u"000") + suffix;
    checkName(templ);
    checkName(name);
    return name;
}

QString MakeWorkTable(DbTool &db, const QString &templ, const QString &suffix)
{
    const QString name = mdlSystem::GetUserTmpTable(templ, true, suffix);
    Exec(db, QStringLiteral("DELETE FROM ") + name);
    return name;
}

void InsertSelect(DbTool &db, const QString &table, const QStringList &columns, const QString &select,
                  const QVariantList &params)
{
    const SqlName target = checkName(table);
    QStringList names;
    for (const QString &c : columns)
        names << SqlName::Fill(QStringLiteral("%1"), {checkName(c)});
    const QString list = names.join(QLatin1Char(','));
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
    Exec(db, SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {target}) + list + QStringLiteral(") SELECT ") + list +
                 SqlName::Fill(QStringLiteral(" FROM %1"), {stage}));
    Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {stage}));
}

RunView::RunView(DbTool &db, const QString &baseName, const QString &selectSql, const QString &suffix)
    : mDb(db), mName(UserTableName(baseName, suffix))
{
    Exec(mDb, QStringLiteral("DROP VIEW IF EXISTS ") + mName);
    Exec(mDb, QStringLiteral("CREATE VIEW %1 AS %2").arg(mName, selectSql));
}

RunView::~RunView()
{
    // Inside a failed transaction the drop is refused; the rollback then takes the view away.
    mDb.Execute(QStringLiteral("DROP VIEW IF EXISTS ") + mName);
}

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

QString KeySelect(const QStringList &columns, const QString &alias)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("COALESCE(%1,'') AS %2").arg(prefixed(alias, c), c);
    return out.join(QLatin1Char(','));
}

QString KeyGroup(const QStringList &columns, const QString &alias)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("COALESCE(%1,'')").arg(prefixed(alias, c));
    return out.join(QLatin1Char(','));
}

QString KeyJoin(const QStringList &columns, const QString &a, const QString &b)
{
    QStringList out;
    for (const QString &c : columns)
        out << QStringLiteral("%1.%3=%2.%3").arg(a, b, c);
    return out.join(QStringLiteral(" and "));
}

void AppendCondition(QString &sql, QVariantList &params, const SqlCondition &where)
{
    const QString text = where.Text.trimmed();
    if (text.isEmpty())
        return;
    const bool leadingAnd = text.startsWith(QStringLiteral("and "), Qt::CaseInsensitive);
    sql += (leadingAnd ? QStringLiteral(" ") : QStringLiteral(" and ")) + text + QLatin1Char(' ');
    params += where.Values;
}

void Exec(DbTool &db, const QString &sql, const QVariantList &params)
{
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

void MergeInto(DbTool &db, const QString &result, const QString &partial, const QStringList &keys,
               const QStringList &figures)
{
    for (const QString &c : keys + figures)
        checkName(c);
    checkName(result);
    checkName(partial);
    QStringList sets;
    for (const QString &f : figures)
        sets << QStringLiteral("%1=b.%1").arg(f);
    // The same UPDATE … FROM on both engines.
    Exec(db, QStringLiteral("UPDATE %1 SET %2 FROM %3 AS b WHERE %4")
                 .arg(result, sets.join(QLatin1Char(',')), partial, KeyJoin(keys, result, QStringLiteral("b"))));
    const QString columns = (keys + figures).join(QLatin1Char(','));
    QStringList picked;
    for (const QString &c : keys + figures)
        picked << QStringLiteral("b.") + c;
    Exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS b WHERE NOT EXISTS (SELECT 1 FROM %1 AS a WHERE %5)")
                 .arg(result, columns, picked.join(QLatin1Char(',')), partial, KeyJoin(keys)));
}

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
    if (!failed.Quiet)
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), builder, {}, failed.Number, text);
    if (failure)
        *failure = QStringLiteral("统计没有完成：") + text.section(QLatin1Char('\n'), 0, 0);
    return false;
}

} // namespace mdlRpt::Frame
