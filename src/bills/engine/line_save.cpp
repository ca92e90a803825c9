#include "bills/engine/line_save.h"

#include "bills/engine/engine_run.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/engine/row_lookups.h"
#include "bills/engine/stock_posting.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "platform/db/dbtool.h"
#include "platform/db/row_ids.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

namespace mdlJxc {

namespace {

// A source bill named by the lines, with the source type of the first line that named it.
struct Source
{
    QString code;
    int relType = 0;
};

// Ends the progress display however the save ends.
struct ProgressScope
{
    explicit ProgressScope(const QString &text) { Progress::On(text); }
    ~ProgressScope() { Progress::Off(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
};

} // namespace

namespace {

// Appends the lines (see SaveMtls) inside the caller's transaction; throws on a failure.
void storeLines(DbTool &db, clsOrder &order, const MtlLines &lines, int sign, const QString &warehouse, int &newIdFlag,
                mdlIndex::NewIdClaim *ids = nullptr, QList<DbUnprepared::Statement> *deferred = nullptr,
                int firstNewId = 0)
{
    const int type = order.OrderType();
    const QString lineTable = GetOrderDetailTable(type);
    // The caller has deleted the bill's stored lines: the row set only appends, and writes the
    // lines together once they are all made.
    std::unique_ptr<Recordset> rs;
    if (!lineTable.isEmpty())
        rs = OpenEmptyRows(db, lineTable);
    if (rs) {
        rs->SetBatchInserts(true);
        rs->SetKeepAdded(false);
    }
    // The fields the save fills itself, found once for all the lines; -1 for a column the line
    // table lacks, which is passed over.
    const int idField = rs ? rs->FieldIndex(QStringLiteral("ID")) : -1;
    const int billCodeField = rs ? rs->FieldIndex(QStringLiteral("BillCode")) : -1;
    const int relBillCodeField = rs ? rs->FieldIndex(QStringLiteral("RelBillCode")) : -1;

    const int count = int(lines.size());
    const int divisor = count == 0 ? 1 : count;
    // The next new ID of the line table, once the first line has drawn one: the lines after it
    // are this save's own rows, so each takes the one after.
    int nextId = 0;
    // On a file set the engine numbers the new lines as they go in, one after another: their
    // keys are known from the last one once all are written.
    const bool engineKeys = !lineTable.isEmpty() && RowIds::EngineNumbers(db, lineTable);
    std::vector<clsMtl *> numbered;
    for (int i = 0; i < count; ++i) {
        if (!rs)
            throw VbError(VbErr::DbFailure, lineTable.isEmpty() ? QStringLiteral("单据类型没有明细表：%1").arg(type)
                                                                : db.LastError());
        clsMtl &m = *lines[std::size_t(i)];
        m.OrderNo = i + 1;
        m.PreID = m.ID;
        // An inbound line brings its tax-inclusive price as its cost; a sales return keeps the
        // cost it was sold at.
        if (sign == 1 && type != 42)
            m.CostPrice = m.Price();
        if (type > 10) {
            m.IOType = sign;
            m.CKName = warehouse;
        }
        // Stock rows are recounted by the trimmed name: a line stored under "W1 " would count
        // in no row.
        m.CKName = m.CKName.trimmed();
        rs->AddNew();
        m.AmountExec = 0;
        m.Serial(false, *rs);

        // Stored lines keep their row; a new line (negative ID) and every line after it draw new IDs.
        int id = m.PreID;
        bool byEngine = false;
        if (m.ID < 0 || newIdFlag == 1) {
            if (nextId == 0 && numbered.empty()) {
                // The lines before keep their stored IDs: they are in the table before the
                // highest one is read, or the engine numbers the first new one.
                if (!rs->FlushInserts())
                    throw VbError(VbErr::DbFailure, db.LastError());
                if (!engineKeys)
                    nextId = ids            ? ids->Finish(db)
                             : firstNewId > 0 ? firstNewId
                                              : mdlIndex::ClaimNewIDs(db, lineTable, count - i);
            }
            byEngine = engineKeys;
            id = byEngine ? 0 : nextId++;
            if (byEngine)
                numbered.push_back(&m);
            newIdFlag = 1;
        }
        m.ID = id;
        rs->SetValue(idField, byEngine ? QVariant() : QVariant(id));
        rs->SetValue(billCodeField, order.Code);
        if (!m.RelBillCode.isEmpty())
            rs->SetValue(relBillCodeField, m.RelBillCode);
        if (!rs->Update())
            throw VbError(VbErr::DbFailure, db.LastError());
        Progress::Value(int(vb::CLng(double(i + 1) * 100 / divisor)));
    }
    // Posting reads the lines back from the table: they are written now, or the caller sends
    // them before anything reads them.
    if (rs && deferred && numbered.empty())
        rs->TakeInserts(*deferred);
    else if (rs && !rs->FlushInserts())
        throw VbError(VbErr::DbFailure, db.LastError());
    if (!numbered.empty()) {
        int id = int(RowIds::LastInserted(db)) - int(numbered.size());
        for (clsMtl *m : numbered)
            m->ID = ++id;
    }
}

// Posts the stored lines (see SaveMtls) inside the caller's transaction; throws on a failure.
void postLines(DbTool &db, clsOrder &order, const MtlLines &lines, StockUpdate stock)
{
    const int type = order.OrderType();
    QList<Source> sources;
    for (const auto &line : lines) {
        clsMtl &m = *line;
        if (!m.RelBillCode.isEmpty()
            && std::none_of(sources.cbegin(), sources.cend(), [&](const Source &s) { return s.code == m.RelBillCode; }))
            sources.append({m.RelBillCode, m.RelOrderType});
    }
    if (type > 10) {
        QString error;
        if (!UpdateLinesStock(db, order, lines, &error, stock))
            throw VbError(VbErr::DbFailure, error);
    }
    for (const Source &s : sources) {
        if (!UpdateRelOrderExec(db, s.code, type, s.relType, &order) || !UpdateRelOrderFlag(db, s.code, s.relType))
            throw VbError(VbErr::DbFailure, QStringLiteral("源单更新失败：") + s.code);
    }
}

} // namespace

bool SaveMtls(DbTool &db, clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
              StockUpdate stock)
{
    const ProgressScope progress(QStringLiteral("开始保存属性表数据"));
    return RunInTransaction(db, QStringLiteral("SaveMtls"), QStringLiteral("cOrder"), [&](DbTool &) {
        storeLines(db, order, lines, sign, warehouse, newIdFlag);
        postLines(db, order, lines, stock);
    });
}

bool SaveMtls(clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
              StockUpdate stock)
{
    return OnAccountSet(QStringLiteral("SaveMtls"), QStringLiteral("cOrder"), [&](DbTool &db) {
        return SaveMtls(db, order, lines, sign, warehouse, newIdFlag, stock);
    });
}

bool StoreMtls(DbTool &db, clsOrder &order, const MtlLines &lines, int &sign, QString &warehouse, int &newIdFlag,
               mdlIndex::NewIdClaim *ids, QList<DbUnprepared::Statement> *deferred, int firstNewId)
{
    const ProgressScope progress(QStringLiteral("开始保存属性表数据"));
    return RunInTransaction(db, QStringLiteral("SaveMtls"), QStringLiteral("cOrder"), [&](DbTool &) {
        storeLines(db, order, lines, sign, warehouse, newIdFlag, ids, deferred, firstNewId);
    });
}

bool PostMtls(DbTool &db, clsOrder &order, const MtlLines &lines, StockUpdate stock)
{
    return RunInTransaction(db, QStringLiteral("SaveMtls"), QStringLiteral("cOrder"),
                            [&](DbTool &) { postLines(db, order, lines, stock); });
}

} // namespace mdlJxc
