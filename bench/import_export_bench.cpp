// How fast grids are exported and spreadsheet rows imported.
//
//   virel-bench-import-export [--benchmark_filter=...]
//
//   BM_GridExport  a grid of 100,000 rows and 10 columns (codes with leading zeros, Chinese
//                  names, numbers) saved as .xlsx; each iteration also writes the same cells,
//                  made beforehand as values, straight through libxlsxwriter, and vs_bare_write is the best grid time over
//                  the best bare time (target: at most 1.2); cpu_vs_bare_write is the same ratio
//                  of processor time, which a loaded machine moves far less;
//   BM_ImportGoods 100,000 goods rows streamed from an .xlsx file and stored in an empty SQLite
//                  account set by the import writer, as the import window does; each iteration
//                  also parses the file and inserts the same rows bare in one transaction, and
//                  vs_bare_import is the ratio of the best times (target: at most 1.5),
//                  cpu_vs_bare_import that of processor time. Both store the same rows into the
//                  same set, one statement kept prepared per row, one transaction, the set's own
//                  durability; the bare side binds the ID and the file's 10 cells as the reader
//                  gives them, leaving out the group ID (0, the column's default, which the import
//                  binds) and the import's text-to-field conversion. Run at 10,000, 100,000 and
//                  300,000 rows; peak_MB is the process's peak resident memory during the import
//                  (flat when the rows stream). It is the import's own only when nothing ran
//                  before it in the process (the heap keeps what an export or a larger size
//                  freed), so run each size alone: --benchmark_filter=BM_ImportGoods/10000/, then
//                  /100000/ and /300000/.

#include "platform/sys/heap_tuning.h"
#include "core/globals.h"
#include "export/grid_file.h"
#include "import/import_rows.h"
#include "import/import_source.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/office/xlsx_reader.h"
#include "platform/sys/clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

QString CellText(int row, int col)
{
    switch (col % 4) {
    case 0: return QStringLiteral("%1").arg(row, 6, 10, QChar(u'0'));
    case 1: return QStringLiteral("上海华东五金商行%1号").arg(row);
    case 2: return QString::number(row * 1.25 + col);
    default: return QString::number(row % 1000);
    }
}

// The process's resident memory or its peak since ResetPeakMemory, in MB from /proc/self/status;
// -1 where the system does not tell.
double MemoryMb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
bool ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The processor time the process has used, in seconds. Beside the elapsed time: on a shared
// machine it moves far less with the other work, so its ratio shows what the elapsed one hides.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A cell as the grid exports it: a number in the number columns, text in the others.
QVariant CellValue(int row, int col)
{
    return col % 4 >= 2 ? QVariant(CellText(row, col).toDouble()) : QVariant(CellText(row, col));
}

// The sheet written straight through libxlsxwriter; with `held`, its cells are taken from there
// (row by row) instead of being made here.
void WriteBare(const QString &path, int rows = kRows, const std::vector<QVariant> *held = nullptr)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    for (int c = 0; c < kCols; ++c)
        worksheet_write_string(ws, 0, c, QStringLiteral("列%1").arg(c).toUtf8().constData(), nullptr);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const QVariant v = held ? (*held)[size_t(r - 1) * kCols + size_t(c)] : CellValue(r, c);
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
        }
    workbook_close(wb);
}

void BM_GridExport(benchmark::State &state)
{
    QTemporaryDir dir;
    FlexGrid grid;
    grid.SetFixedRows(1);
    grid.SetCols(kCols + 1);
    grid.SetFixedCols(1);
    grid.SetRows(kRows + 1);
    for (int c = 0; c < kCols; ++c) {
        grid.SetTextMatrix(0, c + 1, QStringLiteral("列%1").arg(c));
        if (c % 4 >= 2)
            grid.SetColDataType(c + 1, flex::TypeDouble);
    }
    // The bare side is handed the cells made, as the grid holds them, so that neither side times
    // making them.
    std::vector<QVariant> held;
    held.reserve(size_t(kRows) * kCols);
    for (int r = 1; r <= kRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kCols; ++c) {
            cells << CellText(r, c);
            held.push_back(CellValue(r, c));
        }
        grid.SetRowCells(r, 1, cells);
    }
    double bestGrid = 1e9;
    double bestGridCpu = 1e9;
    double bestBare = 1e9;
    double bestBareCpu = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        QString error;
        if (!mdlIO::SaveGrid(grid, dir.filePath(QStringLiteral("grid.xlsx")), mdlIO::FormatExcel, {}, &error))
            state.SkipWithError(error.toUtf8().constData());
        bestGrid = std::min(bestGrid, Seconds(start));
        bestGridCpu = std::min(bestGridCpu, CpuSeconds() - cpu);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        WriteBare(dir.filePath(QStringLiteral("bare.xlsx")), kRows, &held);
        bestBare = std::min(bestBare, Seconds(start));
        bestBareCpu = std::min(bestBareCpu, CpuSeconds() - cpu);
        state.ResumeTiming();
    }
    state.counters["vs_bare_write"] = bestGrid / bestBare;
    state.counters["cpu_vs_bare_write"] = bestGridCpu / bestBareCpu;
}
// Best of five each: on a shared machine a burst of other work during one side's runs should not
// decide the ratio.
BENCHMARK(BM_GridExport)->Unit(benchmark::kMillisecond)->Iterations(5);

// An empty account set made from the template, as gDbData.
bool FreshSet(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(QStringLiteral("tmpqx.sys")), path))
        return false;
    gDbData = std::make_unique<DbTool>();
    gDbData->Source = path;
    return gDbData->Open() && gDbData->Execute(QStringLiteral("DELETE FROM Pub_CJB"));
}

void BM_ImportGoods(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    const int count = int(state.range(0));
    // Written by a child process, so that the writer's memory does not count as the import's.
    if (const pid_t child = fork(); child == 0) {
        WriteBare(file, count);
        _exit(0);
    } else if (child < 0 || waitpid(child, nullptr, 0) != child) {
        state.SkipWithError("the sheet could not be written");
        return;
    }
    const QStringList keys{"Code", "Name", "SalePrice", "GG", "Unit", "BarCode", "SName", "CodeEx", "PinPai", "Color"};
    double bestImport = 1e9;
    double bestImportCpu = 1e9;
    double bestBare = 1e9;
    double bestBareCpu = 1e9;
    double peak = 0;
    for (auto _ : state) {
        if (!FreshSet(dir, QStringLiteral("import.sys"))) {
            state.SkipWithError("no account set");
            break;
        }
        ResetPeakMemory();
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        // As the import window runs it: the rows stream from the file into the writer.
        mdlIO::ImportSource source;
        QString error;
        if (!source.open(mdlIO::SourceExcel, file, &error))
            state.SkipWithError(error.toUtf8().constData());
        mdlIO::ImportRows rows;
        rows.keys = keys;
        rows.more = [&source](const mdlIO::ImportRowFn &row, QString *why) {
            QStringList names;
            return source.read(0, &names, row, why);
        };
        const mdlIO::ImportResult r = mdlIO::ImportRecords(*gDbData, QStringLiteral("Pub_CJB"), {}, {}, rows, {});
        if (!r.ok || r.stored != count)
            state.SkipWithError(r.message.toUtf8().constData());
        bestImport = std::min(bestImport, Seconds(start));
        bestImportCpu = std::min(bestImportCpu, CpuSeconds() - cpu);
        peak = std::max(peak, MemoryMb("VmHWM:"));

        state.PauseTiming();
        FreshSet(dir, QStringLiteral("bare.sys"));
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        {
            Transaction trans(*gDbData);
            Office::XlsxReader reader;
            int id = 0;
            reader.open(file);
            reader.readSheet(0, [&](int row, const QVariantList &values) {
                if (row == 1)
                    return true;
                QVariantList bound{++id};
                for (const QVariant &v : values)
                    bound << v;
                return gDbData->Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, GG, Unit, BarCode, SName, "
                                                       "CodeEx, PinPai, Color) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                                        bound);
            });
            trans.Commit();
        }
        bestBare = std::min(bestBare, Seconds(start));
        bestBareCpu = std::min(bestBareCpu, CpuSeconds() - cpu);
        state.ResumeTiming();
    }
    gDbData.reset();
    state.counters["vs_bare_import"] = bestImport / bestBare;
    state.counters["cpu_vs_bare_import"] = bestImportCpu / bestBareCpu;
    state.counters["peak_MB"] = peak;
}
// The peak at each size shows whether memory grows with the rows.
BENCHMARK(BM_ImportGoods)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program reads its clock at start-up, which links the clock's time-zone setting (the
    // zone file read once, not at every local time); the benchmark runs with it as the program does.
    (void)vb::Clock::Today();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
