/*
 * Brings a database's schema up to date by running the scripts it has not recorded yet. Apply
 * drives it: it prepares PostgreSQL, makes sure the SchemaMigration table exists, reads the names
 * held there, then takes the remaining scripts in list order, one transaction for each. The first
 * failure ends the run, while steps committed before it stay recorded, so a later run resumes at
 * the step that failed.
 */
#include "platform/db/schema.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"

#include <QDateTime>

namespace Schema {

QStringList SplitStatements(const QString &sql)
{
    QStringList out;
    QString cur;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The comment gives way to one line break, which keeps the words on either side apart;
            // a ";" or quote inside it is not looked at.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            cur += c;
            ++i;
            // Copies up to the closing quote, so 'a;b' stays in one statement. Text that is never
            // closed runs to the end of the script.
            while (i < n) {
                cur += sql.at(i);
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) { // doubled quote inside the text
                        cur += sql.at(++i);
                    } else {
                        break;
                    }
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

bool PreparePostgres(DbTool &db, QString *error)
{
    // Apply runs these on every call, before it looks at the recorded steps, so each must do
    // nothing when repeated.
    const char *steps[] = {
        "CREATE EXTENSION IF NOT EXISTS citext",
        "CREATE COLLATION IF NOT EXISTS zhci (provider = icu, locale = 'zh-u-co-pinyin')",
    };
    for (const char *s : steps) {
        if (!db.Execute(QString::fromLatin1(s))) {
            if (error)
                *error = db.LastError();
            return false;
        }
    }
    return true;
}

static bool ensureLedger(DbTool &db, QString *error)
{
    if (db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaMigration ("
                                  "Name VARCHAR(100) NOT NULL PRIMARY KEY, AppliedAt TIMESTAMP)")))
        return true;
    if (error)
        *error = db.LastError();
    return false;
}

QStringList Applied(DbTool &db)
{
    QStringList names;
    // A database without the table has taken no steps; asking first spares a failing query.
    if (!db.HasTable(QStringLiteral("SchemaMigration")))
        return names;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM SchemaMigration ORDER BY Name"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names << rs->Text(QStringLiteral("Name"));
    return names;
}

bool Apply(DbTool &db, const QList<Script> &scripts, QString *error)
{
    if (db.DBType == DbTool::PostgreSQL && !PreparePostgres(db, error))
        return false;
    if (!ensureLedger(db, error))
        return false;
    const QStringList done = Applied(db);
    for (const Script &s : scripts) {
        if (done.contains(s.Name))
            continue;
        Transaction t(db);
        if (!t.IsActive()) {
            if (error)
                *error = s.Name + QStringLiteral(": ") + db.LastError();
            return false;
        }
        // A step for the server alone (a server function) has nothing to do in a file; the file
        // records it all the same, so both engines list the same steps.
        const bool runs = db.DBType == DbTool::PostgreSQL || !s.Name.endsWith(QLatin1String(".pg.sql"));
        for (const QString &stmt : runs ? SplitStatements(Dialect::SchemaText(db.DBType, s.Sql)) : QStringList()) {
            if (!db.Execute(stmt)) {
                if (error)
                    *error = QStringLiteral("%1: %2\n%3").arg(s.Name, db.LastError(), stmt.left(300));
                return false;
            }
        }
        // The record goes in under the same transaction as the script's statements, so a step is
        // either done and recorded or neither.
        if (!db.Execute(QStringLiteral("INSERT INTO SchemaMigration (Name, AppliedAt) VALUES (?, ?)"),
                        {s.Name, QDateTime::currentDateTime()})
            || !t.Commit()) {
            if (error)
                *error = s.Name + QStringLiteral(": ") + db.LastError();
            return false;
        }
        // The step may have changed tables, so what db remembers of them is dropped before the
        // next one.
        db.ForgetSchema();
    }
    return true;
}

} // namespace Schema
