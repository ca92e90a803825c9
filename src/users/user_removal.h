#pragma once
// Which users may be deleted: never the built-in administrator nor the signed-in user. Shared by
// the simple user list and the permissions window's user list.

#include <QList>
#include <QString>

class DbTool;

namespace UserRemoval {

// Why user `name` (row `id`) may not be deleted; empty when it may.
QString Refusal(const QString &name, qint64 id);

// Deletes the Sys_Users rows `ids` in one transaction; false with the reason in `error`.
bool Delete(DbTool &db, const QList<qint64> &ids, QString &error);

} // namespace UserRemoval
