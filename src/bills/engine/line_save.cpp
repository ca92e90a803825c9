#include "bills/engine/line_save.h"

#include "bills/engine/cls_mtl.h"
#include "bills/engine/cls_order.h"
#include "bills/engine/goods_services.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/engine/stock_posting.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/wait_cursor.h"

#include <QList>

#include <algorithm>
#include <memory>

namespace mdlJxc {

namespace {

constexpr int kDbFailure = -2147467259;
constexpr int kNoConnection = 91;

// A source bill named by the lines, with the source type of the first line that named it.
struct Source
{
    QString code;
    int relType = 0;
};

// Bottom to top, so a removal never shifts a row still to be visited. Every row left carries its
// line afterwards.
void tidyGrid(FlexGrid &grid)
{
    const bool hasAmount = grid.ColIndex(u"Amount") > 0;
    for (int row = grid.Rows() - 1; row >= grid.FixedRows(); --row) {
        std::shared_ptr<clsMtl> line = grid.RowObject<clsMtl>(row);
        if (!line) {
            // Read from its cells: a line not stored yet, which draws a new ID (unless a cell names one).
            line = std::make_shared<clsMtl>();
            line->ID = -1;
            GoodsServices::UpdateGridRowToMtl(grid, row, *line);
            grid.SetRowObject(row, line);
        }
        if ((line->Code.isEmpty() && line->name.isEmpty()) || (line->Amount() == 0 && hasAmount))
            grid.RemoveItem(row);
    }
}

} // namespace

bool SaveMtls(clsOrder &order, FlexGrid &grid, int &sign, QString &warehouse, int &newIdFlag)
{
    const int type = order.OrderType();
    const QString lineTable = GetOrderDetailTable(type);
    if (!gDbData) {
        mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("SaveMtls"), QStringLiteral("cOrder"),
                             kNoConnection);
        return false;
    }
    DbTool &db = *gDbData;

    const ui::WaitCursor hourglass;
    Progress::On(QStringLiteral("开始保存属性表数据"));
    bool ok = false;
    try {
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(kDbFailure, db.LastError());
        // The caller has deleted the bill's stored lines: the row set only appends.
        std::unique_ptr<Recordset> rs;
        if (!lineTable.isEmpty())
            rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(lineTable));

        tidyGrid(grid);

        const int fixed = grid.FixedRows();
        const int divisor = grid.Rows() - 1 == 0 ? 1 : grid.Rows() - 1;
        QList<Source> sources;
        for (int i = fixed; i < grid.Rows(); ++i) {
            if (!rs)
                throw VbError(kDbFailure, lineTable.isEmpty()
                                              ? QStringLiteral("单据类型没有明细表：%1").arg(type)
                                              : db.LastError());
            clsMtl &m = *grid.RowObject<clsMtl>(i);
            m.OrderNo = i - fixed + 1;
            m.PreID = m.ID;
            // An inbound line brings its tax-inclusive price as its cost; a sales return keeps the
            // cost it was sold at.
            if (sign == 1 && type != 42)
                m.CostPrice = m.Price();
            if (type > 10) {
                m.IOType = sign;
                m.CKName = warehouse;
            }
            rs->AddNew();
            m.AmountExec = 0;
            m.Serial(false, *rs);

            // Stored lines keep their row; a new line (negative ID) and every line after it draw new IDs.
            int id = m.PreID;
            if (m.ID < 0 || newIdFlag == 1) {
                id = mdlIndex::GetNewID(db, lineTable);
                newIdFlag = 1;
            }
            m.ID = id;
            // A column the line table lacks is passed over.
            rs->SetValue(QStringLiteral("ID"), id);
            rs->SetValue(QStringLiteral("BillCode"), order.Code);
            if (!m.RelBillCode.isEmpty()) {
                rs->SetValue(QStringLiteral("RelBillCode"), m.RelBillCode);
                const bool known = std::any_of(sources.cbegin(), sources.cend(),
                                               [&](const Source &s) { return s.code == m.RelBillCode; });
                if (!known)
                    sources.append({m.RelBillCode, m.RelOrderType});
            }
            if (!rs->Update())
                throw VbError(kDbFailure, db.LastError());

            if (type > 10) {
                QString error;
                if (!UpdateMtlStock(order, m, &error))
                    throw VbError(kDbFailure, error);
            }
            Progress::Value(int(vb::CLng(double(i) * 100 / divisor)));
        }

        for (const Source &s : sources) {
            if (!UpdateRelOrderExec(s.code, type, s.relType, &order) || !UpdateRelOrderFlag(s.code, s.relType))
                throw VbError(kDbFailure, QStringLiteral("源单更新失败：") + s.code);
        }
        if (!trans.Commit())
            throw VbError(kDbFailure, db.LastError());
        ok = true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("SaveMtls"), QStringLiteral("cOrder"), e.Number,
                             e.Description());
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), QStringLiteral("SaveMtls"), QStringLiteral("cOrder"), kDbFailure,
                             QString::fromUtf8(e.what()));
    }
    Progress::Off();
    return ok;
}

} // namespace mdlJxc
