#pragma once
// The project audit list: which documents of a project still wait for approval, the review of
// one document, and releasing the project for settlement.

#include <QString>

#include <vector>

namespace BillQuery {

// One row of the project's approval list.
struct AuthRow {
    int NeedAuth = 0;
    QString OrderCaption;
    QString AuthResult;
};

// The caption of the first row that needs approval and is not approved ("同意"); "" when none.
// A pipeline project ("管线") needs no approval of "罐清洗", any other project none of "管线表".
QString FirstUnapproved(const std::vector<AuthRow> &rows, const QString &gcType);

// The statement of the approval list of a project: every template row once per matching
// attachment row of the project, or once with empty attachment columns.
QString ApprovalListSql();

// Marks the project finished (WGState "完工"). False when the write failed (logged).
bool ReleaseProject(const QString &projectCode);

// Writes the review (result, reviewer, date) into the document's own table and into the
// project's approval row, in one transaction. The table named by the row must be a table name;
// `error` says why when it is not or a write failed, and nothing is written.
bool ReviewDocument(const QString &docTable, qint64 docID, qint64 authID, const QString &phrase,
                    const QString &user, const QString &date, QString *error = nullptr);

} // namespace BillQuery
