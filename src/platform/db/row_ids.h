#pragma once
// Keys a file set's engine gives new rows itself.
//
// A table whose key is SQLite's row id ("ID INTEGER PRIMARY KEY") numbers a row that gives no key
// (or Null) as the highest key plus one as the row goes in: the key a save would otherwise read
// the table for, under the same write lock. Rows inserted one after another in a transaction take
// consecutive keys, and the last one's key is known without a statement.

#include <QString>

class DbTool;

namespace RowIds {

// Whether new rows of the table may leave their "ID" to the engine: SQLite, inside a transaction,
// the table's key is "ID" and its row id, and the table is not declared AUTOINCREMENT (which
// numbers past every key it ever held, not past the highest stored one). False on PostgreSQL.
bool EngineNumbers(DbTool &db, const QString &table);

// The key the engine gave the last row inserted on the connection; 0 on PostgreSQL.
qint64 LastInserted(DbTool &db);

} // namespace RowIds
