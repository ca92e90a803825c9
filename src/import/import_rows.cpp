#include "import/import_rows.h"

#include "bills/engine/partner_totals.h"
#include "core/field_kinds.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "core/transaction_run.h"
#include "fields/metadata_lookups.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace mdlIO {

namespace {

const QString kDoneText = QStringLiteral("记录！对于重复记录系统会自动加上后缀字母");

// Thrown when a row cannot be stored: the run rolls back.
struct RowFailure {
    QString text;
};

bool IsWholeNumber(int type)
{
    return type == AdoType::SmallInt || type == AdoType::Integer || type == AdoType::BigInt || (type >= 16 && type <= 19);
}

QVariant NumberValue(int adoType, const QString &text)
{
    const double d = vb::Val(text);
    return IsWholeNumber(adoType) ? QVariant(qint64(std::llround(d))) : QVariant(d);
}

// The columns of the import that name real columns of the table, by the table's spelling.
class ColumnMap
{
public:
    ColumnMap(DbTool &db, const QString &table, const QStringList &keys) : mKeys(keys)
    {
        mTableColumns = db.Columns(table);
        for (const QString &c : mTableColumns)
            mTypes << db.ColumnType(table, c);
    }
    const QStringList &tableColumns() const { return mTableColumns; }
    int type(int i) const { return mTypes.value(i); }
    // The import column keyed `field` (a real column of the table); -1 for none.
    int columnOf(const QString &field) const
    {
        for (int i = 0; i < mKeys.size(); ++i)
            if (!mKeys[i].isEmpty() && mKeys[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // Any column keyed `key`, whether or not the table has such a column (ObjCode, GroupName).
    int keyed(const QString &key) const { return columnOf(key); }
    bool hasTableColumn(const QString &name) const { return mTableColumns.contains(name, Qt::CaseInsensitive); }

private:
    QStringList mKeys;
    QStringList mTableColumns;
    QList<int> mTypes;
};

// The statements that store one row into the named columns of a table; the columns are the
// table's own (ColumnMap reads them from it), and each still passes the rule of names, or the run
// stops and rolls back.
QList<SqlName> CheckedNames(const QStringList &columns)
{
    QList<SqlName> checked;
    for (const QString &c : columns)
        checked << SqlName::Checked(c);
    return checked;
}
QString InsertSql(const QString &table, const QStringList &columns)
{
    return SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {SqlName::Checked(table)})
           + SqlName::FillEach(QStringLiteral("%1"), CheckedNames(columns), QStringLiteral(",")) + QStringLiteral(") VALUES (")
           + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
}
QString UpdateSql(const QString &table, const QStringList &columns)
{
    return SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {SqlName::Checked(table)})
           + SqlName::FillEach(QStringLiteral("%1=?"), CheckedNames(columns), QStringLiteral(",")) + QStringLiteral(" WHERE ID=?");
}

// Runs one row's statement with its values bound as the database keeps them.
void RunRow(DbTool &db, const QString &sql, const QVariantList &values)
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant &v : values)
        bound << SqlTypes::BindValue(v);
    if (!db.Execute(sql, bound))
        throw RowFailure{db.LastError()};
}

// One row's values by the table's column names, stored in one statement.
class RowValues
{
public:
    void set(const QString &column, const QVariant &value)
    {
        const int i = mColumns.indexOf(column);
        if (i >= 0) {
            mValues[i] = value;
        } else {
            mColumns << column;
            mValues << value;
        }
    }
    void insert(DbTool &db, const QString &table) const { RunRow(db, InsertSql(table, mColumns), mValues); }

private:
    QStringList mColumns;
    QVariantList mValues;
};

// What a column of a list table takes in every row of one run, decided once from the keys and the
// options: the same columns are written for every row, so the statement is built once too.
struct RecordColumn {
    enum Takes { NewID, RunGroup, RowGroup, Name, Code, Cell };
    QString column;
    Takes takes = Cell;
    int source = -1; // the import column read
    int type = 0;    // the table column's type, for Cell
};

QString CellText(const QStringList &cells, int col)
{
    return col < 0 ? QString() : cells.value(col);
}

// The answer of a run that ends before its first row: a target that is not a table of the set
// (refused), or no rows (nothing to do); nothing when the run goes on.
std::optional<ImportResult> EndsEarly(DbTool &db, const QString &table, const ImportRows &rows)
{
    ImportResult result;
    if (!SqlName::IsValid(table) || !db.HasTable(table)) {
        result.information = false;
        result.message = QStringLiteral("导入的目标表【") + table + QStringLiteral("】不存在，无法导入！");
        return result;
    }
    if (!rows.cells.empty() || rows.more)
        return std::nullopt;
    result.ok = true;
    return result;
}

// A duplicate question for `column`: true when the row goes on.
bool AskDuplicate(DbTool &db, const QString &table, const QString &column, const QString &value, const QString &shown,
                  bool brackets, const AskFn &ask)
{
    const QVariant found =
        db.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?"), {SqlName::Checked(table), SqlName::Checked(column)}),
                  {value});
    if (found.toLongLong() <= 0)
        return true;
    const QString q = brackets ? QStringLiteral("已经存在记录[") + shown + QStringLiteral("]是否继续导入！")
                               : QStringLiteral("已经存在记录") + shown + QStringLiteral("是否继续导入！");
    return !ask || ask(q);
}

QString FailureText(int number, const QString &why)
{
    return QStringLiteral("第") + QString::number(number) + QStringLiteral("行数据无法导入，本次没有导入任何记录！\r") + why;
}

// Runs `each` on the held rows, then on the rows read from the file, keeping `current` at the
// number of the row being written; throws RowFailure when a row fails or the file cannot be read
// on. The progress bar goes by the share of the rows when all are held; with rows still to come
// from the file, whose count is not known before they are read, it moves on ever more slowly.
void ForEachRow(const ImportRows &rows, int &current, const std::function<void(const QStringList &cells)> &each)
{
    const size_t held = rows.cells.size();
    size_t done = 0;
    // The bar is told only when its figure changes, and the window repainted a few times a second
    // rather than at every row, which would cost the run more than storing the row.
    int shown = -1;
    QElapsedTimer sincePaint;
    sincePaint.start();
    const auto step = [&] {
        ++done;
        const int percent = int(rows.more ? done * 100 / (done + 10000) : done * 100 / std::max<size_t>(held, 1));
        if (percent != shown) {
            shown = percent;
            Progress::Value(percent);
        }
        if (sincePaint.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePaint.restart();
        }
    };
    for (size_t r = 0; r < held; ++r) {
        current = r < rows.gridRows.size() ? rows.gridRows[r] : int(r) + 1;
        each(rows.cells[r]);
        step();
    }
    if (!rows.more)
        return;
    // A failing row stops the reading first, so that the file's reader ends as it should, and is
    // thrown on afterwards.
    std::optional<RowFailure> failed;
    QString error;
    const bool read = rows.more(
        [&](int number, const QStringList &cells) {
            current = number;
            try {
                each(cells);
            } catch (const RowFailure &f) {
                failed = f;
                return false;
            }
            step();
            return true;
        },
        &error);
    if (failed)
        throw *failed;
    if (!read)
        throw RowFailure{error};
}

// Runs `body` for the rows in one transaction; the result tells what happened.
template <class Body> ImportResult RunImport(DbTool &db, Body body)
{
    ImportResult result;
    Progress::On(QStringLiteral("正在导入数据！"));
    int current = 0;
    try {
        mdlJxc::RunFailure failure;
        if (!mdlJxc::RunInTransaction(db, [&](DbTool &) { body(result, current); }, &failure))
            throw RowFailure{failure.Text};
        result.ok = true;
        result.message = QStringLiteral("已成功导入") + QString::number(result.stored) + kDoneText;
    } catch (const RowFailure &f) {
        result = ImportResult{};
        result.information = false;
        result.message = FailureText(current, f.text);
    }
    Progress::Off();
    return result;
}

} // namespace

QVariant ListCellValue(int adoType, const QString &text, bool dftDate, const QDate &today)
{
    switch (mdlDoc::GetOrderKind(adoType)) {
    case 1: return text.isEmpty() ? QVariant() : NumberValue(adoType, text);
    case 2:
        if (vb::IsDate(text))
            return vb::CDate(text);
        return dftDate ? QVariant(QDateTime(today, QTime(0, 0))) : QVariant();
    case 3: return mdlDoc::StrToBool(text);
    default: return text;
    }
}

QVariant DetailCellValue(int adoType, const QString &text, const QDate &today)
{
    switch (mdlDoc::GetOrderKind(adoType)) {
    case 1: return NumberValue(adoType, text);
    case 2: return vb::IsDate(text) ? QVariant(vb::CDate(text)) : QVariant(QDateTime(today, QTime(0, 0)));
    case 3: return mdlDoc::StrToBool(text);
    default: return text;
    }
}

int GetIDByCode(DbTool &db, const QString &table, const QString &code)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name)
        return 0;
    const QVariant id = db.Scalar(SqlName::Fill(QStringLiteral("SELECT ID FROM %1 WHERE Code=? ORDER BY ID LIMIT 1"), {*name}), {code});
    return id.isValid() ? int(vb::Val(id.toString())) : 0;
}

ImportResult ImportRecords(DbTool &db, const QString &table, const vb::OrderedDict<clsCalcParm> &groups,
                           const ImportOptions &options, const ImportRows &rows, const AskFn &ask)
{
    if (const auto early = EndsEarly(db, table, rows))
        return *early;
    const ColumnMap map(db, table, rows.keys);
    const int groupCol = map.keyed(QStringLiteral("GroupName"));
    ImportResult refused;
    if (options.AutoGroup && groupCol < 0) {
        refused.message = QStringLiteral("还未设置分组列，请设置对应的分组，请使用GroupName对应的中文字段！\r"
                                         "当勾选了【自动匹配分组】选项时候，必须设置分组列,如果没有勾选，请取消【自动匹配分组】的勾选！");
        return refused;
    }
    const int nameCol = map.columnOf(QStringLiteral("Name"));
    const int codeCol = map.columnOf(QStringLiteral("Code"));
    if (options.TreeMode && nameCol < 0) {
        refused.information = false;
        refused.message = QStringLiteral("还未选定主标识列Name列，请在第一行下拉地方选择哪一列作为主标志列！");
        return refused;
    }
    if (options.Merge && codeCol < 0) {
        refused.information = false;
        refused.message = QStringLiteral("还未选定主标识列 Code列，请在第一行下拉地方选择哪一列作为主标志列！");
        return refused;
    }
    const QDate today = vb::Clock::Today();

    std::vector<RecordColumn> plan;
    const QStringList &cols = map.tableColumns();
    for (int f = 0; f < cols.size(); ++f) {
        const QString name = cols[f].toLower();
        if (name == QLatin1String("id")) {
            if (!options.Merge)
                plan.push_back({cols[f], RecordColumn::NewID});
        } else if (name == QLatin1String("objid")) {
            plan.push_back({cols[f], RecordColumn::RunGroup});
        } else if (name == QLatin1String("groupid")) {
            plan.push_back({cols[f], RecordColumn::RowGroup});
        } else if (name == QLatin1String("groupname")) {
            // The name picks the group; the table keeps only its ID.
        } else if (name == QLatin1String("name")) {
            if (nameCol >= 0)
                plan.push_back({cols[f], RecordColumn::Name, nameCol});
        } else if (name == QLatin1String("code")) {
            if (codeCol >= 0)
                plan.push_back({cols[f], RecordColumn::Code, codeCol});
        } else if (const int c = map.columnOf(cols[f]); c >= 0) {
            plan.push_back({cols[f], RecordColumn::Cell, c, map.type(f)});
        }
    }
    QStringList planned;
    for (const RecordColumn &p : plan)
        planned << p.column;

    ImportResult result = RunImport(db, [&](ImportResult &res, int &current) {
        // Built inside the run, so that a column name failing the rule of names rolls it back.
        const QString storeSql = options.Merge ? (planned.isEmpty() ? QString() : UpdateSql(table, planned)) : InsertSql(table, planned);
        const QString mergeSql =
            SqlName::Fill(QStringLiteral("SELECT ID FROM %1 WHERE Code=? ORDER BY ID LIMIT 1"), {SqlName::Checked(table)});
        int nextID = mdlIndex::GetNewID(db, table);
        res.firstID = nextID;
        QVariantList values;
        ForEachRow(rows, current, [&](const QStringList &cells) {
            qint64 mergeID = 0;
            if (options.Merge) {
                const QVariant id = db.Scalar(mergeSql, {CellText(cells, codeCol)});
                if (!id.isValid())
                    return;
                mergeID = id.toLongLong();
            }
            int groupID = options.GroupID;
            if (options.AutoGroup && groupCol >= 0)
                groupID = int(vb::Val(mdlSystem::FindCalcParm(groups, CellText(cells, groupCol).trimmed())));
            values.clear();
            for (const RecordColumn &p : plan) {
                switch (p.takes) {
                case RecordColumn::NewID: values << nextID; break;
                case RecordColumn::RunGroup: values << options.GroupID; break;
                case RecordColumn::RowGroup: values << groupID; break;
                case RecordColumn::Name: {
                    const QString text = CellText(cells, p.source);
                    if (options.CheckName && !AskDuplicate(db, table, p.column, text, text, true, ask))
                        return;
                    values << text;
                    break;
                }
                case RecordColumn::Code: {
                    const QString text = CellText(cells, p.source);
                    QString cleaned = text.trimmed();
                    cleaned.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
                    if (options.CheckCode && !AskDuplicate(db, table, p.column, text, cleaned, true, ask))
                        return;
                    values << text;
                    break;
                }
                case RecordColumn::Cell:
                    values << ListCellValue(p.type, CellText(cells, p.source).trimmed(), options.DftDate, today);
                    break;
                }
            }
            if (options.Merge) {
                if (!storeSql.isEmpty())
                    RunRow(db, storeSql, values << mergeID);
            } else {
                RunRow(db, storeSql, values);
                ++nextID;
            }
            ++res.stored;
        });
    });
    if (result.ok && options.TreeMode)
        result.message += QStringLiteral(",请退出后重新加载窗体！");
    return result;
}

ImportResult ImportDetails(DbTool &db, const QString &table, const QString &ownerTable, int parentID, int groupID,
                           const ImportOptions &options, const ImportRows &rows, const AskFn &ask)
{
    if (const auto early = EndsEarly(db, table, rows))
        return *early;
    const ColumnMap map(db, table, rows.keys);
    const int ownerCodeCol = map.keyed(QStringLiteral("ObjCode"));
    const int ownerNameCol = map.keyed(QStringLiteral("ObjName"));
    const int nameCol = map.columnOf(QStringLiteral("Name"));
    const int codeCol = map.columnOf(QStringLiteral("Code"));
    const bool memberBills = table == QLatin1String("JXC_IOCK");
    const QDate today = vb::Clock::Today();

    return RunImport(db, [&](ImportResult &res, int &current) {
        int nextID = mdlIndex::GetNewID(db, table);
        res.firstID = nextID;
        std::vector<std::pair<int, QString>> owners;
        ForEachRow(rows, current, [&](const QStringList &cells) {
            const QString ownerCode = CellText(cells, ownerCodeCol);
            const QString ownerName = CellText(cells, ownerNameCol);
            int owner = ownerCodeCol >= 0 ? GetIDByCode(db, ownerTable, ownerCode) : 0;
            if (owner < 1)
                owner = parentID;
            if (std::none_of(owners.begin(), owners.end(), [owner](const auto &o) { return o.first == owner; }))
                owners.emplace_back(owner, ownerCode);
            RowValues values;
            if (memberBills) {
                const std::pair<const char *, QVariant> header[] = {{"CustomerCode", ownerCode},
                                                                    {"Customer", ownerName},
                                                                    {"InOutType", -1},
                                                                    {"OrderCaption", QStringLiteral("会员消费")},
                                                                    {"OrderType", 46}};
                for (const auto &[column, value] : header)
                    if (map.hasTableColumn(QLatin1String(column)))
                        values.set(QLatin1String(column), value);
            } else if (map.hasTableColumn(QStringLiteral("OrderNo"))) {
                values.set(QStringLiteral("OrderNo"), nextID);
            }
            bool skip = false;
            const QStringList &cols = map.tableColumns();
            for (int f = 0; f < cols.size() && !skip; ++f) {
                const QString name = cols[f].toLower();
                if (name == QLatin1String("id")) {
                    values.set(cols[f], nextID);
                } else if (name == QLatin1String("objid")) {
                    values.set(cols[f], owner);
                } else if (name == QLatin1String("groupid")) {
                    values.set(cols[f], groupID);
                } else if (name == QLatin1String("name") || name == QLatin1String("code")) {
                    const int c = name == QLatin1String("name") ? nameCol : codeCol;
                    if (c < 0)
                        continue;
                    const QString text = CellText(cells, c);
                    const bool check = name == QLatin1String("name") ? options.CheckName : options.CheckCode;
                    if (check && !AskDuplicate(db, table, cols[f], text, text, false, ask))
                        skip = true;
                    values.set(cols[f], text);
                } else {
                    const int c = map.columnOf(cols[f]);
                    if (c >= 0)
                        values.set(cols[f], DetailCellValue(map.type(f), CellText(cells, c), today));
                }
            }
            if (!skip) {
                values.insert(db, table);
                ++nextID;
                ++res.stored;
            }
        });
        for (const auto &[owner, code] : owners)
            if (!mdlJxc::UpdateMemberTotals(db, QStringLiteral("Mem_Pay"), owner, code))
                throw RowFailure{QStringLiteral("会员统计数据无法更新！")};
    });
}

} // namespace mdlIO
