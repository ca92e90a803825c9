#include "workflow/flow_todo.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"

#include <QStringList>
#include <QVariantList>

#include <array>

namespace mdlDoc {

namespace {

// The to-do table's columns ToDoValues writes.
enum ToDoColumn {
    CodeCol, NameCol, CaptionCol, StepNameCol, StepNoCol, MakerCol, DateCol, TimeCol, ManCol, ResultCol, StatusCol, NextCol,
    EdListCol, EndCol, ToDoColumnCount
};
// The record's fields it reads only when they are there.
enum RecordField { CodeField, BillCodeField, NameField, TitleField, MakerField, DateField, TimeField, RecordFieldCount };

const std::array<SqlName, ToDoColumnCount> &toDoColumnNames()
{
    // Built on the first call and shared afterwards, so the names are checked once and not for
    // every record.
    static const std::array<SqlName, ToDoColumnCount> names{
        SqlName::Checked(QStringLiteral("Code")),         SqlName::Checked(QStringLiteral("Name")),
        SqlName::Checked(QStringLiteral("OrderCaption")), SqlName::Checked(QStringLiteral("AuthStepName")),
        SqlName::Checked(QStringLiteral("AuthStepNo")),   SqlName::Checked(QStringLiteral("BillMan")),
        SqlName::Checked(QStringLiteral("BillDate")),     SqlName::Checked(QStringLiteral("AuthTime")),
        SqlName::Checked(QStringLiteral("AuthMan")),      SqlName::Checked(QStringLiteral("AuthResult")),
        SqlName::Checked(QStringLiteral("AuthStatus")),   SqlName::Checked(QStringLiteral("NextAuthMan")),
        SqlName::Checked(QStringLiteral("AuthEdManList")), SqlName::Checked(QStringLiteral("FlowEDate"))};
    return names;
}

const std::array<QString, RecordFieldCount> &recordFieldNames()
{
    // In the order of RecordField, whose values index this array and number the bits of `fields`.
    static const std::array<QString, RecordFieldCount> names{QStringLiteral("Code"), QStringLiteral("BillCode"), QStringLiteral("Name"),
                                                             QStringLiteral("Title"), QStringLiteral("BillMan"), QStringLiteral("BillDate"),
                                                             QStringLiteral("AuthTime")};
    return names;
}

} // namespace

// Packs the answers into two bit masks, so the column lookups can be made once and reused for many
// records of the same shape. If the list had only Code (bit 0) and OrderCaption (bit 2), `present`
// would be 1 + 4 = 5.
ToDoColumns ToDoColumnsOf(DbTool &data, const Recordset &record)
{
    ToDoColumns have;
    const QString table = QStringLiteral("OA_FlowAuthList");
    const auto &columns = toDoColumnNames();
    for (int c = 0; c < ToDoColumnCount; ++c)
        if (data.HasColumn(table, columns[c].Text()))
            have.present |= 1u << c;
    const auto &fields = recordFieldNames();
    for (int f = 0; f < RecordFieldCount; ++f)
        if (record.HasField(fields[f]))
            have.fields |= 1u << f;
    return have;
}

void ToDoValues(DbTool &data, const Recordset &record, const QString &caption, const QString &authEdManList,
                QList<SqlName> &columns, QVariantList &values, const QVariant &at)
{
    ToDoValues(ToDoColumnsOf(data, record), record, caption, authEdManList, columns, values, at);
}

// Appends to `columns` and `values` and does not clear them, so the caller hands in lists whose
// entries already match one to one.
void ToDoValues(const ToDoColumns &have, const Recordset &record, const QString &caption, const QString &authEdManList,
                QList<SqlName> &columns, QVariantList &values, const QVariant &at)
{
    // A caller can give one moment for a whole group of records; without a valid one the clock is
    // read here.
    const QVariant now = at.isValid() ? at : vb::Clock::Now();
    const auto &names = toDoColumnNames();
    const auto &fields = recordFieldNames();
    // Adds a column and its value together or not at all, which keeps the two lists aligned when
    // the list table lacks a column.
    auto set = [&](ToDoColumn column, const QVariant &value) {
        if (have.present & (1u << column)) {
            columns << names[column];
            values << value;
        }
    };
    auto has = [&](RecordField field) { return (have.fields & (1u << field)) != 0; };
    // The bill code and the title win over the code and the name.
    for (const RecordField from : {CodeField, BillCodeField})
        if (has(from))
            set(CodeCol, record.Text(fields[from]));
    for (const RecordField from : {NameField, TitleField})
        if (has(from))
            set(NameCol, record.Text(fields[from]));
    set(CaptionCol, caption);
    set(StepNameCol, record.Text(QStringLiteral("AuthStepName")));
    set(StepNoCol, QString::number(qint64(record.Number(QStringLiteral("AuthStepNo")))));
    // A record without this field leaves the column out instead of setting it to null, so an
    // update keeps what the row already holds. The date below is treated the same way.
    if (has(MakerField))
        set(MakerCol, record.Value(fields[MakerField]));
    if (has(DateField))
        set(DateCol, record.Value(fields[DateField]));
    // Unlike the maker and the date, the time is written even when the record has no such field: a
    // missing or blank time becomes null and clears an older one.
    const QVariant authTime = has(TimeField) ? record.Value(fields[TimeField]) : QVariant();
    // A moment is blank only when invalid: no need to write it out as a text to know.
    const bool blank = authTime.isNull()
                       || (authTime.typeId() == QMetaType::QDateTime ? !authTime.toDateTime().isValid() : authTime.toString().isEmpty());
    set(TimeCol, blank ? QVariant() : authTime);
    // Also decides the end date: "办理审结" sets it to the current moment, and any other status sets
    // it to null, so a flow that is started again loses its old end.
    const QString status = record.Text(QStringLiteral("AuthStatus"));
    set(ManCol, record.Text(QStringLiteral("AuthMan")));
    set(ResultCol, record.Text(QStringLiteral("AuthResult")));
    set(StatusCol, status);
    set(NextCol, record.Text(QStringLiteral("NextAuthMan")));
    set(EdListCol, authEdManList);
    set(EndCol, status == QStringLiteral("办理审结") ? now : QVariant());
}

// Updates the list row of this record and flow, or inserts it when there is none. It opens no
// transaction of its own; writeStep calls it inside one, so the list changes together with the
// record.
bool AddEditOAAuth(DbTool &data, const Recordset &record, const QString &caption, int gridType, int flowID,
                   const QString &authEdManList, QString &error)
{
    // The values are read from the current row, so the recordset must stand on one.
    if (record.IsEOF() || record.IsBOF()) {
        error = QStringLiteral("记录不存在");
        return false;
    }
    const QString table = QStringLiteral("OA_FlowAuthList");
    const qint64 recordID = qint64(record.Number(QStringLiteral("ID")));
    const QVariant now = vb::Clock::Now();
    QList<SqlName> columns;
    QVariantList values;
    ToDoValues(data, record, caption, authEdManList, columns, values);

    // Should several rows match, the one with the lowest ID is updated and the others stay as they
    // are.
    const auto found = data.OpenRecordset(
        QStringLiteral("SELECT ID FROM OA_FlowAuthList WHERE ObjID = ? AND DBID = ? AND FlowID = ? ORDER BY ID"),
        {recordID, gridType, flowID});
    // A failed query must not be taken for "no row yet", or the insert below could add a second
    // row for the same flow.
    if (!found) {
        error = data.LastError();
        return false;
    }
    bool ok = false;
    if (found->MoveFirst() && !found->IsEOF()) {
        // If the list table has none of the copied columns there is nothing to update, and that
        // counts as success; an UPDATE with an empty SET list would fail.
        ok = columns.isEmpty()
             || data.Execute(QStringLiteral("UPDATE OA_FlowAuthList SET ") + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                                 + QStringLiteral(" WHERE ID = ?"),
                             values + QVariantList{found->Value(QStringLiteral("ID"))});
    } else {
        // The keys and the start date are written only on insert, so later steps leave FlowSDate
        // at the moment the row was first made.
        QList<SqlName> first;
        for (const char *column : {"ID", "ObjID", "DBID", "FlowID", "FlowSDate"})
            first << SqlName::Checked(QLatin1String(column));
        columns = first + columns;
        // The five values stand in the order of the five names above, and both go in front of
        // their lists, so position still pairs each value with its column.
        values = QVariantList{mdlIndex::GetNewID(data, table), recordID, gridType, flowID, now} + values;
        // One placeholder per column, counted after the keys were added: 14 copied columns and 5
        // keys make 19.
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        ok = data.Execute(QStringLiteral("INSERT INTO OA_FlowAuthList (") + SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(", "))
                              + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          values);
    }
    if (!ok)
        error = data.LastError();
    return ok;
}

} // namespace mdlDoc
