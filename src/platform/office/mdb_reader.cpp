/*
 * Opens an Access database through mdbtools and hands its rows over as lists of texts. Opening
 * keeps the library's handle and the names of the ordinary tables; reading a table needs that
 * handle, so it has to follow a successful open. Closing, which also happens on reopening and on
 * destruction, drops the handle and the names together but leaves the error text.
 */
#include "platform/office/mdb_reader.h"

#include <QDir>
#include <QFileInfo>

#include <mdbtools.h>

#include <vector>

namespace Office {

namespace {

MdbHandle *Handle(void *h)
{
    return static_cast<MdbHandle *>(h);
}

} // namespace

MdbReader::~MdbReader()
{
    close();
}

void MdbReader::close()
{
    if (mHandle)
        mdb_close(Handle(mHandle));
    mHandle = nullptr;
    mTables.clear();
}

bool MdbReader::open(const QString &path)
{
    close();
    if (!QFileInfo(path).isFile()) {
        mError = QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb) {
        mError = QStringLiteral("文件“%1”不是有效的Access数据库！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    mHandle = mdb;
    GPtrArray *catalog = mdb_read_catalog(mdb, MDB_TABLE);
    if (!catalog) {
        // close() does not touch mError, so the message can be set after it; with the handle
        // reset, a later readTable() reports that nothing is open.
        close();
        mError = QStringLiteral("文件“%1”不是有效的Access数据库！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            mTables << QString::fromUtf8(entry->object_name);
    }
    mError.clear();
    return true;
}

bool MdbReader::readTable(const QString &name, QStringList *columns, const RowHandler &onRow)
{
    if (!mHandle) {
        mError = QStringLiteral("没有打开数据库文件！");
        return false;
    }
    MdbTableDef *table = mdb_read_table_by_name(Handle(mHandle), name.toUtf8().data(), MDB_TABLE);
    if (!table) {
        mError = QStringLiteral("数据库文件中没有表【%1】！").arg(name);
        return false;
    }
    mdb_read_columns(table);
    mdb_rewind_table(table);
    const unsigned n = table->num_cols;
    // mdbtools keeps these addresses and writes each fetched row into them, so neither vector may
    // be resized once the columns are bound.
    std::vector<std::vector<char>> bound(n, std::vector<char>(MDB_BIND_SIZE + 1));
    std::vector<int> lengths(n);
    columns->clear();
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        *columns << QString::fromUtf8(col->name);
        // mdbtools counts columns from 1, so index 0 is bound as column 1.
        mdb_bind_column(table, int(i) + 1, bound[i].data(), &lengths[i]);
    }
    while (mdb_fetch_row(table)) {
        QStringList values;
        for (unsigned i = 0; i < n; ++i)
            values << (lengths[i] > 0 ? QString::fromUtf8(bound[i].data(), qMin(lengths[i], MDB_BIND_SIZE)) : QString());
        // Stopping early still passes the release of the table below and returns true.
        if (!onRow(values))
            break;
    }
    mdb_free_tabledef(table);
    return true;
}

} // namespace Office
