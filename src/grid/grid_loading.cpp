#include "grid/grid_loading.h"

#include "core/error_log.h"
#include "core/progress.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QSet>

namespace mdlGridEx {

QVector<int> BindColumns(const FlexGrid &grd, const Recordset &rs)
{
    QVector<int> bound(grd.Cols(), -1);
    for (int c = grd.FixedCols(); c < grd.Cols(); ++c) {
        const QString key = grd.ColKey(c);
        if (!key.isEmpty())
            bound[c] = rs.FieldIndex(key); // case-insensitive; -1 when the field is missing
    }
    return bound;
}

QString CellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::NumText(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                       : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return value.toString();
    }
}

namespace {

void loadBySql(FlexGrid &grd, DbTool &db, const QString &strSql, const QVariantList &params, bool blnClear, int lngLevel,
               bool blnNode)
{
    // The text is often built from list definitions: it runs as one read-only query.
    const auto rs = db.OpenStored(strSql, params);
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridBySQL"),
                             QStringLiteral("[数据库应该升级]") + strSql, 0, db.LastError());
        return;
    }
    LoadGridByRs(grd, *rs, blnClear, lngLevel, blnNode);
}

} // namespace

void LoadGridBySQL(FlexGrid &grd, DbTool &db, const QString &strSql, bool blnClear, int lngLevel, bool blnNode)
{
    loadBySql(grd, db, strSql, {}, blnClear, lngLevel, blnNode);
}

void LoadGridBySQL(FlexGrid &grd, DbTool &db, const QString &strSql, const QVariantList &params, bool blnClear,
                   int lngLevel, bool blnNode)
{
    loadBySql(grd, db, strSql, params, blnClear, lngLevel, blnNode);
}

void LoadGridByRs(FlexGrid &grd, Recordset &rs, bool blnClear, int lngLevel, bool blnNode, int lngInsert,
                  int lngAbsolutePage, int lngPageSize)
{
    if (!blnNode)
        Progress::On(QStringLiteral("开始加载数据"));
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    try {
        const int count = rs.RecordCount();
        if (blnClear)
            grd.SetRows(grd.FixedRows());
        if (count >= 1) {
            int last = count; // 1-based number of the last record to read
            if (lngPageSize == 0) {
                rs.MoveFirst();
            } else {
                rs.SetPageSize(lngPageSize);
                if (!rs.SetAbsolutePage(lngAbsolutePage))
                    throw VbError(3251, QStringLiteral("页码超出范围"));
                last = qMin(count, rs.AbsolutePosition() + lngPageSize - 1);
            }
            const QVector<int> bound = BindColumns(grd, rs);
            const int fixed = grd.FixedRows();
            const int cols = grd.Cols();
            const int first = rs.AbsolutePosition();
            QStringList cells;
            for (int done = 1; !rs.IsEOF() && rs.AbsolutePosition() <= last; ++done) {
                int row;
                if (lngInsert > 0) {
                    row = grd.Row() + 1;
                    grd.InsertRows(row, 1);
                    grd.SetRow(row);
                } else {
                    row = grd.Rows();
                    grd.SetRows(row + 1);
                }
                cells.clear();
                cells.reserve(cols);
                cells.append(QString::number(row - fixed + 1));
                for (int c = 1; c < cols; ++c)
                    cells.append(bound.value(c, -1) >= 0 ? CellText(rs.Field(bound.at(c))) : grd.TextMatrix(row, c));
                grd.SetRowCells(row, 0, cells);
                if (blnNode)
                    grd.SetIsSubtotal(row, true);
                grd.SetRowOutlineLevel(row, qint16(lngLevel));
                if (!blnNode)
                    Progress::Value(int(vb::Round(double(done) * 100 / (last - first + 1))));
                rs.MoveNext();
            }
            SetRowNumColWidth(grd);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridByRs"), QString(), e.Number, e.Text);
    }
    grd.SetRedraw(redraw);
    if (!blnNode)
        Progress::Off();
}

void LoadGridByRsEx(FlexGrid &grd, Recordset &rs, bool blnClear)
{
    try {
        if (blnClear)
            grd.SetRows(grd.FixedRows());
        const QVector<int> bound = BindColumns(grd, rs);
        const int keyField = grd.FixedCols() < grd.Cols() ? rs.FieldIndex(grd.ColKey(grd.FixedCols())) : -1;
        QSet<QString> seen;
        QStringList cells;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Without the key field every record gets its own row.
            if (keyField >= 0) {
                const QString key = QStringLiteral("K") + CellText(rs.Field(keyField));
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            const int row = grd.Rows();
            grd.SetRows(row + 1);
            cells.clear();
            cells.append(QString::number(row));
            for (int c = 1; c < grd.Cols(); ++c)
                cells.append(bound.value(c, -1) >= 0 ? CellText(rs.Field(bound.at(c))) : QString());
            grd.SetRowCells(row, 0, cells);
        }
        rs.MoveFirst();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridByRsEx"), QString(), e.Number, e.Text);
    }
}

} // namespace mdlGridEx
