#pragma once
// A batch of approval actions from a list: passes and refusals of many records written together.

#include "platform/sys/feedback.h"

#include <QString>
#include <QVector>

class DbTool;

namespace mdlDoc {

// One ticked row of a batch: a pass or a refusal of one record, as SaveAuthInfoOne takes it.
struct AuthBatchRow
{
    QString caption;
    int flowID = 0;
    int gridType = 0;
    QString table;
    qint64 recordID = 0;
    QString result, opinion;
    int shownStep = -1;
    bool recorded = false; // set by the batch
};

// Records every row as SaveAuthInfoOne would, one after the other in the order given, and sets
// `recorded` on each written. Passes and refusals of distinct records are written together, in
// one transaction with a few statements per record table (the records and their history read
// once, one history insert, one update for each set of values the records share). When a batch
// cannot be written that way (a submission or opinion in it, a record twice, a write that fails),
// nothing of it stays and the rows are recorded one by one, each in its own transaction.
void SaveAuthInfoBatch(DbTool &data, DbTool &sys, QVector<AuthBatchRow> &rows, ui::Feedback &say = ui::Say());

} // namespace mdlDoc
