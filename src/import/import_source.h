#pragma once
// The files the import dialog reads: spreadsheet workbooks (.xlsx, and the older binary .xls),
// database files (the program's own database files, which its "Access" export writes, and
// Access .mdb files, read only) and CSV text. A source lists its sheets or tables and reads one
// of them as rows of texts; the file is never changed.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace mdlIO {

enum SourceType { SourceExcel = 0, SourceAccess = 1, SourceCsv = 2 };

// One sheet or table as read: the first row's names and the rows after it, as texts.
struct SourceTable {
    QStringList names;
    std::vector<QStringList> rows;
};

// Called for each row after the names, in file order: its number (1 for the first row after the
// names; rows a spreadsheet leaves blank come as empty rows, so numbers match the sheet) and its
// texts. Returning false stops the reading early (not an error).
using SourceRowFn = std::function<bool(int number, const QStringList &texts)>;

class ImportSource
{
public:
    ImportSource();
    ~ImportSource();
    ImportSource(const ImportSource &) = delete;
    ImportSource &operator=(const ImportSource &) = delete;

    // Opens the file as the type says and lists its sheets or tables (a CSV file has one, "").
    // False with a message for the user in *error.
    bool open(int type, const QString &path, QString *error);
    QStringList sheets() const { return mSheets; }
    // Reads a sheet or table by its position in sheets(). False with a message.
    bool read(int index, SourceTable *table, QString *error);
    // The same, row by row as the file is read, so that no more than one row is held: the names
    // into *names, then each row to onRow.
    bool read(int index, QStringList *names, const SourceRowFn &onRow, QString *error);
    void close();

    // The text a spreadsheet or database value shows in the preview.
    static QString ValueText(const QVariant &v);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int mType = SourceExcel;
    QString mPath;
    QStringList mSheets;
};

} // namespace mdlIO
