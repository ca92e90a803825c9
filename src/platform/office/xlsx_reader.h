#pragma once
// Reads .xlsx files without a spreadsheet program: the zip container through libzip, each part
// through a streaming XML reader, so a sheet of any length is read row by row in flat memory.
// A member that expands beyond 256 MB, or to more than 200 times its compressed size, is refused
// as it is read (TooLargeFileMessage), so a compressed bomb costs neither memory nor time.
// Cells come back as QString (shared, inline and formula strings, error codes), double, bool,
// QDate (a date format without a time part) or QDateTime.

#include "platform/office/shared_strings.h"
#include "platform/office/worksheet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct zip;
class QXmlStreamReader;

namespace Office {

// The message for a spreadsheet file that cannot be read as one.
QString CorruptFileMessage(const QString &path);
// The message for a spreadsheet file with a member that expands beyond what a workbook holds
// (a compressed bomb, or a file damaged so that it looks like one).
QString TooLargeFileMessage();

class XlsxReader
{
public:
    XlsxReader();
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    // Opens the file and reads its sheet list, shared strings and styles. False with errorString()
    // for a missing, truncated or foreign file.
    bool open(const QString &path);
    QString errorString() const { return mError; }

    QStringList sheetNames() const;

    // Called for each row holding at least one cell: the 1-based row number and its values from
    // column A on (empty cells are null; columns past the last a worksheet has are left out).
    // Returning false stops the reading early (not an error). A row whose texts come to more than
    // kMaxRowChars characters ends the reading with a message naming it, before it is handed over.
    using RowHandler = std::function<bool(int row, const QVariantList &values)>;
    // Streams sheet `index` (0-based). False with errorString() when the sheet is damaged.
    bool readSheet(int index, const RowHandler &onRow);
    // Reads the whole sheet into `sheet` (values, merges, widths, heights, margins).
    bool readSheet(int index, Worksheet *sheet);

    // The serial number of a spreadsheet date as a date, or a date and time when it has a time part.
    static QVariant DateFromSerial(double serial, bool date1904);

private:
    struct SheetEntry {
        QString name;
        QString part;
    };
    bool fail(const QString &message);
    // Reads one member of the container as XML (see ReadXml in the source); false with the
    // message set when it is missing and required, damaged, or expands too far.
    bool readPart(const QString &name, bool required, const std::function<bool(QXmlStreamReader &)> &onToken);
    bool readWorkbook();
    bool readSharedStrings();
    bool readStyles();
    bool streamSheet(int index, const RowHandler &onRow, Worksheet *sheet);

    struct ZipCloser {
        void operator()(struct zip *z) const;
    };
    std::unique_ptr<struct zip, ZipCloser> mZip;
    QString mPath;
    QString mError;
    std::vector<SheetEntry> mSheets;
    SharedStrings mSharedStrings;
    std::vector<bool> mDateStyles; // by style index: the number format shows a date
    bool mDate1904 = false;
};

} // namespace Office
