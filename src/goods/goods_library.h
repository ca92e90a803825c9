#pragma once
// Goods-library files (".mtl"): SQLite files made from the template "qxMtl.mtl" that carry the
// goods groups, the goods and the bills of materials of an account set, and price lists of bill
// lines. Rows move by column name with their IDs. Export and import each run in one transaction:
// a failure writes nothing and is reported in `message`.

#include <QString>
#include <QVector>

#include <memory>

class DbTool;
class clsMtl;

namespace mdlMtl {

// The tables a goods library carries, in the order they are copied.
const QStringList &GoodsLibraryTables();

// Opens a goods-library file; null when it is not a SQLite file that opens.
std::unique_ptr<DbTool> OpenMtlFile(const QString &path);

// True when the open file holds every goods-library table.
bool IsGoodsLibrary(DbTool &file);

// Writes the groups, goods and bills of materials of `source` into the file at `path`, made from
// `templatePath` when it does not exist (an existing file keeps its other tables). "保存成功!" on
// success.
bool ExportGoodsLibrary(DbTool &source, const QString &path, const QString &templatePath, QString &message);

// Replaces the groups, goods and bills of materials of `target` by those of the file at `path`.
// Refused: a file that is not a goods library, and the file `openPath` that the window has open.
bool ImportGoodsLibrary(DbTool &target, const QString &path, const QString &openPath, QString &message);

// Writes the lines into the file's price list (emptied first), one row per line, in order.
bool ExportPriceList(const QVector<std::shared_ptr<clsMtl>> &lines, const QString &path, const QString &templatePath,
                     QString &message);

// Takes cost, sale and deal price of each line from the file's first row of the same code and
// unit (the pair, not their joined text), then its tax-inclusive price, which recomputes the
// deal price from the line's own tax rate. Lines without a match keep their prices.
bool ImportPriceList(const QVector<std::shared_ptr<clsMtl>> &lines, const QString &path, QString &message);

} // namespace mdlMtl
