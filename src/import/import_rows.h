#pragma once
// Writing the mapped rows of the import dialog into the account set: records of a list table
// (goods, partners, members, ...) and detail rows that belong to an owner record (member
// payments, member consumption as stock-bill headers, dictionary entries).
//
// A run is one transaction: every accepted row is stored, or, when one fails, none, and the
// message names the failing row. Rows the user declines at a duplicate question, and merge rows
// whose code the table lacks, are skipped; the closing count is the rows actually stored. Values
// are always bound; a column takes part only when its key names a real column of the target
// table, and the table's own name must be a plain identifier of the account set.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class DbTool;

namespace mdlIO {

// Called for each row to import: its number (for messages) and its cells in the keys' order;
// false stops the run there.
using ImportRowFn = std::function<bool(int number, const QStringList &cells)>;

// The rows to import: the column keys (the target field of each column, "" unmapped), the rows
// held in memory (per row its number in the preview grid, for messages, and its cells in the
// keys' order) and, after them, the rows read from the file as the run goes. The file's rows are
// never held all at once, so a run takes the same memory for any number of rows.
struct ImportRows {
    QStringList keys;
    std::vector<int> gridRows;
    std::vector<QStringList> cells;
    // When set: passes each further row to the function it is given, in order, reading it from
    // the file just then; false with a message when the file cannot be read to its end.
    std::function<bool(const ImportRowFn &row, QString *error)> more;
};

struct ImportOptions {
    int GroupID = 0;    // ObjID, and GroupID unless groups are matched by name
    bool AutoGroup = false; // "自动匹配分组": GroupID from the column keyed GroupName
    bool CheckCode = false; // "编码相同时弹出提示"
    bool CheckName = false; // "名称相同时弹出提示"
    bool DftDate = false;   // "日期为空时默认为当前日期"
    bool Merge = false;     // "编码相同时合并导入内容"
    bool TreeMode = false;  // the dialog was set up for a group tree
};

// A duplicate question (Yes/No); true goes on with the row.
using AskFn = std::function<bool(const QString &question)>;

struct ImportResult {
    bool ok = false;       // false: nothing was stored
    int stored = 0;        // rows stored (inserted or merged)
    int firstID = 0;       // the first new ID (the calling grid shows the rows from it on)
    QString message;       // what the user is told (the closing count or the failure)
    bool information = true; // icon of the message: information, else warning
};

// The value a list-table field takes from a trimmed cell text, by the field's type: numbers the
// leading number (Null for ""), dates the text read as a date (else today with dftDate, else
// Null), truth values mdlDoc::StrToBool, everything else the text.
QVariant ListCellValue(int adoType, const QString &text, bool dftDate, const QDate &today);
// The same for detail rows: numbers 0 for "", dates today when the text is no date.
QVariant DetailCellValue(int adoType, const QString &text, const QDate &today);

// Records of list table `table` (import kind 0).
ImportResult ImportRecords(DbTool &db, const QString &table, const vb::OrderedDict<clsCalcParm> &groups,
                           const ImportOptions &options, const ImportRows &rows, const AskFn &ask);

// Detail rows of `table` owned by rows of `ownerTable` (import kind 2); rows without a known
// owner code belong to `parentID`. Member totals are recomputed once per owner met.
ImportResult ImportDetails(DbTool &db, const QString &table, const QString &ownerTable, int parentID, int groupID,
                           const ImportOptions &options, const ImportRows &rows, const AskFn &ask);

// The ID of the first row of `table` with that Code; 0 when none or on any failure.
int GetIDByCode(DbTool &db, const QString &table, const QString &code);

} // namespace mdlIO
