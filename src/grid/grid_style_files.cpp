/*
 * Copies grid, bill and record definitions between the system database and a SQLite style file, in
 * either direction. The public entry points ask for a path, prepare or open the file, check its
 * tables and then run the copies inside one transaction of the receiving side.
 * GridDispImpExpSingle does the work for one definition: it deletes the receiver's rows and
 * inserts the sender's, limited to the columns both tables have. Errors travel upwards as false
 * plus a text, and the outer functions log them and turn them into a message. gDbSys must be set
 * before the import and export functions run; the two dialog functions return at once without it.
 */
#include "grid/grid_style_files.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "core/sys_databases.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace mdlGridEx {

namespace {

const QString kImported = QStringLiteral("成功导入");
const QString kImportedReopen = QStringLiteral("成功导入, 请先退出该窗体，然后重新进入该窗体以使导入样式的生效！");
const QString kExported = QStringLiteral("成功导出！");

// Names one definition table, its detail table and the detail column that holds the definition's
// id. The definition table is looked up by the same column, except that for "ObjID" its own column
// is "ID".
struct TablePair
{
    const char *def;
    const char *detail;
    const char *key;
};
constexpr TablePair kGrid{"GridList", "GridDisp", "GridType"};
constexpr TablePair kOrder{"OrderList", "OrderField", "ObjID"};
constexpr TablePair kRecord{"DBTblList", "DBTblField", "ObjID"};

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

// Returns false whatever happens, so a caller can store the text and leave in one statement. A
// null `error` just drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A list of column names as SQL text, each quoted: some columns carry key words as names
// ("NotNull"). The spelling is the one the table's own database reports.
QString quotedList(const QList<SqlName> &columns)
{
    return SqlName::FillEach(QStringLiteral("\"%1\""), columns, QStringLiteral(","));
}

// The columns both tables have, in the sending table's order: the sender's and the receiver's
// spelling of each; names that pass the rule of names only.
std::pair<QList<SqlName>, QList<SqlName>> commonColumns(DbTool &from, DbTool &to, const QString &table, bool withoutID)
{
    // The two lists run in parallel: entry i of both names the same column. If the sender has ID,
    // Key, Width and the receiver has key, Width, Extra, the result without ID is Key, Width and
    // key, Width.
    std::pair<QList<SqlName>, QList<SqlName>> out;
    const QStringList theirs = to.Columns(table);
    for (const QString &c : from.Columns(table)) {
        if (withoutID && c.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        // The two databases may differ in the case of a column name, so the comparison ignores it
        // and both spellings are kept for their own statements.
        const auto match = std::find_if(theirs.begin(), theirs.end(),
                                        [&c](const QString &t) { return t.compare(c, Qt::CaseInsensitive) == 0; });
        const std::optional<SqlName> mine = SqlName::From(c);
        const std::optional<SqlName> same = match != theirs.end() ? SqlName::From(*match) : std::nullopt;
        if (mine && same) {
            out.first << *mine;
            out.second << *same;
        }
    }
    return out;
}

// Appends the rows of `table` where `key` = id from `from` to `to`; `newID` > 0 numbers them
// from there upwards instead of copying ID.
bool copyRows(DbTool &from, DbTool &to, const SqlName &table, const SqlName &key, int id, bool withoutID, int newID,
              QString *error)
{
    // ID drops out of the shared columns in two cases: when the receiver is to number the rows
    // itself, and when `newID` supplies the numbers, since the column would otherwise appear twice
    // in the INSERT.
    const auto [cols, names0] = commonColumns(from, to, table.Text(), withoutID || newID > 0);
    if (cols.isEmpty())
        return fail(error, table.Text() + QStringLiteral(": no common columns"));
    // The column lists hold checked names, each quoted.
    auto rs = from.OpenRecordset(
        QStringLiteral("SELECT ") + quotedList(cols) + SqlName::Fill(QStringLiteral(" FROM %1 WHERE %2 = ?"), {table, key}),
        {id});
    // The SELECT lists the sender's spellings in the same order as `names0`, so field i of a row
    // belongs to column i of the INSERT.
    if (!rs)
        return fail(error, from.LastError());
    // A new ID goes into the engine's own spelling of the column, unquoted.
    const QString idColumn = newID > 0 ? SqlName::Fill(QStringLiteral("%1,"), {SqlName::Checked(QStringLiteral("ID"))}) : QString();
    QStringList marks;
    // One mark for each copied column and one more for the new ID in front: three columns with a
    // new ID need four marks.
    for (qsizetype i = 0; i < names0.size() + (newID > 0 ? 1 : 0); ++i)
        marks << QStringLiteral("?");
    const QString insert = SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {table}) + idColumn + quotedList(names0)
                           + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QVariantList values;
        // The ID value goes first because its column stands first in the statement. Starting from
        // 501, three rows get 501, 502 and 503.
        if (newID > 0)
            values << newID++;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Field(i);
        // Rows inserted before a failure are still there at this point; undoing them is the
        // business of the caller's transaction.
        if (!to.Execute(insert, values))
            return fail(error, to.LastError());
    }
    return true;
}

// Looks for the tables alone and does not compare columns; commonColumns deals with differences
// there later.
bool hasStyleTables(DbTool &file, std::initializer_list<TablePair> pairs)
{
    for (const TablePair &p : pairs) {
        if (!file.HasTable(name(p.def)) || !file.HasTable(name(p.detail)))
            return false;
    }
    return true;
}

// A style file at `path` that exists afterwards: the template copied, or the six tables made
// with the system database's columns.
bool prepareFile(const QString &path, QString *error)
{
    // An existing file is taken as it is, so an export into it replaces the definitions with the
    // same id and leaves the others in place.
    if (QFileInfo::exists(path))
        return true;
    const QString tmpl = QDir(mdlSystem::DataFolder()).filePath(QStringLiteral("style.grd"));
    if (QFileInfo::exists(tmpl))
        return QFile::copy(tmpl, path) || fail(error, QStringLiteral("无法创建文件") + path);
    DbTool file;
    file.Source = path;
    file.CreateIfMissing = true;
    if (!file.Open())
        return fail(error, file.LastError());
    // The columns get names but no types, which SQLite accepts. Names that fail the SqlName rule
    // are left out.
    for (const TablePair &p : {kGrid, kOrder, kRecord}) {
        for (const char *table : {p.def, p.detail}) {
            QList<SqlName> cols;
            for (const QString &c : gDbSys->Columns(name(table))) {
                if (const std::optional<SqlName> column = SqlName::From(c))
                    cols << *column;
            }
            // Without usable columns there is nothing to create, and the table stays absent.
            // ExportStyleFile then stops at its table check.
            if (cols.isEmpty())
                continue;
            if (!file.Execute(SqlName::Fill(QStringLiteral("CREATE TABLE %1 ("), {SqlName::Checked(name(table))}) + quotedList(cols)
                              + QLatin1Char(')')))
                return fail(error, file.LastError());
        }
    }
    return true;
}

std::unique_ptr<DbTool> openFile(const QString &path, QString *error)
{
    auto file = std::make_unique<DbTool>();
    file->DBType = DbTool::SQLite;
    file->Source = path;
    // The existence check comes first, so a missing path is reported without an attempt to open
    // it.
    if (!QFileInfo::exists(path) || !file->Open()) {
        fail(error, QStringLiteral("无法打开样式文件") + path);
        return nullptr;
    }
    return file;
}

} // namespace

bool GridDispImpExpSingle(int direction, int id, const QString &defTable, const QString &detailTable,
                          const QString &keyColumn, DbTool &file, QString *error)
{
    // Id 0 means that this kind takes no part, and counts as success. That lets copyKinds pass all
    // three ids without testing them.
    if (id == 0)
        return true;
    if (!gDbSys)
        return fail(error, QStringLiteral("no system database"));
    // The names end up in SQL text, where they cannot be bound as parameters, so all three must
    // pass as names before a statement is built.
    const std::optional<SqlName> def = SqlName::From(defTable), detail = SqlName::From(detailTable),
                                 key = SqlName::From(keyColumn);
    if (!def || !detail || !key)
        return fail(error, QStringLiteral("not a table or column name"));
    // Direction 1 reads from the file and writes to the system database; other values go the
    // opposite way.
    DbTool &from = direction == 1 ? file : *gDbSys;
    DbTool &to = direction == 1 ? *gDbSys : file;
    const bool byObj = keyColumn.compare(QLatin1String("ObjID"), Qt::CaseInsensitive) == 0;
    // With "ObjID" the detail rows point at the definition's ID; with "GridType" both tables carry
    // the same column. For bill kind 5 that means OrderList.ID = 5 and OrderField.ObjID = 5.
    const SqlName defKey = byObj ? SqlName::Checked(QStringLiteral("ID")) : *key;
    // Counting comes before the DELETE, so a sender without the definition cannot wipe the
    // receiver's copy. An invalid result means the query failed, which is different from a count
    // of 0.
    const QVariant present = from.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?"), {*def, defKey}), {id});
    if (!present.isValid())
        return fail(error, from.LastError());
    // A missing definition is no error on import and leaves the receiver as it was, while on
    // export it is one.
    if (present.toInt() == 0)
        return direction == 1 || fail(error, defTable + QStringLiteral(" ") + QString::number(id) + QStringLiteral(" 不存在"));
    // The definition row is replaced whole, the detail rows replaced by the sender's.
    if (!to.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE %2 = ?"), {*def, defKey}), {id}))
        return fail(error, to.LastError());
    // The definition row keeps its ID, because detail rows with ObjID refer to it.
    if (!copyRows(from, to, *def, defKey, id, false, 0, error))
        return false;
    if (!to.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE %2 = ?"), {*detail, *key}), {id}))
        return fail(error, to.LastError());
    const bool gridDisp = detailTable.compare(QLatin1String("GridDisp"), Qt::CaseInsensitive) == 0;
    // Imported detail rows other than GridDisp are numbered afresh, since the IDs in the file may
    // already belong to other definitions here. On export the value is 0 and the IDs are copied
    // unchanged.
    const int newID = direction == 1 && !gridDisp ? mdlIndex::GetNewID(to, detailTable) : 0;
    return copyRows(from, to, *detail, *key, id, direction == 1 && gridDisp, newID, error);
}

namespace {

// The grid kind, bill kind and record type of one operation, each when its id is not 0.
bool copyKinds(int direction, DbTool &file, int gridType, int orderKind, int recordType, QString *error)
{
    // The chain stops at the first kind that fails, and `error` then holds that kind's text.
    return GridDispImpExpSingle(direction, gridType, name(kGrid.def), name(kGrid.detail), name(kGrid.key), file, error)
           && GridDispImpExpSingle(direction, orderKind, name(kOrder.def), name(kOrder.detail), name(kOrder.key), file, error)
           && GridDispImpExpSingle(direction, recordType, name(kRecord.def), name(kRecord.detail), name(kRecord.key), file,
                                   error);
}

// copyKinds in one transaction of the receiving database; a failure is logged and said.
bool copyInOneTransaction(int direction, DbTool &file, const QString &path, int gridType, int orderKind, int recordType,
                          QString *message)
{
    DbTool &receiver = direction == 1 ? *gDbSys : file;
    QString error;
    Transaction trans(receiver);
    // Commit is reached only when the three copies have succeeded, so a failure in the last kind
    // also keeps the earlier ones from being committed.
    if (copyKinds(direction, file, gridType, orderKind, recordType, &error) && trans.Commit())
        return true;
    // The copies set their own text; it is still empty when Commit was the step that failed, so
    // the receiver is asked.
    if (error.isEmpty())
        error = receiver.LastError();
    mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridDispImpExp"), path, 0, error);
    return fail(message, (direction == 1 ? QStringLiteral("导入失败，系统数据没有改变：") : QStringLiteral("导出失败：")) + error);
}

} // namespace

bool ImportStyleFile(const QString &path, int gridType, int orderKind, int recordType, QString *message)
{
    auto file = openFile(path, message);
    if (!file)
        return false;
    // Just the tables of the requested kinds are demanded, so a file holding GridList and GridDisp
    // alone will do for a grid import.
    std::vector<TablePair> needed;
    if (gridType)
        needed.push_back(kGrid);
    if (orderKind)
        needed.push_back(kOrder);
    if (recordType)
        needed.push_back(kRecord);
    // This runs before the transaction starts, so an unsuitable file is turned away before the
    // system database is touched.
    for (const TablePair &p : needed) {
        if (!hasStyleTables(*file, {p}))
            return fail(message, QStringLiteral("所选文件不是样式文件（缺少表") + name(p.def) + QStringLiteral("/") + name(p.detail)
                                     + QStringLiteral("），没有导入任何内容！"));
    }
    if (!copyInOneTransaction(1, *file, path, gridType, orderKind, recordType, message))
        return false;
    // A grid layout can be laid onto the open grid again by GridDispImpExp; bill and record styles
    // ask the user to reopen the window.
    if (message)
        *message = orderKind || recordType ? kImportedReopen : kImported;
    return true;
}

bool ExportStyleFile(const QString &path, int gridType, int orderKind, int recordType, QString *message)
{
    QString error;
    // prepareFile has to come first because openFile refuses a path that does not exist.
    if (!prepareFile(path, &error))
        return fail(message, error);
    auto file = openFile(path, message);
    if (!file)
        return false;
    // Unlike the import, an export wants all six tables, whichever ids are given.
    if (!hasStyleTables(*file, {kGrid, kOrder, kRecord}))
        return fail(message, QStringLiteral("所选文件不是样式文件，无法导出！"));
    if (!copyInOneTransaction(-1, *file, path, gridType, orderKind, recordType, message))
        return false;
    if (message)
        *message = kExported;
    return true;
}

namespace {

// The file of an import (open dialog) or an export (save dialog, proposing `proposed`).
QString askStylePath(int direction, const QString &proposed)
{
    // Both callers take an empty path as a cancelled dialog and stop.
    return direction == 1 ? mdlFile::ShowOpenDlg(QString(), QStringLiteral("grd"))
                          : mdlFile::ShowSaveDlg(proposed, QStringLiteral("grd"));
}

// Every grid kind the file lists, in one transaction of the system database.
bool importAll(const QString &path, QString *message)
{
    auto file = openFile(path, message);
    if (!file)
        return false;
    if (!hasStyleTables(*file, {kGrid}))
        return fail(message, QStringLiteral("所选文件不是样式文件，没有导入任何内容！"));
    QString error;
    Transaction trans(*gDbSys);
    auto kinds = file->OpenRecordset(QStringLiteral("SELECT GridType FROM GridList"));
    bool ok = kinds != nullptr;
    // The list of kinds comes from the file, while the writes go to the system database. The first
    // kind that fails ends the loop, and nothing is committed.
    for (; ok && !kinds->IsEOF(); kinds->MoveNext())
        ok = GridDispImpExpSingle(1, int(kinds->Number(QStringLiteral("GridType"))), name(kGrid.def), name(kGrid.detail),
                                  name(kGrid.key), *file, &error);
    if (ok && trans.Commit())
        return true;
    mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridDispImpExpAll"), path, 0, error);
    return fail(message, QStringLiteral("导入失败，系统数据没有改变：") + error);
}

// The grid kinds of the condition, in one transaction of the file.
bool exportAll(const QString &path, const QString &condition, QString *message)
{
    QString error;
    if (!prepareFile(path, &error))
        return fail(message, error);
    auto file = openFile(path, message);
    if (!file)
        return false;
    QString sql = QStringLiteral("SELECT GridType FROM GridList");
    const QString cond = condition.trimmed();
    // A condition that begins with "and" needs something in front of it: "and SoftID=14" becomes
    // "WHERE 1=1 and SoftID=14", while "SoftID=14" simply follows WHERE.
    if (!cond.isEmpty())
        sql += (cond.left(3).toLower() == QLatin1String("and") ? QStringLiteral(" WHERE 1=1 ") : QStringLiteral(" WHERE ")) + cond;
    // The condition is program text over the system's own table: read-only.
    auto kinds = gDbSys->OpenReadOnly(sql);
    bool ok = kinds != nullptr;
    Transaction trans(*file);
    for (; ok && !kinds->IsEOF(); kinds->MoveNext())
        ok = GridDispImpExpSingle(-1, int(kinds->Number(QStringLiteral("GridType"))), name(kGrid.def), name(kGrid.detail),
                                  name(kGrid.key), *file, &error);
    if (ok && trans.Commit())
        return true;
    // With no text from a copy, for example when the list of kinds could not be read, the message
    // comes from the system database.
    if (error.isEmpty())
        error = gDbSys->LastError();
    mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridDispImpExpAll"), path, 0, error);
    return fail(message, QStringLiteral("导出失败：") + error);
}

} // namespace

void GridDispImpExp(int direction, FlexGrid *grid, int gridType, int orderKind, int recordType)
{
    if (!gDbSys)
        return;
    // Must precede the export, which reads the layout from the system database and not from the
    // grid on screen. It also happens before the dialog, so cancelling does not undo it.
    if (direction != 1 && grid && gridType)
        SaveGridColWidth(*grid, gridType);
    const QString path = askStylePath(direction, QString::number(gridType));
    if (path.isEmpty())
        return;
    ui::WaitCursor wait;
    QString message;
    if (direction != 1) {
        const bool ok = ExportStyleFile(path, gridType, orderKind, recordType, &message);
        ui::MsgBox(message, ok ? ui::vbInformation : ui::vbExclamation, gstrAppTitle);
        return;
    }
    // The grid is laid out again only after a successful import, when its new definition is
    // committed.
    if (ImportStyleFile(path, gridType, orderKind, recordType, &message) && grid && gridType)
        UpdateGridDisp(*grid, gridType, 0);
    // `message` is filled on success as well as on failure, so one box serves both.
    ui::MsgBox(message, ui::vbExclamation, gstrAppTitle);
}

void GridDispImpExpAll(int direction, const QString &condition)
{
    if (!gDbSys)
        return;
    const QString path = askStylePath(direction, QString());
    if (path.isEmpty())
        return;
    ui::WaitCursor wait;
    QString message;
    if (direction == 1) {
        // An import of everything says only what went wrong.
        if (!importAll(path, &message))
            ui::MsgBox(message, ui::vbExclamation, gstrAppTitle);
        return;
    }
    // Brackets the export alone; the progress display is off again before the message box opens.
    Progress::On(QStringLiteral("开始导出"));
    const bool ok = exportAll(path, condition, &message);
    Progress::Off();
    // exportAll sets `message` on failure only, so the success text is supplied here.
    ui::MsgBox(ok ? kExported : message, ok ? ui::vbInformation : ui::vbExclamation, gstrAppTitle);
}

} // namespace mdlGridEx
