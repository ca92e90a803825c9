#pragma once
// One approval action on one record in one flow: a submission, a pass, a refusal, or an opinion
// that moves nothing. The history row, the record's approval columns, its to-do row and, after the
// pass that finishes the flow, the effects of the final approval are written in one transaction.

#include "platform/sys/feedback.h"

#include <QString>

class DbTool;

namespace mdlDoc {

// The results an approver records; the empty result submits the record.
inline const QString kAuthPass = QStringLiteral("通过");
inline const QString kAuthRefuse = QStringLiteral("未通过");

// Records `result` ("" submits, "通过" passes, "未通过" refuses, any other text is an opinion) for
// record `recordID` of `table` (record type `gridType`) in flow `flowID`, by the signed-in user.
// `caption` names the record kind in the to-do list; `extraApprovers` (a comma list) join the
// approvers of the next step, except after a refusal. A submission may restart a finished flow
// but not one in the middle of its steps. A pass or a refusal needs the record waiting and the user
// among the approvers it waits for; a submission a flow the user may start whose first step names
// an approver. An opinion adds its history row and the record's AuthNote only. `shownStep` is the
// step the caller showed the user (-1: none); when the record stands elsewhere by the time the
// action is written, another user has acted meanwhile and nothing is written. The checks of a few
// asset types run first and say their refusal through `say` (`sys` holds their entry forms).
// True when the action was recorded; otherwise false with the reason in `error` and nothing
// written.
bool SaveAuthInfoOne(DbTool &data, DbTool &sys, const QString &caption, int flowID, int gridType, const QString &table,
                     qint64 recordID, const QString &result, const QString &opinion, const QString &extraApprovers,
                     int shownStep, QString &error, ui::Feedback &say = ui::Say());

} // namespace mdlDoc
