/*
 * Exchanges goods data with SQLite files, as whole tables for a goods library and row by row
 * through clsMtl for a price list. Files are opened by OpenMtlFile and checked for the needed
 * tables before data moves. Writes to a database run inside a Transaction, and helpers report
 * trouble by throwing VbError, which the library routines and ExportPriceList catch, log and turn
 * into a message. ImportPriceList writes to no database: it changes the goods lines in memory.
 */
#include "goods/goods_library.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>

namespace mdlMtl {

namespace {

void exec(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

// Copies every row of `table` from `from` into `to`, by the column names both have.
void copyTable(DbTool &from, DbTool &to, const QString &table)
{
    const SqlName name = SqlName::Checked(table);
    // The receiving side decides which columns exist; a source column it lacks is dropped, and a
    // receiving column the source lacks is left out of the INSERT.
    const QStringList target = to.Columns(table);
    const auto rs = from.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1"), {name}));
    if (!rs)
        throw VbError(VbErr::DbFailure, from.LastError());
    // The receiving table's own columns; each passes the rule of names, or the replacement stops
    // and rolls back.
    QList<SqlName> columns;
    // Runs parallel to `columns`: fields[k] is the source position of the value for columns[k].
    // With source ID, Foo, Name and target id, name, the columns are id, name and the fields 0, 2.
    QVector<int> fields;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        for (const QString &c : target) {
            if (c.compare(rs->FieldName(i), Qt::CaseInsensitive) == 0) {
                columns << SqlName::Checked(c);
                fields << i;
                break;
            }
        }
    }
    // Without a shared column the INSERT would have an empty column list, so the copy stops with a
    // message that names the table.
    if (columns.isEmpty())
        throw VbError(VbErr::DbFailure, QStringLiteral("表[%1]没有可复制的列").arg(table));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {name}) + SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(","))
                        + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    // The statement is built once and reused for each row; only the bound values change, taken in
    // the order of `fields`.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QVariantList values;
        for (const int f : fields)
            values << rs->Field(f);
        exec(to, sql, values);
    }
}

// Replaces the goods-library tables of `to` by those of `from` in one transaction.
void replaceTables(DbTool &from, DbTool &to)
{
    Transaction trans(to);
    if (!trans.IsActive())
        throw VbError(VbErr::DbFailure, to.LastError());
    // Every table is emptied before the first one is filled. Leaving the function by an exception
    // before Commit undoes the deletes too, so the old content survives a failed copy.
    for (const QString &t : GoodsLibraryTables())
        exec(to, SqlName::Fill(QStringLiteral("DELETE FROM %1"), {SqlName::Checked(t)}));
    for (const QString &t : GoodsLibraryTables())
        copyTable(from, to, t);
    if (!trans.Commit())
        throw VbError(VbErr::DbFailure, to.LastError());
}

// Compares the first 16 bytes with the signature of an SQLite file. The length is given explicitly
// because the closing zero byte belongs to the signature; an empty or shorter file does not match.
bool isSqliteFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// Canonical paths resolve links and relative parts, so two spellings of one file compare equal. An
// empty path equals nothing, which is the case when no library file is open.
bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

void logError(const QString &proc, const QString &path, const VbError &e)
{
    mdlFile::WriteErrLog(QStringLiteral("frmGoods."), proc, path, e.Number, e.Description());
}

} // namespace

// The one list behind the table check, the deletes and the copies; a table added here becomes
// required in every library file.
const QStringList &GoodsLibraryTables()
{
    static const QStringList tables{QStringLiteral("Pub_CJGroup"), QStringLiteral("Pub_CJB"), QStringLiteral("SC_BOM")};
    return tables;
}

std::unique_ptr<DbTool> OpenMtlFile(const QString &path)
{
    // SQLite can open a file of another kind without complaint and fail only at the first
    // statement, so the signature is tested first. Null stands for every reason the file cannot be
    // used.
    if (path.isEmpty() || !isSqliteFile(path))
        return nullptr;
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::SQLite;
    db->Source = path;
    if (!db->Open())
        return nullptr;
    return db;
}

// Looks for the tables only; differing columns are dealt with in copyTable.
bool IsGoodsLibrary(DbTool &file)
{
    for (const QString &t : GoodsLibraryTables()) {
        if (!file.HasTable(t))
            return false;
    }
    return true;
}

bool ExportGoodsLibrary(DbTool &source, const QString &path, const QString &templatePath, QString &message)
{
    message.clear();
    if (path.isEmpty())
        return false;
    // Remembers whether this call created the file, so that a failure removes only a new copy of
    // the template and never a file that was there before.
    bool made = false;
    if (!QFileInfo::exists(path)) {
        if (!QFile::copy(templatePath, path)) {
            message = QStringLiteral("无法创建文件[") + path + QStringLiteral("]！");
            return false;
        }
        // QFile::copy carries the template's permissions over, and a read-only template would give
        // a copy that cannot be written.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        made = true;
    }
    try {
        const auto file = OpenMtlFile(path);
        if (!file || !IsGoodsLibrary(*file))
            throw VbError(VbErr::DbFailure, QStringLiteral("文件[") + path + QStringLiteral("]不是商品库文件"));
        replaceTables(source, *file);
        message = QStringLiteral("保存成功!");
        return true;
    } catch (const VbError &e) {
        logError(QStringLiteral("ProcSaveDBFile"), path, e);
        message = QStringLiteral("保存失败：") + e.Description();
    }
    // The connection was local to the try block and is gone by now; Windows would not delete a
    // file still held open.
    if (made)
        QFile::remove(path);
    return false;
}

bool ImportGoodsLibrary(DbTool &target, const QString &path, const QString &openPath, QString &message)
{
    message.clear();
    // Source and target would be the same tables here, and replaceTables empties the target before
    // it reads the source.
    if (sameFile(path, openPath)) {
        message = QStringLiteral("不能导入当前打开的商品库文件！");
        return false;
    }
    try {
        const auto file = OpenMtlFile(path);
        if (!file || !IsGoodsLibrary(*file)) {
            message = QStringLiteral("文件[") + path + QStringLiteral("]不是商品库文件，没有导入任何数据！");
            return false;
        }
        // The roles are the reverse of the export: the file is read, and the open database is
        // emptied and refilled.
        replaceTables(*file, target);
        message = QStringLiteral("导入成功，请退出该界面后，再重新开启！");
        return true;
    } catch (const VbError &e) {
        logError(QStringLiteral("ProcImpMtlFile"), path, e);
        message = QStringLiteral("导入失败：") + e.Description();
    }
    return false;
}

bool ExportPriceList(const QVector<std::shared_ptr<clsMtl>> &lines, const QString &path, const QString &templatePath,
                     QString &message)
{
    message.clear();
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path) && !QFile::copy(templatePath, path)) {
        message = QStringLiteral("无法创建文件[") + path + QStringLiteral("]！");
        return false;
    }
    // Applies to an existing file as well as to a fresh copy of the template.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    try {
        const auto file = OpenMtlFile(path);
        if (!file || !file->HasTable(QStringLiteral("Pub_CJPrice")))
            throw VbError(VbErr::DbFailure, QStringLiteral("文件[") + path + QStringLiteral("]不是商品库文件"));
        Transaction trans(*file);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, file->LastError());
        // Part of the transaction, so an export that fails further on brings the file's old list
        // back.
        exec(*file, QStringLiteral("DELETE FROM Pub_CJPrice"));
        const auto rs = file->OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJPrice"));
        if (!rs)
            throw VbError(VbErr::DbFailure, file->LastError());
        int id = 0;
        for (const auto &line : lines) {
            // A missing goods stops the export and undoes all of it, whereas ImportPriceList skips
            // such a line.
            if (!line)
                throw VbError(VbErr::NoObject, QStringLiteral("没有商品"));
            // The rows are numbered 1, 2, 3 … in list order on a copy, so the goods keep their own
            // IDs. ImportPriceList reads by ID and so meets them in the same order.
            clsMtl row = *line;
            row.ID = ++id;
            rs->AddNew();
            row.Serial(false, *rs);
            if (!rs->Update())
                throw VbError(VbErr::DbFailure, file->LastError());
        }
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, file->LastError());
        message = QStringLiteral("已经成功导出！");
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("ProcImpExpPrice"), path, e.Number,
                             e.Description());
        message = QStringLiteral("导出失败：") + e.Description();
    }
    return false;
}

bool ImportPriceList(const QVector<std::shared_ptr<clsMtl>> &lines, const QString &path, QString &message)
{
    message.clear();
    const auto file = OpenMtlFile(path);
    if (!file || !file->HasTable(QStringLiteral("Pub_CJPrice"))) {
        message = QStringLiteral("文件[") + path + QStringLiteral("]不是商品库文件，没有导入任何数据！");
        return false;
    }
    const auto rs = file->OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJPrice ORDER BY ID"));
    if (!rs) {
        message = QStringLiteral("导入失败：") + file->LastError();
        return false;
    }
    // The file's tax-inclusive price is its Price column as stored, not one recomputed from
    // the row's own deal price and tax rate.
    QHash<QPair<QString, QString>, QPair<clsMtl, double>> prices;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        clsMtl row;
        row.Serial(true, *rs);
        // Prices belong to a code and unit together, so a goods sold by piece and by box keeps two
        // separate entries.
        const QPair<QString, QString> key{row.Code, row.Unit};
        if (!prices.contains(key)) // the first row of a code and unit wins
            prices.insert(key, {row, rs->Number(QStringLiteral("Price"))});
    }
    for (const auto &line : lines) {
        if (!line)
            continue;
        const auto it = prices.constFind(QPair<QString, QString>{line->Code, line->Unit});
        // A line whose code and unit are not in the file keeps the prices it has.
        if (it == prices.constEnd())
            continue;
        line->CostPrice = it->first.CostPrice;
        line->SalePrice = it->first.SalePrice;
        // The deal price is set before UpdatePrice is given the stored Price, so the file's
        // tax-inclusive price is the last one applied.
        line->SetCJPrice(it->first.CJPrice());
        line->UpdatePrice(it->second);
    }
    message = QStringLiteral("已经成功导入！");
    return true;
}

} // namespace mdlMtl
