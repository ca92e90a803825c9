/*
 * Checks, saves, reorders and reads the component lines in SC_BOM, where ParentCode is the goods
 * made and Code one of its components. SaveBOM first has BomLoops follow the new components down
 * through the stored lines, and replaces the old lines only if no loop turns up. Both writing
 * functions do their work in one transaction and throw VbError on a failed step, so a single
 * handler logs it and fills `message`. BomComponents is the reading side and scales the amounts.
 */
#include "goods/bom.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/feedback.h"
#include "platform/sys/vb_error.h"

#include <QDate>

namespace mdlMtl {

namespace {

void logError(const QString &proc, const QString &text)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), proc, QString(), VbErr::DbFailure, text);
}

} // namespace

// Walks down from `code`, with `path` holding the codes above it. Findings collect in `loops`,
// which the recursive calls share, so their return values are not needed; the result also reflects
// loops that were in the text before the call.
bool IsValidBOMCode(DbTool &db, const QString &code, const QString &parentCode, const QString &path, QString &loops)
{
    Q_UNUSED(parentCode);
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT Code FROM SC_BOM WHERE ParentCode = ? ORDER BY OrderNo, ID"),
                                     {code});
    if (!rs) {
        logError(QStringLiteral("IsValidBOMCode"), db.LastError());
        return false;
    }
    // The codes are copied out first, so the recursion below does not depend on the position of
    // this row set.
    QStringList children;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        children << rs->Text(QStringLiteral("Code"));
    // Codes are compared whole and with case, so "A1" does not match "A10". Only the path counts:
    // a component used in two branches is walked twice and is no loop. As a code on the path is
    // not entered again, the recursion ends even on looping data.
    const QStringList onPath = path.split(QLatin1Char(','));
    for (const QString &k : children) {
        if (onPath.contains(k, Qt::CaseSensitive))
            loops += QStringLiteral("\r") + path + QLatin1Char(',') + k;
        else
            IsValidBOMCode(db, k, code, path + QLatin1Char(',') + code, loops);
    }
    return loops.isEmpty();
}

// The first level comes from `componentCodes`, not from the table, so a list can be checked before
// it is saved. Empty codes are skipped.
QString BomLoops(DbTool &db, const QStringList &componentCodes, const QString &parentCode)
{
    QString loops;
    for (const QString &k : componentCodes) {
        if (k.isEmpty())
            continue;
        // This needs its own test because IsValidBOMCode looks at the components of `k`, not at
        // `k` itself.
        if (k == parentCode) // the goods itself as its own component
            loops += QStringLiteral("\r") + parentCode + QLatin1Char(',') + k;
        else
            IsValidBOMCode(db, k, parentCode, parentCode, loops);
    }
    // Done once at the end, because the walk needs the commas to split its path; "A,B,A" then
    // reads "A->B->A".
    loops.replace(QLatin1Char(','), QStringLiteral("->"));
    return loops;
}


bool ReorderBOMByCode(DbTool &db, const QString &parentCode, QString &message)
{
    message.clear();
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());
        // ID settles the order of lines with the same code, so repeated runs give the same result.
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM SC_BOM WHERE ParentCode = ? ORDER BY Code, ID"),
                                         {parentCode});
        if (!rs)
            throw VbError(VbErr::DbFailure, db.LastError());
        QVector<qint64> ids;
        for (; !rs->IsEOF(); rs->MoveNext())
            ids << qint64(rs->Number(QStringLiteral("ID")));
        // Numbering starts at 1: three lines get 1, 2 and 3 whatever numbers they had before.
        for (int i = 0; i < ids.size(); ++i) {
            if (!db.Execute(QStringLiteral("UPDATE SC_BOM SET OrderNo = ? WHERE ID = ?"), {i + 1, ids.at(i)}))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("frmGoods."), QStringLiteral("ReorderBOMByCode"), parentCode, e.Number,
                             e.Description());
        message = QStringLiteral("保存失败：") + e.Description();
    }
    return false;
}

bool SaveBOM(DbTool &db, const QVector<std::shared_ptr<clsMtl>> &lines, int firstOrderNo, clsMtl &parent,
             const QString &user, QString &message)
{
    message.clear();
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());
        // A null entry stands for a blank line: it gives an empty code here, which the loop check
        // skips, and is later stored with amount 1.
        QStringList codes;
        for (const auto &line : lines)
            codes << (line ? line->Code : QString());
        // The check must come before the delete, so a refused list leaves the stored lines alone.
        // It returns without an error log entry, since a loop is a matter of input and not a
        // failure.
        const QString loops = BomLoops(db, codes, parent.Code);
        if (!loops.isEmpty()) {
            message = loops + QStringLiteral("该物料清单存在循环引用问题！");
            return false;
        }
        if (!db.Execute(QStringLiteral("DELETE FROM SC_BOM WHERE ParentCode = ?"), {parent.Code}))
            throw VbError(VbErr::DbFailure, db.LastError());
        // Opened after the delete, so it starts without rows and serves to take the new ones.
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM SC_BOM WHERE ParentCode = ?"), {parent.Code});
        if (!rs)
            throw VbError(VbErr::DbFailure, db.LastError());
        int orderNo = firstOrderNo;
        for (const auto &line : lines) {
            // Works on a copy, so the new ID, parent code and order number do not reach the
            // caller's line. With `firstOrderNo` 1, three entries get 1, 2 and 3, blank ones
            // included.
            clsMtl row = line ? *line : clsMtl();
            if (!line)
                row.SetAmount(1);
            row.ID = mdlIndex::GetNewID(db, QStringLiteral("SC_BOM"));
            row.ParentCode = parent.Code;
            row.OrderNo = orderNo++;
            rs->AddNew();
            // With false, Serial writes the object into the row, so the fields above must be set
            // first; BomComponents passes true for the opposite direction.
            row.Serial(false, *rs);
            if (!rs->Update())
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        // User and date are set on a copy and reach `parent` only after the commit, so a failure
        // leaves the caller's object unchanged. They are filled in when BillMan is empty; later
        // saves keep the first entry.
        clsMtl made = parent;
        if (made.BillMan.isEmpty()) {
            made.BillMan = user;
            made.BillDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            if (!db.Execute(QStringLiteral("UPDATE Pub_CJB SET BillMan = ?, BillDate = ? WHERE ID = ?"),
                            {made.BillMan, made.BillDate, made.ID}))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
        parent.BillMan = made.BillMan;
        parent.BillDate = made.BillDate;
        message = QStringLiteral("已经成功保存！");
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("frmGoods."), QStringLiteral("SaveBOM"), parent.Code, e.Number,
                             e.Description());
        message = QStringLiteral("保存失败：") + e.Description();
    }
    return false;
}

QVector<std::shared_ptr<clsMtl>> BomComponents(DbTool &db, const QString &parentCode, double amount)
{
    QVector<std::shared_ptr<clsMtl>> out;
    // The inner join drops lines whose code has no row in Pub_CJB. The line's own Amount and
    // Remark get aliases to keep them apart from the columns of C.
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT B.Remark AS BRowLevel, B.Amount AS BomAmount, C.* FROM SC_BOM AS B INNER JOIN Pub_CJB "
                       "AS C ON B.Code = C.Code WHERE B.ParentCode = ? ORDER BY B.OrderNo, B.ID"),
        {parentCode});
    // The caller gets an empty list here, just as for goods without components; the difference
    // shows only in the log.
    if (!rs) {
        logError(QStringLiteral("ExpandBOM"), db.LastError());
        return out;
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        auto line = std::make_shared<clsMtl>();
        line->Serial(true, *rs);
        // These assignments must follow Serial, which fills the object from the goods row. A line
        // amount of 2 with `amount` 5 gives 10, and BarCode ends up holding the line's remark.
        line->SetOriginPrice(line->CostPrice);
        line->SetAmount(rs->Number(QStringLiteral("BomAmount")) * amount);
        line->BarCode = rs->Text(QStringLiteral("BRowLevel"));
        out.append(line);
    }
    return out;
}



} // namespace mdlMtl
