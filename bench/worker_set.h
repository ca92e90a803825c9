#pragma once
// The account set a worker program is pointed at on its command line, opened as gDbData.

#include "core/globals.h"
#include "platform/db/dbtool.h"

#include <cstdio>
#include <memory>

// Connects to `pg` (a libpq connection text) or else the SQLite file `sqlite`, makes it gDbData and
// signs in as "Admin" (user 1); false, with the reason on stderr, when it cannot connect.
inline bool OpenWorkerSet(const QString &pg, const QString &sqlite)
{
    auto db = std::make_unique<DbTool>();
    if (!pg.isEmpty()) {
        db->ApplyConnInfo(pg);
    } else {
        db->DBType = DbTool::SQLite;
        db->Source = sqlite;
    }
    if (!db->Open()) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(db->LastError()));
        return false;
    }
    gDbData = std::move(db);
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");
    return true;
}
