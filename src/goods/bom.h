#pragma once
// Bills of materials (SC_BOM): the loop check before a structure is stored, its save, and the
// expansion of bill lines into the lines of their components.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DbTool;
class FlexGridModel;
class clsMtl;

namespace mdlMtl {

// Walks the stored bills of materials below `code`; every component that repeats a code of
// `path` (a comma list from the edited goods down) adds a line "\r" + path + "," + component to
// `loops`. True when `loops` is still empty.
bool IsValidBOMCode(DbTool &db, const QString &code, const QString &parentCode, const QString &path, QString &loops);

// The loops of a structure being edited: its component codes, top to bottom, below `parentCode`.
// "" when there is none; otherwise each loop on a line of its own, codes joined by "->".
QString BomLoops(DbTool &db, const QStringList &componentCodes, const QString &parentCode);

// The loop check of the component grid (codes in column "Code"): false after saying the loops
// followed by "该物料清单存在循环引用问题！".
bool IsValidBOM(DbTool &db, const FlexGridModel &grid, const QString &parentCode);

// Rewrites the structure of `parent` from these component lines (new IDs, OrderNo from
// `firstOrderNo` on), after the loop check; the first save sets the maker (BillMan, BillDate) of
// the parent goods. One transaction: false with the message when nothing was written.
bool SaveBOM(DbTool &db, const QVector<std::shared_ptr<clsMtl>> &lines, int firstOrderNo, clsMtl &parent,
             const QString &user, QString &message);

// Numbers the stored components of `parentCode` 1, 2, 3 … in the order of their codes (OrderNo),
// in one transaction; false with the message when nothing was written.
bool ReorderBOMByCode(DbTool &db, const QString &parentCode, QString &message);

// The component lines of one goods line: each component goods with its cost price as list price,
// the quantity per parent unit times `amount`, the row level in BarCode. Components without a
// goods row are left out.
QVector<std::shared_ptr<clsMtl>> BomComponents(DbTool &db, const QString &parentCode, double amount);

// Replaces, in a bill's line grid, every line whose goods has a bill of materials by its
// components, appended after the remaining lines in row order. One level only.
void ExpandBOM(DbTool &db, FlexGridModel &grid);

// Fills the line grid with the components of one goods line (IDs -1, -2, ...); a goods without
// components leaves the grid as it was.
void ExpandBOMEx(DbTool &db, FlexGridModel &grid, const clsMtl &line);

} // namespace mdlMtl
