#include "payroll/payroll_months.h"

#include "core/fen_amounts.h"
#include "core/field_kinds.h"
#include "core/new_ids.h"
#include "core/text_utils.h"
#include "core/transaction_run.h"
#include "platform/db/db_row.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/unprepared.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QSet>

#include <cmath>

#include <optional>
#include <vector>

namespace mdlPayroll {

using mdlMoney::FenText;
using mdlMoney::ParseFen;
using mdlMoney::ToFen;

namespace {

const QString kLines = QStringLiteral("GZ_GZDetail");

// Columns of the payroll sheet that a new month never takes from the default month.
const QSet<QString> &systemColumns()
{
    static const QSet<QString> names{
        QStringLiteral("SJ"),           QStringLiteral("SUM"),          QStringLiteral("GZYEAR"),
        QStringLiteral("GZDAYS"),       QStringLiteral("QQDAYS"),       QStringLiteral("GZMONTH"),
        QStringLiteral("GZYEARMONTH"),  QStringLiteral("ZTID"),         QStringLiteral("ISJZ"),
        QStringLiteral("ISDFT"),        QStringLiteral("ID"),           QStringLiteral("OBJID"),
        QStringLiteral("ORDERNO"),      QStringLiteral("EMPID"),        QStringLiteral("CURMONTXDAYS"),
        QStringLiteral("CURMONQJDAYS"), QStringLiteral("CQDAYS"),       QStringLiteral("CURMONJBDAYS"),
        QStringLiteral("DAYGZ"),        QStringLiteral("YFGZ"),         QStringLiteral("FLAGF"),
        QStringLiteral("MARKF"),        QStringLiteral("WORKYEARS")};
    return names;
}

bool isWholeNumberType(int type)
{
    return type == 2 || type == 3 || (type >= 16 && type <= 21);
}

struct Column
{
    SqlName name;
    bool whole = false;
};

// The numeric columns of the lines as the catalogue names them; `copyable` leaves the system
// columns out, otherwise only the columns that hold decimals are taken.
std::vector<Column> numericColumns(DbTool &db, bool copyable)
{
    std::vector<Column> columns;
    for (const QString &name : db.Columns(kLines)) {
        const int type = db.ColumnType(kLines, name);
        const std::optional<SqlName> checked = SqlName::From(name);
        if (mdlDoc::GetOrderKind(type) != 1 || !checked)
            continue;
        const bool whole = isWholeNumberType(type);
        if (copyable ? systemColumns().contains(name.toUpper()) : whole)
            continue;
        columns.push_back({*checked, whole});
    }
    return columns;
}

void exec(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        mdlJxc::ThrowDbFailure(db);
}

qint64 wholeNumber(const QVariant &value)
{
    return value.isNull() ? 0 : qint64(vb::Round(vb::Val(value.toString())));
}

// Each line of the month whose employee has a line in default month `dftID` takes that line's
// copyable values (the employee's last line when there are several). The default lines are read
// once to refuse a value that is not an amount; one statement then writes every line.
void copyDefaultItems(DbTool &db, qint64 monthID, qint64 dftID, qint64 firstNewID)
{
    const std::vector<Column> columns = numericColumns(db, true);
    if (columns.empty())
        return;
    // The default lines are read once: a value that is not an amount refuses the month, and a
    // value that would not be written back as it stands (a whole-number item with a fraction, an
    // amount finer than a fen, a text) makes the copy round as the items are kept.
    QList<SqlName> names;
    for (const Column &c : columns)
        names << c.name;
    bool asStored = true;
    QString bad;
    const bool readOk = db.ReadValues(
        QStringLiteral("Select ") + SqlName::FillEach(QStringLiteral("%1"), names, QStringLiteral(", "))
            + QStringLiteral(" From GZ_GZDetail Where ObjID = ? Order By ID"),
        {dftID}, [&](const DbRow &row) {
            for (int i = 0; i < int(columns.size()); ++i) {
                const QVariant v = row.value(i);
                if (v.isNull())
                    continue;
                const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
                const bool whole = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
                if (columns[std::size_t(i)].whole) {
                    asStored = asStored && (whole || (number && v.toDouble() == std::trunc(v.toDouble())));
                    continue;
                }
                bool ok = false;
                const qint64 fen = ToFen(v, &ok);
                if (!ok) {
                    bad = QStringLiteral("缺省帐套的[") + columns[std::size_t(i)].name.Text() + QStringLiteral("]不是金额：") + v.toString();
                    return false;
                }
                // A text from the server is a decimal of at most two places; a SQLite text is
                // one the engine did not take for a number.
                asStored = asStored && (whole || (number && double(fen) / 100.0 == v.toDouble())
                                        || (!number && db.DBType == DbTool::PostgreSQL));
            }
            return true;
        });
    if (!bad.isEmpty())
        throw VbError(13, bad);
    if (!readOk)
        mdlJxc::ThrowDbFailure(db);
    // An empty value is taken as 0.
    QStringList sets;
    QStringList picked;
    for (const Column &c : columns) {
        sets << SqlName::Fill(QStringLiteral("%1 = D.%1"), {c.name});
        const QString value = SqlName::Fill(QStringLiteral("Coalesce(L.%1, 0)"), {c.name});
        if (asStored)
            picked << value + SqlName::Fill(QStringLiteral(" As %1"), {c.name});
        else if (c.whole) // half to even, as the program rounds
            picked << QStringLiteral("(Case When Abs(Cast(%1 As Numeric) - Cast(Cast(%1 As Numeric) As Bigint)) = 0.5 "
                                     "Then 2 * Round(Cast(%1 As Numeric) / 2.0) Else Round(Cast(%1 As Numeric)) End)")
                              .arg(value)
                          + SqlName::Fill(QStringLiteral(" As %1"), {c.name});
        else
            picked << QStringLiteral("Round(Cast(%1 As Numeric), 2)").arg(value) + SqlName::Fill(QStringLiteral(" As %1"), {c.name});
    }
    exec(db,
         QStringLiteral("Update GZ_GZDetail Set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" From (Select ")
             + picked.join(QStringLiteral(", "))
             + QStringLiteral(", P.K From GZ_GZDetail L Inner Join (Select ID, Coalesce(EmpID, 0) As K, Row_Number() Over "
                              "(Partition By Coalesce(EmpID, 0) Order By ID Desc) As N From GZ_GZDetail Where ObjID = ?) P "
                              "On P.ID = L.ID And P.N = 1 Where L.ObjID = ?) D "
                              "Where GZ_GZDetail.EmpID = D.K And GZ_GZDetail.ObjID = ? And GZ_GZDetail.ID >= ?"),
         {dftID, dftID, monthID, firstNewID});
}

// The employees of the set, each once (no employee counts as 0), numbered 1, 2, ... in the order
// of their first place in the set.
const QString kMembers =
    QStringLiteral("Select K, Row_Number() Over (Order By P) As N From (Select Coalesce(EmpID, 0) As K, Min(P) As P "
                   "From (Select EmpID, Row_Number() Over (Order By OrderNo, ID) As P From GZ_ZTRYB Where ZTID = ?) R "
                   "Group By Coalesce(EmpID, 0)) S");

// The employees of the set without a line in the month, each once, numbered in their order.
// An employee's line is found by the month's index; no employee matches a line without one.
const QString kMissing =
    QStringLiteral("Select K, Row_Number() Over (Order By K) As N From (Select Distinct Coalesce(Z.EmpID, 0) As K "
                   "From GZ_ZTRYB Z Where Z.ZTID = ? "
                   "And Not Exists (Select 1 From GZ_GZDetail G Where G.ObjID = ? And G.EmpID = Coalesce(Z.EmpID, 0)) "
                   "And Not (Coalesce(Z.EmpID, 0) = 0 "
                   "And Exists (Select 1 From GZ_GZDetail G Where G.ObjID = ? And G.EmpID Is Null))) S");

// What a month's lines are made from, read in one statement: how many employees the set has, each
// once, and the set's default month (its first by ID). The values: the set twice.
const QString kSource = QStringLiteral("(Select Count(Distinct Coalesce(EmpID, 0)) From GZ_ZTRYB Where ZTID = ?), "
                                       "(Select ID From GZ_GZZT Where ZTID = ? And IsDft = 1 Order By ID Limit 1)");

struct LineSource
{
    int members = 0;         // the set's employees, each once
    qint64 defaultMonth = 0; // 0 when the set has none
};

// The source from the two columns of kSource at `at` of a row read as text.
LineSource takeSource(const QStringList &row, int at)
{
    LineSource source;
    if (row.size() >= at + 2) {
        source.members = int(vb::CLng(vb::Val(row.at(at))));
        source.defaultMonth = row.at(at + 1).isNull() ? 0 : wholeNumber(row.at(at + 1));
    }
    return source;
}

// Gives month `monthID` one line per employee of `source` (kMembers of set `setID`), numbered on
// from the keys claimed for them, and the items of the default month. `first` runs before, in the
// round trip that claims the keys on a server; the lines' keys are claimed after it.
void writeLines(DbTool &db, qint64 monthID, qint64 setID, const LineSource &source,
                const QList<DbUnprepared::Statement> &first)
{
    QList<DbUnprepared::Statement> batch = first;
    const int claimAt = int(batch.size());
    std::optional<mdlIndex::NewIdClaim> claim;
    if (source.members > 0) {
        claim.emplace(db, kLines, source.members);
        batch += claim->Statements();
    }
    if (!batch.isEmpty() && !DbUnprepared::RunTogether(db, batch, [&](int statement, const QStringList &row) {
            if (claim && statement >= claimAt)
                claim->Take(statement - claimAt, row);
        }))
        mdlJxc::ThrowDbFailure(db);
    if (!claim)
        return;
    const qint64 firstID = claim->Finish(db);
    exec(db,
         QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID) Select Cast(? As Bigint) + E.N - 1, Cast(? As Bigint), E.K From (")
             + kMembers + QStringLiteral(") E"),
         {firstID, monthID, setID});
    if (source.defaultMonth != 0)
        copyDefaultItems(db, monthID, source.defaultMonth, firstID);
}

QString failureText(const mdlJxc::RunFailure &failure, const QString &why)
{
    return why.isEmpty() ? failure.Text : why;
}

} // namespace

QString CheckYearMonth(int year, int month)
{
    if (year <= 0)
        return QStringLiteral("年份不正确，请输入年份！");
    if (month < 1 || month > 12)
        return QStringLiteral("月份只能是1到12！");
    return {};
}

QString MonthName(int year, int month)
{
    return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

AddedMonth AddMonth(DbTool &db, qint64 setID, int year, int month)
{
    AddedMonth added;
    added.Refusal = CheckYearMonth(year, month);
    if (!added.Refusal.isEmpty())
        return added;
    QString why;
    qint64 id = 0;
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        // Whether the month exists, what its lines are made from and the month's key, in one
        // round trip on a server; the month row and the lines' keys in the next.
        mdlIndex::NewIdClaim monthKey(db, QStringLiteral("GZ_GZZT"), 1);
        QList<DbUnprepared::Statement> reads{
            {QStringLiteral("Select (Select Count(*) From GZ_GZZT Where ZTID = ? And GZYear = ? And GZMonth = ?), ") + kSource,
             {setID, year, month, setID, setID}}};
        reads += monthKey.Statements();
        bool exists = false;
        LineSource source;
        if (!DbUnprepared::RunTogether(db, reads, [&](int statement, const QStringList &row) {
                if (statement > 0) {
                    monthKey.Take(statement - 1, row);
                } else if (!row.isEmpty()) {
                    exists = vb::Val(row.at(0)) > 0;
                    source = takeSource(row, 1);
                }
            }))
            mdlJxc::ThrowDbFailure(db);
        if (exists) {
            why = QStringLiteral("帐套 已经存在,请重新输入!");
            throw mdlJxc::AlreadyLogged{};
        }
        id = monthKey.Finish(db);
        writeLines(db, id, setID, source,
                   {{QStringLiteral("Insert Into GZ_GZZT (ID, ZTID, Name, GZDate, GZYear, GZMonth, GZDays) "
                                    "Values (?, ?, ?, ?, ?, ?, ?)"),
                     {id, setID, MonthName(year, month), QDateTime(vb::Clock::Today(), QTime(0, 0)), year, month,
                      mdlSystem::GetDaysOfMonth(year, month)}},
                    {QStringLiteral("Delete From GZ_GZDetail Where ObjID = ?"), {id}}});
    }, &failure);
    if (done) {
        added.ID = id;
    } else {
        added.Refusal = failureText(failure, why);
        added.Failed = why.isEmpty();
    }
    return added;
}

void InitMonthLines(DbTool &db, qint64 monthID, qint64 setID)
{
    LineSource source;
    bool read = false;
    if (!DbUnprepared::RunTogether(db, {{QStringLiteral("Select ") + kSource, {setID, setID}}},
                                   [&](int, const QStringList &row) {
                                       read = true;
                                       source = takeSource(row, 0);
                                   })
        || !read)
        mdlJxc::ThrowDbFailure(db);
    writeLines(db, monthID, setID, source, {{QStringLiteral("Delete From GZ_GZDetail Where ObjID = ?"), {monthID}}});
}

MonthStaff PrepareOpen(DbTool &db, qint64 setID, qint64 monthID)
{
    MonthStaff staff;
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        exec(db, QStringLiteral("Delete From GZ_GZDetail Where ID = 0"), {});
        const QVariant members = db.Scalar(
            QStringLiteral("Select Count(*) From RS_Employee Inner Join GZ_ZTRYB On RS_Employee.ID = GZ_ZTRYB.EmpID "
                           "Where GZ_ZTRYB.ZTID = ?"),
            {setID});
        const QVariant lines = db.Scalar(
            QStringLiteral("Select Count(*) From RS_Employee Inner Join GZ_GZDetail On RS_Employee.ID = GZ_GZDetail.EmpID "
                           "Where GZ_GZDetail.ObjID = ?"),
            {monthID});
        if (!members.isValid() || !lines.isValid())
            mdlJxc::ThrowDbFailure(db);
        staff.Members = members.toInt();
        staff.Lines = lines.toInt();
    }, &failure);
    if (!done)
        staff.Error = failure.Text;
    return staff;
}

int AddMissingLines(DbTool &db, qint64 setID, qint64 monthID, QString *error)
{
    int added = 0;
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        // The lines are counted by the insert that adds them: the missing employees are looked
        // for once. Their keys follow the highest one, which the transaction holds until it ends.
        const qint64 first = mdlIndex::GetNewID(db, kLines);
        qint64 rows = 0;
        if (!db.Execute(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID) Select Cast(? As Bigint) + E.N - 1, "
                                       "Cast(? As Bigint), E.K From (")
                            + kMissing + QStringLiteral(") E"),
                        {first, monthID, setID, monthID, monthID}, &rows))
            mdlJxc::ThrowDbFailure(db);
        added = int(rows);
    }, &failure);
    if (done)
        return added;
    if (error)
        *error = failure.Text;
    return -1;
}

QString SetWorkDays(DbTool &db, qint64 monthID, const QString &typed)
{
    QVariant days;
    if (!typed.trimmed().isEmpty()) {
        qint64 fen = 0;
        if (!ParseFen(typed, fen))
            return QStringLiteral("全勤天数只能输入数字！");
        days = FenText(fen);
    }
    mdlJxc::RunFailure failure;
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &) {
        exec(db, QStringLiteral("Update GZ_GZZT Set QQDays = ? Where ID = ?"), {days, monthID});
    }, &failure);
    return done ? QString() : failure.Text;
}

QMap<QString, qint64> MonthItemTotals(DbTool &db, qint64 monthID, QString *error)
{
    QMap<QString, qint64> totals;
    const std::vector<Column> columns = numericColumns(db, false);
    if (columns.empty())
        return totals;
    QStringList names;
    for (const Column &c : columns) {
        names << SqlName::Fill(QStringLiteral("%1"), {c.name});
        totals.insert(c.name.Text().toLower(), 0);
    }
    QString bad;
    const bool readOk = db.ReadValues(
        QStringLiteral("Select ") + names.join(QStringLiteral(", ")) + QStringLiteral(" From GZ_GZDetail Where ObjID = ?"),
        {monthID}, [&](const DbRow &row) {
            for (int i = 0; i < int(columns.size()); ++i) {
                bool ok = false;
                const QVariant v = row.value(i);
                const qint64 fen = ToFen(v, &ok);
                if (!ok) {
                    bad = columns[std::size_t(i)].name.Text() + QStringLiteral("：") + v.toString();
                    return false;
                }
                totals[columns[std::size_t(i)].name.Text().toLower()] += fen;
            }
            return true;
        });
    if (readOk && bad.isEmpty())
        return totals;
    if (error)
        *error = bad.isEmpty() ? db.LastError() : QStringLiteral("不是金额：") + bad;
    return {};
}

} // namespace mdlPayroll
