/*
 * Works out who must approve a step and who has already acted on a record. A step's stored list
 * may hold markers in place of names; these are replaced with the leaders of the maker's group or
 * its parent group, looked up in the user and group tables. The list of those who have acted is
 * built from the step history. All lists are plain names joined with commas.
 */
#include "workflow/flow_approvers.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace mdlDoc {

namespace {

// The names of the leaders of a group, in the order of their IDs, joined with ",".
QString groupLeaders(DbTool &data, int groupID)
{
    QStringList names;
    const auto rs = data.OpenRecordset(
        QStringLiteral("SELECT Name FROM Sys_Users WHERE GroupID = ? AND AuthGrade > 0 ORDER BY ID"), {groupID});
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        names << rs->Text(QStringLiteral("Name"));
    return names.join(QLatin1Char(','));
}

// Compares whole names, ignoring case and outer spaces, so "Li" does not match "Lina" as a search
// in the joined text would.
bool listsName(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (n.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString GetStepAuthManList(DbTool &data, int flowID, int stepNo, const QString &maker, QString *stepName)
{
    QString list;
    const auto step = data.OpenRecordset(
        QStringLiteral("SELECT Name, AuthManList FROM OA_FlowStep WHERE StepNo = ? AND ObjID = ? ORDER BY ID"),
        {stepNo, flowID});
    // When a step number occurs twice, the row with the lowest ID counts. A missing step gives an
    // empty list and leaves `stepName` as the caller set it.
    if (step && step->MoveFirst() && !step->IsEOF()) {
        list = step->Text(QStringLiteral("AuthManList"));
        if (stepName)
            *stepName = step->Text(QStringLiteral("Name"));
    }
    return ResolveStepApprovers(data, list, maker);
}

// Takes the list itself and not a step number, so FlowReadsKept can resolve a list it has kept
// without reading the step again. With leaders Li and Zhao in the maker's group, "[本级领导],Wang"
// becomes "Li,Zhao,Wang".
QString ResolveStepApprovers(DbTool &data, const QString &stepList, const QString &maker)
{
    QString list = stepList;
    const QString own = QStringLiteral("[本级领导]");
    const QString upper = QStringLiteral("[上级领导]");
    // A list naming its approvers outright needs nothing of the maker.
    if (!list.contains(own) && !list.contains(upper))
        return list;
    // The maker is found by name; if several users share it, the one with the lowest ID decides
    // the group.
    const auto user = data.OpenRecordset(QStringLiteral("SELECT GroupID FROM Sys_Users WHERE Name = ? ORDER BY ID"), {maker});
    if (!user || !user->MoveFirst() || user->IsEOF())
        return list;
    const int group = int(user->Number(QStringLiteral("GroupID")));
    if (list.contains(own))
        list.replace(own, groupLeaders(data, group));
    if (list.contains(upper)) {
        const int parent = data.Scalar(QStringLiteral("SELECT ParentID FROM Sys_UGroup WHERE ID = ?"), {group}).toInt();
        list.replace(upper, groupLeaders(data, parent));
    }
    return list;
}

QString GetAuthEdManList(DbTool &data, qint64 recordID, int gridType)
{
    QStringList names;
    const auto rs = data.OpenRecordset(
        QStringLiteral("SELECT AuthMan FROM OA_AuthStep WHERE ObjID = ? AND DBID = ? ORDER BY ID"), {recordID, gridType});
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("AuthMan")).trimmed();
        // The first spelling stays in its place: rows by Li, Wang and li give "Li,Wang". Rows with
        // a blank AuthMan are passed over.
        if (!name.isEmpty() && !listsName(names, name))
            names << name;
    }
    return names.join(QLatin1Char(','));
}

} // namespace mdlDoc
