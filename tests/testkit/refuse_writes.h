#pragma once

#include <QString>

class DbTool;

namespace testkit {

// A trigger on `db` (of `engine`) that refuses every `event` ("INSERT", "UPDATE") on `table` whose
// new row meets `condition` (written with NEW.): a statement failing inside a save. False with
// `error` set when the trigger could not be made.
bool RefuseWrites(DbTool &db, int engine, const QString &name, const QString &event, const QString &table,
                  const QString &condition, QString *error = nullptr);

} // namespace testkit
