/*
 * Turns one workbook into a QDataStream answer: its sheet names, or the filled cells of one sheet.
 * Both writers open the file through Workbook, which checks it and closes it again on every return
 * path, and pass any failing Result straight back. Rows are written as they are read, each cell
 * going through CellValue, so a sheet that fails halfway leaves rows in the output without the
 * closing 0.
 */
#include "xls_worker/xls_dump.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QVariantList>
#include <freexl.h>

namespace XlsDump {
namespace {

// Owns one open workbook of the decoding library.
class Workbook
{
public:
    Workbook() = default;
    ~Workbook()
    {
        if (mHandle)
            freexl_close(mHandle);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    Result open(const QString &path)
    {
        if (freexl_open(QFile::encodeName(path).constData(), &mHandle) != FREEXL_OK) {
            mHandle = nullptr;
            return Corrupt;
        }
        unsigned int info = 0;
        // Asked before the sheet count, so an encrypted workbook is reported as Password even
        // where its sheets can't be counted.
        if (freexl_get_info(mHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
            return Password;
        if (freexl_get_info(mHandle, FREEXL_BIFF_SHEET_COUNT, &mSheets) != FREEXL_OK || mSheets == 0)
            return Corrupt;
        return Ok;
    }

    const void *handle() const { return mHandle; }
    unsigned int sheetCount() const { return mSheets; }

private:
    const void *mHandle = nullptr;
    unsigned int mSheets = 0;
};

QVariant CellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    // Integers widen to double, so integer and floating-point cells reach the reader as one number
    // type.
    case FREEXL_CELL_INT: return static_cast<double>(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE: return QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME: return QTime::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
    default: return {};
    }
}

} // namespace

Result WriteSheetNames(const QString &path, QIODevice &out)
{
    Workbook book;
    if (const Result r = book.open(path); r != Ok)
        return r;
    QStringList names;
    for (unsigned short i = 0; i < book.sheetCount(); ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(book.handle(), i, &name) != FREEXL_OK)
            return Corrupt;
        names.append(QString::fromUtf8(name));
    }
    QDataStream stream(&out);
    stream.setVersion(QDataStream::Qt_6_0);
    // Written only once every name is read: a failure above leaves the output empty.
    stream << names;
    return Ok;
}

Result WriteSheet(const QString &path, int index, QIODevice &out)
{
    Workbook book;
    if (const Result r = book.open(path); r != Ok)
        return r;
    // The sign is tested first, because a negative index cast to unsigned would become a huge
    // number.
    if (index < 0 || static_cast<unsigned int>(index) >= book.sheetCount())
        return NoSheet;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle(), &rows, &cols) != FREEXL_OK)
        return Corrupt;
    QDataStream stream(&out);
    stream.setVersion(QDataStream::Qt_6_0);
    for (unsigned int r = 0; r < rows; ++r) {
        QVariantList values;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(book.handle(), r, c, &cell) != FREEXL_OK)
                return Corrupt;
            const QVariant v = CellValue(cell);
            if (v.isNull())
                continue;
            // Keeps list position equal to column: with cells only in columns 0 and 3, two empty
            // values go in before the last. Trailing empty cells are not stored.
            while (values.size() < c)
                values.append(QVariant());
            values.append(v);
        }
        // Empty rows are skipped, hence the explicit number. It counts from 1, which leaves 0 free
        // as the end mark.
        if (!values.isEmpty())
            stream << static_cast<qint32>(r + 1) << values;
    }
    stream << static_cast<qint32>(0);
    return Ok;
}

} // namespace XlsDump
