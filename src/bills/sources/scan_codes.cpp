/*
 * Works out what scanned codes stand for from their length and their leading or trailing
 * characters alone. SplitScanText yields the codes and quantities; the unit functions and carton
 * checks each judge a single code. The last two functions deal with source bills instead, by bill
 * type and by button caption.
 */
#include "bills/sources/scan_codes.h"

#include <QRegularExpression>

namespace BillSources {

QList<ScanPiece> SplitScanText(const QString &text, QChar separator)
{
    // CR LF is tried first so that the pair counts as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QList<ScanPiece> out;
    for (const QString &raw : text.split(lineBreak)) {
        const QString piece = raw.trimmed().isEmpty() ? QString() : raw;
        if (piece.isEmpty())
            continue;
        ScanPiece p;
        p.text = piece;
        // Only the first separator splits the piece. With "*" as separator, "A*3" gives A and 3,
        // while "A*3*2" leaves "3*2", which is no number, so `ok` is false and the quantity 0.
        const int at = piece.indexOf(separator);
        if (at < 0) {
            p.code = piece.trimmed();
        } else {
            p.code = piece.left(at).trimmed();
            bool ok = false;
            p.quantity = piece.mid(at + 1).trimmed().toDouble(&ok);
            p.ok = ok;
            if (!ok)
                p.quantity = 0;
        }
        out << p;
    }
    return out;
}

int AntiCodeUnits(const QString &code)
{
    switch (code.size()) {
    case 8: return 48;
    case 9: return 96;
    case 10:
    case 11: return 12;
    default: return 0;
    }
}

// The direction matters for 8 characters only: a leading 9 on a receipt or a leading 8 otherwise
// gives 20, the rest 48.
int CartonCodeUnits(const QString &code, bool receipt)
{
    switch (code.size()) {
    case 8:
        if (receipt && code.startsWith(QLatin1Char('9')))
            return 20;
        if (!receipt && code.startsWith(QLatin1Char('8')))
            return 20;
        return 48;
    case 10:
        if (code.startsWith(QLatin1String("11")) || code.startsWith(QLatin1String("21")))
            return 36;
        if (code.startsWith(QLatin1String("12")) || code.startsWith(QLatin1String("22")))
            return 24;
        return 12;
    case 12:
        // A 12-character code is a whole carton only when it ends in "00".
        if (!code.endsWith(QLatin1String("00")))
            return 1;
        return code.startsWith(QLatin1Char('9')) ? 5 : 12;
    default: return 0;
    }
}

QString CartonOf(const QString &code)
{
    if (code.size() != 12 || code.endsWith(QLatin1String("00")))
        return {};
    return code.left(10) + QStringLiteral("00");
}

bool CartonCodeTaken(const QStringList &listed, const QString &code)
{
    // A listed 8-character code covers every longer code that starts with it.
    if (listed.contains(code) || listed.contains(code.left(8)))
        return true;
    const QString carton = CartonOf(code);
    return !carton.isEmpty() && listed.contains(carton);
}

bool IsExistRelOrder(int orderType)
{
    // sourceKind has its own switch over opener types, so a new type has to be entered in both
    // places.
    static const int types[] = {1, 2, 4, 5, 7, 9, 31, 33, 41, 42, 45, 48, 51, 71, 81, 101, 4702, 4703, 4704};
    for (const int t : types)
        if (t == orderType)
            return true;
    return false;
}

int RelKindByCaption(const QString &caption, int kind)
{
    const QString c = caption.trimmed();
    if (c == QStringLiteral("引用生产订单"))
        return 6;
    if (c == QStringLiteral("引用采购申请单"))
        return 9;
    if (c == QStringLiteral("引用领料申请单"))
        return 11;
    return kind;
}

} // namespace BillSources
