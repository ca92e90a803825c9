/*
 * Reads one record from the open database and copies its columns into the form's fields.
 * SetObjInfo and SetXMInfo find it by ID or name through ReadObject and hand the ID back.
 * UpdateCtrlCodeByName starts from a chosen ID, and its result tells the caller whether the choice
 * may stand. Closed databases and unusable table names look like a missing record, so callers have
 * one case to handle.
 */
#include "fields/field_fillins.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/control_items.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

namespace mdlControl {

namespace {

// Object rows by ID, or by name as a bound value.
std::unique_ptr<Recordset> ReadObject(const QString &table, const QString &name, qint64 id)
{
    // A table name cannot be a bound value, so it enters the statement only as a SqlName.
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!gDbData || !tableName)
        return nullptr;
    // An ID above 0 wins and the name is then ignored.
    return id > 0 ? gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID=?"), {*tableName}), {id})
                  : gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where Name=?"), {*tableName}), {name});
}

std::unique_ptr<Recordset> ReadById(const QString &table, qint64 id)
{
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!gDbData || !tableName)
        return nullptr;
    return gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID=?"), {*tableName}), {id});
}

// Copies only when the form has the field and the row has the column, so one list of names fits
// differing tables.
void Fill(ControlItems &items, const Recordset &rs, const QString &field, const QString &column)
{
    ControlItem *item = items.GetItem(field);
    if (item && rs.HasField(column))
        item->SetText(rs.Text(column));
}

} // namespace

// The ID goes in and out: 0 searches by name, and a found row replaces it. Without a row, ID and
// fields stay unchanged.
void SetObjInfo(const QString &table, ControlItems &items, const QString &name, qint64 &id)
{
    auto rs = ReadObject(table, name, id);
    if (!rs || rs->IsEOF())
        return;
    id = vb::CLng(vb::Val(rs->Text(QStringLiteral("ID"))));
    // The record dialog keeps the object it shows; any other window has no such member.
    if (items.mForm && items.mForm->objectName() == QLatin1String("dlgInputEx"))
        QMetaObject::invokeMethod(items.mForm, "SetObjID", Qt::DirectConnection, Q_ARG(qint64, id));
    Fill(items, *rs, QStringLiteral("htcode"), QStringLiteral("Code"));
    Fill(items, *rs, QStringLiteral("projname"), QStringLiteral("Name"));
    for (const char *c : {"Custom1", "Custom2", "Custom3"})
        Fill(items, *rs, QString::fromLatin1(c), QString::fromLatin1(c));
    // These prices are filled only for HT_SB, in any letter case.
    if (table.toUpper() == QLatin1String("HT_SB"))
        for (const char *c : {"BQPrice", "CQPrice1", "CQPrice2"})
            Fill(items, *rs, QString::fromLatin1(c), QString::fromLatin1(c));
}

void SetXMInfo(ControlItems &items, const QString &name, qint64 &id)
{
    auto rs = ReadObject(QStringLiteral("HT_XMB"), name, id);
    if (!rs || rs->IsEOF())
        return;
    id = vb::CLng(vb::Val(rs->Text(QStringLiteral("ID"))));
    if (ControlItem *xm = items.GetItem(QStringLiteral("xmname"))) {
        xm->SetText(rs->Text(QStringLiteral("Name")));
        // The Tag keeps the record's ID beside the visible name.
        xm->SetTag(rs->Text(QStringLiteral("ID")));
    }
    for (int i = 1; i <= 5; ++i)
        Fill(items, *rs, QStringLiteral("HTCust%1").arg(i), QStringLiteral("HTCust%1").arg(i));
    for (int i = 1; i <= 5; ++i)
        Fill(items, *rs, QStringLiteral("XMVal%1").arg(i), QStringLiteral("XMVal%1").arg(i));
}

// False means the choice must not be taken over. Fields other than yzname and department have
// nothing to check and give true.
bool UpdateCtrlCodeByName(ControlItems &items, const QString &fieldName, qint64 id)
{
    const QString lower = fieldName.toLower();
    try {
        if (lower == QLatin1String("yzname")) {
            auto rs = ReadById(QStringLiteral("HT_YZB"), id);
            if (!rs || rs->IsEOF())
                return false;
            const QString code = rs->Text(QStringLiteral("Code"));
            // State is tested first, then lending. The code is written only after both pass, so a
            // refused seal leaves yzcode alone.
            if (rs->Text(QStringLiteral("YZState")) != QStringLiteral("正常")) {
                ui::MsgBox(QStringLiteral("印章【") + code + QStringLiteral("】不是正常状态,请选择正常状态印章！"),
                           ui::vbExclamation);
                return false;
            }
            const QString lentTo = rs->Text(QStringLiteral("ProjName"));
            if (!lentTo.isEmpty()) {
                ui::MsgBox(QStringLiteral("印章【") + code + QStringLiteral("】已经借出工程【") + lentTo +
                               QStringLiteral("】了,请选择还未使用的工程！"),
                           ui::vbExclamation);
                return false;
            }
            if (ControlItem *item = items.GetItem(QStringLiteral("yzcode")))
                item->SetText(code);
            return true;
        }
        if (lower == QLatin1String("department")) {
            auto rs = ReadById(QStringLiteral("Pub_TypeDetail"), id);
            if (!rs || rs->IsEOF())
                return false;
            if (ControlItem *item = items.GetItem(QStringLiteral("deptcode")))
                item->SetText(rs->Text(QStringLiteral("Code")));
            return true;
        }
        return true;
    } catch (const VbError &e) {
        // A database error is logged and counts as a refusal.
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), QStringLiteral("UpdateCtrlCodeByName"), fieldName, e.Number,
                             e.Text);
        return false;
    }
}

} // namespace mdlControl
