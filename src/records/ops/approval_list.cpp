/*
 * Answers questions about approval flows and keeps a record's entry in the approval list up to
 * date. Nothing is cached: each call queries the database it is given. LoadUserFlowList picks from
 * the result of UserFlows, and the flow ID it returns is the key the step routines expect.
 * AddEditAuthList is the only one that writes, and it starts no transaction of its own.
 */
#include "records/ops/approval_list.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"

#include <QStringList>
#include <QVariantList>

namespace mdlDoc {

QVector<QPair<int, QString>> UserFlows(DbTool &data, const QString &user, int gridType)
{
    QVector<QPair<int, QString>> flows;
    const auto rs = data.OpenRecordset(
        QStringLiteral("SELECT ID, Name, UserListPerm FROM v_OA_FlowList WHERE DBID = ? ORDER BY StepS, ID"), {gridType});
    if (!rs)
        return flows;
    // `more` carries the result of each move, so an empty result or a failed move ends the loop
    // before a field is read.
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const QString list = rs->Text(QStringLiteral("UserListPerm"));
        bool may = list.contains(QStringLiteral("[所有人]"));
        // Names are compared whole after trimming: user "ann" matches the list "Bob, Ann" but not
        // "Anna". An empty user matches no name and gets only the flows open to everyone.
        for (const QString &name : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            may = may || (!user.isEmpty() && name.trimmed().compare(user, Qt::CaseInsensitive) == 0);
        if (may)
            flows.append({int(rs->Number(QStringLiteral("ID"))), rs->Text(QStringLiteral("Name"))});
    }
    return flows;
}

int LoadUserFlowList(DbTool &data, const QString &user, int gridType)
{
    const auto flows = UserFlows(data, user, gridType);
    return flows.isEmpty() ? 0 : flows.first().first;
}

bool AddEditAuthList(DbTool &data, int gridType, const QString &caption, const QString &table, const Recordset &record,
                     QString &error)
{
    const qint64 recordID = qint64(record.Number(QStringLiteral("ID")));
    // Column names become part of the SQL text and cannot be bound as values, so each passes
    // SqlName::Checked.
    const auto name = [](const QString &column) { return SqlName::Checked(column); };
    QList<SqlName> columns{name(QStringLiteral("OrderType")), name(QStringLiteral("OrderCaption")), name(QStringLiteral("TableName")),
                           name(QStringLiteral("OrderID"))};
    // `columns` and `values` are paired by position. Whatever is added to one must be added to the
    // other at the same place.
    QVariantList values{gridType, caption, table, recordID};
    for (const char *text : {"Cont", "BillMan", "HTCode", "ProjName", "BillCode", "FileName", "RelPath", "FilePath", "FileExt"}) {
        const QString column = QString::fromLatin1(text);
        // Tables differ in their columns, so one the record lacks is left out; on an update the
        // list row then keeps its earlier value.
        if (record.HasField(column)) {
            columns << name(column);
            values << record.Text(column);
        }
    }
    for (const char *number : {"ObjID", "FileLength"}) {
        const QString column = QString::fromLatin1(number);
        if (record.HasField(column)) {
            columns << name(column);
            // These are bound as integers, unlike the texts above.
            values << qint64(record.Number(column));
        }
    }
    const QVariant billDate = record.Value(QStringLiteral("BillDate"));
    // BillDate is always written, even when the record has no value for it.
    columns << name(QStringLiteral("BillDate"));
    values << (billDate.isNull() || billDate.toString().isEmpty() ? QVariant(vb::Clock::Now()) : billDate);

    const QVariant existing = data.Scalar(QStringLiteral("SELECT ID FROM HT_Auth WHERE OrderID = ? AND OrderType = ?"),
                                          {recordID, gridType});
    bool ok = false;
    // The ID of the row found is appended last, where it fills the placeholder of the WHERE clause
    // behind those of the columns.
    if (!existing.isNull()) {
        // The row keeps its ID: the project audit refers to its rows by ID.
        ok = data.Execute(QStringLiteral("UPDATE HT_Auth SET ") + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                              + QStringLiteral(" WHERE ID = ?"),
                          values + QVariantList{existing});
    } else {
        // A new row needs its own ID. It is put in front of both lists, so the pairs stay aligned.
        columns.prepend(name(QStringLiteral("ID")));
        values.prepend(mdlIndex::GetNewID(data, QStringLiteral("HT_Auth")));
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        ok = data.Execute(QStringLiteral("INSERT INTO HT_Auth (") + SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(", "))
                              + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          values);
    }
    // `error` is written only on failure; after a success it keeps what the caller had in it.
    if (!ok)
        error = data.LastError();
    return ok;
}

int GetCurAuthStep(DbTool &data, qint64 recordID, int gridType, int flowID, QString *stepName, QString *approvers)
{
    const auto rs = data.OpenRecordset(
        QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ? ORDER BY ID DESC"),
        {gridType, flowID, recordID});
    // The rows come newest first by ID, so the first one is the latest and the only one read.
    if (rs && rs->MoveFirst() && !rs->IsEOF()) {
        if (stepName)
            *stepName = rs->Text(QStringLiteral("StepName"));
        if (approvers)
            *approvers = rs->Text(QStringLiteral("NextAuthMan"));
        return int(rs->Number(QStringLiteral("StepNo")));
    }
    // Without history the flow's first step tells who has to act, while the result stays 0 because
    // no step has been taken. ObjID holds the flow's ID in this table, but the record's ID in
    // OA_AuthStep.
    const auto first = data.OpenRecordset(
        QStringLiteral("SELECT Name, AuthManList FROM OA_FlowStep WHERE ObjID = ? AND StepNo = 1 ORDER BY ID"), {flowID});
    if (first && first->MoveFirst() && !first->IsEOF()) {
        if (stepName)
            *stepName = first->Text(QStringLiteral("Name"));
        if (approvers)
            *approvers = first->Text(QStringLiteral("AuthManList"));
    }
    return 0;
}

int GetFlowMaxStepNo(DbTool &data, int flowID)
{
    // MAX over no rows gives NULL, which toInt turns into 0.
    return data.Scalar(QStringLiteral("SELECT MAX(StepNo) FROM OA_FlowStep WHERE ObjID = ?"), {flowID}).toInt();
}

QString GetFlowStepName(DbTool &data, int flowID, int stepNo)
{
    // Step 0 is what GetCurAuthStep returns for a record without history, so it is answered
    // without a query.
    if (stepNo == 0)
        return {};
    return data.Scalar(QStringLiteral("SELECT Name FROM OA_FlowStep WHERE StepNo = ? AND ObjID = ?"), {stepNo, flowID}).toString();
}

} // namespace mdlDoc
