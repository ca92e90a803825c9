#pragma once
// Reads the older binary spreadsheet files (.xls): sheet names and cell values (text, numbers,
// dates as QDate, date and time as QDateTime, times as QTime).
//
// The decoding library is not trusted with damaged files, so the file is read by the worker
// program "virel-xls" in a process of its own; a worker that crashes or hangs makes the file
// count as damaged instead of taking the program down.

#include "platform/office/xlsx_reader.h"

#include <QString>
#include <QStringList>

namespace Office {

class XlsReader
{
public:
    // False with errorString() for a missing, damaged, password-protected or foreign file.
    bool open(const QString &path);
    QString errorString() const { return mError; }
    QStringList sheetNames() const { return mSheetNames; }
    // Calls onRow for each row holding a value, as XlsxReader does.
    bool readSheet(int index, const XlsxReader::RowHandler &onRow);

    // The worker program: next to the running program or one folder up (the tests' layout).
    static QString WorkerPath();
    // For tests: another worker program and how long a worker may take (milliseconds).
    static void SetWorker(const QString &path, int timeoutMs);

private:
    bool fail(const QString &message);
    // Runs the worker; false with mError set when it could not answer.
    bool runWorker(const QStringList &args, QByteArray *answer);
    QString mPath;
    QString mError;
    QStringList mSheetNames;
};

} // namespace Office
