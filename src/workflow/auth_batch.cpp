#include "workflow/auth_batch.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_checks.h"
#include "workflow/auth_effects.h"
#include "workflow/auth_step.h"
#include "workflow/flow_todo.h"
#include "workflow/step_plan.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>

namespace mdlDoc {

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

// The key of a moment, kept for the next value: the rows of a batch mostly carry the same one.
struct MomentKey
{
    QDateTime moment;
    QString key;
};

// The same values in the same order: rows that get them can share one statement. A moment is
// keyed by its milliseconds and offset, which is cheaper than its text and tells more apart.
QString keyOf(const QVariantList &values, MomentKey &last)
{
    QString key;
    key.reserve(256);
    for (const QVariant &v : values) {
        // The type as two characters of its number.
        const int type = v.typeId();
        key += QChar(char16_t(type & 0xffff));
        key += QChar(char16_t(quint32(type) >> 16));
        if (v.isNull()) {
            key += QLatin1Char('\x01');
        } else if (type == QMetaType::QDateTime) {
            const QDateTime moment = v.toDateTime();
            if (!moment.isValid()) {
                key += QLatin1Char('!');
            } else {
                // The same instant in the local time or in UTC has the same offset as the last.
                const Qt::TimeSpec spec = moment.timeSpec();
                const bool same = last.moment.isValid() && last.moment.timeSpec() == spec
                                  && (spec == Qt::LocalTime || spec == Qt::UTC) && last.moment == moment;
                if (!same) {
                    last.moment = moment;
                    last.key = QLatin1Char(':') + QString::number(moment.toMSecsSinceEpoch()) + QLatin1Char('/')
                               + QString::number(moment.offsetFromUtc()) + QLatin1Char('/') + QString::number(int(spec));
                }
                key += last.key;
            }
        } else {
            key += QLatin1Char(':');
            key += v.toString();
        }
        key += QLatin1Char('\x1f');
    }
    return key;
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
    QVector<Recordset::FieldInfo> fields;         // the fields of the records as read in the transaction
};

struct RowWork
{
    RowState state = RowState::Open;
    StepPlan asked, plan;
    int historyID = 0;
    QString edList;
    QVector<QVariant> record;  // the record as read in the transaction, then as its update leaves it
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
    return CurrentStepOf(data, flowID, g.gridType, recordID);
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
    quint32 copied = 0; // the columns copied from the record, one bit each
    QStringList clauses;
    QVariantList values;
};

// The to-do updates of one group's records, whose to-do columns are the same for every record:
// where each column may be copied from, and the clauses of each set of copied columns, made once.
struct ToDoSetMaker
{
    SqlName table;
    QList<SqlName> columns;
    QStringList sources;               // the record's field each column may copy, or ""
    QHash<quint32, QStringList> made;  // copied columns -> the clauses

    ToDoSetMaker(const SqlName &t, const Recordset &record, const QList<SqlName> &cols)
        : table(t), columns(cols)
    {
        for (const SqlName &c : columns) {
            const QString column = c.Text();
            const auto same = std::count_if(columns.cbegin(), columns.cend(), [&](const SqlName &n) { return n.Text() == column; });
            // A column given twice stays bound: the value given last is the one written.
            QString source;
            if (same == 1 && column == QLatin1String("Code"))
                source = record.HasField(QStringLiteral("BillCode")) ? QStringLiteral("BillCode") : QStringLiteral("Code");
            else if (same == 1 && column == QLatin1String("Name"))
                source = record.HasField(QStringLiteral("Title")) ? QStringLiteral("Title") : QStringLiteral("Name");
            else if (same == 1 && column == QLatin1String("BillMan"))
                source = column;
            sources << source;
        }
    }

    ToDoSet of(const Recordset &record, const QVariantList &values)
    {
        ToDoSet set;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString &source = sources.at(c);
            const bool maker = columns.at(c).Text() == QLatin1String("BillMan");
            const QVariant raw = source.isEmpty() || maker ? QVariant() : record.Value(source);
            const bool text = maker || raw.isNull() || raw.typeId() == QMetaType::QString;
            if (source.isEmpty() || !text || c >= 32)
                set.values << values.at(c);
            else
                set.copied |= 1u << c;
        }
        const auto found = made.constFind(set.copied);
        set.clauses = found != made.constEnd() ? found.value() : *made.insert(set.copied, clausesFor(set.copied));
        return set;
    }

    QStringList clausesFor(quint32 copied) const
    {
        QStringList clauses;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c >= 32 || !(copied & (1u << c))) {
                clauses << SqlName::Fill(QStringLiteral("%1 = ?"), {columns.at(c)});
                continue;
            }
            // A missing text stays missing, as the record's text of it is bound as one.
            clauses << SqlName::Fill(QStringLiteral("%1 = (SELECT r.%2 FROM %3 r WHERE r.ID = OA_FlowAuthList.ObjID)"),
                                     {columns.at(c), SqlName::Checked(sources.at(c)), table});
        }
        return clauses;
    }
};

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
        w.asked = PlanStep(data, r.flowID, stepFrom(data, g, r.flowID, r.recordID), rs, r.result, r.opinion, {});
        const bool refused = !RefusalOf(data, r.flowID, g.gridType, rs, w.asked).isEmpty()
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
                    // A record judged only now is planned from what was just read: the same plan.
                    const bool judgedNow = work.at(i).state == RowState::Open;
                    if (judgedNow)
                        judge(g, rs, i);
                    if (work.at(i).state != RowState::Planned)
                        return;
                    found.insert(id);
                    const AuthBatchRow &r = rows.at(i);
                    RowWork &w = work[i];
                    w.plan = judgedNow ? w.asked
                                       : PlanStep(data, r.flowID, stepFrom(data, g, r.flowID, id), rs, r.result, r.opinion, {});
                    // Another user has moved the record since the list showed it.
                    if (w.plan.before != (r.shownStep >= 0 ? r.shownStep : w.asked.before) || w.plan.last != w.asked.last)
                        w.state = RowState::Refused;
                    else
                        w.edList = actedList(g, id, w.plan.historyMan);
                    if (w.state != RowState::Planned)
                        return;
                    if (g.fields.isEmpty())
                        for (int f = 0; f < rs.FieldCount(); ++f)
                            g.fields << rs.FieldAt(f);
                    w.record = rs.CurrentRow();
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
        const Recordset shape(nullptr, g.table->Text(), QStringLiteral("ID"), g.fields, {});
        const ApprovalColumns approval = ApprovalColumnsOf(data, *g.table);
        MomentKey moment;
        for (const int i : g.rows) {
            if (work.at(i).state != RowState::Planned)
                continue;
            QList<SqlName> columns;
            QVariantList values;
            RecordColumns(approval, rows.at(i).flowID, work.at(i).plan, now, work.at(i).edList, columns, values);
            // The record as the update leaves it, for its to-do row: the values written over those read.
            QVector<QVariant> &record = work[i].record;
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const int f = shape.FieldIndex(columns.at(c).Text());
                if (f >= 0 && f < record.size())
                    record[f] = values.at(c);
            }
            if (columns.isEmpty())
                continue;
            // A group's columns differ only by those its table lacks and the start of a flow: their
            // number tells them apart.
            const QString key = QString::number(columns.size()) + QLatin1Char('\x1e') + keyOf(values, moment);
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

        // Their to-do rows: the first of each record in its flow, from the records as their update
        // left them (as the single path reads them again), one statement for each set of values
        // they share within a flow.
        QList<QVector<QVariant>> planned;
        QList<int> plannedRows;
        for (const int i : g.rows)
            if (work.at(i).state == RowState::Planned) {
                planned << work.at(i).record;
                plannedRows << i;
            }
        Recordset records(nullptr, g.table->Text(), QStringLiteral("ID"), g.fields, planned);
        QHash<QString, QPair<QPair<int, ToDoSet>, QList<qint64>>> todoUpdates;
        QStringList todoOrder;
        qint64 expected = 0;
        qsizetype at = 0;
        const ToDoColumns todo = ToDoColumnsOf(data, records);
        std::optional<ToDoSetMaker> maker;
        for (bool more = records.MoveFirst(); more && !records.IsEOF(); more = records.MoveNext(), ++at) {
            const int i = plannedRows.at(at);
            QList<SqlName> columns;
            QVariantList values;
            ToDoValues(todo, records, rows.at(i).caption, work.at(i).edList, columns, values, now);
            if (columns.isEmpty())
                continue;
            // Every record of the group has the same to-do columns: they come from the tables alone.
            if (!maker)
                maker.emplace(*g.table, records, columns);
            const ToDoSet set = maker->of(records, values);
            const QString key = QString::number(rows.at(i).flowID) + QLatin1Char('\x1e') + QString::number(set.copied)
                                + QLatin1Char('\x1e') + keyOf(set.values, moment);
            if (!todoUpdates.contains(key)) {
                todoOrder << key;
                todoUpdates.insert(key, {{rows.at(i).flowID, set}, {}});
            }
            todoUpdates[key].second << rows.at(i).recordID;
            ++expected;
        }
        qint64 updated = 0;
        for (const QString &key : todoOrder) {
            const auto &u = todoUpdates.value(key);
            const QList<qint64> &ids = u.second;
            for (qsizetype from = 0; from < ids.size(); from += kChunk) {
                const QList<qint64> part = ids.mid(from, kChunk);
                QVariantList params = u.first.second.values;
                params << g.gridType << u.first.first;
                for (const qint64 id : part)
                    params << id;
                qint64 affected = 0;
                if (!data.Execute(QStringLiteral("UPDATE OA_FlowAuthList SET ") + u.first.second.clauses.join(QStringLiteral(", "))
                                      + QStringLiteral(" WHERE ID IN (SELECT MIN(t.ID) FROM OA_FlowAuthList t WHERE t.DBID = ? AND"
                                                       " t.FlowID = ? AND t.ObjID IN (")
                                      + marksFor(part.size()) + QStringLiteral(") GROUP BY t.ObjID)"),
                                  params, &affected)) {
                    error = data.LastError();
                    return false;
                }
                updated += affected;
            }
        }
        // A record without a to-do row in its flow is left to the single path, which adds one.
        if (updated != expected)
            return false;
    }

    // The effects of the passes that finish their flows, in the order of the batch.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (work.at(i).state == RowState::Planned && work.at(i).plan.state == kAuthDone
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
