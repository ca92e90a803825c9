#pragma once
// Reads the older binary spreadsheet files (.xls) through libfreexl: sheet names and cell values
// (text, numbers, dates as QDate, date and time as QDateTime, times as QTime).

#include "platform/office/xlsx_reader.h"

#include <QString>
#include <QStringList>

namespace Office {

class XlsReader
{
public:
    XlsReader() = default;
    ~XlsReader();
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    // False with errorString() for a missing, damaged, password-protected or foreign file.
    bool open(const QString &path);
    QString errorString() const { return mError; }
    QStringList sheetNames() const { return mSheetNames; }
    // Calls onRow for each row holding a value, as XlsxReader does.
    bool readSheet(int index, const XlsxReader::RowHandler &onRow);

private:
    void close();
    bool fail(const QString &message);
    const void *mHandle = nullptr;
    QString mPath;
    QString mError;
    QStringList mSheetNames;
};

} // namespace Office
