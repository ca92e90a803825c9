/*
 * Rebuilds a SQLite file with VACUUM and keeps the failure text for LastError.
 */
#include "platform/db/compactor.h"

#include "platform/db/dbtool.h"

bool DbCompactor::CompactDB(const QString &path, bool)
{
    mLastError.clear();
    if (DBType != DbTool::SQLite) {
        mLastError = QStringLiteral("只能压缩数据库文件");
        return false;
    }
    // VACUUM cannot run inside a transaction; a new connection has none.
    DbTool db;
    db.Source = path.isEmpty() ? Source : path;
    if (!db.Open() || !db.Execute(QStringLiteral("VACUUM"))) {
        mLastError = db.LastError();
        return false;
    }
    return true;
}
