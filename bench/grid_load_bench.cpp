// How fast the grid takes a large query and how much memory its cells cost.
//
//   virel-bench-grid [--pg CONNINFO] [--benchmark_filter=...]
//
// Setup writes 100,000 rows of 20 columns (codes, Chinese names, numbers, dates) into a SQLite
// file in a temporary folder, or with --pg (libpq "key=value" text naming the server and user)
// into a database virel_bench_grid made on that server and dropped at the end, its columns typed
// as an account set types them (integers, double precision, timestamp, text). Then:
//   BM_ReadBareQuery          reads every value of every row with a forward-only QSqlQuery;
//   BM_ReadBareEngine         reads every value of every row through the engine's C interface
//                             (SQLite's, or libpq's), as the engine hands it out (SQLite's
//                             numbers and UTF-8 texts, the server's texts), nothing converted;
//   BM_LoadIntoGrid           loads the same rows into a shown grid the way the windows load
//                             theirs (mdlGridEx::LoadGridBySQL on the account-set connection: the
//                             rows read one by one from the engine, each turned at once into the
//                             grid's form of a row, its number in column 0 and each value's text
//                             in the column keyed by its field, and the rows appended together);
//                             the counter vs_bare_read is its best time over the best of the
//                             bare reads made in the same iterations (target: at most 3), and
//                             vs_engine_read the same over the best of the engine reads;
//   BM_LoadIntoGridCellByCell the rows written by a loop of this benchmark cell by cell through
//                             SetTextMatrix, for comparison;
//   BM_ScrollToLastRow        ShowCell on the last row (then the first) and a forced repaint.
//
//   virel-bench-grid --grid-shot=FILE.png
// instead saves a picture of a sample grid (merged two-row captions, a check-box column, a value
// list column, subtotal and total rows, row marks) for a person to look at; run it under
// xvfb-run to see the grid as a desktop draws it.
// Memory counters after a load: text_MB (two bytes per character held), model_MB (what the
// model holds for cells, rows and columns), model_per_text (target: at most 3), and
// heap_per_text (the growth of the heap during the load, the view's row bookkeeping included,
// over the text).

#include "platform/sys/heap_tuning.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <libpq-fe.h>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int RowCount = 100000;
constexpr int ColCount = 20;
const char *const Connection = "grid-bench";

std::unique_ptr<QTemporaryDir> gDir;
// The server's connection text (--pg), empty for a SQLite file; the database made on it.
QString gPg;
const char *const PgDatabase = "virel_bench_grid";
// The server's maintenance connection, which makes and drops the benchmark's database.
std::unique_ptr<DbTool> gServer;

QSqlDatabase Db() { return QSqlDatabase::database(QString::fromLatin1(Connection)); }

QStringList Columns()
{
    QStringList cols{"ID", "Code", "Name", "SName", "Spec", "Unit", "GroupName", "BarCode"};
    for (int i = cols.size(); i < ColCount - 2; ++i)
        cols << QStringLiteral("Num%1").arg(i);
    cols << "BillDate" << "Memo";
    return cols;
}

// The account-set connection the windows read through, on the benchmark's file or database.
std::unique_ptr<DbTool> gAccountSet;

DbTool &AccountSet();

// The column's type on the server: as an account set declares such columns.
QString PgType(int c, const QString &name)
{
    if (name == "ID" || (name.startsWith("Num") && c % 3 == 0))
        return QStringLiteral("INTEGER");
    if (name.startsWith("Num"))
        return QStringLiteral("DOUBLE PRECISION");
    if (name == "BillDate")
        return QStringLiteral("TIMESTAMP");
    return QStringLiteral("TEXT");
}

void MakeTable()
{
    gDir = std::make_unique<QTemporaryDir>();
    QSqlDatabase db;
    const QStringList cols = Columns();
    QStringList defs;
    if (gPg.isEmpty()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(Connection));
        db.setDatabaseName(gDir->filePath(QStringLiteral("bench.db")));
        if (!db.open())
            qFatal("cannot open the benchmark database: %s", qPrintable(db.lastError().text()));
        for (const QString &c : cols)
            defs << c + (c == "ID" || c.startsWith("Num") ? " NUMERIC" : " TEXT");
    } else {
        gServer = std::make_unique<DbTool>();
        gServer->ApplyConnInfo(gPg + QStringLiteral(" dbname=postgres"));
        const QString name = QString::fromLatin1(PgDatabase);
        if (!gServer->Open() || !gServer->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name)
            || !gServer->Execute(QStringLiteral("CREATE DATABASE ") + name))
            qFatal("cannot make the benchmark database: %s", qPrintable(gServer->LastError()));
        // The bare reads go through a connection of their own, as the same user.
        db = QSqlDatabase::cloneDatabase(AccountSet().Database(), QString::fromLatin1(Connection));
        if (!db.open())
            qFatal("cannot open the benchmark database: %s", qPrintable(db.lastError().text()));
        for (int c = 0; c < cols.size(); ++c)
            defs << cols.at(c) + QLatin1Char(' ') + PgType(c, cols.at(c));
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE goods (%1)").arg(defs.join(", "))))
        qFatal("cannot make the table: %s", qPrintable(q.lastError().text()));
    db.transaction();
    // A server takes the rows a thousand to a statement: one round trip a row would make the
    // setup take most of the run.
    const int batch = gPg.isEmpty() ? 1 : 1000;
    const QString marks = QLatin1Char('(') + QStringList(ColCount, "?").join(", ") + QLatin1Char(')');
    const auto prepare = [&](int rows) {
        q.prepare(QStringLiteral("INSERT INTO goods VALUES ") + QStringList(rows, marks).join(", "));
    };
    prepare(batch);
    const QStringList units{"个", "箱", "千克", "米", "套"};
    const QStringList groups{"饮料", "日用品", "五金配件", "办公用品"};
    int pending = 0;
    for (int r = 1; r <= RowCount; ++r) {
        q.addBindValue(r);
        q.addBindValue(QStringLiteral("SP%1").arg(r, 6, 10, QChar(u'0')));
        q.addBindValue(QStringLiteral("商品名称%1号").arg(r));
        q.addBindValue(QStringLiteral("简称%1").arg(r % 997));
        q.addBindValue(QStringLiteral("%1*%2mm").arg(r % 50 + 10).arg(r % 30 + 5));
        q.addBindValue(units.at(r % units.size()));
        q.addBindValue(groups.at(r % groups.size()));
        q.addBindValue(QStringLiteral("69%1").arg(qint64(r) * 7919 % 100000000000LL, 11, 10, QChar(u'0')));
        for (int c = 8; c < ColCount - 2; ++c)
            q.addBindValue(c % 3 == 0 ? QVariant(r % 1000 * c) : QVariant((r % 977) * 1.25 + c));
        q.addBindValue(QStringLiteral("2024-%1-%2 00:00:00").arg(r % 12 + 1, 2, 10, QChar(u'0')).arg(r % 28 + 1, 2, 10, QChar(u'0')));
        q.addBindValue(r % 5 == 0 ? QStringLiteral("备注%1").arg(r) : QString());
        if (++pending < batch && r < RowCount)
            continue;
        if (pending < batch) {
            // The last rows, fewer than a batch: a statement of their number, the values kept.
            const QVariantList values = q.boundValues();
            prepare(pending);
            for (const QVariant &v : values)
                q.addBindValue(v);
        }
        if (!q.exec())
            qFatal("insert failed: %s", qPrintable(q.lastError().text()));
        pending = 0;
    }
    db.commit();
    if (!gPg.isEmpty())
        q.exec(QStringLiteral("VACUUM ANALYZE goods"));
}

double ReadBare()
{
    const auto start = std::chrono::steady_clock::now();
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM goods"));
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < ColCount; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    if (rows != RowCount)
        qFatal("read %d rows", rows);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same rows through libpq: the server's texts of every value, nothing converted, on a
// connection of the benchmark's own opened beforehand.
double ReadServer()
{
    const QByteArray info = (gPg + QStringLiteral(" dbname=") + QString::fromLatin1(PgDatabase)).toUtf8();
    const std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(info.constData()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        qFatal("cannot connect for the engine read: %s", PQerrorMessage(conn.get()));
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), "SELECT * FROM goods"), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        qFatal("the engine read failed: %s", PQerrorMessage(conn.get()));
    const PGresult *r = result.get();
    const int rows = PQntuples(r);
    const int cols = PQnfields(r);
    for (int at = 0; at < rows; ++at) {
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, at, c))
                continue;
            benchmark::DoNotOptimize(PQgetvalue(r, at, c));
            benchmark::DoNotOptimize(PQgetlength(r, at, c));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rows != RowCount || cols != ColCount)
        qFatal("read %d rows", rows);
    return seconds;
}

// The same rows through the engine's C interface: what any reader of the file must do at least.
double ReadEngine()
{
    if (!gPg.isEmpty())
        return ReadServer();
    const QByteArray path = gDir->filePath(QStringLiteral("bench.db")).toUtf8();
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open the benchmark database");
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT * FROM goods", -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("cannot prepare the engine read");
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < ColCount; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (rows != RowCount)
        qFatal("read %d rows", rows);
    return seconds;
}

void Layout(FlexGrid &grid)
{
    const QStringList cols = Columns();
    grid.SetCols(ColCount + 1);
    grid.SetFixedCols(1);
    grid.SetRows(2);
    grid.SetFixedRows(2);
    grid.SetMergeRow(0, true);
    grid.SetMergeCells(flex::MergeFixedOnly);
    for (int c = 0; c < ColCount; ++c) {
        grid.SetColKey(c + 1, cols.at(c));
        grid.SetTextMatrix(0, c + 1, c < 8 ? QStringLiteral("商品") : QStringLiteral("数量与金额"));
        grid.SetTextMatrix(1, c + 1, cols.at(c));
        grid.SetColWidth(c + 1, 1200);
        if (cols.at(c).startsWith("Num")) {
            grid.SetColDataType(c + 1, flex::TypeDouble);
            grid.SetColFormat(c + 1, QStringLiteral("#,##0.00"));
        }
    }
    grid.resize(1200, 700);
    grid.show();
    QApplication::processEvents();
}

enum class Writing { WindowLoader, CellByCell };

DbTool &AccountSet()
{
    if (!gAccountSet) {
        if (gPg.isEmpty()) {
            gAccountSet = std::make_unique<DbTool>();
            gAccountSet->Source = gDir->filePath(QStringLiteral("bench.db"));
        } else {
            gAccountSet = DbTool::SameServer(*gServer, QString::fromLatin1(PgDatabase));
        }
        if (!gAccountSet->Open())
            qFatal("cannot open the benchmark database: %s", qPrintable(gAccountSet->LastError()));
    }
    return *gAccountSet;
}

// One appended row per record, the row's ordinal in column 0, each value's text: through the
// windows' loader, or written by this loop cell by cell.
void Load(FlexGrid &grid, Writing writing)
{
    if (writing == Writing::WindowLoader) {
        mdlGridEx::LoadGridBySQL(grid, AccountSet(), QStringLiteral("SELECT * FROM goods"));
        // The view takes the rows in when the event loop turns; that belongs to the load.
        QApplication::processEvents();
        if (grid.Rows() - grid.FixedRows() != RowCount)
            qFatal("loaded %d rows", grid.Rows() - grid.FixedRows());
        return;
    }
    grid.SetRows(grid.FixedRows());
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT * FROM goods"));
    while (q.next()) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 0, QString::number(row - grid.FixedRows() + 1));
        for (int c = 0; c < ColCount; ++c)
            grid.SetTextMatrix(row, c + 1, q.value(c).toString());
    }
    // The view takes the rows in when the event loop turns; that belongs to the load.
    QApplication::processEvents();
    if (grid.Rows() - grid.FixedRows() != RowCount)
        qFatal("loaded %d rows", grid.Rows() - grid.FixedRows());
}

void MemoryCounters(benchmark::State &state, const FlexGrid &grid, size_t heapBefore)
{
    const double text = double(grid.Model().TextBytes());
    const double model = double(grid.Model().AllocatedBytes());
    const double heap = double(mallinfo2().uordblks - heapBefore);
    state.counters["text_MB"] = text / 1e6;
    state.counters["model_MB"] = model / 1e6;
    state.counters["model_per_text"] = model / text;
    state.counters["heap_per_text"] = heap / text;
}

void BM_ReadBareQuery(benchmark::State &state)
{
    for (auto _ : state) {
        const double seconds = ReadBare();
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = RowCount;
}

void BM_ReadBareEngine(benchmark::State &state)
{
    for (auto _ : state) {
        const double seconds = ReadEngine();
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = RowCount;
}

void LoadBenchmark(benchmark::State &state, Writing writing)
{
    // The machine may be busy with other work: the ratio takes the best of each side.
    double bestLoad = 1e9, bestBare = 1e9, bestEngine = 1e9;
    for (auto _ : state) {
        FlexGrid grid;
        Layout(grid);
        bestEngine = std::min(bestEngine, ReadEngine());
        malloc_trim(0);
        const size_t heapBefore = mallinfo2().uordblks;
        bestBare = std::min(bestBare, ReadBare());
        const auto start = std::chrono::steady_clock::now();
        Load(grid, writing);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bestLoad = std::min(bestLoad, seconds);
        state.SetIterationTime(seconds);
        MemoryCounters(state, grid, heapBefore);
    }
    state.counters["rows"] = RowCount;
    state.counters["vs_bare_read"] = bestLoad / bestBare;
    state.counters["vs_engine_read"] = bestLoad / bestEngine;
}

void BM_LoadIntoGrid(benchmark::State &state) { LoadBenchmark(state, Writing::WindowLoader); }
void BM_LoadIntoGridCellByCell(benchmark::State &state) { LoadBenchmark(state, Writing::CellByCell); }

void BM_ScrollToLastRow(benchmark::State &state)
{
    FlexGrid grid;
    Layout(grid);
    Load(grid, Writing::WindowLoader);
    const int last = grid.Rows() - 1;
    bool down = true;
    for (auto _ : state) {
        grid.ShowCell(down ? last : grid.FixedRows(), 1);
        grid.viewport()->repaint();
        grid.verticalHeader()->viewport()->repaint();
        grid.horizontalHeader()->viewport()->repaint();
        down = !down;
    }
    if (grid.BottomRow() != last && grid.TopRow() != grid.FixedRows())
        state.SkipWithError("the grid did not scroll");
}

BENCHMARK(BM_ReadBareQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadBareEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadIntoGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadIntoGridCellByCell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScrollToLastRow)->Unit(benchmark::kMillisecond);

// A bill-line grid of a few hundred rows, as the picture shows it.
int SaveSample(const QString &path)
{
    FlexGrid grid;
    grid.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    const QStringList keys{"CLCode", "Name", "Unit", "Amount", "Price", "Money", "@AuthPass", "CheckFlag", "Memo"};
    const QStringList top{"商品信息", "商品信息", "商品信息", "数量金额", "数量金额", "数量金额", "审核\r通过", "审核状态", "备注"};
    const QStringList bottom{"编码", "名称", "单位", "数量", "单价", "金额", "审核\r通过", "审核状态", "备注"};
    grid.SetCols(int(keys.size()) + 1);
    grid.SetFixedCols(1);
    grid.SetRows(2);
    grid.SetFixedRows(2);
    grid.SetMergeCells(flex::MergeFixedOnly);
    grid.SetMergeRow(0, true);
    grid.SetMergeRow(1, true);
    const int widths[] = {1100, 2200, 700, 900, 1000, 1200, 800, 1100, 1600};
    for (int c = 0; c < keys.size(); ++c) {
        grid.SetColKey(c + 1, keys.at(c));
        grid.SetTextMatrix(0, c + 1, top.at(c));
        grid.SetTextMatrix(1, c + 1, bottom.at(c));
        grid.SetMergeCol(c + 1, true);
        grid.SetFixedAlignment(c + 1, flex::AlignCenterCenter);
        grid.SetColWidth(c + 1, widths[c]);
    }
    for (const char *key : {"Amount", "Price", "Money"}) {
        grid.SetColDataType(grid.ColIndex(QString::fromLatin1(key)), flex::TypeDouble);
        grid.SetColFormat(grid.ColIndex(QString::fromLatin1(key)), QStringLiteral("#,##0.00"));
    }
    grid.SetColDataType(grid.ColIndex(u"@AuthPass"), flex::TypeBoolean);
    grid.SetColComboList(grid.ColIndex(u"CheckFlag"), QStringLiteral("#1;已审核|#0;未审核"));
    grid.SetColAlignment(grid.ColIndex(u"CheckFlag"), flex::AlignCenterCenter);
    const QStringList names{"矿泉水 550ml", "纯牛奶 250ml", "洗衣液 2kg", "A4 复印纸", "不锈钢螺丝 M6"};
    const QStringList units{"瓶", "盒", "桶", "包", "个"};
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0xE0, 0x40, 0x40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 10, 10);
    }
    const QColor subtotalBack = FlexGrid::FromOleColor(0x80000018);
    double total = 0;
    int number = 0;
    for (int group = 0; group < 30; ++group) {
        double sum = 0;
        for (int i = 0; i < 10; ++i) {
            const int r = grid.Rows();
            grid.SetRows(r + 1);
            const double amount = (group * 7 + i * 3) % 40 + 1;
            const double price = 1.5 + (group + i) % 9 * 2.25;
            sum += amount * price;
            grid.SetRowCells(r, 0, {QString::number(++number), QStringLiteral("SP%1").arg(group * 100 + i, 6, 10, QChar(u'0')),
                                    names.at((group + i) % names.size()), units.at((group + i) % units.size()),
                                    QString::number(amount), QString::number(price), QString::number(amount * price),
                                    (i % 3 == 0) ? "True" : "False", (i % 2) ? "1" : "0", i == 4 ? "加急" : ""});
            if (i == 2)
                grid.SetCell(flex::CellPicture, r, 0, mark);
            if (amount * price > 250)
                grid.SetCell(flex::CellForeColor, r, 6, QColor(255, 0, 0));
        }
        const int r = grid.Rows();
        grid.SetRows(r + 1);
        grid.SetTextMatrix(r, 1, QStringLiteral("小计："));
        grid.SetTextMatrix(r, 6, QString::number(sum));
        grid.SetRowData(r, 1);
        grid.SetCell(flex::CellBackColor, r, 1, r, grid.Cols() - 1, subtotalBack);
        grid.SetCell(flex::CellFontBold, r, 1, r, grid.Cols() - 1, true);
        total += sum;
    }
    const int last = grid.Rows();
    grid.SetRows(last + 1);
    grid.SetTextMatrix(last, 1, QStringLiteral("合计："));
    grid.SetTextMatrix(last, 6, QString::number(total));
    grid.SetIsSubtotal(last, true);
    grid.SetCell(flex::CellFontBold, last, 1, last, grid.Cols() - 1, true);
    grid.SetColWidth(0, 125 * 3 + 125);
    grid.SetSelectionMode(flex::SelectionListBox);
    grid.SetEditable(flex::EditKeyboardMouse);
    grid.resize(1000, 560);
    grid.show();
    QApplication::processEvents();
    grid.SetIsSelected(5, true);
    grid.SetRow(5);
    grid.SetCol(2);
    grid.ShowCell(20, 1);
    QApplication::processEvents();
    const bool saved = grid.grab().save(path);
    std::fprintf(stderr, "%s %s (%d rows)\n", saved ? "saved" : "could not save", qPrintable(path), grid.Rows());
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--grid-shot=")))
            return SaveSample(arg.mid(12));
        if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            gPg = QString::fromLocal8Bit(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    MakeTable();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gAccountSet.reset();
    QSqlDatabase::database(QString::fromLatin1(Connection), false).close();
    QSqlDatabase::removeDatabase(QString::fromLatin1(Connection));
    if (gServer)
        gServer->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + QString::fromLatin1(PgDatabase)
                         + QStringLiteral(" WITH (FORCE)"));
    gDir.reset();
    return 0;
}
