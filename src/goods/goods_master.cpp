#include "goods/goods_master.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace mdlMtl {

namespace {


const QString kGoodsTable = QStringLiteral("Pub_CJB");

// Record routines log under the goods line's class.
void logLineError(const QString &proc, const VbError &e)
{
    mdlFile::WriteErrLog(QStringLiteral("clsMtl."), proc, QString(), e.Number, e.Description());
}

// The rows of `table` with this Code, or a VbError.
std::unique_ptr<Recordset> rowsOfCode(DbTool &db, const QString &table, const QString &code)
{
    const SqlName name = SqlName::Checked(table, QStringLiteral("无效的表名："));
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE Code = ?"), {name}), {code});
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    return rs;
}

// Positions `rs` on the row to write: the first existing one (false), or a new one under a new
// ID that the line takes (true).
bool placeRow(DbTool &db, Recordset &rs, const QString &table, clsMtl &line)
{
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        return false;
    }
    rs.AddNew();
    line.ID = mdlIndex::GetNewID(db, table);
    rs.SetValue(QStringLiteral("ID"), line.ID);
    return true;
}

// Texts go out as texts, an empty one too: a null QString would be stored as Null.
QVariant text(const QString &t)
{
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}


} // namespace

void AddEditMtl(clsMtl &line)
{
    const int oldId = line.ID;
    try {
        DbTool &db = mdlIndex::DataDb();
        // The new ID and the row land together, so two workstations adding goods wait for each
        // other instead of taking the same ID.
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());
        auto rs = rowsOfCode(db, kGoodsTable, line.Code);
        if (!placeRow(db, *rs, kGoodsTable, line)) {
            // An existing row keeps its key: the line takes it before every known column,
            // ID among them, is written.
            line.ID = int(vb::CLng(vb::Val(rs->Text(QStringLiteral("ID")))));
        }
        line.Serial(false, *rs);
        if (!rs->Update())
            throw VbError(VbErr::DbFailure, db.LastError());
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
    } catch (const VbError &e) {
        line.ID = oldId;
        logLineError(QStringLiteral("AddEditMtl"), e);
    }
}

bool AddEditRsMtl(clsMtl &line, const QString &table)
{
    const int oldId = line.ID;
    try {
        DbTool &db = mdlIndex::DataDb();
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());
        auto rs = rowsOfCode(db, table, line.Code);
        placeRow(db, *rs, table, line);
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("CustomerID"), line.CustomerID},
            {QStringLiteral("Code"), text(line.Code)},
            {QStringLiteral("Name"), text(line.name)},
            {QStringLiteral("ProductArea"), text(line.ProductArea)},
            {QStringLiteral("XHType"), text(line.XHType)},
            {QStringLiteral("GroupID"), line.GroupID},
            {QStringLiteral("Unit"), text(line.Unit)},
            {QStringLiteral("BuyPrice"), line.BuyPrice},
            {QStringLiteral("SalePrice"), line.SalePrice},
            {QStringLiteral("CostPrice"), line.CostPrice},
            {QStringLiteral("JF"), line.JF},
            {QStringLiteral("UpAmount"), line.UpAmount},
            {QStringLiteral("DefaultCK"), text(line.DefaultCK)},
            {QStringLiteral("Remark"), text(line.Remark)},
            {QStringLiteral("AgioFlag"), line.AgioFlag},
        };
        for (const auto &[column, value] : values) {
            if (rs->HasField(column)) // a column the table lacks is skipped
                rs->SetValue(column, value);
        }
        if (!rs->Update())
            throw VbError(VbErr::DbFailure, db.LastError());
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
        return true;
    } catch (const VbError &e) {
        line.ID = oldId;
        logLineError(QStringLiteral("AddEditRsMtl"), e);
    }
    return false;
}



} // namespace mdlMtl
