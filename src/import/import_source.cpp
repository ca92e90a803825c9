/*
 * Reads workbooks, database files and CSV text into rows of texts. open() selects a reader by the
 * requested type and, for workbooks and databases, by the file's leading bytes; it keeps the
 * reader in Impl and the sheet or table names in mSheets. read() relies on that state: it
 * dispatches on mType and on which reader is set, takes the column names from the source, and
 * pushes the rows to a callback that can stop the reading. The collecting read() is built on the
 * callback one, and reopening or closing replaces Impl, which releases the previous file.
 */
#include "import/import_source.h"

#include "platform/office/csv_file.h"
#include "platform/office/mdb_reader.h"
#include "platform/office/xls_reader.h"
#include "platform/office/xlsx_reader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace mdlIO {

namespace {

// Yields fewer than n bytes for a short file and none for one that cannot be opened, so the
// signature tests below simply come out false.
QByteArray Head(const QString &path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

bool IsSqliteFile(const QString &path)
{
    // The explicit length keeps the terminating zero byte in the comparison; without it the
    // literal would end at 15 bytes and never equal a 16-byte head.
    return Head(path, 16) == QByteArray("SQLite format 3\0", 16);
}

bool IsCompoundFile(const QString &path)
{
    return Head(path, 8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// Cells to texts: the first row holding values gives the names, the rows after it the data;
// rows with gaps in between come as empty rows, so that they keep their place.
struct SheetRows {
    QStringList *names;
    const SourceRowFn &onRow;
    // Sheet row of the names; 0 means no row has arrived yet, so the readers' row numbers have to
    // start at 1.
    int firstRow = 0;
    int lastRow = 0;
    bool operator()(int row, const QVariantList &values)
    {
        QStringList texts;
        texts.reserve(values.size());
        for (const QVariant &v : values)
            texts << ImportSource::ValueText(v);
        if (firstRow == 0) {
            firstRow = lastRow = row;
            *names = texts;
            return true;
        }
        // Fills the gap before this row. With names in row 3 and data in rows 4 and 7, row 4 is
        // passed as 1, rows 5 and 6 as empty rows 2 and 3, and row 7 as 4.
        for (int r = lastRow + 1; r < row; ++r)
            if (!onRow(r - firstRow, {}))
                return false;
        lastRow = row;
        return onRow(row - firstRow, texts);
    }
};

} // namespace

struct ImportSource::Impl {
    std::unique_ptr<Office::XlsxReader> xlsx;
    std::unique_ptr<Office::XlsReader> xls;
    std::unique_ptr<Office::MdbReader> mdb;
    QString sqliteConnection;
    ~Impl() { closeSqlite(); }
    // The handle used for closing is a temporary that is gone before removeDatabase runs; Qt
    // requires that no QSqlDatabase copy of a connection is alive when it is removed. Passing
    // false keeps the lookup from opening the connection again.
    void closeSqlite()
    {
        if (sqliteConnection.isEmpty())
            return;
        QSqlDatabase::database(sqliteConnection, false).close();
        QSqlDatabase::removeDatabase(sqliteConnection);
        sqliteConnection.clear();
    }
};

ImportSource::ImportSource() : d(std::make_unique<Impl>()) {}
ImportSource::~ImportSource() = default;

void ImportSource::close()
{
    // Destroying the old Impl frees the readers and closes the SQLite connection.
    d = std::make_unique<Impl>();
    mSheets.clear();
    mPath.clear();
}

QString ImportSource::ValueText(const QVariant &v)
{
    // Whole doubles are written as integers, so 3.0 becomes "3", while 2.5 goes on to FormatValue.
    if (v.typeId() == QMetaType::Double) {
        const double x = v.toDouble();
        if (x == double(qint64(x)) && std::abs(x) < 1e15)
            return QString::number(qint64(x));
    }
    return CsvFile::FormatValue(v).trimmed();
}

bool ImportSource::open(int type, const QString &path, QString *error)
{
    // Clearing first means a failed open leaves mSheets empty, and read() then refuses every
    // index.
    close();
    mType = type;
    mPath = path;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    switch (type) {
    case SourceExcel:
        // The content decides, not the extension: a newer workbook saved under an .xls name still
        // goes to the xlsx reader.
        if (IsCompoundFile(path)) {
            d->xls = std::make_unique<Office::XlsReader>();
            if (!d->xls->open(path)) {
                *error = d->xls->errorString();
                return false;
            }
            mSheets = d->xls->sheetNames();
        } else {
            d->xlsx = std::make_unique<Office::XlsxReader>();
            if (!d->xlsx->open(path)) {
                *error = d->xlsx->errorString();
                return false;
            }
            mSheets = d->xlsx->sheetNames();
        }
        return true;
    case SourceAccess:
        if (IsSqliteFile(path)) {
            // Qt's connection names are global to the process, so a fresh UUID keeps two sources
            // from replacing each other's connection. The name is stored before opening so that
            // Impl also removes a connection that failed to open.
            d->sqliteConnection = QStringLiteral("import-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->sqliteConnection);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                *error = QStringLiteral("请使用MS ACCESS 97数据库格式") + db.lastError().text();
                return false;
            }
            QSqlQuery q(db);
            // Views and SQLite's internal tables, such as sqlite_sequence, are left out of the
            // list.
            if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid"))) {
                *error = QStringLiteral("请使用MS ACCESS 97数据库格式") + q.lastError().text();
                return false;
            }
            while (q.next())
                mSheets << q.value(0).toString();
            return true;
        }
        d->mdb = std::make_unique<Office::MdbReader>();
        if (!d->mdb->open(path)) {
            *error = QStringLiteral("请使用MS ACCESS 97数据库格式") + d->mdb->errorString();
            return false;
        }
        mSheets = d->mdb->tableNames();
        return true;
    default:
        // CSV text has one unnamed sheet. The file is not opened here, so a read error only shows
        // in read().
        mSheets = QStringList{QString()};
        return true;
    }
}

bool ImportSource::read(int index, SourceTable *table, QString *error)
{
    *table = SourceTable{};
    // The row number can be dropped because blank rows are delivered too: rows[i] is row i + 1.
    // After a failure the table may hold the rows read so far.
    return read(index, &table->names, [table](int, const QStringList &texts) {
        table->rows.push_back(texts);
        return true;
    }, error);
}

bool ImportSource::read(int index, QStringList *names, const SourceRowFn &onRow, QString *error)
{
    names->clear();
    // Also catches a read before open() or after close(), when there are no sheets.
    if (index < 0 || index >= mSheets.size()) {
        *error = QStringLiteral("没有可导入的工作表！");
        return false;
    }
    if (mType == SourceCsv) {
        bool first = true;
        int number = 0;
        return CsvFile::Read(mPath,
                             [&](int, const QStringList &fields) {
                                 // The first record becomes the names and is not counted, so the
                                 // second one is passed as row 1.
                                 if (first) {
                                     *names = fields;
                                     first = false;
                                     return true;
                                 }
                                 return onRow(++number, fields);
                             },
                             error);
    }
    if (mType == SourceExcel) {
        // std::ref hands the reader this very object, so its row positions are not split across
        // copies.
        SheetRows rows{names, onRow};
        const bool ok = d->xls ? d->xls->readSheet(index, std::ref(rows)) : d->xlsx->readSheet(index, std::ref(rows));
        if (!ok)
            *error = d->xls ? d->xls->errorString() : d->xlsx->errorString();
        return ok;
    }
    int number = 0;
    // For database files a set mdb reader means an Access file; otherwise the SQLite connection
    // made in open() is used.
    if (d->mdb) {
        const bool ok = d->mdb->readTable(mSheets[index], names, [&](const QStringList &values) {
            QStringList texts;
            for (const QString &v : values)
                texts << v.trimmed();
            return onRow(++number, texts);
        });
        if (!ok)
            *error = d->mdb->errorString();
        return ok;
    }
    QSqlDatabase db = QSqlDatabase::database(d->sqliteConnection, false);
    QSqlQuery q(db);
    // Keeps Qt from caching rows already passed, so memory use does not grow with the table.
    q.setForwardOnly(true);
    // The name comes from the file's own catalogue; quoted as an identifier all the same.
    QString name = mSheets[index];
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(name))) {
        *error = q.lastError().text();
        return false;
    }
    // Taken from the query rather than from a row, so an empty table still gives its column names.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        *names << rec.fieldName(i);
    while (q.next()) {
        QStringList texts;
        for (int i = 0; i < rec.count(); ++i)
            texts << (q.isNull(i) ? QString() : ValueText(q.value(i)));
        // Stopping early is no error: the loop ends and the read still returns true.
        if (!onRow(++number, texts))
            break;
    }
    return true;
}

} // namespace mdlIO
