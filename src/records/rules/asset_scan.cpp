/*
 * Splits the text of an asset scan into barcodes with their counted quantities.
 */
#include "records/rules/asset_scan.h"

#include <QRegularExpression>

namespace mdlRecords {

bool SplitAssetScan(const QString &text, QVector<AssetScanPiece> &pieces)
{
    pieces.clear();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString &piece : text.split(lineBreak)) {
        if (piece.isEmpty())
            continue;
        AssetScanPiece p;
        // The first comma divides the piece: "A1, 3" gives A1 and 3 after trimming, while "A1,"
        // has an empty quantity and fails.
        const qsizetype comma = piece.indexOf(QLatin1Char(','));
        if (comma < 0) {
            p.BarCode = piece;
        } else {
            p.BarCode = piece.left(comma);
            bool ok = false;
            p.Amount = piece.mid(comma + 1).trimmed().toDouble(&ok);
            if (!ok)
                return false;
        }
        pieces.append(p);
    }
    return true;
}

} // namespace mdlRecords
