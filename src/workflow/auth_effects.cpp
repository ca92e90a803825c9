/*
 * Carries a finished approval over into the asset, detail, contract and bill tables. A switch on
 * the record type picks the statements, and some types also note a related ID that the bill update
 * after the switch uses. Statements go through one helper that stops at the first failure, so the
 * caller gets that error and can abandon its transaction. Nothing is committed here.
 */
#include "workflow/auth_effects.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"
#include "records/rollups/update_rel_table_data.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace mdlDoc {

namespace {

// The IDs of a comma list of asset detail rows ("," first or not); none unless every item is a
// whole number, so a damaged list moves no row.
QVariantList detailIDs(QString list)
{
    // ",12,15" and "12,15" both give 12 and 15. Only one leading comma is dropped: "12,,15" has an
    // empty item, which is no number, and so yields no IDs at all.
    if (list.startsWith(QLatin1Char(',')))
        list.remove(0, 1);
    QVariantList ids;
    for (const QString &item : list.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 id = item.trimmed().toLongLong(&ok);
        if (!ok)
            return {};
        ids << id;
    }
    return ids;
}

// Builds the placeholders for an IN list, so the IDs are bound and not written into the SQL: 3
// gives "?, ?, ?".
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

} // namespace

bool SaveAuthInfoOneAfter(DbTool &data, int gridType, const QString &table, qint64 recordID, QString &error)
{
    // The table name becomes part of the SQL text and cannot be bound as a value, so it has to
    // pass SqlName::Checked before any statement runs.
    std::optional<SqlName> name;
    try {
        name = SqlName::Checked(table);
    } catch (const VbError &e) {
        error = e.Text;
        return false;
    }
    bool ok = true;
    // Once a statement has failed, later calls do nothing, which keeps the first error from being
    // overwritten.
    auto run = [&](const QString &sql, const QVariantList &params) {
        if (ok && !data.Execute(sql, params)) {
            ok = false;
            error = data.LastError();
        }
    };
    // Returns null both when the query fails and when the row is missing; only the failure clears
    // `ok`, so a missing row skips the effects and still counts as success.
    auto ownRow = [&]() {
        auto rs = data.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {*name}), {recordID});
        if (!rs) {
            ok = false;
            error = data.LastError();
        } else if (!rs->MoveFirst() || rs->IsEOF()) {
            rs.reset();
        }
        return rs;
    };
    const QString assetValue = QStringLiteral("UPDATE EquipMent SET SumP = Amount * Price WHERE ID = ?");
    // Stays 0 for types that name no other row, and the bill update at the end is then skipped.
    qint64 related = 0;
    switch (gridType) {
    case 5101: run(QStringLiteral("UPDATE EquipMent SET AmountDJ = Amount WHERE ID = ?"), {recordID}); break;
    case 5106: {
        const auto made = data.OpenRecordset(QStringLiteral("SELECT ObjID FROM Equip_FS WHERE PID = ? ORDER BY ID"), {recordID});
        if (!made) {
            ok = false;
            error = data.LastError();
        }
        // Revalues each asset listed for this record in Equip_FS; `ok` in the condition ends the
        // loop after a failed update.
        for (bool more = made && made->MoveFirst(); ok && more && !made->IsEOF(); more = made->MoveNext())
            run(assetValue, {qint64(made->Number(QStringLiteral("ObjID")))});
        break;
    }
    case 5105:
    case 5107:
        if (const auto rs = ownRow()) {
            // Both types note the related row, but only 5105 recalculates that asset's value.
            related = qint64(rs->Number(QStringLiteral("ObjID")));
            if (gridType == 5105)
                run(assetValue, {related});
        }
        break;
    case 5301:
        run(QStringLiteral("UPDATE Equip_MX SET DBState = '完成', LYType = '入库' WHERE ObjID = ?"), {recordID});
        break;
    case 5302:
    case 5303:
        if (const auto rs = ownRow()) {
            related = qint64(rs->Number(QStringLiteral("ObjID")));
            const QVariantList ids = detailIDs(rs->Text(QStringLiteral("MXList")));
            // This leaves the switch, not the function: `related` is already set, so the bill
            // update below can still run.
            if (ids.isEmpty())
                break;
            // A move names its rows alone; an issue names rows of its parent registration.
            QString where = QStringLiteral(" WHERE ID IN (") + marks(ids.size()) + QStringLiteral(")");
            // The keys must follow the order of the placeholders. For a 5303 record with MXList
            // ",7,9" and ObjID 4 the condition is ID IN (?, ?) AND ObjID = ? and the keys are 7,
            // 9, 4; the values of the SET part are put in front of them in each call.
            QVariantList keys = ids;
            if (gridType == 5303) {
                where += QStringLiteral(" AND ObjID = ?");
                keys << related;
            }
            run(QStringLiteral("UPDATE Equip_MX SET CKName = ?, Address = ?") + where,
                QVariantList{rs->Text(QStringLiteral("InCK")), rs->Text(QStringLiteral("Address"))} + keys);
            if (gridType == 5303)
                run(QStringLiteral("UPDATE Equip_MX SET LYType = ?, DBState = '完成'") + where,
                    QVariantList{rs->Text(QStringLiteral("LYType"))} + keys);
        }
        break;
    case 4249: {
        const QVariant contract = data.Scalar(QStringLiteral("SELECT ObjID FROM HT_FKB WHERE ID = ?"), {recordID});
        related = contract.toLongLong();
        // UpdateHTLR reports its own error text, so it is called outside the helper and clears
        // `ok` by hand.
        if (ok && !mdlControl::UpdateHTLR(data, int(related), QStringLiteral("HT_FKB"), int(recordID), &error))
            ok = false;
        break;
    }
    default: break;
    }
    // A bill the record names counts as audited once the record's flow is finished.
    if (ok && related > 0 && (table == QLatin1String("JXC_Order") || table == QLatin1String("JXC_IOCK")))
        run(SqlName::Fill(QStringLiteral("UPDATE %1 SET CheckFlag = 1 WHERE ID = ?"), {*name}), {related});
    return ok;
}

} // namespace mdlDoc
