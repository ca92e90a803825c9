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

template <typename Reader>
void ReadEverySheet(const QString &path, const QByteArray &bytes)
{
    if (!WriteFile(path, bytes))
        return;
    Reader reader;
    if (reader.open(path))
        for (int i = 0; i < reader.sheetNames().size(); ++i)
            reader.readSheet(i, [](int, const QVariantList &values) { return values.size() < 100000; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    ReadEverySheet<Office::XlsxReader>(ScratchFile("input.xlsx"), bytes);
    ReadEverySheet<Office::XlsReader>(ScratchFile("input.xls"), bytes);
    QString error;
    CsvFile::Parse(CsvFile::Decode(bytes), [](int, const QStringList &) { return true; }, &error);
    return 0;
}
