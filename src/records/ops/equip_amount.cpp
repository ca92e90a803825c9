/*
 * Sums AmountEx over the movement rows of one asset and, when asked, stores the results in that
 * asset's row. CalcEquipSBAmount gets each figure from its own query through sum: the in and out
 * figures from one view filtered by movement kind, the other three from a source each. The
 * excluded ID also decides about writing: only 0 reaches the update, while a negative ID leaves no
 * row out and writes nothing.
 */
#include "records/ops/equip_amount.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

namespace mdlDoc {

namespace {

// The first value must be the asset's ID, followed by one value for each placeholder in
// `condition`.
double sum(DbTool &data, const QString &source, const QString &condition, QVariantList values)
{
    // `condition` is this file's own SQL text; only the source is a name.
    const QVariant v =
        data.Scalar(SqlName::Fill(QStringLiteral("SELECT SUM(AmountEx) FROM %1 WHERE ObjID = ?"), {SqlName::Checked(source)}) + condition, values);
    // An invalid result counts as a failure only together with an error text. SUM over no rows
    // yields NULL, which becomes 0 below.
    if (!v.isValid() && !data.LastError().isEmpty())
        throw VbError(VbErr::DbFailure, data.LastError());
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

EquipAmounts CalcEquipSBAmount(DbTool &data, qint64 lID, int lngGridType, qint64 lExclID)
{
    const bool exclIO = lExclID > 0 && (lngGridType == 5102 || lngGridType == 5103 || lngGridType == 5302 || lngGridType == 5303);
    const bool exclReal = lExclID > 0;
    const QString io = QStringLiteral("v_Equip_ZCIO");
    // The conditions and their values must grow in the same order, because the placeholders are
    // bound by position: asset, excluded row if any, then kind.
    auto ioSum = [&](const char *kind, bool real, bool excl) {
        // Rows whose CWCode is NULL drop out here as well, since comparing NULL with '' is not
        // true in SQL.
        QString cond = real ? QStringLiteral(" AND CWCode <> ''") : QString();
        QVariantList values{lID};
        if (excl) {
            cond += QStringLiteral(" AND ID <> ?");
            values << lExclID;
        }
        cond += QStringLiteral(" AND ZCIOType = ?");
        values << QString::fromUtf8(kind);
        return sum(data, io, cond, values);
    };
    auto otherSum = [&](const QString &source, bool excl) {
        return excl ? sum(data, source, QStringLiteral(" AND ID <> ?"), {lID, lExclID}) : sum(data, source, {}, {lID});
    };
    const double in = ioSum("入库", false, exclIO);
    const double out = ioSum("出库", false, exclIO);
    const double direct = ioSum("直接领用", false, exclIO);
    const double realIn = ioSum("入库", true, exclReal);
    const double realOut = ioSum("出库", true, exclReal);
    EquipAmounts a;
    // Direct use counts on both sides. With 12 in, 3 out, 2 direct and 10 really in, AmountIn is
    // 14, AmountOut 5 and AmountKC 10 - 5 = 5.
    a.AmountIn = in + direct;
    a.AmountOut = out + direct;
    a.AmountKC = realIn - a.AmountOut;
    a.AmountBG = otherSum(QStringLiteral("v_Equip_ZCBG"), lExclID > 0 && lngGridType == 5107);
    a.AmountCZ = otherSum(QStringLiteral("v_Equip_ZCCZ"), lExclID > 0 && lngGridType == 5105);
    a.AmountHB = otherSum(QStringLiteral("Equip_FS"), lExclID > 0 && lngGridType == 5106);
    if (lExclID != 0)
        return a;
    Transaction trans(data);
    // The three updates build on each other: Amount is worked out from the sums just written, and
    // SumP from the new Amount. The && chain stops at the first failure, so Commit is reached only
    // when all of them succeeded.
    const bool ok = trans.IsActive() &&
                    data.Execute(QStringLiteral("UPDATE EquipMent SET AmountIn = ?, AmountOut = ?, AmountInReal = ?, "
                                                "AmountOutReal = ?, AmountKC = ?, AmountBG = ?, AmountCZ = ?, AmountHB = ? "
                                                "WHERE ID = ?"),
                                 {a.AmountIn, a.AmountOut, realIn, realOut, a.AmountKC, a.AmountBG, a.AmountCZ, a.AmountHB, lID}) &&
                    data.Execute(QStringLiteral("UPDATE EquipMent SET Amount = COALESCE(AmountDJ, 0) - AmountHB - AmountCZ - "
                                                "AmountBG WHERE ID = ?"),
                                 {lID}) &&
                    data.Execute(QStringLiteral("UPDATE EquipMent SET SumP = Amount * COALESCE(Price, 0) WHERE ID = ?"), {lID}) &&
                    trans.Commit();
    if (!ok)
        throw VbError(VbErr::DbFailure, data.LastError());
    return a;
}

} // namespace mdlDoc
