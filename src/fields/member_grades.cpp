/*
 * Caches discount types and member grades in two global dictionaries and uses the grades to update
 * a member's record. Both caches are filled by one loader, steered by a small layout naming the
 * query and columns. UpdateMemGrade loads the grades when their cache is empty and otherwise
 * relies on it, so changed grades take effect only after InitMemGrade runs again.
 */
#include "fields/member_grades.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"

#include <initializer_list>

vb::OrderedDict<clsCalcParm> gdicYHType;
vb::OrderedDict<clsCalcParm> gdicMemGrade;

namespace mdlSystem {

namespace {

// Which column of a row goes into the entry's Value (read as a number) and which into its Code.
struct Layout
{
    const char *proc;
    const char *sql;
    const char *valueColumn;
    const char *codeColumn;
};

void load(DbTool *db, vb::OrderedDict<clsCalcParm> &dict, const Layout &layout)
{
    const QString proc = QLatin1String(layout.proc);
    const auto fail = [&proc](const QString &text) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), proc, QString(), 0, text);
    };

    // Cleared before any check, so a failed load leaves no old entries behind, and an empty grade
    // cache is tried again at the next update.
    dict.Clear();
    if (!db) {
        fail(QStringLiteral("no account set is open"));
        return;
    }
    const auto rs = db->OpenRecordset(QLatin1String(layout.sql));
    if (!rs) {
        fail(db->LastError());
        return;
    }
    // A missing column fails on the first row, before anything was added.
    for (const char *col : {"ID", "Name", layout.valueColumn, layout.codeColumn}) {
        if (!rs->HasField(QLatin1String(col))) {
            fail(QStringLiteral("%1: no column %2").arg(QLatin1String(layout.sql).trimmed(), QLatin1String(col)));
            return;
        }
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        clsCalcParm p;
        // The row with ID 5 is stored under "K5", so lookups need the prefix too.
        p.Key = QStringLiteral("K") + rs->Text(QStringLiteral("ID"));
        p.name = rs->Text(QStringLiteral("Name"));
        p.Value = vb::Val(rs->Text(QLatin1String(layout.valueColumn)));
        p.Code = rs->Text(QLatin1String(layout.codeColumn));
        // A separate copy, because p is moved from in the same call that needs the key.
        const QString key = p.Key;
        // A repeated ID is logged and ends the load; the entries added before it remain.
        if (!dict.Add(key, std::move(p))) {
            fail(QStringLiteral("%1 listed twice").arg(key));
            return;
        }
    }
}

} // namespace

void InitYHType()
{
    load(gDbData.get(), gdicYHType, {"InitYHType", "Select * From Mem_YHType ", "Agio", "YHType"});
}

void InitMemGrade()
{
    // The descending order matters: UpdateMemGrade takes the first grade that fits, which must be
    // the highest.
    load(gDbData.get(), gdicMemGrade, {"InitMemGrade", "Select * From Mem_Grade Order By Data Desc ", "Data", "Agio"});
}

void InitMemGrade(DbTool &db)
{
    load(&db, gdicMemGrade, {"InitMemGrade", "Select * From Mem_Grade Order By Data Desc ", "Data", "Agio"});
}

bool UpdateMemGrade(int memberID, double figure)
{
    if (!gDbData) {
        // Without a database this load only logs the failure; no member is changed.
        if (gdicMemGrade.Count() == 0)
            InitMemGrade();
        return false;
    }
    return UpdateMemGrade(*gDbData, memberID, figure);
}

bool UpdateMemGrade(DbTool &db, int memberID, double figure)
{
    if (gdicMemGrade.Count() == 0)
        InitMemGrade(db);
    for (const auto &entry : gdicMemGrade) {
        const clsCalcParm &grade = entry.value;
        // The comparison is strict. With grades at 5000, 1000 and 0, a figure of 1000 gets the
        // grade at 0, and 1001 gets the one at 1000. A figure that exceeds no grade's value writes
        // nothing and returns false.
        if (grade.Value < figure)
            return db.Execute(QStringLiteral("Update Member Set YHAgio=?, MemGrade=? Where ID=?"),
                              {vb::Val(grade.Code), grade.name, memberID});
    }
    return false;
}

} // namespace mdlSystem
