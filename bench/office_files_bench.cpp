// How fast spreadsheet files are written and read.
//
//   virel-bench-office [--benchmark_filter=...]
//
//   BM_ExportXlsx  fills the in-memory workbook with 100,000 rows of 10 columns (codes with
//                  leading zeros, Chinese names, numbers, dates) and saves it; each iteration also
//                  writes the same cells straight through libxlsxwriter, and the counter
//                  vs_bare_write is the best workbook time over the best bare time (target: at
//                  most 1.2); it runs, as the program does, with freed memory kept for reuse and
//                  the clock's time-zone setting loaded; cpu_vs_bare_write is the same ratio of
//                  processor time, which a loaded machine moves far less;
//   BM_ReadXlsx    streams the file back row by row (rows_per_s; memory stays flat, the rows are
//                  not kept).

#include "platform/office/workbook.h"
#include "platform/office/xlsx_reader.h"
#include "platform/sys/clock.h"
#include "platform/sys/heap_tuning.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

QVariant CellValue(int row, int col)
{
    switch (col % 5) {
    case 0: return QStringLiteral("%1").arg(row, 6, 10, QChar(u'0'));
    case 1: return QStringLiteral("上海华东五金商行%1号").arg(row);
    case 2: return row * 1.25 + col;
    case 3: return QDate(2024, 1, 1).addDays(row % 365);
    default: return static_cast<double>(row % 1000);
    }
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

void WriteBare(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const QVariant v = CellValue(r, c);
            if (v.typeId() == QMetaType::QString) {
                worksheet_write_string(ws, r - 1, c, v.toString().toUtf8().constData(), nullptr);
            } else if (v.typeId() == QMetaType::QDate) {
                const QDate d = v.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, r - 1, c, &dt, date);
            } else {
                worksheet_write_number(ws, r - 1, c, v.toDouble(), nullptr);
            }
        }
    workbook_close(wb);
}

void BM_ExportXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    double bestBook = 1e9;
    double bestBookCpu = 1e9;
    double bestBare = 1e9;
    double bestBareCpu = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        Office::Workbook book;
        book.addSheet();
        auto &sheet = book.sheets.front();
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                sheet.setValue(r, c + 1, CellValue(r, c));
        QString error;
        if (!book.save(path, &error))
            state.SkipWithError(error.toUtf8().constData());
        bestBook = std::min(bestBook, Seconds(start));
        bestBookCpu = std::min(bestBookCpu, CpuSeconds() - cpu);

        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        cpu = CpuSeconds();
        WriteBare(dir.filePath(QStringLiteral("bare.xlsx")));
        bestBare = std::min(bestBare, Seconds(start));
        bestBareCpu = std::min(bestBareCpu, CpuSeconds() - cpu);
        state.ResumeTiming();
    }
    state.counters["vs_bare_write"] = bestBook / bestBare;
    state.counters["cpu_vs_bare_write"] = bestBookCpu / bestBareCpu;
}
// Best of five each: on a shared machine a burst of other work during one side's runs should not
// decide the ratio.
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadXlsx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.xlsx"));
    WriteBare(path);
    qint64 rows = 0;
    for (auto _ : state) {
        Office::XlsxReader reader;
        if (!reader.open(path) || !reader.readSheet(0, [&](int, const QVariantList &values) {
                benchmark::DoNotOptimize(values.size());
                ++rows;
                return true;
            }))
            state.SkipWithError(reader.errorString().toUtf8().constData());
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning), and the clock
    // read at start-up, which links the clock's time-zone setting.
    HeapTuning::KeepFreedMemory();
    (void)vb::Clock::Today();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
