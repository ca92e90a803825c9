#pragma once
// Text comparison as users of the program expect it on both engines: codes and names compare
// without regard to letter case, and Chinese sorts in pinyin order.
//
// SQLite: the collation "zhci" is registered on every connection (ICU through QCollator, zh_CN,
// case-insensitive); columns that hold codes and names are declared "CITEXT COLLATE zhci".
// SQLite's own LIKE already ignores ASCII case.
// PostgreSQL: the same declaration means the citext type (case-insensitive "=" and LIKE) with
// the ICU collation "zhci" (locale zh-u-co-pinyin), both created in the template database.

#include <QString>

struct sqlite3;

namespace TextCollation {
bool RegisterSqlite(sqlite3 *handle);
// The comparison the collation uses, for code that sorts in memory the way the database does.
int Compare(QStringView a, QStringView b);
}
