#pragma once
// Ordered, idempotent schema steps. Each step is one script of the data folder; a database
// records the steps it has taken in SchemaMigration, so opening an older database applies only
// the steps it lacks, in order, each in its own transaction.

#include <QList>
#include <QString>
#include <QStringList>

class DbTool;

namespace Schema {

struct Script {
    QString Name;
    QString Sql;
};

// Splits a script into statements at ";" outside quotes and "--" comments.
QStringList SplitStatements(const QString &sql);

// What PostgreSQL needs before the first step: the citext type and the pinyin collation.
bool PreparePostgres(DbTool &db, QString *error);

// Applies the scripts not yet recorded; false with the failing step and statement in *error.
bool Apply(DbTool &db, const QList<Script> &scripts, QString *error);

// Names of the steps a database has taken.
QStringList Applied(DbTool &db);

} // namespace Schema
