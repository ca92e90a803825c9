#pragma once
// The template databases, made from the schema steps of the data folder (built into the program).
// Kinds: "sys" system database, "lan" language database, "acct" account set, "mng" account-set
// manager, "mtl" goods library.

#include "platform/db/schema.h"

#include <QString>
#include <QStringList>

class DbTool;

namespace TemplateData {

QStringList Kinds();
// The file name of a kind's SQLite template ("qxcfg.sys", "tmpqx.sys", ...).
QString FileName(const QString &kind);
QList<Schema::Script> Scripts(const QString &kind);

// Brings an open database of that kind up to date (the steps it lacks, in order).
bool Upgrade(DbTool &db, const QString &kind, QString *error);
// Makes a new SQLite file of the kind at path (an existing file is replaced).
bool MakeSqlite(const QString &kind, const QString &path, QString *error);
// Makes a new PostgreSQL database of the kind; server is connected to a maintenance database.
// An existing database of that name is dropped first when replace is set.
bool MakePostgres(DbTool &server, const QString &kind, const QString &dbName, bool replace, QString *error);

} // namespace TemplateData
