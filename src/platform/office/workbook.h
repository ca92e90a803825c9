#pragma once
// The in-memory workbook that stands in for a spreadsheet program: sheets of cells filled and
// shaped in memory, written to an .xlsx file through libxlsxwriter and loaded back through
// XlsxReader (values, merges, widths, heights and margins; other formatting is not read).

#include "platform/office/worksheet.h"

#include <QString>
#include <map>
#include <vector>

namespace Office {

// A defined name: a rectangle on one sheet.
struct DefinedName {
    QString name;   // as given
    int sheet = 0;  // 0-based
    CellRect rect;
};

class Workbook
{
public:
    std::vector<Worksheet> sheets;

    int sheetIndex(const QString &name) const; // -1 when there is none (compared without case)
    // Adds a sheet named "SheetN" (the first free N) when name is empty; returns its index.
    int addSheet(const QString &name = {}, int position = -1);

    // Defined names, compared without case as spreadsheet programs do.
    void defineName(const QString &name, int sheet, const CellRect &rect);
    const DefinedName *findName(const QString &name) const;
    // The defined name of exactly this rectangle, or nullptr.
    const DefinedName *nameOf(int sheet, const CellRect &rect) const;
    const std::map<QString, DefinedName> &names() const { return mNames; }

    // Writes the workbook as .xlsx, replacing the file only when the whole file was written.
    // False with a message for the user in *error.
    bool save(const QString &path, QString *error) const;
    // Replaces the content by the file's. False with a message in *error.
    bool load(const QString &path, QString *error);

private:
    std::map<QString, DefinedName> mNames; // by upper-case name
};

} // namespace Office
