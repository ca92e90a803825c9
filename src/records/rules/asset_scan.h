#pragma once
// The text of an asset scan: pieces separated by line breaks, each a barcode alone (counted
// quantity 1) or a barcode, a comma and the counted quantity.

#include <QString>
#include <QVector>

namespace mdlRecords {

struct AssetScanPiece
{
    QString BarCode;
    double Amount = 1;
};

// The pieces of `text` in order, empty pieces left out. False at the first piece whose quantity
// is no number; `pieces` then holds the pieces before it.
bool SplitAssetScan(const QString &text, QVector<AssetScanPiece> &pieces);

} // namespace mdlRecords
