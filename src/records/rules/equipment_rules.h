#pragma once
// What a saved equipment bill means for the assets it names: repair and inspection states,
// keeper, department and group after a completed transfer, the place and state of assets back at
// the base, the quantities after an in/out bill, the scrapping of assets, the monthly statistics
// after repairs, use and running records, and the plans a repair or inspection carries out. Runs
// inside the save's transaction; a failing statement fails the save.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbTool;

namespace mdlRecords {

// The saved bill as the rules read it.
struct EquipmentBill
{
    int GridType = 0;
    QString TableName;                // the bill's table
    qint64 ID = 0;                    // the saved bill
    qint64 ObjID = 0;                 // the asset of a one-asset bill
    QHash<QString, QString> Fields;   // lower-case field name -> text
    QHash<QString, QVariant> ListData; // lower-case field name -> data of the chosen list entry
    QStringList DetailKeys;           // column keys of the rows
    QVector<QStringList> DetailRows;  // one row per asset
    bool RemoveScrapped = false;      // the user agreed to remove scrapped assets
};

// The question asked before saving a scrapping bill that removes its assets.
QString ScrapRemovalQuestion();

// Whether the bill is a scrapping bill that removes its assets (record type 6074, "DelFlag" 1).
bool RemovesScrappedAssets(int gridType, const QHash<QString, QString> &fields);

// Applies the bill's rules; false with the reason in `error` when a statement failed.
bool ApplyEquipmentRules(DbTool &db, const EquipmentBill &bill, QString &error);

} // namespace mdlRecords
