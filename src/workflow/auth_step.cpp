#include "workflow/auth_step.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "records/ops/approval_list.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_checks.h"
#include "workflow/auth_effects.h"
#include "workflow/flow_approvers.h"
#include "workflow/flow_reads_kept.h"
#include "workflow/flow_todo.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace mdlDoc {

namespace {

const QString kWaiting = QStringLiteral("等待办理");
const QString kDone = QStringLiteral("办理审结");
const QString kSentBack = QStringLiteral("未提交/未通过");

// What one action writes, worked out from the flow's steps and the record's history.
struct StepPlan
{
    bool refused = false;    // a submission in the middle of the flow
    bool submission = false;
    bool finishes = false;   // the pass of the last step
    bool restart = false;    // a finished flow submitted again: its history goes first
    bool opinion_only = false; // any other text: a history row and the record's opinion
    int before = 0;          // the record's step before the action
    int last = 0;            // the flow's last step
    int step = 0;            // the step written
    QString stepName, state, historyState, historyMan, next, result, opinion;
    QString waitingFor;      // the approvers the record waits for before the action
    QString recordState;     // the record's AuthStatus before the action
};

// Where a record stands in a flow: its last history row's step, name and waiting approvers.
struct CurrentStep
{
    int step = 0;
    QString name, waitingFor;
};

CurrentStep currentStep(DbTool &data, int flowID, int gridType, qint64 recordID)
{
    CurrentStep c;
    c.step = GetCurAuthStep(data, recordID, gridType, flowID, &c.name, &c.waitingFor);
    return c;
}

StepPlan planStep(DbTool &data, int flowID, const CurrentStep &current, const Recordset &record, const QString &result,
                  const QString &opinion, const QString &extra)
{
    StepPlan p;
    p.result = result;
    p.opinion = opinion;
    p.state = kWaiting;
    p.last = FlowReadsKept::MaxStepNo(data, flowID);
    const QString maker = record.Text(QStringLiteral("BillMan"));
    p.next = record.Text(QStringLiteral("NextAuthMan"));
    p.recordState = record.Text(QStringLiteral("AuthStatus"));
    p.before = current.step;
    p.stepName = current.name;
    p.waitingFor = current.waitingFor;
    int s = p.before;
    if (result == kAuthPass) {
        ++s;
        p.stepName = FlowReadsKept::StepName(data, flowID, s);
        p.historyState = QStringLiteral("审结");
        p.historyMan = gstrUserName;
        p.opinion = QStringLiteral("同意");
        if (s >= p.last) {
            p.finishes = true;
            p.state = kDone;
            p.next.clear();
        } else {
            p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
        }
    } else if (result == kAuthRefuse) {
        // Back to the maker, whichever step refused.
        p.stepName = FlowReadsKept::StepName(data, flowID, s + 1);
        p.historyMan = gstrUserName;
        s = 0;
        p.state = kSentBack;
        p.historyState = kAuthRefuse;
        p.next = maker + QStringLiteral(",");
        if (p.opinion.isEmpty())
            p.opinion = QStringLiteral("不同意");
    } else if (result.isEmpty()) {
        p.submission = true;
        if (s >= 2 && s == p.last) {
            p.restart = true;
            s = 0;
        } else if (s >= 2) {
            p.refused = true;
            return p;
        }
        p.result = QStringLiteral("提交");
        p.stepName = s == 0 ? QStringLiteral("发起申请") : FlowReadsKept::StepName(data, flowID, s);
        p.next = FlowReadsKept::StepApprovers(data, flowID, s + 1, maker);
    } else {
        p.opinion_only = true;
    }
    if (result != kAuthRefuse) {
        // Lists written here end with one ","; an opinion keeps the list it found, which has it.
        p.next = MergeStrList(p.next, extra);
        if (!p.next.endsWith(QLatin1Char(',')) || p.next.isEmpty())
            p.next += QLatin1Char(',');
    }
    p.step = s;
    return p;
}

bool holdsWholeName(const QString &list, const QString &name)
{
    for (const QString &item : list.split(QLatin1Char(',')))
        if (!name.trimmed().isEmpty() && item.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Who may act: a pass or a refusal needs the record waiting and the user among the approvers it
// waits for; a submission a flow of the record's type that the user may start whose first step
// names an approver. "" when the action may go on, else the reason.
QString refusalOf(DbTool &data, int flowID, int gridType, const Recordset &record, const StepPlan &p)
{
    const QString noRight = gstrUserName + QStringLiteral("无审批该流程权限,请联系管理员开通此审批流程权限！");
    if (p.result == kAuthPass || p.result == kAuthRefuse) {
        if (p.recordState != kWaiting || !holdsWholeName(p.waitingFor, gstrUserName))
            return noRight;
        return {};
    }
    if (!p.submission)
        return {};
    if (p.refused)
        return QStringLiteral("记录正在审批流程中，不能重新提交！");
    bool mayStart = false;
    for (const auto &flow : FlowReadsKept::Flows(data, gstrUserName, gridType))
        mayStart = mayStart || flow.first == flowID;
    if (!mayStart)
        return QStringLiteral("用户") + gstrUserName + QStringLiteral("无发起流程权限，请联系管理员开通");
    const QString first = FlowReadsKept::StepApprovers(data, flowID, 1, record.Text(QStringLiteral("BillMan")));
    if (first.split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
        return QStringLiteral("流程的第一步没有审核人，不能提交！");
    return {};
}

std::unique_ptr<Recordset> recordRow(DbTool &data, const SqlName &table, qint64 recordID, QString &error)
{
    auto rs = data.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {table}), {recordID});
    if (!rs) {
        error = data.LastError();
        return nullptr;
    }
    if (!rs->MoveFirst() || rs->IsEOF()) {
        error = QStringLiteral("记录[%1]不存在").arg(recordID);
        return nullptr;
    }
    return rs;
}

// The last submission is the last word in the flow: nobody has acted on it since.
bool lastIsSubmission(DbTool &data, int gridType, int flowID, qint64 recordID)
{
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT StepNo, AuthResult FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? "
                                                      "AND ObjID = ? ORDER BY AuthTime DESC, ID DESC"),
                                       {gridType, flowID, recordID});
    return rs && rs->MoveFirst() && !rs->IsEOF() && int(rs->Number(QStringLiteral("StepNo"))) == 0
           && rs->Text(QStringLiteral("AuthResult")) == QStringLiteral("提交");
}

// The record's approval columns an action writes, those its table has, with their values.
void recordColumns(DbTool &data, const SqlName &table, int flowID, const StepPlan &p, const QVariant &now,
                   const QString &edList, QList<SqlName> &columns, QVariantList &values)
{
    auto set = [&](const char *column, const QVariant &value) {
        if (data.HasColumn(table.Text(), QString::fromLatin1(column))) {
            columns << SqlName::Checked(QString::fromLatin1(column));
            values << value;
        }
    };
    set("AuthStepName", p.stepName);
    set("AuthStepNo", QString::number(p.step));
    set("AuthTime", now);
    set("AuthMan", gstrUserName);
    set("AuthResult", p.result);
    set("AuthNote", p.opinion);
    set("AuthStatus", p.state);
    set("NextAuthMan", p.next);
    set("AuthEdManList", edList);
    set("FlowID", flowID);
    if (p.step == 1)
        set("FlowSDate", now);
    set("FlowEDate", p.state == kDone ? now : QVariant());
}

bool writeStep(DbTool &data, const QString &caption, int flowID, int gridType, const SqlName &table, qint64 recordID,
               const StepPlan &p, int historyID, QString &error)
{
    const QVariant now = vb::Clock::Now();
    auto run = [&](const QString &sql, const QVariantList &params) {
        if (data.Execute(sql, params))
            return true;
        error = data.LastError();
        return false;
    };
    const QVariantList flowKeys{gridType, flowID, recordID};
    if ((p.restart || (p.submission && p.step == 0 && lastIsSubmission(data, gridType, flowID, recordID)))
        && !run(QStringLiteral("DELETE FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID = ?"), flowKeys))
        return false;
    if (!run(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, StepName, StepNo, AuthTime, AuthMan, AuthResult, "
                            "AuthNote, NextAuthMan, AuthStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {historyID, gridType, flowID, recordID, p.stepName, p.step, now, p.historyMan, p.result, p.opinion, p.next,
              p.historyState}))
        return false;
    // An opinion moves nothing: the record keeps its state, step and end, and its to-do row stays.
    if (p.opinion_only) {
        if (!data.HasColumn(table.Text(), QStringLiteral("AuthNote")))
            return true;
        return run(SqlName::Fill(QStringLiteral("UPDATE %1 SET AuthNote = ? WHERE ID = ?"), {table}), {p.opinion, recordID});
    }
    const QString edList = GetAuthEdManList(data, recordID, gridType) + QStringLiteral(",");

    QList<SqlName> columns;
    QVariantList values;
    recordColumns(data, table, flowID, p, now, edList, columns, values);
    if (!columns.isEmpty()
        && !run(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {table}) + SqlName::FillEach(QStringLiteral("%1 = ?"), columns, QStringLiteral(", "))
                    + QStringLiteral(" WHERE ID = ?"),
                values + QVariantList{recordID}))
        return false;

    const auto saved = recordRow(data, table, recordID, error);
    if (!saved || !AddEditOAAuth(data, *saved, caption, gridType, flowID, edList, error))
        return false;
    return p.state != kDone || SaveAuthInfoOneAfter(data, gridType, table.Text(), recordID, error);
}

} // namespace

bool SaveAuthInfoOne(DbTool &data, DbTool &sys, const QString &caption, int flowID, int gridType, const QString &table,
                     qint64 recordID, const QString &result, const QString &opinion, const QString &extraApprovers,
                     int shownStep, QString &error, ui::Feedback &say)
{
    error.clear();
    if (flowID < 1) {
        error = QStringLiteral("还未选定审核流程!");
        return false;
    }
    auto fail = [&] {
        mdlFile::WriteErrLog(QStringLiteral("mdlDoc"), QStringLiteral("SaveAuthInfoOne"), {}, VbErr::DbFailure, error);
        return false;
    };
    std::optional<SqlName> checked;
    try {
        checked = SqlName::Checked(table);
    } catch (const VbError &e) {
        error = e.Text;
        return fail();
    }
    const SqlName &name = *checked;
    auto record = recordRow(data, name, recordID, error);
    if (!record)
        return fail();
    // The checks may ask the user, so they run before the transaction takes its locks.
    const StepPlan asked =
        planStep(data, flowID, currentStep(data, flowID, gridType, recordID), *record, result, opinion, extraApprovers);
    error = refusalOf(data, flowID, gridType, *record, asked);
    if (!error.isEmpty())
        return false;
    if (asked.submission && !CheckAuthSubmitData(data, gridType, *record, say)) {
        error = QStringLiteral("记录没有通过提交前的检查，没有提交。");
        return false;
    }
    if (asked.finishes && !CheckAuthEndFields(sys, gridType, *record, say)) {
        error = QStringLiteral("记录没有通过终审前的检查，没有审核。");
        return false;
    }

    Transaction tx(data);
    if (!tx.IsActive()) {
        error = data.LastError();
        return fail();
    }
    // The history row's ID is taken first: on PostgreSQL that lock lasts the transaction (on SQLite
    // the write lock is held from its start), so a second workstation acting on the record waits
    // here and then sees this step.
    const int historyID = mdlIndex::GetNewID(data, QStringLiteral("OA_AuthStep"));
    record = recordRow(data, name, recordID, error);
    if (!record)
        return fail();
    const StepPlan p =
        planStep(data, flowID, currentStep(data, flowID, gridType, recordID), *record, result, opinion, extraApprovers);
    // The step the user saw (or, without one, the step read above) must still be the record's.
    if (p.before != (shownStep >= 0 ? shownStep : asked.before) || p.last != asked.last) {
        error = QStringLiteral("记录的审批步骤刚被其他用户改变，请重新打开后再办理！");
        return false;
    }
    if (!writeStep(data, caption, flowID, gridType, name, recordID, p, historyID, error) || !tx.Commit()) {
        if (error.isEmpty())
            error = data.LastError();
        return fail();
    }
    return true;
}

namespace {

// Rows a statement names at most: SQLite's and PostgreSQL's limits on bound values stay far off.
constexpr qsizetype kChunk = 400;

QString marksFor(qsizetype n, const QString &one = QStringLiteral("?"))
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << one;
    return m.join(QStringLiteral(", "));
}

// The same values in the same order: rows that get them can share one statement.
QString keyOf(const QList<SqlName> &columns, const QVariantList &values)
{
    QStringList parts;
    for (const SqlName &c : columns)
        parts << c.Text();
    for (const QVariant &v : values)
        parts << QString::number(v.typeId()) + (v.isNull() ? QStringLiteral("\x01") : QLatin1Char(':') + v.toString());
    return parts.join(QLatin1Char('\x1f'));
}

// `sql` ("... IN (%IDS%)") once per chunk of `ids`, after `before`.
bool runForIds(DbTool &data, const QString &sql, const QVariantList &before, const QList<qint64> &ids, QString &error)
{
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const QList<qint64> part = ids.mid(at, kChunk);
        QVariantList params = before;
        for (const qint64 id : part)
            params << id;
        if (!data.Execute(QString(sql).replace(QStringLiteral("%IDS%"), marksFor(part.size())), params)) {
            error = data.LastError();
            return false;
        }
    }
    return true;
}

// `sql` ("... IN (%IDS%)") read once per chunk of `ids`, `each` called at every row read.
bool readForIds(DbTool &data, const QString &sql, const QVariantList &before, const QList<qint64> &ids,
                const std::function<void(const Recordset &)> &each, QString &error)
{
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const QList<qint64> part = ids.mid(at, kChunk);
        QVariantList params = before;
        for (const qint64 id : part)
            params << id;
        const auto rs = data.OpenRecordset(QString(sql).replace(QStringLiteral("%IDS%"), marksFor(part.size())), params);
        if (!rs) {
            error = data.LastError();
            return false;
        }
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            each(*rs);
    }
    return true;
}

enum class RowState { Open, Refused, Planned, Written };

// The rows of one record table and record type, with what was read for them.
struct BatchGroup
{
    std::optional<SqlName> table;
    int gridType = 0;
    QList<int> rows;                        // indexes into the batch, in its order
    QHash<qint64, int> rowOf;               // record ID -> batch index
    QHash<qint64, QVector<QStringList>> history; // record ID -> its history rows (flow, step, name, next, man), by ID
};

struct RowWork
{
    RowState state = RowState::Open;
    StepPlan asked, plan;
    int historyID = 0;
    QString edList;
};

// The history of the group's records, every flow, oldest first.
bool readHistory(DbTool &data, BatchGroup &g, QString &error)
{
    g.history.clear();
    return readForIds(
        data,
        QStringLiteral("SELECT ID, FlowID, ObjID, StepNo, StepName, NextAuthMan, AuthMan FROM OA_AuthStep WHERE DBID = ? AND "
                       "ObjID IN (%IDS%) ORDER BY ID"),
        {g.gridType}, g.rowOf.keys(),
        [&](const Recordset &rs) {
            g.history[qint64(rs.Number(QStringLiteral("ObjID")))].append(
                {QString::number(int(rs.Number(QStringLiteral("FlowID")))), QString::number(int(rs.Number(QStringLiteral("StepNo")))),
                 rs.Text(QStringLiteral("StepName")), rs.Text(QStringLiteral("NextAuthMan")), rs.Text(QStringLiteral("AuthMan"))});
        },
        error);
}

// Where the record stands in the flow, from its history read above (the flow's first step when
// it has none there).
CurrentStep stepFrom(DbTool &data, const BatchGroup &g, int flowID, qint64 recordID)
{
    const auto &rows = g.history.value(recordID);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (it->at(0).toInt() == flowID)
            return CurrentStep{it->at(1).toInt(), it->at(2), it->at(3)};
    return currentStep(data, flowID, g.gridType, recordID);
}

// Everyone who acted on the record so far and then the user now acting, once each, with ",".
QString actedList(const BatchGroup &g, qint64 recordID, const QString &now)
{
    QStringList names;
    auto add = [&](const QString &raw) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            return;
        for (const QString &n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return;
        names << name;
    };
    for (const QStringList &h : g.history.value(recordID))
        add(h.at(4));
    add(now);
    return names.join(QLatin1Char(',')) + QStringLiteral(",");
}

// A to-do row's update as its SET clauses and their values. The record's code, name and maker are
// copied from the record row itself, so that to-do rows of records differing only there share one
// statement; a code or name that is not a text stays a bound value, read as the record's text.
struct ToDoSet
{
    QStringList clauses;
    QVariantList values;
};

ToDoSet sharedToDoSet(const SqlName &table, const Recordset &record, const QList<SqlName> &columns, const QVariantList &values)
{
    auto sourceOf = [&](const QString &column) -> QString {
        if (column == QLatin1String("Code"))
            return record.HasField(QStringLiteral("BillCode")) ? QStringLiteral("BillCode") : QStringLiteral("Code");
        if (column == QLatin1String("Name"))
            return record.HasField(QStringLiteral("Title")) ? QStringLiteral("Title") : QStringLiteral("Name");
        if (column == QLatin1String("BillMan"))
            return column;
        return {};
    };
    ToDoSet set;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QString column = columns.at(c).Text();
        const QString source = sourceOf(column);
        const QVariant raw = source.isEmpty() ? QVariant() : record.Value(source);
        const bool text = column == QLatin1String("BillMan") || raw.isNull() || raw.typeId() == QMetaType::QString;
        const auto same = std::count_if(columns.cbegin(), columns.cend(), [&](const SqlName &n) { return n.Text() == column; });
        if (source.isEmpty() || !text || same > 1) {
            set.clauses << SqlName::Fill(QStringLiteral("%1 = ?"), {columns.at(c)});
            set.values << values.at(c);
            continue;
        }
        const QString copy = SqlName::Fill(QStringLiteral("(SELECT r.%1 FROM %2 r WHERE r.ID = OA_FlowAuthList.ObjID)"),
                                           {SqlName::Checked(source), table});
        set.clauses << SqlName::Fill(QStringLiteral("%1 = "), {columns.at(c)})
                           + (column == QLatin1String("BillMan") ? copy : QStringLiteral("COALESCE(") + copy + QStringLiteral(", '')"));
    }
    return set;
}

// The batch written together in one transaction. False when it could not be (a statement failed,
// a to-do row is missing): then nothing is written and the planned rows are left to be recorded
// one by one. Rows refused here are refused as SaveAuthInfoOne would refuse them.
bool saveTogether(DbTool &data, DbTool &sys, QVector<AuthBatchRow> &rows, QVector<RowWork> &work, QVector<BatchGroup> &groups,
                  ui::Feedback &say, QString &error)
{
    // Who may act, and the checks of the final pass: as for one action, a check that may tell the
    // user something runs before the transaction; the other records are judged inside it.
    auto judge = [&](const BatchGroup &g, const Recordset &rs, int i) {
        const AuthBatchRow &r = rows.at(i);
        RowWork &w = work[i];
        w.asked = planStep(data, r.flowID, stepFrom(data, g, r.flowID, r.recordID), rs, r.result, r.opinion, {});
        const bool refused = !refusalOf(data, r.flowID, g.gridType, rs, w.asked).isEmpty()
                             || (w.asked.finishes && !CheckAuthEndFields(sys, g.gridType, rs, say));
        w.state = refused ? RowState::Refused : RowState::Planned;
    };
    auto speaks = [](int gridType) { return gridType == 5101 || gridType == 5106 || gridType == 5303; };
    for (BatchGroup &g : groups) {
        if (!speaks(g.gridType))
            continue;
        QSet<qint64> found;
        const bool read = readHistory(data, g, error)
                          && readForIds(
                              data, SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID IN (%IDS%)"), {*g.table}), {},
                              g.rowOf.keys(),
                              [&](const Recordset &rs) {
                                  const qint64 id = qint64(rs.Number(QStringLiteral("ID")));
                                  const int i = g.rowOf.value(id, -1);
                                  if (i < 0 || found.contains(id))
                                      return;
                                  found.insert(id);
                                  judge(g, rs, i);
                              },
                              error);
        if (!read)
            return false;
        for (const int i : g.rows)
            if (work.at(i).state == RowState::Open)
                work[i].state = RowState::Refused; // its record is missing
    }

    Transaction tx(data);
    if (!tx.IsActive()) {
        error = data.LastError();
        return false;
    }
    // As for one action, the history's key is taken first: a workstation acting meanwhile waits.
    const int firstID = mdlIndex::GetNewID(data, QStringLiteral("OA_AuthStep"));
    const QVariant now = vb::Clock::Now();
    for (BatchGroup &g : groups) {
        QSet<qint64> found;
        if (!readHistory(data, g, error)
            || !readForIds(
                data, SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID IN (%IDS%)"), {*g.table}), {}, g.rowOf.keys(),
                [&](const Recordset &rs) {
                    const qint64 id = qint64(rs.Number(QStringLiteral("ID")));
                    const int i = g.rowOf.value(id, -1);
                    if (i < 0 || found.contains(id))
                        return;
                    if (work.at(i).state == RowState::Open)
                        judge(g, rs, i);
                    if (work.at(i).state != RowState::Planned)
                        return;
                    found.insert(id);
                    const AuthBatchRow &r = rows.at(i);
                    RowWork &w = work[i];
                    w.plan = planStep(data, r.flowID, stepFrom(data, g, r.flowID, id), rs, r.result, r.opinion, {});
                    // Another user has moved the record since the list showed it.
                    if (w.plan.before != (r.shownStep >= 0 ? r.shownStep : w.asked.before) || w.plan.last != w.asked.last)
                        w.state = RowState::Refused;
                    else
                        w.edList = actedList(g, id, w.plan.historyMan);
                },
                error))
            return false;
        for (const int i : g.rows)
            if ((work.at(i).state == RowState::Planned || work.at(i).state == RowState::Open)
                && !found.contains(rows.at(i).recordID))
                work[i].state = RowState::Refused; // its record is missing
    }

    // The history rows, keys in the order of the batch.
    QList<QVariantList> history;
    int nextID = firstID;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        RowWork &w = work[i];
        if (w.state != RowState::Planned)
            continue;
        w.historyID = nextID++;
        const StepPlan &p = w.plan;
        history << QVariantList{w.historyID, rows.at(i).gridType, rows.at(i).flowID, rows.at(i).recordID, p.stepName, p.step, now,
                                p.historyMan, p.result, p.opinion, p.next, p.historyState};
    }
    if (history.isEmpty())
        return tx.Commit();
    for (qsizetype at = 0; at < history.size(); at += kChunk) {
        const auto part = history.mid(at, kChunk);
        QVariantList params;
        for (const QVariantList &h : part)
            params += h;
        if (!data.Execute(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, StepName, StepNo, AuthTime, AuthMan, "
                                         "AuthResult, AuthNote, NextAuthMan, AuthStatus) VALUES ")
                              + marksFor(part.size(), QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
                          params)) {
            error = data.LastError();
            return false;
        }
    }

    for (BatchGroup &g : groups) {
        // The records, one statement for each set of values they share.
        QHash<QString, QPair<QPair<QList<SqlName>, QVariantList>, QList<qint64>>> updates;
        QStringList order;
        for (const int i : g.rows) {
            if (work.at(i).state != RowState::Planned)
                continue;
            QList<SqlName> columns;
            QVariantList values;
            recordColumns(data, *g.table, rows.at(i).flowID, work.at(i).plan, now, work.at(i).edList, columns, values);
            if (columns.isEmpty())
                continue;
            const QString key = keyOf(columns, values);
            if (!updates.contains(key)) {
                order << key;
                updates.insert(key, {{columns, values}, {}});
            }
            updates[key].second << rows.at(i).recordID;
        }
        for (const QString &key : order) {
            const auto &u = updates.value(key);
            if (!runForIds(data,
                           SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {*g.table})
                               + SqlName::FillEach(QStringLiteral("%1 = ?"), u.first.first, QStringLiteral(", "))
                               + QStringLiteral(" WHERE ID IN (%IDS%)"),
                           u.first.second, u.second, error))
                return false;
        }

        // Their to-do rows: the first of each record in its flow, as the records now read.
        QHash<QString, QVariant> todo;
        if (!readForIds(
                data, QStringLiteral("SELECT ID, ObjID, FlowID FROM OA_FlowAuthList WHERE DBID = ? AND ObjID IN (%IDS%) ORDER BY ID"),
                {g.gridType}, g.rowOf.keys(),
                [&](const Recordset &rs) {
                    const QString key = QString::number(qint64(rs.Number(QStringLiteral("ObjID")))) + QLatin1Char('/')
                                              + QString::number(qint64(rs.Number(QStringLiteral("FlowID"))));
                    if (!todo.contains(key))
                        todo.insert(key, rs.Value(QStringLiteral("ID")));
                },
                error))
            return false;
        QHash<QString, QPair<ToDoSet, QVariantList>> todoUpdates;
        QStringList todoOrder;
        bool missing = false;
        QSet<qint64> seen;
        if (!readForIds(
                data, SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID IN (%IDS%)"), {*g.table}), {}, g.rowOf.keys(),
                [&](const Recordset &rs) {
                    const qint64 id = qint64(rs.Number(QStringLiteral("ID")));
                    const int i = g.rowOf.value(id, -1);
                    if (i < 0 || seen.contains(id) || work.at(i).state != RowState::Planned)
                        return;
                    seen.insert(id);
                    const auto found = todo.constFind(QString::number(id) + QLatin1Char('/') + QString::number(rows.at(i).flowID));
                    if (found == todo.constEnd()) {
                        missing = true;
                        return;
                    }
                    QList<SqlName> columns;
                    QVariantList values;
                    ToDoValues(data, rs, rows.at(i).caption, work.at(i).edList, columns, values);
                    if (columns.isEmpty())
                        return;
                    const ToDoSet set = sharedToDoSet(*g.table, rs, columns, values);
                    const QString key = set.clauses.join(QLatin1Char('\x1e')) + QLatin1Char('\x1e') + keyOf({}, set.values);
                    if (!todoUpdates.contains(key)) {
                        todoOrder << key;
                        todoUpdates.insert(key, {set, {}});
                    }
                    todoUpdates[key].second << found.value();
                },
                error))
            return false;
        if (missing)
            return false;
        for (const QString &key : todoOrder) {
            const auto &u = todoUpdates.value(key);
            QList<qint64> ids;
            for (const QVariant &v : u.second)
                ids << v.toLongLong();
            if (!runForIds(data,
                           QStringLiteral("UPDATE OA_FlowAuthList SET ") + u.first.clauses.join(QStringLiteral(", "))
                               + QStringLiteral(" WHERE ID IN (%IDS%)"),
                           u.first.values, ids, error))
                return false;
        }
    }

    // The effects of the passes that finish their flows, in the order of the batch.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (work.at(i).state == RowState::Planned && work.at(i).plan.state == kDone
            && !SaveAuthInfoOneAfter(data, rows.at(i).gridType, rows.at(i).table, rows.at(i).recordID, error))
            return false;
    if (!tx.Commit()) {
        error = data.LastError();
        return false;
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (work.at(i).state == RowState::Planned) {
            work[i].state = RowState::Written;
            rows[i].recorded = true;
        }
    return true;
}

} // namespace

void SaveAuthInfoBatch(DbTool &data, DbTool &sys, QVector<AuthBatchRow> &rows, ui::Feedback &say)
{
    QVector<RowWork> work(rows.size());
    QVector<BatchGroup> groups;
    QHash<QString, int> groupOf;
    QSet<QString> records;
    bool together = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        AuthBatchRow &r = rows[i];
        r.recorded = false;
        const auto name = SqlName::From(r.table);
        if (r.flowID < 1 || !name) {
            work[i].state = RowState::Refused;
            continue;
        }
        // A record acted on twice sees its first action: only one by one says that right.
        const QString record = name->Text().toLower() + QLatin1Char('/') + QString::number(r.recordID);
        if ((r.result != kAuthPass && r.result != kAuthRefuse) || records.contains(record))
            together = false;
        records.insert(record);
        const QString key = name->Text().toLower() + QLatin1Char('/') + QString::number(r.gridType);
        if (!groupOf.contains(key)) {
            groupOf.insert(key, int(groups.size()));
            BatchGroup g;
            g.table = name;
            g.gridType = r.gridType;
            groups << g;
        }
        BatchGroup &g = groups[groupOf.value(key)];
        g.rows << int(i);
        g.rowOf.insert(r.recordID, int(i));
    }
    QString error;
    if (together && saveTogether(data, sys, rows, work, groups, say, error))
        return;
    if (!error.isEmpty())
        mdlFile::WriteErrLog(QStringLiteral("mdlDoc"), QStringLiteral("SaveAuthInfoBatch"), {}, VbErr::DbFailure, error);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        AuthBatchRow &r = rows[i];
        if (work.at(i).state == RowState::Refused && together)
            continue;
        QString error;
        r.recorded = SaveAuthInfoOne(data, sys, r.caption, r.flowID, r.gridType, r.table, r.recordID, r.result, r.opinion, {},
                                     r.shownStep, error, say);
    }
}

} // namespace mdlDoc
