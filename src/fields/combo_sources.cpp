/*
 * Loads combo boxes from database rows and carries a combo field's value to and from a record. The
 * loaders build on each other: a table name becomes a query, the query a recordset, and its rows
 * become entries with the ID as item data. SerialComboValue works in both directions: loading
 * selects by number or by caption, or just sets the text, while saving returns a number or a text.
 * Lists needed for matching are loaded on first use, and IsLoadList in the ControlItem records
 * that.
 */
#include "fields/combo_sources.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/cmb_lists.h"
#include "fields/control_item.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QComboBox>

namespace mdlControl {

namespace {

// Lists whose entries carry the stored number: the number is saved, not the caption. A plan's
// state is stored as its number, as its type is.
bool IsIdListField(const QString &lower)
{
    // Built once. The lookup is case-sensitive, so entries must be lower case, like the name the
    // caller passes.
    static const QStringList names = {"htsftype", "groupid", "objid", "mtltype", "colorgroupid",
                                      "sizegroupid", "jhtype", "jhstate", "flowid", "dbid", "permid"};
    return names.contains(lower);
}

// Both ends of each range count: type code 6 is numeric, 7 is not.
bool IsNumericColumn(int adoType)
{
    return (adoType >= 2 && adoType <= 6) || adoType == 14 || (adoType >= 16 && adoType <= 21) || adoType == 131;
}

// The flag is set whatever the load brought, so an empty list is not queried again at each record.
// Entries already in the box are cleared by the first load.
void EnsureList(ControlItem &item)
{
    if (!item.IsLoadList) {
        mdlSystem::LoadCmbList(item.cmbBox, item.FieldName, true, 0);
        item.IsLoadList = true;
    }
}

// Selects every entry that matches; the last match stays selected, no match changes nothing.
template <typename Match> void SelectLastMatch(QComboBox &cmb, Match match)
{
    for (int i = 0; i < cmb.count(); ++i)
        if (match(i))
            cmb.setCurrentIndex(i);
}

} // namespace

void LoadComboListByRs(QComboBox *cmb, Recordset &rs, const QString &displayColumn, QString &key, bool remember)
{
    if (!cmb)
        return;
    const bool hasId = rs.HasField(QStringLiteral("ID"));
    // Reads from the current row onwards and leaves the recordset at its end. Without the display
    // column no entry is added; without an ID column the item data is 0.
    while (!rs.IsEOF()) {
        if (rs.HasField(displayColumn)) {
            const qint64 id = hasId ? vb::CLng(vb::Val(rs.Text(QStringLiteral("ID")))) : 0;
            cmb->addItem(rs.Text(displayColumn), QVariant::fromValue(id));
        }
        rs.MoveNext();
    }
    if (!remember)
        return;
    // Comes after the `remember` test, so a caller that wants no memory gets its key back
    // untouched.
    if (key.isEmpty())
        key = (cmb->window() ? cmb->window()->objectName() : QString()) + cmb->objectName();
    // Brought into range before use: a stored 9 in a list of 4 selects entry 3, and a negative
    // value selects entry 0.
    int index = mdlReg::GetRegSetting(key, 0).toInt();
    if (index < 0)
        index = 0;
    if (cmb->count() > 0)
        cmb->setCurrentIndex(qMin(index, cmb->count() - 1));
}

void LoadComboListBySql(QComboBox *cmb, DbTool &db, const QString &sql, const QString &displayColumn,
                        QString &key, bool remember, const QVariantList &values)
{
    // Dictionary definitions give the text: it runs as one read-only query.
    auto rs = db.OpenStored(sql, values);
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), QStringLiteral("LoadComboListBySql"),
                             displayColumn + QStringLiteral("|") + sql, 0, db.LastError());
        return;
    }
    // Returning here leaves the key and the selection untouched too, not just the entries.
    if (rs->RecordCount() <= 0)
        return;
    LoadComboListByRs(cmb, *rs, displayColumn, key, remember);
}

void LoadComboListByTable(QComboBox *cmb, DbTool &db, const QString &table, const QString &displayColumn,
                          QString &key, bool remember)
{
    // A table name that breaks the rule of names loads nothing, as a table that is not there.
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name)
        return;
    LoadComboListBySql(cmb, db, SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {*name}), displayColumn, key, remember);
}

bool IsComboMatchByText(ControlItem &item)
{
    const QString lower = item.FieldName.toLower();
    if (lower == QLatin1String("zjmethod"))
        return true;
    // The question has a side effect for these fields: the default warehouse is put in the box
    // although the answer is false. During a load, SerialComboValue then sets the record's own
    // value over it.
    if (lower == QLatin1String("inck") || lower == QLatin1String("outck") || lower == QLatin1String("ckset"))
        item.SetText(gstrDftCK);
    return false;
}

QString SerialComboValue(bool load, Recordset &rs, ControlItem &item, const QString &value)
{
    QComboBox *cmb = item.cmbBox;
    // Without a combo box the value passes through unchanged in both directions.
    if (!cmb)
        return value;
    const QString lower = item.FieldName.toLower();
    if (load) {
        // A field the recordset lacks gives a negative index and is treated as text.
        const int col = rs.FieldIndex(item.FieldName);
        if (col >= 0 && IsNumericColumn(rs.FieldType(col))) {
            // The entries must exist before matching, since the stored number is compared with
            // their item data: a stored 12 selects the entry whose data is 12, whatever its
            // caption says.
            EnsureList(item);
            const qint64 wanted = vb::CLng(vb::Val(value));
            SelectLastMatch(*cmb, [&](int i) { return cmb->itemData(i).toLongLong() == wanted; });
        } else if (IsComboMatchByText(item)) {
            EnsureList(item);
            SelectLastMatch(*cmb, [&](int i) { return cmb->itemText(i) == value; });
        } else {
            item.SetText(value);
        }
        // The companion column travels in the box's tag. On saving, the "yhtype" tag is written
        // back to YHTypeVal, so code that changes the choice must keep the tag in step.
        if (lower == QLatin1String("yhtype"))
            cmb->setProperty("Tag", rs.Text(QStringLiteral("YHTypeVal")));
        else if (lower == QLatin1String("memgrade"))
            cmb->setProperty("Tag", rs.Text(QStringLiteral("YHAgio")));
        return value;
    }
    // Nothing selected is saved as empty text, not as 0, because 0 can be a real entry's number.
    if (IsIdListField(lower))
        return cmb->currentIndex() >= 0 ? QString::number(cmb->currentData().toLongLong()) : QString();
    if (lower == QLatin1String("yhtype")) {
        // A refused write is raised as an error so that the text is not returned without its
        // companion value.
        if (!rs.SetValue(QStringLiteral("YHTypeVal"), vb::Val(cmb->property("Tag").toString())))
            throw VbError(3265, QStringLiteral("YHTypeVal"));
        return cmb->currentText();
    }
    if (lower == QLatin1String("zjmethod")) {
        // With nothing selected, zjtype keeps its old value while the box's text is still
        // returned.
        if (cmb->currentIndex() >= 0 && !rs.SetValue(QStringLiteral("zjtype"), cmb->currentData().toLongLong()))
            throw VbError(3265, QStringLiteral("zjtype"));
        return cmb->currentText();
    }
    return item.Text();
}

} // namespace mdlControl
