/*
 * Installs a trigger that aborts chosen writes with the text 'refused', building the SQL for the
 * engine first and then running it until a statement fails.
 */
#include "testkit/refuse_writes.h"

#include "platform/db/dbtool.h"
#include "testkit/testkit.h"

#include <QStringList>

namespace testkit {

bool RefuseWrites(DbTool &db, int engine, const QString &name, const QString &event, const QString &table,
                  const QString &condition, QString *error)
{
    QStringList statements;
    if (engine == SQLite) {
        statements << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(name, event, table, condition);
    } else {
        // PostgreSQL needs the function before the trigger that calls it; both bear the same name.
        // RETURN NEW lets a row pass that misses the condition, where a null would silently drop
        // it from the write.
        statements << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF %2 THEN "
                                     "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$")
                          .arg(name, condition)
                   << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                          .arg(name, event, table);
    }
    for (const QString &sql : statements) {
        if (!db.Execute(sql)) {
            if (error)
                *error = db.LastError();
            return false;
        }
    }
    return true;
}

} // namespace testkit
