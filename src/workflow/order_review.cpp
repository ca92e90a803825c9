/*
 * Stores review opinions on bills and passes a bill's submission or approval step on to the
 * workflow. Adding and editing an opinion each check first, write in a transaction and fill the
 * output opinion only after the commit, so the window never shows text that was not stored.
 * SaveOrderAuthInfo writes nothing itself: it may run a check beforehand, then hands over to
 * SaveAuthInfoOne.
 */
#include "workflow/order_review.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"
#include "records/ops/flow_checks.h"
#include "workflow/auth_step.h"

#include <QDateTime>

#include <optional>

namespace mdlDoc {

namespace {

QString nowText(const QVariant &now)
{
    return now.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

bool AddOrderOpinion(DbTool &data, const QString &table, const QString &billCode, const QString &text,
                     ReviewOpinion &added, QString &error)
{
    error.clear();
    std::optional<SqlName> name;
    try {
        // A table name cannot be bound as a parameter, so it is checked before being put into the
        // statement; a rejected name arrives as a VbError.
        name = SqlName::Checked(table);
    } catch (const VbError &e) {
        error = e.Text;
        return false;
    }
    if (billCode.isEmpty()
        || data.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Code = ?"), {*name}), {billCode}).toInt() == 0) {
        error = QStringLiteral("还未选择单据，不能评审！");
        return false;
    }
    // Opened before the new ID is taken, so that the ID and the insert belong to one transaction.
    Transaction tx(data);
    const QVariant now = vb::Clock::Now();
    const int id = tx.IsActive() ? mdlIndex::GetNewID(data, QStringLiteral("JXC_OrderAuth")) : 0;
    // The chain stops at the first failure: no insert without a positive ID, no commit without the
    // insert.
    if (id <= 0
        || !data.Execute(QStringLiteral("INSERT INTO JXC_OrderAuth (ID, BillCode, AuthMan, AuthDate, AuthCont) VALUES (?, ?, ?, ?, ?)"),
                         {id, billCode, gstrUserName, now, text})
        || !tx.Commit()) {
        error = data.LastError();
        return false;
    }
    added = {id, gstrUserName, nowText(now), text};
    return true;
}

bool EditOrderOpinion(DbTool &data, qint64 id, const QString &shownMan, const QString &text, ReviewOpinion &changed,
                      QString &error)
{
    // Cleared first because an empty `error` with a false result has its own meaning: the opinion
    // no longer exists.
    error.clear();
    // Spares a database read when the grid already shows another writer; the stored name is
    // compared again below.
    if (shownMan != gstrUserName) {
        error = QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！");
        return false;
    }
    Transaction tx(data);
    const QVariant now = vb::Clock::Now();
    // The stored writer decides, not the grid: a row of another reviewer is never rewritten.
    const auto rs = data.OpenRecordset(QStringLiteral("SELECT AuthMan FROM JXC_OrderAuth WHERE ID = ?"), {id});
    if (!rs) {
        error = data.LastError();
        return false;
    }
    if (!rs->MoveFirst() || rs->IsEOF())
        return false;
    if (rs->Text(QStringLiteral("AuthMan")) != gstrUserName) {
        error = QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！");
        return false;
    }
    if (!data.Execute(QStringLiteral("UPDATE JXC_OrderAuth SET AuthCont = ?, AuthDate = ? WHERE ID = ?"), {text, now, id})
        || !tx.Commit()) {
        error = data.LastError();
        return false;
    }
    changed = {id, gstrUserName, nowText(now), text};
    return true;
}

bool SaveOrderAuthInfo(DbTool &data, DbTool &sys, int authMode, int needAuth, const QString &caption, int flowID,
                       int gridType, const QString &table, qint64 orderID, const QString &result, int shownStep,
                       QString &error, ui::Feedback &say)
{
    error.clear();
    // Applies to submissions only. A false answer ends the call with whatever reason the check
    // left in `error`.
    if (authMode == 0 && needAuth == 1) {
        try {
            if (!IsFlowAuthDone(data, orderID, gridType, error))
                return false;
        } catch (const VbError &e) {
            error = e.Text;
            return false;
        }
    }
    // A submission records the empty result whatever the window holds.
    return SaveAuthInfoOne(data, sys, caption, flowID, gridType, table, orderID, authMode == 1 ? result : QString(), {}, {},
                           authMode == 1 ? shownStep : -1, error, say);
}

} // namespace mdlDoc
