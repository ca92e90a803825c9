#pragma once
// Audit and execution of a saved record and their reversal: the state columns of the record's
// row, the operation-log row of an audit and the contract figures of an executed payment request
// change together in one transaction, and only from the state the row holds, so a record audited
// or executed at another workstation meanwhile is refused rather than stamped twice.

#include <QString>

class DbTool;

namespace mdlRecords {

// Which state a call changes.
enum class RecordState { Audit, Exec };

struct StateRequest
{
    RecordState Kind = RecordState::Audit;
    QString Table;     // the record's table (a checked name)
    qint64 ID = 0;     // 0 for a record never saved
    int Value = 1;     // 1 sets the state, 0 reverses it
    QString User;      // written as AuthMan / ExecMan
    qint64 ObjID = 0;  // the owning object: the contract of a payment request
    // The operation-log row of an audit: bill code, operation and action ("" code and action:
    // none).
    QString LogCode, LogName, LogAction;
};

struct StateOutcome
{
    bool Done = false;
    // What to tell the user: the success or the refusal.
    QString Message;
    // The state the row now holds (after a refusal, the stored state); -1 when it is not known.
    int Stored = -1;
};

// Sets or reverses the state. Refusals: "不支持审核操作！" (no such column), "还未保存不能审核！"
// (no row), "已经审核不能再审核！" (stored already); the execution's texts likewise; a failing
// statement gives "无法完成此操作" with nothing written.
StateOutcome ChangeRecordState(DbTool &db, const StateRequest &request);

} // namespace mdlRecords
