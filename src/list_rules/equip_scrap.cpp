/*
 * Copies one EquipMent row into Equip_BF within a transaction, replacing any earlier copy with
 * that ID. The source row stays in EquipMent.
 */
#include "list_rules/equip_scrap.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace mdlListEdit {

bool CopyToEquipBF(DbTool &data, qint64 assetID, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    Transaction tx(data);
    auto source = data.OpenRecordset(QStringLiteral("Select * From EquipMent Where ID = ?"), {assetID});
    if (!source)
        return fail(data.LastError());
    if (source->IsEOF())
        return fail(QStringLiteral("请选定要报废的资产设备！"));
    // Without this, copying the same asset again would meet its earlier copy.
    if (!data.Execute(QStringLiteral("Delete From Equip_BF Where ID = ?"), {assetID}))
        return fail(data.LastError());
    // The condition matches no row; the recordset only supplies the target's columns for AddNew.
    auto target = data.OpenRecordset(QStringLiteral("Select * From Equip_BF Where 1 = 0"));
    if (!target)
        return fail(data.LastError());
    target->AddNew();
    // Only columns present in both tables are copied.
    for (int i = 0; i < source->FieldCount(); ++i)
        if (target->HasField(source->FieldName(i)))
            target->SetValue(source->FieldName(i), source->Field(i));
    if (!target->Update() || !tx.Commit())
        return fail(data.LastError());
    return true;
}

} // namespace mdlListEdit
