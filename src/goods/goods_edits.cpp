/*
 * Writes the changes made to goods and keeps the tables that repeat a goods code in step with
 * them. Each writing routine runs its statements inside mdlJxc::RunInTransaction, where a lambda
 * that returns false or a helper that throws VbError leaves the database as it was. A stored goods
 * row is first claimed at the version the window showed and written afterwards, so the claim has
 * to stay ahead of the updates. A change of code starts in SaveMtlRecord, and moveCode carries it
 * on into bills, prices and stock. The goods objects given to SetDftPrice and AuditMtl take their
 * new values after the transaction has succeeded.
 */
#include "goods/goods_edits.h"

#include "bills/model/cls_mtl.h"
#include "core/edit_versions.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "goods/stock_checks.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/login_records.h"

#include <QDateTime>
#include <QLocale>

#include <optional>

namespace mdlMtl {

namespace {

// Texts go out as texts, an empty one too.
QVariant text(const QString &t)
{
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// Turns a failed statement into a VbError, so that a transaction body can list its statements
// without testing each one; the exception ends the body at the first failure.
void exec(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.Execute(sql, params))
        throw VbError(VbErr::DbFailure, db.LastError());
}

bool exists(DbTool &db, const QString &sql, const QVariantList &params)
{
    const QVariant v = db.Scalar(sql, params);
    // Scalar gives an invalid value both for no row and for a failed query, and the error text
    // tells the two apart. Without the throw a failed lookup would read as "not there", and a
    // duplicate code or a goods in use would pass its check.
    if (!v.isValid() && !db.LastError().isEmpty())
        throw VbError(VbErr::DbFailure, db.LastError());
    return v.isValid() && !v.isNull();
}

// Claims goods rows at the versions the window showed, inside the running transaction, so that
// nothing is written over a change another workstation made since. A stale row's refusal becomes
// the message and the answer is false (the caller's transaction then writes nothing); a failure
// throws.
bool claimGoods(DbTool &db, const QVector<mdlVersion::ShownRow> &rows, QString &message,
                mdlVersion::ClaimResult *result = nullptr)
{
    // All the rows go into one ClaimRows call, so the caller gets one answer for the whole list.
    const mdlVersion::ClaimResult claim =
        mdlVersion::ClaimRows(db, QStringLiteral("Pub_CJB"), rows, mdlVersion::Kind::Record);
    if (claim.Outcome == mdlVersion::Claim::Failed)
        throw VbError(VbErr::DbFailure, claim.Text);
    // Filled for a stale claim as well as a successful one; a failed claim has already thrown.
    // Callers that keep the goods object read the new version from here after the commit.
    if (result)
        *result = claim;
    if (claim.Outcome == mdlVersion::Claim::Stale) {
        message = claim.Text;
        return false;
    }
    return true;
}

// Moves every row that names `from` to `to` (on the account set, gDbData, whose stock the recount
// writes): bill-of-materials components, bill lines, price
// entries, batch stock, and the stock rows with their limits, recounted afterwards.
void moveCode(DbTool &db, const QString &from, const QString &to, const clsMtl &line)
{
    // A goods-library file carries goods and bills of materials only.
    if (!db.HasTable(QStringLiteral("JXC_IOCKCJB")))
        return;
    // Stock-bill lines and order lines hold their own copy of code and names, so both tables take
    // the same update. Old bills are rewritten too: the only condition is the old code.
    for (const char *table : {"JXC_IOCKCJB", "JXC_OrderCJB"}) {
        exec(db,
             SqlName::Fill(QStringLiteral("UPDATE %1 SET CLCode = ?, CLName = ?, XHType = ?, CodeEx = ?, PinPai = ?, Color = ? "
                                          "WHERE CLCode = ?"),
                           {SqlName::Checked(QLatin1String(table))}),
             {text(to), text(line.name), text(line.XHType), text(line.CodeEx), text(line.PinPai), text(line.Color),
              text(from)});
    }
    exec(db, QStringLiteral("UPDATE JXC_IOCKCJBAnti SET CLCode = ? WHERE CLCode = ?"), {text(to), text(from)});
    // Only the parent side is moved here. SaveMtlRecord has already rewritten the component side
    // (Code) of SC_BOM before it calls this routine.
    exec(db, QStringLiteral("UPDATE SC_BOM SET ParentCode = ? WHERE ParentCode = ?"), {text(to), text(from)});
    exec(db, QStringLiteral("UPDATE Pub_CJPrice SET Code = ? WHERE Code = ?"), {text(to), text(from)});
    exec(db, QStringLiteral("UPDATE JXC_CKCJBPH SET CLCode = ? WHERE CLCode = ?"), {text(to), text(from)});
    // Stock rows left under the new code by an earlier goods of that code would clash.
    exec(db, QStringLiteral("DELETE FROM JXC_CKCJB WHERE CLCode = ?"), {text(to)});
    // The rows are renamed rather than built anew, so the limits UpAmount and DownAmount travel
    // with them. This must follow the DELETE above: in the other order the DELETE would remove the
    // rows just moved.
    exec(db, QStringLiteral("UPDATE JXC_CKCJB SET CLCode = ? WHERE CLCode = ?"), {text(to), text(from)});
    // Read after the rename, so the new code finds each warehouse that had a stock row under the
    // old one.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT CKName FROM JXC_CKCJB WHERE CLCode = ?"), {text(to)});
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    // The recount is given a goods object with nothing but the new code set. It comes last, when
    // the bill lines already carry that code.
    clsMtl moved;
    moved.Code = to;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        UpdateCKKCRow(rs->Text(QStringLiteral("CKName")), moved);
}

} // namespace

bool IsMtlInBills(DbTool &db, const QString &code)
{
    // The second query runs only when the first finds nothing. LIMIT 1 is enough because the
    // question is whether a line exists, not how many.
    return exists(db, QStringLiteral("SELECT 1 FROM JXC_IOCKCJB WHERE CLCode = ? LIMIT 1"), {text(code)}) ||
           exists(db, QStringLiteral("SELECT 1 FROM JXC_OrderCJB WHERE CLCode = ? LIMIT 1"), {text(code)});
}

QString MtlUsedBy(DbTool &db, const QString &code)
{
    // The first use found gives the text, so a goods that is both in bills and in stock is
    // reported as used by bill lines.
    if (IsMtlInBills(db, code))
        return QStringLiteral("单据明细");
    if (exists(db, QStringLiteral("SELECT 1 FROM SC_BOM WHERE Code = ? OR ParentCode = ? LIMIT 1"),
               {text(code), text(code)}))
        return QStringLiteral("物料清单");
    // A stock row with amount 0 does not keep a goods from being deleted, since it may exist only
    // to hold limits. A negative amount counts as use.
    if (exists(db, QStringLiteral("SELECT 1 FROM JXC_CKCJB WHERE CLCode = ? AND Amount <> 0 LIMIT 1"), {text(code)}))
        return QStringLiteral("库存");
    return {};
}

bool SaveMtlRecord(DbTool &db, Recordset &rs, const QString &oldCode, QString &message)
{
    message.clear();
    // The trimmed code is the one tested, stored and spread to the other tables; " A1 " is saved
    // as "A1", and a code of blanks alone is refused before a transaction starts.
    const QString code = rs.Text(QStringLiteral("Code")).trimmed();
    if (code.isEmpty()) {
        message = QStringLiteral("编码不能为空，请重新输入!");
        return false;
    }
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        // An empty ID reads as 0, which marks a new row further down.
        int id = int(vb::CLng(vb::Val(rs.Text(QStringLiteral("ID")))));
        // The row's own ID is left out of the search so that saving it under its present code is
        // no clash: row 12 holding "A1" finds only other rows with "A1". A new row has ID 0, so
        // any stored row with a positive ID counts against it.
        if (exists(db, QStringLiteral("SELECT 1 FROM Pub_CJB WHERE Code = ? AND ID <> ?"), {code, id})) {
            message = QStringLiteral("编码") + code + QStringLiteral("已经存在，请重新输入!");
            return false;
        }
        rs.SetValue(QStringLiteral("Code"), code);
        if (id <= 0) {
            // The ID is drawn after the duplicate check, so a refused code never asks for one.
            id = mdlIndex::GetNewID(db, QStringLiteral("Pub_CJB"));
            rs.SetValue(QStringLiteral("ID"), id);
        } else {
            // An edit writes only over the version the window read; the check and the raise are
            // one statement, so of two workstations saving one version only one can.
            const mdlVersion::ClaimResult claim =
                mdlVersion::ClaimRow(db, QStringLiteral("Pub_CJB"), id, mdlVersion::ReadVersion(rs), mdlVersion::Kind::Record);
            if (claim.Outcome == mdlVersion::Claim::Failed)
                throw VbError(VbErr::DbFailure, claim.Text);
            if (claim.Outcome == mdlVersion::Claim::Stale) {
                message = claim.Text;
                return false;
            }
            // The claim has already changed the version in the table, so the record set is brought
            // in line with it before Update writes the row.
            mdlVersion::KeepClaim(rs, claim);
        }
        if (!rs.Update())
            throw VbError(VbErr::DbFailure, db.LastError());
        // An empty old code means an added goods. No other table can follow it from an earlier
        // code, so the work ends here.
        if (oldCode.isEmpty())
            return true;
        // Carries the stored values to the dependent tables. It is filled from the record set
        // after Update, with the trimmed code rather than the typed one.
        clsMtl line;
        line.Code = code;
        line.name = rs.Text(QStringLiteral("Name"));
        line.XHType = rs.Text(QStringLiteral("XHType"));
        line.CodeEx = rs.Text(QStringLiteral("CodeEx"));
        line.Unit = rs.Text(QStringLiteral("Unit"));
        line.BarCode = rs.Text(QStringLiteral("BarCode"));
        line.PinPai = rs.Text(QStringLiteral("PinPai"));
        line.Color = rs.Text(QStringLiteral("Color"));
        // Runs on every edit, even when the code stays the same, so a new name or unit reaches the
        // bills of materials at once. With "A1" kept and only the name changed, these rows take
        // the name, while bill lines keep the old one until SyncMtlIO is run.
        exec(db,
             QStringLiteral("UPDATE SC_BOM SET Code = ?, Name = ?, XHType = ?, CodeEx = ?, Unit = ?, BarCode = ? "
                            "WHERE Code = ?"),
             {text(code), text(line.name), text(line.XHType), text(line.CodeEx), text(line.Unit),
              text(line.BarCode), text(oldCode)});
        // The comparison is exact: "a1" turned into "A1" is a change of code and goes through
        // moveCode.
        if (code.compare(oldCode, Qt::CaseSensitive) != 0) {
            moveCode(db, oldCode, code, line);
            // The change of code is logged with it: a log that cannot be written undoes the change.
            if (glngAutoLog != 0 &&
                !mdlJxc::AddLogInfoEx(db, oldCode, QStringLiteral("商品资料"), QStringLiteral("变更为 ") + code, 0))
                mdlJxc::ThrowDbFailure(db);
        }
        return true;
    });
}

bool DeleteMtls(DbTool &db, const QVector<mdlVersion::ShownRow> &rows, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        for (const mdlVersion::ShownRow &row : rows) {
            const qint64 id = row.ID;
            if (id <= 0)
                continue; // a row without a stored goods deletes nothing
            // The code is read from the stored row by ID, because the use check and several of the
            // deletes below go by code. A row that yields no value is passed over.
            const QVariant code = db.Scalar(QStringLiteral("SELECT Code FROM Pub_CJB WHERE ID = ?"), {id});
            if (!code.isValid())
                continue;
            const QString c = code.toString();
            // A refusal ends the whole run. With rows 3, 5 and 8 where 5 is in use, the deletion
            // of 3 is undone and 8 is never reached.
            const QString usedBy = MtlUsedBy(db, c);
            if (!usedBy.isEmpty()) {
                message = QStringLiteral("商品[") + c + QStringLiteral("]已经在") + usedBy +
                          QStringLiteral("中使用，不能删除！");
                return false;
            }
            // Claimed after the use check and before the first delete of this goods, so a stale
            // row loses none of its prices or pictures.
            if (!claimGoods(db, {row}, message))
                return false;
            exec(db, QStringLiteral("DELETE FROM Pub_CJPrice WHERE Code = ?"), {text(c)});
            // MtlUsedBy has ruled out stock rows with an amount other than 0, so what goes here
            // are rows without stock, together with their limits.
            exec(db, QStringLiteral("DELETE FROM JXC_CKCJB WHERE CLCode = ?"), {text(c)});
            // Pictures are tied to the goods by ID, the other dependent rows by code.
            exec(db, QStringLiteral("DELETE FROM Pub_CJImg WHERE ObjID = ?"), {id});
            exec(db, QStringLiteral("DELETE FROM Pub_CJB WHERE ID = ?"), {id});
        }
        return true;
    });
}

bool MoveMtlsToGroup(DbTool &db, const QVector<mdlVersion::ShownRow> &rows, int groupID, QString &message)
{
    message.clear();
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        // Tested inside the transaction and ahead of the claim, so a missing group leaves the
        // versions of the goods untouched.
        if (!exists(db, QStringLiteral("SELECT 1 FROM Pub_CJGroup WHERE ID = ?"), {groupID})) {
            message = QStringLiteral("该分组不存在！");
            return false;
        }
        // The whole list is claimed before the first update; one stale goods keeps all of them in
        // their old groups.
        if (!claimGoods(db, rows, message))
            return false;
        for (const mdlVersion::ShownRow &row : rows)
            exec(db, QStringLiteral("UPDATE Pub_CJB SET GroupID = ? WHERE ID = ?"), {groupID, row.ID});
        return true;
    });
}

// Takes the values from the given goods objects, not from the goods table, and makes no version
// claim, since only bill and order lines are written.
bool SyncMtlIO(DbTool &db, const QVector<std::shared_ptr<clsMtl>> &lines, bool unitOnly, QString &message)
{
    message.clear();
    const bool ok = mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        for (const auto &line : lines) {
            // An empty code must not reach the UPDATE, where it would match every line stored
            // without a code.
            if (!line || line->Code.isEmpty())
                continue;
            for (const char *lineTable : {"JXC_OrderCJB", "JXC_IOCKCJB"}) {
                const SqlName table = SqlName::Checked(QLatin1String(lineTable));
                if (unitOnly) {
                    exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET Unit = ? WHERE CLCode = ?"), {table}),
                         {text(line->Unit), text(line->Code)});
                } else {
                    exec(db,
                         SqlName::Fill(QStringLiteral("UPDATE %1 SET CLName = ?, XHType = ?, CodeEx = ?, PinPai = ?, Color = ? "
                                                      "WHERE CLCode = ?"),
                                       {table}),
                         {text(line->name), text(line->XHType), text(line->CodeEx), text(line->PinPai),
                          text(line->Color), text(line->Code)});
                }
            }
        }
        return true;
    });
    // Replaces whatever text the transaction left in `message`; the caller gets one of two fixed
    // answers.
    message = ok ? QStringLiteral("同步完成!") : QStringLiteral("同步失败!");
    return ok;
}

// The goods code stands in the join condition, not in a WHERE. Moved there it would drop the
// warehouses without a stock row, which the left join keeps with null amounts. The scope text is
// appended directly after "WHERE 1=1", so a non-empty one has to bring its own leading " AND".
QVector<StockRow> ReadStockRows(DbTool &db, const QString &code, const SqlCondition &scope)
{
    QVector<StockRow> rows;
    // The scope names the warehouse table's own columns: it limits the warehouses before the join.
    const QString sql = QStringLiteral("SELECT W.Name AS CKName, S.Amount, S.UpAmount, S.DownAmount FROM (SELECT * FROM JXC_CK WHERE 1=1")
                        + scope.Text
                        + QStringLiteral(") AS W LEFT JOIN JXC_CKCJB AS S ON S.CKName = W.Name AND S.CLCode = ?"
                                         " ORDER BY W.OrderNo, W.ID");
    // Parameters are bound by position: the scope's placeholders stand in the subquery, ahead of
    // the one for the code, so its values go first.
    const auto rs = db.OpenRecordset(sql, scope.Values + QVariantList{text(code)});
    // A failed query gives an empty list, the same answer as no visible warehouse.
    if (!rs)
        return rows;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        StockRow row;
        row.CKName = rs->Text(QStringLiteral("CKName"));
        row.Amount = rs->Number(QStringLiteral("Amount"));
        row.UpAmount = rs->Number(QStringLiteral("UpAmount"));
        row.DownAmount = rs->Number(QStringLiteral("DownAmount"));
        rows.append(row);
    }
    return rows;
}

// Refuses nothing, unlike SetPriceCell: "50 pcs" gives 50 and "abc" gives 0.
double LimitValue(const QString &text)
{
    return vb::Val(text);
}

bool SetStockLimit(DbTool &db, const QString &warehouse, const QStringList &codes, const QString &column,
                   double value, QString &message)
{
    message.clear();
    // Maps the caller's text to one of two fixed names, whatever its case: "upamount" becomes
    // "UpAmount". The text itself is never put into the statement, and any other column ends as an
    // empty string.
    const QString col = column.compare(QStringLiteral("UpAmount"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("UpAmount")
                            : column.compare(QStringLiteral("DownAmount"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("DownAmount")
                                  : QString();
    // Answers false with an empty message, so the caller has no text to show for a wrong column or
    // a missing warehouse.
    if (col.isEmpty() || warehouse.isEmpty())
        return false;
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        for (const QString &code : codes) {
            if (code.isEmpty())
                continue;
            // Code and warehouse are the key. An existing row has just the one limit column
            // overwritten and keeps its amount and the other limit; the values below follow the
            // order of the column list.
            exec(db,
                 Dialect::Upsert(QStringLiteral("JXC_CKCJB"),
                                 {QStringLiteral("CLCode"), QStringLiteral("CKName"), col},
                                 {QStringLiteral("CLCode"), QStringLiteral("CKName")}),
                 {text(code), text(warehouse), value});
        }
        return true;
    });
}

namespace {

// `column` when it is a column of `table` a cell edit may write; nothing, and the message says
// why, when not.
std::optional<SqlName> writableColumn(DbTool &db, const QString &table, const QString &column, QString &message)
{
    const std::optional<SqlName> name = SqlName::From(column);
    // The name must be well formed before the table is asked for it. ID is refused in any case of
    // letters, because writeCell finds the row by it.
    if (!name || !db.HasColumn(table, column) || column.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) {
        message = QStringLiteral("该列不能修改！");
        return std::nullopt;
    }
    return name;
}

// One cell of the row `id` of `table`, in one transaction.
bool writeCell(DbTool &db, const QString &table, const SqlName &column, int id, const QVariant &value, QString &message)
{
    return mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?"), {SqlName::Checked(table), column}), {value, id});
        return true;
    });
}

} // namespace

bool SetPriceCell(DbTool &db, int id, const QString &column, const QString &cellText, bool numeric,
                  QString &message)
{
    message.clear();
    const std::optional<SqlName> name = writableColumn(db, QStringLiteral("Pub_CJPrice"), column, message);
    if (!name)
        return false;
    // A text column takes the cell as typed, blanks included; only the number branch trims.
    QVariant value = cellText;
    if (numeric) {
        const QString t = cellText.trimmed();
        // An empty number cell is accepted and stored as 0, since v is never parsed.
        bool ok = t.isEmpty();
        double v = 0;
        if (!ok)
            v = QLocale().toDouble(t, &ok);
        // The user's own format is tried first and wins: under a German locale "1.500" is 1500.
        // The plain format with a decimal point is the second try, so "1.5" is still accepted
        // under a French locale, which refuses it.
        if (!ok)
            v = QLocale::c().toDouble(t, &ok);
        if (!ok) {
            message = QStringLiteral("请输入数字！");
            return false;
        }
        value = v;
    }
    return writeCell(db, QStringLiteral("Pub_CJPrice"), *name, id, value, message);
}

bool SetPropDate(DbTool &db, int page, int id, const QString &column, const QDate &date, QString &message)
{
    message.clear();
    // Any page but 0 and 1 leaves the table name empty, which skips the column check and ends in
    // the refusal below.
    const QString table = page == 0 ? QStringLiteral("JXC_CKCJBPH") : page == 1 ? QStringLiteral("Pub_CJPrice") : QString();
    const std::optional<SqlName> name = table.isEmpty() ? std::nullopt : writableColumn(db, table, column, message);
    if (!name) {
        message = QStringLiteral("该列不能修改！");
        return false;
    }
    // Midnight is appended so that the cell holds a full date and time, in the same layout
    // AuditMtl uses for AuthDate.
    return writeCell(db, table, *name, id, date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"), message);
}

bool SetDftPrice(DbTool &db, clsMtl &goods, double costPrice, double salePrice, QString &message)
{
    message.clear();
    // Declared outside the lambda because the new version is needed after the commit.
    mdlVersion::ClaimResult claim;
    const bool ok = mdlJxc::RunInTransaction(db, message, [&](DbTool &) {
        if (!claimGoods(db, {{goods.ID, goods.Version}}, message, &claim))
            return false;
        exec(db, QStringLiteral("UPDATE Pub_CJB SET CostPrice = ?, SalePrice = ? WHERE ID = ?"),
             {costPrice, salePrice, goods.ID});
        return true;
    });
    // The object changes only once the prices are stored; after a refusal it still shows what was
    // read. Taking over the claimed version lets the next save from the same object pass, where
    // the old version would be refused as stale.
    if (ok) {
        goods.CostPrice = costPrice;
        goods.SalePrice = salePrice;
        goods.Version = int(claim.Version);
    }
    return ok;
}

bool AuditMtl(DbTool &db, clsMtl &line, int flag, const QString &user, bool auditSame, QString &message, int &icon)
{
    // Preset for the refusals and failures below; the same-auditor refusal and success switch it
    // to the information icon.
    icon = ui::vbExclamation;
    if (flag == 1 && line.CheckFlag == 1) {
        message = QStringLiteral("已经审核不能再审核！");
        return false;
    }
    if (line.ID == 0) {
        message = QStringLiteral("还未选择单据！请选择单据！或先保存当前单据！");
        return false;
    }
    // Works on a copy, so a refusal or a failed write leaves the caller's line untouched.
    clsMtl next = line;
    if (flag == 1) {
        next.AuthDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        next.AuthMan = user;
    } else {
        // The copy still carries the auditor of the line at this point, so it is compared with the
        // user before the fields are cleared.
        if (auditSame && next.AuthMan != user) {
            message = QStringLiteral("系统设置了单据审核和反审核必须是同一个人！该单据被[") + next.AuthMan +
                      QStringLiteral("]审核，请联系[") + next.AuthMan + QStringLiteral("反审]");
            icon = ui::vbInformation;
            return false;
        }
        next.AuthDate.clear();
        next.AuthMan.clear();
    }
    next.CheckFlag = flag;
    QString failure;
    mdlVersion::ClaimResult claim;
    // Only the audit columns, and only over the version the window showed.
    const bool ok = mdlJxc::RunInTransaction(db, failure, [&](DbTool &) {
        if (!claimGoods(db, {{line.ID, line.Version}}, failure, &claim))
            return false;
        // Execute is called directly instead of through exec because the number of changed rows is
        // needed. An empty audit date goes out as NULL, not as an empty text.
        qint64 changed = 0;
        if (!db.Execute(QStringLiteral("UPDATE Pub_CJB SET CheckFlag = ?, AuthMan = ?, AuthDate = ? WHERE ID = ?"),
                        {next.CheckFlag, text(next.AuthMan),
                         next.AuthDate.isEmpty() ? QVariant() : QVariant(next.AuthDate), next.ID},
                        &changed))
            throw VbError(VbErr::DbFailure, db.LastError());
        // Any count but 1 undoes the claim as well. `failure` is then still empty and the caller
        // gets the general text.
        return changed == 1;
    });
    if (!ok) {
        // A refusal, such as a goods changed elsewhere, is passed on in its own words; any other
        // failure is reduced to one general sentence.
        message = mdlVersion::IsRefusal(failure) ? failure : QStringLiteral("无法完成此操作");
        return false;
    }
    line.Version = int(claim.Version);
    line.CheckFlag = next.CheckFlag;
    line.AuthMan = next.AuthMan;
    line.AuthDate = next.AuthDate;
    icon = ui::vbInformation;
    message = flag == 1 ? QStringLiteral("单据审核成功！") : QStringLiteral("单据反审核成功！");
    return true;
}

} // namespace mdlMtl
