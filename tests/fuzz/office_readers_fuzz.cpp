// Fuzz target for the spreadsheet readers: every input is tried as an .xlsx file, an .xls file and
// a CSV text. Build with a compiler that has -fsanitize=fuzzer (clang), then run e.g.
//   ./build/tests/fuzz_office_readers -max_total_time=300 CORPUS_DIR
// The readers take file names, so each input goes through one scratch file.

#include "platform/office/csv_file.h"
#include "platform/office/xls_reader.h"
#include "platform/office/xlsx_reader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

QString ScratchFile(const char *name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto onRow = [](int, const QVariantList &values) { return values.size() < 100000; };

    const QString xlsx = ScratchFile("input.xlsx");
    if (WriteFile(xlsx, bytes)) {
        Office::XlsxReader reader;
        if (reader.open(xlsx))
            for (int i = 0; i < reader.sheetNames().size(); ++i)
                reader.readSheet(i, onRow);
    }
    const QString xls = ScratchFile("input.xls");
    if (WriteFile(xls, bytes)) {
        Office::XlsReader reader;
        if (reader.open(xls))
            for (int i = 0; i < reader.sheetNames().size(); ++i)
                reader.readSheet(i, onRow);
    }
    QString error;
    CsvFile::Parse(CsvFile::Decode(bytes), [](int, const QStringList &) { return true; }, &error);
    return 0;
}
