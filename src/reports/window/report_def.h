#pragma once
// One report definition: a row of AnlyList or AnlyListEx in the system database, and the
// statements on those tables that the report window makes.
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DbTool;

namespace mdlRpt {

struct AnlyDef {
    int ID = 0;
    int ParentID = 0;
    QString Name;
    int OrderNo = 0;
    int IsHide = 0;
    int IsTip = 0;
    int TipDays = 0;
    QString SqlQuery;
    int SqlConType = -1;
    QString DateCode;
    int BuildType = 0;
    int GridType = 0;
    QString RptFileName;
    QString TblName;
    QString GroupCode;
    int ChartType = 0;
    int ShowXJ = 0;
    int ShowZJ = 0;
};

// Whether `table` is one of the two definition tables ("AnlyList", "AnlyListEx", any case).
bool IsDefinitionTable(const QString &table);

// The definition `id` of `table`; none when the row is missing, the table is not a definition
// table or the statement fails.
std::optional<AnlyDef> ReadAnlyDef(DbTool &db, const QString &table, int id);

// One print template offered for a report.
struct RptFileEntry {
    int ID = 0;
    QString FileName;
};
QVector<RptFileEntry> ReadRptFiles(DbTool &db, int reportID);

// Writes one column of a definition row (SqlQuery, ShowXJ, ShowZJ, TipDays, IsHide); false
// when the statement fails or the table or column is not one of these.
bool WriteAnlyValue(DbTool &db, const QString &table, int id, const QString &column, const QVariant &value);

// The IDs of the rows directly below `parentID`, in OrderNo order.
QVector<AnlyDef> ReadAnlyChildren(DbTool &db, const QString &table, int parentID, const QString &topList = {});

} // namespace mdlRpt
