#include "goods/stock_checks.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/value_rows.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/sys/feedback.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>

vb::OrderedDict<clsCalcParm> mdlMtl::mdicCKInfo;

namespace mdlMtl {

namespace {

const QString kModule = QStringLiteral("mdlMtl");


DbTool &accountSet()
{
    if (!gDbData)
        throw DbError(VbErr::DbFailure, QStringLiteral("数据库没有连接"));
    return *gDbData;
}

std::unique_ptr<Recordset> open(DbTool &db, const QString &sql, const QVariantList &params)
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw DbError(VbErr::DbFailure, db.LastError());
    return rs;
}

void execute(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.Execute(sql, params))
        throw DbError(VbErr::DbFailure, db.LastError());
}

// A text as a bound value: an empty text stays an empty text, never NULL, which would match
// nothing in a comparison and is refused by the stock row's key columns.
QVariant textValue(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The first column of the first row by its leading number; 0 without a row or for a null sum.
double firstNumber(const Recordset &rs)
{
    if (rs.IsEOF() || rs.FieldCount() <= 0)
        return 0;
    const QVariant v = rs.Field(0);
    return v.isNull() ? 0 : vb::Val(v.toString());
}


void logError(const QString &proc, const QString &context, const VbError &e)
{
    mdlFile::WriteErrLog(kModule, proc, context, e.Number, e.Text);
}

void logUnknown(const QString &proc, const QString &context, const std::exception &e)
{
    mdlFile::WriteErrLog(kModule, proc, context, VbErr::DbFailure, QString::fromStdString(e.what()));
}

} // namespace

void UpdateCKKCRow(const QString &warehouse, clsMtl &line)
{
    UpdateCKKCRow(accountSet(), warehouse, line);
}

void UpdateCKKCRow(DbTool &db, const QString &warehouse, clsMtl &line)
{
    const QString w = warehouse.trimmed();
    const QString c = line.Code;

    const auto rs = open(db,
                         QStringLiteral("SELECT SUM(Amount*IOType) AS SumAmount FROM v_cjkc WHERE CKName = ? AND CLCode = ?"),
                         {textValue(w), textValue(c)});
    const double q = firstNumber(*rs);
    line.CurCkSumAmount = q;

    // One row per warehouse and goods is declared in the schema, so a recount either adds the row
    // or rewrites the one there; its limits stay as they were.
    execute(db,
            Dialect::Upsert(QStringLiteral("JXC_CKCJB"),
                            {QStringLiteral("CLCode"), QStringLiteral("CKName"), QStringLiteral("Amount"),
                             QStringLiteral("GG")},
                            {QStringLiteral("CLCode"), QStringLiteral("CKName")}),
            {textValue(c), textValue(w), q, QStringLiteral("1")});
}

namespace {

// Says `text` now, or keeps it in `held` for the caller to say later.
void tell(const QString &text, QList<ui::Notice> *held)
{
    if (held)
        held->append({text, ui::vbExclamation, {}});
    else
        ui::Tell(text, ui::vbExclamation);
}

// The check itself, against the stock without the bill `s` and the row's limits; its messages are
// said, or kept in `held`.
bool checkLine(const QString &w, clsMtl &line, int direction, double s, double up, double down,
               QList<ui::Notice> *held = nullptr)
{
    const QString &c = line.Code;
    line.CurCkSumAmount = s + direction * line.Amount();
    line.UpAmount = up;
    line.DownAmount = down;
    const QString warning = line.GetWarnMsg(w);

    const bool exempt = line.MtlType == 1 || line.MtlType == 2 || line.MtlType == 6;
    if (!exempt && glngAllowZeroKC == 0 && line.CurCkSumAmount < 0) {
        tell(QStringLiteral("  商品[") + c + QStringLiteral("  ") + line.name + QStringLiteral("]在仓库 [") + w
                       + QStringLiteral("]中当前库存为 [ ") + vb::NumText(s) + QStringLiteral("],将出现负库存")
                       + vb::NumText(line.CurCkSumAmount) + QStringLiteral("小于零!") + QStringLiteral("\r\r")
                       + QStringLiteral(" 因为您在系统选项中设置了不允许零库存出库,整张单据将无法保存，请您先增加该商品库存再做出库操作！")
                       + QStringLiteral("\r\r")
                       + QStringLiteral("您可以在【系统维护】-【系统选项】中的【常规】设置中 【仓库选项设置】中设置 是否运行负库存出库！"),
             held);
        return false;
    }
    if (!warning.isEmpty())
        tell(warning, held);
    return true;
}

double numberAt(const QVariant &v)
{
    if (v.isNull())
        return 0.0;
    // A number as the engine gave it is taken as it is; its text would read back the same.
    switch (v.typeId()) {
    case QMetaType::Double:
        if (std::isfinite(v.toDouble()))
            return v.toDouble();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return double(v.toLongLong());
    default:
        break;
    }
    return vb::Val(v.toString());
}

double numberOf(const Recordset &rs, const char *column)
{
    return numberAt(rs.Field(rs.FieldIndex(QLatin1String(column))));
}

} // namespace

bool IsValidMtlEx(const QString &warehouse, clsMtl &line, int direction)
{
    if (gDbData)
        return IsValidMtlEx(*gDbData, warehouse, line, direction);
    logError(QStringLiteral("IsValidMtlEx"), {}, DbError(VbErr::DbFailure, QStringLiteral("数据库没有连接")));
    return false;
}

bool IsValidMtlEx(DbTool &db, const QString &warehouse, clsMtl &line, int direction)
{
    QString sql;
    try {
        const QString &w = warehouse;
        const QString &c = line.Code;

        // The stock row holds the sum of every movement (posting moves it with each bill), so the
        // stock without this bill is the row less the bill's own stored lines: the check reads
        // the bill, not the goods' whole history. Goods without a row are counted in full.
        // The movements are v_cjio's lines, summed from their table (see StockBeforeBillStatement).
        sql = QStringLiteral("SELECT K.Amount, K.UpAmount, K.DownAmount, (SELECT SUM(Amount*IOType) FROM JXC_IOCKCJB"
                             " WHERE BillCode = ? AND CKName = ? AND CLCode = ? AND COALESCE(EditFlag, 0) <> -1) AS Own"
                             " FROM JXC_CKCJB AS K WHERE K.CKName = ? AND K.CLCode = ?");
        const auto row = open(db, sql, {textValue(line.BillCode), textValue(w), textValue(c), textValue(w), textValue(c)});
        if (!row->IsEOF())
            return checkLine(w, line, direction, numberOf(*row, "Amount") - numberOf(*row, "Own"),
                             numberOf(*row, "UpAmount"), numberOf(*row, "DownAmount"));
        sql = QStringLiteral("SELECT SUM(Amount*IOType) AS SumAmount FROM JXC_IOCKCJB WHERE CKName = ? AND CLCode = ? "
                             "AND BillCode <> ? AND COALESCE(EditFlag, 0) <> -1");
        return checkLine(w, line, direction, firstNumber(*open(db, sql, {textValue(w), textValue(c), textValue(line.BillCode)})),
                         0, 0);
    } catch (const VbError &e) {
        logError(QStringLiteral("IsValidMtlEx"), sql, e);
    } catch (const std::exception &e) {
        logUnknown(QStringLiteral("IsValidMtlEx"), sql, e);
    }
    return false;
}

namespace {

// The columns of the statement StockBeforeBillStatement makes, by their places.
constexpr int cI = 0, cRowID = 1, cAmount = 2, cUp = 3, cDown = 4;

// One row of that statement into `out` (one entry per goods of the chunk starting at `from`, of
// `n` goods), its columns given by place; a padding row, or a second row of one goods, is passed
// over (the first answers).
// Every save reads its goods' rows through it: the accessor is called straight, not through a
// function object.
template <typename Value>
void takeStockRow(const Value &value, bool withOwn, int from, int n, std::vector<StockBeforeBill> &out,
                  std::vector<bool> &seen)
{
    const int cOwn = withOwn ? 5 : -1, cCounted = withOwn ? 6 : 5;
    const QVariant position = value(cI);
    const int i = position.toInt();
    if (position.isNull() || i < from || i >= from + n || seen[std::size_t(i - from)])
        return;
    seen[std::size_t(i - from)] = true;
    StockBeforeBill &r = out[std::size_t(i)];
    r.hasRow = !value(cRowID).isNull();
    r.rowId = r.hasRow ? value(cRowID).toLongLong() : 0;
    r.amount = numberAt(value(cAmount));
    r.up = numberAt(value(cUp));
    r.down = numberAt(value(cDown));
    r.own = withOwn ? numberAt(value(cOwn)) : 0;
    r.counted = numberAt(value(cCounted));
}

// The goods of `lines` once each, in the order they first come, and per line its goods' place.
QStringList goodsOf(const std::vector<std::shared_ptr<clsMtl>> &lines, std::vector<int> &codeOf)
{
    QStringList codes;
    codeOf.clear();
    // A bill of a few lines looks its codes up among those it has met (the same exact comparison
    // as the hash's), which costs less than hashing every code.
    constexpr std::size_t kFewLines = 16;
    if (lines.size() <= kFewLines) {
        codes.reserve(qsizetype(lines.size()));
        for (const auto &line : lines) {
            const qsizetype at = codes.indexOf(line->Code);
            codeOf.push_back(int(at >= 0 ? at : codes.size()));
            if (at < 0)
                codes << line->Code;
        }
        return codes;
    }
    QHash<QString, int> position;
    for (const auto &line : lines) {
        const auto it = position.constFind(line->Code);
        if (it != position.constEnd()) {
            codeOf.push_back(it.value());
        } else {
            codeOf.push_back(int(codes.size()));
            position.insert(line->Code, int(codes.size()));
            codes << line->Code;
        }
    }
    return codes;
}

// The first line of `lines` that fails the check against `stock` (one entry per goods, `codeOf`
// giving each line's), -1 when none does; see FirstInvalidMtlAt.
int firstInvalidAt(const QString &warehouse, const std::vector<std::shared_ptr<clsMtl>> &lines,
                   const std::vector<int> &codeOf, int direction, const QString &billCode,
                   const std::vector<StockBeforeBill> &stock, QList<ui::Notice> *held)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        clsMtl &line = *lines[i];
        line.BillCode = billCode;
        const StockBeforeBill &s = stock[std::size_t(codeOf[i])];
        const bool passed = s.hasRow ? checkLine(warehouse, line, direction, s.amount - s.own, s.up, s.down, held)
                                     : checkLine(warehouse, line, direction, s.counted, 0, 0, held);
        if (!passed)
            return int(i);
    }
    return -1;
}

} // namespace

DbUnprepared::Statement StockBeforeBillStatement(DbTool &db, const QString &warehouse, const QStringList &codes,
                                                 const QString &billCode, bool withOwn,
                                                 const std::vector<bool> &recount, int from)
{
    // The goods travel as a list of values joined to the stock rows, so the database itself pairs
    // every code with its row (without case, as its key does) and each answer comes back under the
    // code's own position. Chunks are filled up to a few fixed sizes with empty entries (nulls,
    // which match no row and no line, so they cost next to nothing), so bills of any size share a
    // handful of kept statements.
    const int n = std::min(kStockChunk, int(codes.size()) - from);
    const qsizetype rows = ValueLists::PaddedRows(n);
    // The values in the statement's order, written straight into one list of their full size.
    QVariantList params;
    params.reserve((withOwn ? 2 : 0) + 3 + 3 * rows);
    if (withOwn)
        params << textValue(billCode) << textValue(warehouse);
    params << textValue(warehouse) << textValue(billCode);
    for (int i = from; i < from + n; ++i) {
        const bool again = std::size_t(i) < recount.size() && recount[std::size_t(i)];
        params << i << textValue(codes.at(i)) << (again ? 1 : 0);
    }
    ValueLists::PadRows(params, n, 3);
    params << textValue(warehouse);
    // Every save checks its goods: the statement of each padded size and kind is written once.
    thread_local QHash<qsizetype, QString> written[2][2];
    QString &sql = written[db.DBType == DbTool::PostgreSQL ? 1 : 0][withOwn ? 1 : 0][rows];
    if (sql.isEmpty()) {
        // The movements are summed from the line table itself, with the lines v_cjio leaves out
        // left out: the view adds only each line's bill header, of which a number has one, so
        // the sums are the same, and neither planning nor running them joins the headers (on a
        // server that was most of the check's time, planned again whenever the tables' statistics
        // change).
        sql = QStringLiteral("SELECT P.column1 AS I, K.ID AS RowID, K.Amount, K.UpAmount, K.DownAmount");
        if (withOwn)
            sql += QStringLiteral(", (SELECT SUM(J.Amount*J.IOType) FROM JXC_IOCKCJB AS J WHERE J.BillCode = ?"
                                  " AND J.CKName = ? AND J.CLCode = P.column2 AND COALESCE(J.EditFlag, 0) <> -1) AS Own");
        sql += QStringLiteral(", CASE WHEN K.ID IS NULL OR P.column3 = 1 THEN (SELECT SUM(M.Amount*M.IOType)"
                              " FROM JXC_IOCKCJB AS M WHERE M.CKName = ? AND M.CLCode = P.column2 AND M.BillCode <> ?"
                              " AND COALESCE(M.EditFlag, 0) <> -1) END AS Counted FROM (VALUES %1) AS P %2")
                   .arg(ValueLists::ValueRows(rows, {QStringLiteral("INTEGER"), QStringLiteral("CITEXT"),
                                                     QStringLiteral("INTEGER")}),
                        // On a server each goods looks its row up by the key: joined, the
                        // planner hashes every stock row's codes, which the case-blind
                        // collation makes cost several times the look-ups it reckons with.
                        db.DBType == DbTool::PostgreSQL
                            ? QStringLiteral("LEFT JOIN LATERAL (SELECT R.ID, R.Amount, R.UpAmount, R.DownAmount"
                                             " FROM JXC_CKCJB AS R WHERE R.CKName = ? AND R.CLCode = P.column2"
                                             " LIMIT 1) AS K ON TRUE")
                            // A file leaves the padding rows out before it looks a row up: each
                            // would cost a look-up and a row of nulls that is passed over.
                            : QStringLiteral("LEFT JOIN JXC_CKCJB AS K ON K.CKName = ? AND K.CLCode = P.column2"
                                             " WHERE P.column1 IS NOT NULL"));
    }
    return {sql, params};
}

std::vector<StockBeforeBill> ReadStockBeforeBill(DbTool &db, const QString &warehouse, const QStringList &codes,
                                                 const QString &billCode, bool withOwn, const std::vector<bool> &recount)
{
    std::vector<StockBeforeBill> out(static_cast<std::size_t>(codes.size()));
    for (int from = 0; from < codes.size(); from += kStockChunk) {
        const int n = std::min(kStockChunk, int(codes.size()) - from);
        const DbUnprepared::Statement statement =
            StockBeforeBillStatement(db, warehouse, codes, billCode, withOwn, recount, from);
        // The rows are read one by one, as every save checks its goods.
        std::vector<bool> seen(std::size_t(n), false);
        const bool ok = db.ReadValues(statement.sql, statement.params, [&](const DbRow &row) {
            takeStockRow([&row](int c) { return row.value(c); }, withOwn, from, n, out, seen);
            return true;
        });
        if (!ok)
            throw DbError(VbErr::DbFailure, db.LastError());
    }
    return out;
}

void TakeStockBeforeBill(const QStringList &row, bool withOwn, std::vector<StockBeforeBill> &out, std::vector<bool> &seen)
{
    takeStockRow([&row](int c) { return c < row.size() && !row.at(c).isNull() ? QVariant(row.at(c)) : QVariant(); },
                 withOwn, 0, int(out.size()), out, seen);
}

QStringList GoodsOfLines(const std::vector<std::shared_ptr<clsMtl>> &lines)
{
    std::vector<int> codeOf;
    return goodsOf(lines, codeOf);
}

int FirstInvalidMtlAt(const QString &warehouse, const std::vector<std::shared_ptr<clsMtl>> &lines, int direction,
                      const QString &billCode, const std::vector<StockBeforeBill> &stock, QList<ui::Notice> *held)
{
    std::vector<int> codeOf;
    goodsOf(lines, codeOf);
    return firstInvalidAt(warehouse, lines, codeOf, direction, billCode, stock, held);
}

int FirstInvalidMtl(DbTool &db, const QString &warehouse, const std::vector<std::shared_ptr<clsMtl>> &lines,
                    int direction, const QString &billCode, bool stored, std::vector<StockBeforeBill> *read)
{
    if (read)
        read->clear();
    // The goods once each, and each line's place among them for the check after the read.
    std::vector<int> codeOf;
    const QStringList codes = goodsOf(lines, codeOf);
    std::vector<StockBeforeBill> stock;
    try {
        stock = ReadStockBeforeBill(db, warehouse, codes, billCode, stored);
    } catch (const std::exception &) {
        // Without a connection no line can be checked: that is said, not a failed line.
        if (db.ConnectionLost())
            throw DbError(VbErr::DbFailure, DbTool::LostConnectionText());
        // The line check words and logs whatever went wrong, line by line as before.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i]->BillCode = billCode;
            if (!IsValidMtlEx(db, warehouse, *lines[i], direction))
                return int(i);
        }
        return -1;
    }
    const int failed = firstInvalidAt(warehouse, lines, codeOf, direction, billCode, stock, nullptr);
    if (read)
        *read = std::move(stock);
    return failed;
}

bool IsValidMtlExAt(DbTool &db, const QString &warehouse, clsMtl &line, int direction, double onHand)
{
    const QString sql = QStringLiteral("SELECT UpAmount, DownAmount FROM JXC_CKCJB WHERE CKName = ? AND CLCode = ?");
    try {
        const auto limits = open(db, sql, {textValue(warehouse), textValue(line.Code)});
        if (limits->IsEOF())
            return checkLine(warehouse, line, direction, onHand, 0, 0);
        return checkLine(warehouse, line, direction, onHand, numberOf(*limits, "UpAmount"), numberOf(*limits, "DownAmount"));
    } catch (const VbError &e) {
        logError(QStringLiteral("IsValidMtlEx"), sql, e);
    } catch (const std::exception &e) {
        logUnknown(QStringLiteral("IsValidMtlEx"), sql, e);
    }
    return false;
}

void UpdateCKKC(const QString &warehouse, clsMtl &line, const QString &billCode, bool withBook)
{
    try {
        DbTool &db = accountSet();
        const QString &w = warehouse;
        const QString &c = line.Code;

        QString sql = QStringLiteral("SELECT SUM(IOType*Amount) AS SumAmount FROM v_cjkc WHERE CKName = ? AND CLCode = ?");
        QVariantList params{textValue(w), textValue(c)};
        if (!billCode.isEmpty()) {
            sql += QStringLiteral(" AND BillCode <> ?");
            params << billCode;
        }
        const double q = firstNumber(*open(db, sql, params));

        // The stock row always holds the recount over every line: a figure that leaves a bill out
        // is for the stocktaking line only.
        if (billCode.isEmpty())
            execute(db, QStringLiteral("UPDATE JXC_CKCJB SET Amount = ? WHERE CKName = ? AND CLCode = ?"),
                    {q, textValue(w), textValue(c)});

        if (withBook)
            line.QMAmount = q;
        if (line.PDAmount == 0)
            line.PDAmount = q;
        line.SetAmount(line.PDAmount - line.QMAmount);
    } catch (const VbError &e) {
        logError(QStringLiteral("UpdateCKKC"), line.Code, e);
    } catch (const std::exception &e) {
        logUnknown(QStringLiteral("UpdateCKKC"), line.Code, e);
    }
}

void UpdateCKKCAll(const std::vector<std::shared_ptr<clsMtl>> &lines, const QString &warehouse, bool withBook)
{
    for (const auto &line : lines)
        if (line)
            UpdateCKKC(warehouse, *line, QString(), withBook);
}

QString GetCKAmountInfo(clsMtl &line, bool refresh, int kind)
{
    const bool perBatch = kind == 1;
    QString &cache = perBatch ? line.CKPHAmountInfo : line.CKAmountInfo;
    if (!refresh && !cache.isEmpty())
        return cache;
    try {
        if (mdicCKInfo.Count() == 0)
            InitCKInfo();
        if (mdicCKInfo.Count() == 0)
            throw DbError(VbErr::DbFailure, QStringLiteral("没有仓库"));

        QStringList marks;
        QVariantList params;
        for (const auto &entry : mdicCKInfo) {
            marks << QStringLiteral("?");
            params << textValue(entry.value.name);
        }
        params << textValue(line.Code);
        const SqlName table = SqlName::Checked(perBatch ? QStringLiteral("JXC_CKCJBPH") : QStringLiteral("JXC_CKCJB"));
        const auto rs = open(accountSet(),
                             SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE CKName IN ("), {table})
                                 + marks.join(QLatin1Char(',')) + QStringLiteral(") AND CLCode = ? ORDER BY ID"),
                             params);

        QString text = line.Code + QStringLiteral("|") + line.name + QStringLiteral("\r\n");
        for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
            const double amount = vb::Val(rs->Field(QStringLiteral("Amount")).toString());
            if (amount == 0)
                continue;
            text += QStringLiteral("仓库:") + rs->Field(QStringLiteral("CKName")).toString();
            if (perBatch)
                text += QStringLiteral("|批号:") + rs->Field(QStringLiteral("PiHao")).toString();
            text += QStringLiteral("|当前库存：") + vb::NumText(amount) + QStringLiteral("\r\n");
        }
        cache = text;
        return text;
    } catch (const VbError &e) {
        logError(QStringLiteral("GetCKAmountInfo"), line.Code, e);
    }
    return {};
}

QString GetCKAmountTip(clsMtl &line, bool refresh)
{
    line.CKAmountInfo = GetCKAmountInfo(line, refresh, 0);
    const QString batches = line.CKPHAmountInfo.trimmed();
    const QString heading = line.Code + QStringLiteral("|") + line.name;
    if (!batches.isEmpty() && batches != heading.trimmed())
        return line.CKPHAmountInfo;
    return line.CKAmountInfo;
}

void InitCKInfo()
{
    mdicCKInfo.Clear();
    try {
        const auto rs = open(accountSet(), QStringLiteral("SELECT * FROM JXC_CK ORDER BY OrderNo"), {});
        for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
            clsCalcParm warehouse;
            // Warehouse tables without a code column give an empty code.
            warehouse.Code = rs->Text(QStringLiteral("Code"));
            warehouse.name = rs->Text(QStringLiteral("Name"));
            if (!mdicCKInfo.Add(QStringLiteral("K") + warehouse.name, warehouse))
                throw VbError(VbErr::KeyExists, QStringLiteral("该关键字已经与该集合的一个元素相关联。"));
        }
    } catch (const VbError &e) {
        logError(QStringLiteral("InitCKInfo"), QString(), e);
    }
}


} // namespace mdlMtl
