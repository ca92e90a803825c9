/*
 * Decides which grid cells may be edited and turns the edits into statements on the data tables.
 * Single-cell writes convert the typed text according to the column and then go through writeOne,
 * which checks the names and updates one column by ID, with or without a version claim. Appending
 * a record and moving records to a group run several statements, so they hold their own
 * transaction and commit at the end. Failures come back as false with a reason in the optional
 * error string.
 */
#include "list_rules/grid_edit.h"

#include "core/edit_versions.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace mdlListEdit {

namespace {

// Returns false so that a caller can report and leave in one statement; a null `error` simply
// drops the reason.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// A typed date: the forms a user types in a cell.
bool parseDate(const QString &text, QDateTime *out)
{
    const QString t = text.trimmed();
    // The forms are tried in this order and the first that fits wins: "2024-3-5" fails the first
    // and matches the second, "20240305" matches only the last. When none fits, `out` keeps its
    // old value.
    for (const char *format : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyy-MM-dd HH:mm:ss", "yyyyMMdd"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid()) {
            *out = dt;
            return true;
        }
    }
    return false;
}

// One statement in its own transaction (the caller's, when one runs).
bool runOne(DbTool &data, const QString &sql, const QVariantList &values, QString *error)
{
    // The throw inside the body is what makes RunInTransaction give up the transaction and fill
    // `failure`.
    mdlJxc::RunFailure failure;
    if (mdlJxc::RunInTransaction(data, [&](DbTool &d) {
            if (!d.Execute(sql, values))
                mdlJxc::ThrowDbFailure(d);
        }, &failure))
        return true;
    return fail(error, failure.Text);
}

// One bound UPDATE of one column by ID; with `version`, claimed at it in the same transaction.
bool writeOne(DbTool &data, const QString &table, qint64 id, const QString &key, const QVariant &value, QString *error,
              qint64 *version = nullptr)
{
    // Table and column names become part of the SQL text, so both must pass the name check; the
    // value and the ID are bound.
    const std::optional<SqlName> tableName = SqlName::From(table), keyName = SqlName::From(key);
    if (!tableName || !keyName)
        return fail(error, QStringLiteral("列名无效：") + key);
    const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set %2 = ? Where ID = ?"), {*tableName, *keyName});
    if (!version)
        return runOne(data, sql, {value, id}, error);
    Transaction tx(data);
    // The claim comes before the UPDATE and shares its transaction, so a record changed elsewhere
    // is refused before its column is touched, and a failed UPDATE does not leave the version
    // raised.
    const mdlVersion::ClaimResult claim = mdlVersion::ClaimRow(data, table, id, *version, mdlVersion::Kind::Record);
    if (claim.Outcome != mdlVersion::Claim::Done)
        return fail(error, claim.Text);
    // The caller's version is replaced only after the commit, so after a failure it still holds
    // the version the row was read with.
    if (!data.Execute(sql, {value, id}) || !tx.Commit())
        return fail(error, data.LastError());
    *version = claim.Version;
    return true;
}

} // namespace

// Case counts here, while WriteCell lower-cases the key before it compares.
bool IsAuthColumn(const QString &key)
{
    return key == QLatin1String("@AuthPass") || key == QLatin1String("@AuthNoPass") || key == QLatin1String("@AuthNote")
           || key == QLatin1String("@AuthSubmit");
}

QSet<QString> EditableColumns(DbTool &sys, int gridType)
{
    QSet<QString> keys;
    auto rs = sys.OpenRecordset(QStringLiteral("Select Key, EditType From GridDisp Where GridType = ?"), {gridType});
    // A query that could not be opened gives an empty set, which means that no column is editable.
    for (bool more = rs && !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
        const QString key = rs->Text(QStringLiteral("Key")).trimmed().toLower();
        const QString type = rs->Text(QStringLiteral("EditType")).trimmed().toLower();
        // A column without an EditType counts as read-only too. The values are lower-cased first,
        // so "tpRead" matches.
        if (type.isEmpty() || type == QLatin1String("tpread"))
            continue;
        if (key == QLatin1String("id") || key == QLatin1String("groupcode") || key == QLatin1String("groupname"))
            continue;
        keys.insert(key);
    }
    return keys;
}

bool CellEditable(const EditCell &cell)
{
    // For an approval column the lock text alone decides; WorkingList, MainColumn and MayEdit are
    // not looked at. An empty lock text leaves the cell open.
    if (IsAuthColumn(cell.Key)) {
        const QString lock = cell.LockText.trimmed().toLower();
        return !(lock == QLatin1String("true") || lock == QLatin1String("1") || lock == QStringLiteral("是")
                 || lock == QLatin1String("yes"));
    }
    // These three keys are refused even when the caller has set MainColumn.
    const QString key = cell.Key.toLower();
    if (key == QLatin1String("id") || key == QLatin1String("groupcode") || key == QLatin1String("groupname"))
        return false;
    return cell.WorkingList && cell.MainColumn && cell.MayEdit;
}

bool WriteCell(DbTool &data, const QString &table, qint64 id, const QString &key, const QString &text,
               const QVariant &itemData, QString *error, qint64 *version)
{
    const QString lower = key.toLower();
    // Approval columns leave before any statement is built, so `error` and `version` stay as they
    // were.
    if (lower == QLatin1String("@authpass") || lower == QLatin1String("@authnopass") || lower == QLatin1String("@authsubmit")
        || lower == QLatin1String("@authnote"))
        return true;
    QVariant value = text;
    // Dates are bound as date-time values, not as typed text. An empty text fits none of the
    // accepted forms, so it is refused like any other bad date.
    if (lower == QLatin1String("birthday") || lower == QLatin1String("comday")) {
        QDateTime dt;
        if (!parseDate(text, &dt))
            return fail(error, QStringLiteral("请输入有效的日期！"));
        value = dt;
    } else if (lower == QLatin1String("memcardtype") || lower == QLatin1String("yhtype")) {
        value = itemData;
    }
    return writeOne(data, table, id, key, value, error, version);
}

bool IsRelPage(int tabData)
{
    return tabData >= 9 && tabData <= 11;
}

bool IsRelDateColumn(const QString &key)
{
    const QString lower = key.toLower();
    return lower == QLatin1String("relbegintime") || lower == QLatin1String("nextreldate") || lower == QLatin1String("bookindate");
}

bool WriteRelCell(DbTool &data, qint64 relID, const QString &key, const QString &text, QString *error)
{
    QVariant value = text;
    if (IsRelDateColumn(key)) {
        QDateTime dt;
        if (!parseDate(text, &dt))
            return fail(error, QStringLiteral("请输入有效的日期！"));
        value = dt;
    }
    // No version is passed, so this takes the path of writeOne that updates without a claim.
    return writeOne(data, QStringLiteral("CRM_RelInfo"), relID, key, value, error);
}

bool AppendBlank(DbTool &data, const QString &table, int groupID, const QVector<qint64> &orderIDs, qint64 afterID,
                 qint64 *newID, QString *error)
{
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!tableName)
        return fail(error, QStringLiteral("数据表名称无效"));
    Transaction tx(data);
    // The ID is fetched inside the transaction that inserts the row.
    const qint64 id = mdlIndex::GetNewID(data, table);
    // The column list depends on the table, and the bound values below must follow the same
    // choice: two with GroupID, one without.
    const bool grouped = data.HasColumn(table, QStringLiteral("GroupID"));
    const QString sql = SqlName::Fill(grouped ? QStringLiteral("Insert Into %1 (ID, GroupID) Values (?, ?)")
                                              : QStringLiteral("Insert Into %1 (ID) Values (?)"),
                                      {*tableName});
    QVariantList values{id};
    if (grouped)
        values << std::max(groupID, 0);
    if (!data.Execute(sql, values))
        return fail(error, data.LastError());
    if (data.HasColumn(table, QStringLiteral("OrderNo"))) {
        QVector<qint64> order;
        bool placed = false;
        // With orderIDs 5, 8, 9, afterID 8 and new ID 12 the order becomes 5, 8, 12, 9. Only the
        // first match places the new row; an afterID that is not in the list puts it at the end.
        for (qint64 row : orderIDs) {
            order << row;
            if (row == afterID && !placed) {
                order << id;
                placed = true;
            }
        }
        if (!placed)
            order << id;
        // Numbering starts at 1 and covers the listed rows and the new one; other rows of the
        // table keep their OrderNo.
        for (int i = 0; i < order.size(); ++i)
            if (!data.Execute(SqlName::Fill(QStringLiteral("Update %1 Set OrderNo = ? Where ID = ?"), {*tableName}), {i + 1, order[i]}))
                return fail(error, data.LastError());
    }
    if (!tx.Commit())
        return fail(error, data.LastError());
    // Set only after the commit, so a caller does not receive the ID of a row that was not kept.
    if (newID)
        *newID = id;
    return true;
}

bool GroupPermitted(const QString &permString, int groupID)
{
    const QString p = permString.trimmed();
    // An empty permission string means every group is permitted, not none.
    if (p.isEmpty() || p.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return true;
    // Whole pieces are compared, so "11,12" does not permit group 1.
    for (const QString &piece : p.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (piece.trimmed() == QString::number(groupID))
            return true;
    return false;
}

bool MoveToGroup(DbTool &data, const QString &table, QString field, int groupID, const QVector<qint64> &ids,
                 QString *error, const QVector<qint64> *versions)
{
    if (field.isEmpty())
        field = QStringLiteral("GroupID");
    const std::optional<SqlName> tableName = SqlName::From(table), fieldName = SqlName::From(field);
    if (!tableName || !fieldName)
        return fail(error, QStringLiteral("数据表名称无效"));
    Transaction tx(data);
    // IDs and versions are paired by position, and without `versions` the loop does not run. The
    // claims come before the first move, so one stale record stops the whole move while the group
    // column is still untouched.
    for (qsizetype i = 0; versions && i < ids.size() && i < versions->size(); ++i) {
        const mdlVersion::ClaimResult claim = mdlVersion::ClaimRow(data, table, ids.at(i), versions->at(i), mdlVersion::Kind::Record);
        if (claim.Outcome != mdlVersion::Claim::Done)
            return fail(error, claim.Text);
    }
    for (qint64 id : ids)
        if (!data.Execute(SqlName::Fill(QStringLiteral("Update %1 Set %2 = ? Where ID = ?"), {*tableName, *fieldName}), {groupID, id}))
            return fail(error, data.LastError());
    if (!tx.Commit())
        return fail(error, data.LastError());
    return true;
}

bool SetAllGroupsGridType(DbTool &data, const QString &groupTable, int gridType, QString *error)
{
    const std::optional<SqlName> table = SqlName::From(groupTable);
    if (!table)
        return fail(error, QStringLiteral("数据表名称无效"));
    // There is no Where clause on purpose of the result: the new type reaches each row of the
    // group table.
    return runOne(data, SqlName::Fill(QStringLiteral("Update %1 Set GridType = ?"), {*table}), {gridType}, error);
}

QString MailAddresses(const QStringList &cells)
{
    // The cells " a ", "" and "b" give "a;b"; blank cells are dropped before joining, so no empty
    // entry appears between separators.
    QStringList out;
    for (const QString &c : cells)
        if (!c.trimmed().isEmpty())
            out << c.trimmed();
    return out.join(QLatin1Char(';'));
}

} // namespace mdlListEdit
