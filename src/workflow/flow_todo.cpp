#include "workflow/flow_todo.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"

#include <QStringList>
#include <QVariantList>

namespace mdlDoc {

void ToDoValues(DbTool &data, const Recordset &record, const QString &caption, const QString &authEdManList,
                QList<SqlName> &columns, QVariantList &values, const QVariant &at)
{
    const QString table = QStringLiteral("OA_FlowAuthList");
    const QVariant now = at.isValid() ? at : vb::Clock::Now();
    auto set = [&](const QString &column, const QVariant &value) {
        if (data.HasColumn(table, column)) {
            columns << SqlName::Checked(column);
            values << value;
        }
    };
    // The bill code and the title win over the code and the name.
    for (const char *from : {"Code", "BillCode"})
        if (record.HasField(QString::fromLatin1(from)))
            set(QStringLiteral("Code"), record.Text(QString::fromLatin1(from)));
    for (const char *from : {"Name", "Title"})
        if (record.HasField(QString::fromLatin1(from)))
            set(QStringLiteral("Name"), record.Text(QString::fromLatin1(from)));
    set(QStringLiteral("OrderCaption"), caption);
    set(QStringLiteral("AuthStepName"), record.Text(QStringLiteral("AuthStepName")));
    set(QStringLiteral("AuthStepNo"), QString::number(qint64(record.Number(QStringLiteral("AuthStepNo")))));
    if (record.HasField(QStringLiteral("BillMan")))
        set(QStringLiteral("BillMan"), record.Value(QStringLiteral("BillMan")));
    if (record.HasField(QStringLiteral("BillDate")))
        set(QStringLiteral("BillDate"), record.Value(QStringLiteral("BillDate")));
    const QVariant authTime = record.HasField(QStringLiteral("AuthTime")) ? record.Value(QStringLiteral("AuthTime")) : QVariant();
    // A moment is blank only when invalid: no need to write it out as a text to know.
    const bool blank = authTime.isNull()
                       || (authTime.typeId() == QMetaType::QDateTime ? !authTime.toDateTime().isValid() : authTime.toString().isEmpty());
    set(QStringLiteral("AuthTime"), blank ? QVariant() : authTime);
    for (const char *column : {"AuthMan", "AuthResult", "AuthStatus", "NextAuthMan"})
        set(QString::fromLatin1(column), record.Text(QString::fromLatin1(column)));
    set(QStringLiteral("AuthEdManList"), authEdManList);
    const bool done = record.Text(QStringLiteral("AuthStatus")) == QStringLiteral("办理审结");
    set(QStringLiteral("FlowEDate"), done ? now : QVariant());
}

bool AddEditOAAuth(DbTool &data, const Recordset &record, const QString &caption, int gridType, int flowID,
                   const QString &authEdManList, QString &error)
{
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

    const auto found = data.OpenRecordset(
        QStringLiteral("SELECT ID FROM OA_FlowAuthList WHERE ObjID = ? AND DBID = ? AND FlowID = ? ORDER BY ID"),
        {recordID, gridType, flowID});
    if (!found) {
        error = data.LastError();
        return false;
    }
    bool ok = false;
    if (found->MoveFirst() && !found->IsEOF()) {
        ok = columns.isEmpty()
             || data.Execute(QStringLiteral("UPDATE OA_FlowAuthList SET ") + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                                 + QStringLiteral(" WHERE ID = ?"),
                             values + QVariantList{found->Value(QStringLiteral("ID"))});
    } else {
        QList<SqlName> first;
        for (const char *column : {"ID", "ObjID", "DBID", "FlowID", "FlowSDate"})
            first << SqlName::Checked(QLatin1String(column));
        columns = first + columns;
        values = QVariantList{mdlIndex::GetNewID(data, table), recordID, gridType, flowID, now} + values;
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
