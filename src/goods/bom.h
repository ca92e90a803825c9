#pragma once
// Bills of materials (SC_BOM): the loop check before a structure is stored, its save, and the
// expansion of bill lines into the lines of their components.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DbTool;
class clsMtl;

namespace mdlMtl {

// Walks the stored bills of materials below `code`; every component that repeats a code of
// `path` (a comma list from the edited goods down) adds a line "\r" + path + "," + component to
// `loops`. True when `loops` is still empty.
bool IsValidBOMCode(DbTool &db, const QString &code, const QString &parentCode, const QString &path, QString &loops);

// The loops of a structure being edited: its component codes, top to bottom, below `parentCode`.
// "" when there is none; otherwise each loop on a line of its own, codes joined by "->".
QString BomLoops(DbTool &db, const QStringList &componentCodes, const QString &parentCode);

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

} // namespace mdlMtl
