#include "platform/office/xls_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace Office {

XlsReader::~XlsReader()
{
    close();
}

void XlsReader::close()
{
    if (mHandle)
        freexl_close(mHandle);
    mHandle = nullptr;
    mSheetNames.clear();
}

bool XlsReader::fail(const QString &message)
{
    mError = message;
    close();
    return false;
}

bool XlsReader::open(const QString &path)
{
    close();
    mError.clear();
    mPath = path;
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法打开文件“%1”！").arg(QDir::toNativeSeparators(path)));
    // Every .xls file is a compound document; anything else (a text or HTML file named .xls) is refused
    // before the library sees it.
    if (file.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return fail(CorruptFileMessage(path));
    file.close();

    if (freexl_open(QFile::encodeName(path).constData(), &mHandle) != FREEXL_OK) {
        mHandle = nullptr;
        return fail(CorruptFileMessage(path));
    }
    unsigned int info = 0;
    if (freexl_get_info(mHandle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("文件“%1”设有密码保护，无法读取！").arg(QDir::toNativeSeparators(path)));
    unsigned int count = 0;
    if (freexl_get_info(mHandle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        return fail(CorruptFileMessage(path));
    for (unsigned short i = 0; i < count; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(mHandle, i, &name) != FREEXL_OK)
            return fail(CorruptFileMessage(path));
        mSheetNames.append(QString::fromUtf8(name));
    }
    return true;
}

bool XlsReader::readSheet(int index, const XlsxReader::RowHandler &onRow)
{
    if (!mHandle)
        return fail(mError.isEmpty() ? QStringLiteral("没有打开Excel文件！") : mError);
    if (index < 0 || index >= mSheetNames.size()) {
        mError = QStringLiteral("Excel文件中没有第%1张工作表！").arg(index + 1);
        return false;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(mHandle, static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(mHandle, &rows, &cols) != FREEXL_OK) {
        mError = CorruptFileMessage(mPath);
        return false;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        QVariantList values;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(mHandle, r, c, &cell) != FREEXL_OK) {
                mError = CorruptFileMessage(mPath);
                return false;
            }
            QVariant v;
            switch (cell.type) {
            case FREEXL_CELL_INT: v = static_cast<double>(cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: v = cell.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: v = QString::fromUtf8(cell.value.text_value); break;
            case FREEXL_CELL_DATE: v = QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate); break;
            case FREEXL_CELL_DATETIME:
                v = QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case FREEXL_CELL_TIME: v = QTime::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate); break;
            default: break;
            }
            if (v.isNull())
                continue;
            while (values.size() < c)
                values.append(QVariant());
            values.append(v);
        }
        if (!values.isEmpty() && !onRow(static_cast<int>(r) + 1, values))
            return true;
    }
    return true;
}

} // namespace Office
