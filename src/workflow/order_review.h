#pragma once
// A bill put before other people: review opinions (JXC_OrderAuth), which any reviewer adds and
// only their writer changes, and the bill's submission to an approval flow or one approval step
// of it. Each write is one transaction; the window shows what is said.

#include "platform/sys/feedback.h"

#include <QString>

class DbTool;

namespace mdlDoc {

// One review opinion as the bill window's side grid shows it.
struct ReviewOpinion
{
    qint64 ID = 0;
    QString AuthMan;
    QString AuthDate;   // "yyyy-MM-dd HH:mm:ss"
    QString AuthCont;
};

// Adds `text` as the signed-in user's opinion on bill `billCode` of header table `table`. False
// with the reason in `error` when the bill is not stored ("还未选择单据，不能评审！") or the write
// fails.
bool AddOrderOpinion(DbTool &data, const QString &table, const QString &billCode, const QString &text,
                     ReviewOpinion &added, QString &error);

// Replaces the text of opinion `id`, written by `shownMan` as the grid shows it, with `text`.
// Another reviewer's opinion is refused ("系统评审只能修改自己的评审意见，不能修改其他人评审意见！");
// an opinion deleted meanwhile is false with `error` empty. The reviewer stays; the time is now.
bool EditOrderOpinion(DbTool &data, qint64 id, const QString &shownMan, const QString &text, ReviewOpinion &changed,
                      QString &error);

// Records the bill's approval step after its window saved it: with `authMode` 0 a submission of
// bill `orderID` (header table `table`, filed under object type `gridType`) to `flowID`, refused
// when `needAuth` is 1 and its flow has passed its first step; with 1 the approver's `result` on
// the step the window showed when it opened (`shownStep`). False with the reason in `error`.
bool SaveOrderAuthInfo(DbTool &data, DbTool &sys, int authMode, int needAuth, const QString &caption, int flowID,
                       int gridType, const QString &table, qint64 orderID, const QString &result, int shownStep,
                       QString &error, ui::Feedback &say = ui::Say());

} // namespace mdlDoc
