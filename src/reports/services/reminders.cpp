/*
 * Finds out which reminder reports have rows and marks them in a report tree. CheckRptRemind walks
 * the definitions and records hits in the dictionary that MarkRptRemind later reads, so the check
 * has to run first. The dictionary lives as long as the program, and reports outside the checked
 * branch keep their earlier answer.
 */
#include "reports/services/reminders.h"

#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/tree_view.h"
#include "reports/window/report_def.h"

#include <QSet>

namespace mdlRpt {

namespace {

// `seen` is shared by the whole walk, so a report reached twice is checked once and a loop in the
// parent links comes to an end.
void check(DbTool &sys, DbTool &data, int parentID, const QString &list, QSet<int> &seen)
{
    for (const AnlyDef &d : ReadAnlyChildren(sys, QStringLiteral("AnlyList"), parentID, list)) {
        if (seen.contains(d.ID))
            continue;
        seen.insert(d.ID);
        if (d.IsTip == 1) {
            const QString key = QString::number(d.ID) + QLatin1Char('K');
            // The old answer goes first, so a report that no longer finds rows loses its mark.
            gdicRemind().remove(key);
            if (HasRows(data, d.SqlQuery))
                gdicRemind().insert(key, QStringLiteral("*"));
        }
        check(sys, data, d.ID, QString(), seen);
    }
}

} // namespace

QHash<QString, QString> &gdicRemind()
{
    static QHash<QString, QString> remind;
    return remind;
}

bool HasRows(DbTool &data, const QString &sql)
{
    QString text = sql.trimmed();
    // A semicolon inside the brackets of the subquery below would be a syntax error; "SELECT 1; ;"
    // is cut down to "SELECT 1".
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    if (text.isEmpty())
        return false;
    // One row is enough to remind; the full statement answers when the limited one is refused.
    if (const auto rs = data.OpenStored(QStringLiteral("SELECT 1 FROM (") + text + QStringLiteral(") AS tip LIMIT 1")))
        return !rs->IsEOF();
    const auto rs = data.OpenStored(text);
    if (!rs)
        mdlFile::WriteErrLog(QStringLiteral("mdlRpt"), QStringLiteral("CheckRptRemind"), text, VbErr::DbFailure,
                             data.LastError());
    return rs && rs->RecordCount() > 0;
}

void CheckRptRemind(DbTool &sys, DbTool &data, int parentID, const QString &list)
{
    QSet<int> seen;
    check(sys, data, parentID, list, seen);
}

void MarkRptRemind(TreeView &tree)
{
    const int n = tree.Count();
    for (int i = 1; i <= n; ++i) {
        TreeNode *node = tree.Node(i);
        const auto it = gdicRemind().constFind(node->Key());
        // The mark is appended to the current text, so a second call on the same nodes would add
        // another one.
        if (it != gdicRemind().constEnd())
            node->SetText(node->Text() + QLatin1Char('[') + it.value() + QLatin1Char(']'));
    }
}

} // namespace mdlRpt
