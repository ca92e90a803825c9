#pragma once
// Scrapping an asset: its row of EquipMent copied, under the same ID, into the scrapped assets
// Equip_BF, replacing an earlier copy. Only the columns both tables have are copied.

#include <QString>

class DbTool;

namespace mdlListEdit {

// One transaction: the old copy goes and the new one lands together, or nothing changes. False
// with the reason when the asset is missing or a statement is refused.
bool CopyToEquipBF(DbTool &data, qint64 assetID, QString *error = nullptr);

} // namespace mdlListEdit
