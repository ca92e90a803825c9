#pragma once
// The rules of the scan box of the bill window: how a scanned text splits into codes and
// quantities, how many units a per-unit code stands for, and which bill types take lines from
// source bills. Nothing here reads the database or shows anything.

#include <QList>
#include <QString>
#include <QStringList>

namespace BillSources {

// One piece of a scanned text.
struct ScanPiece
{
    QString text;        // the piece as scanned
    QString code;
    double quantity = 1;
    bool ok = true;      // false: the quantity after the separator is no number
};

// The text split at each CR LF (a lone LF or CR counts too); each piece is a code, or a code, the
// separator and a quantity. Empty pieces are dropped. An empty text gives no piece.
QList<ScanPiece> SplitScanText(const QString &text, QChar separator);

// Units an anti-counterfeit code stands for: 8 characters 48, 9 characters 96, 10 or 11
// characters 12; 0 for any other length.
int AntiCodeUnits(const QString &code);

// Units a carton code stands for (receipt: the bill takes goods in); 0 for a length other than
// 8, 10 or 12.
int CartonCodeUnits(const QString &code, bool receipt);

// The carton a 12-character single-unit code belongs to (its first 10 characters and "00");
// "" for any other code.
QString CartonOf(const QString &code);

// Whether an issue refuses carton code `code` because the detail rows list it already: its first 8
// characters or the whole code, or, for a single unit, the carton it belongs to.
bool CartonCodeTaken(const QStringList &listed, const QString &code);

// Whether bills of this type take lines or amounts from source bills.
bool IsExistRelOrder(int orderType);

// The source kind the reference button asks for: kind 0 unless the button's caption names
// production orders (6), purchase requisitions (9) or material requisitions (11).
int RelKindByCaption(const QString &caption, int kind);

} // namespace BillSources
