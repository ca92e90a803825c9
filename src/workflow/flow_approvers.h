#pragma once
// Who approves a step of a flow, and who has approved a record so far.

#include <QString>

class DbTool;

namespace mdlDoc {

// The approvers of step `stepNo` of the flow as a comma list, with the leader markers resolved for
// `maker`: "[本级领导]" becomes the leaders (AuthGrade above 0) of the maker's group and
// "[上级领导]" those of its parent group, joined with "," ("" when there is none). A maker who is
// not a user keeps the markers. `stepName` receives the step's name when the step exists.
QString GetStepAuthManList(DbTool &data, int flowID, int stepNo, const QString &maker, QString *stepName = nullptr);

// A step's approver list `list` with its leader markers resolved for `maker`, as above.
QString ResolveStepApprovers(DbTool &data, const QString &list, const QString &maker);

// The users who have passed or refused a step of the record, in any of its flows, in the order of
// recording, joined with ","; a name listed already (as a whole name, without case) is not added
// again. Submissions carry no approver and add nothing.
QString GetAuthEdManList(DbTool &data, qint64 recordID, int gridType);

} // namespace mdlDoc
