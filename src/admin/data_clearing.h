#pragma once
// Emptying groups of business tables of an account set (data clearing): every table of every
// chosen group in one transaction, so a table that cannot be emptied leaves all of them as they
// were, with one operation-log row per group.

#include <QString>
#include <QStringList>

class DbTool;

namespace DataClearing {

// The tables of each group, as "|"-separated lists. Every name must be a plain identifier of an
// existing table. "" when all were emptied and logged, otherwise what failed (nothing emptied).
QString ClearGroups(DbTool &db, const QStringList &tableLists);

} // namespace DataClearing
