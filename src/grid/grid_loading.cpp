#include "grid/grid_loading.h"

#include "core/error_log.h"
#include "core/progress.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/stored_row.h"
#include "platform/grid/cell_row.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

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
    // Every value a grid loads passes here: the common kinds are read in place. A null text
    // (what a null field holds) is the empty text.
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong *>(value.constData()));
    case QMetaType::Int:
        return QString::number(*static_cast<const int *>(value.constData()));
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

void addWhole(cellrow::RowWriter &row, qlonglong value)
{
    char text[24];
    row.AddLatin1(text, std::to_chars(text, text + sizeof text, value).ptr - text);
}

// The cell's text as CellText gives it, written into the row: numbers without a text of their own.
void addCellText(cellrow::RowWriter &row, const QVariant &value)
{
    const void *data = value.constData();
    if (value.typeId() == QMetaType::QString) {
        row.Add(*static_cast<const QString *>(data));
        return;
    }
    if (value.isNull()) {
        row.Add({});
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong:
        addWhole(row, *static_cast<const qlonglong *>(data));
        return;
    case QMetaType::Int:
        addWhole(row, *static_cast<const int *>(data));
        return;
    case QMetaType::Double: {
        char text[vb::NumCharsRoom];
        row.AddLatin1(text, vb::NumChars(*static_cast<const double *>(data), text));
        return;
    }
    default:
        row.Add(CellText(value));
    }
}

// Moves the bar to `done` of `total` when its percentage changes. The percentage can change only
// where twice `done` * 100 / `total` passes a whole number, so it is worked out again only there
// (`key` keeps where it was last worked out, `last` what it was).
void stepProgress(qint64 &key, int &last, int done, int total)
{
    const qint64 twice = qint64(done) * 200;
    const qint64 at = twice / total * 2 + (twice % total == 0 ? 0 : 1);
    if (at == key)
        return;
    key = at;
    const int percent = int(vb::Round(double(done) * 100 / total));
    if (percent != last)
        Progress::Value(percent);
    last = percent;
}

// The rows are read into the grid's own form of a row first, and the grid is touched only when
// the statement has given all of them: a statement that fails, even part way, leaves the grid as
// it was. The rows are numbered from where the grid's rows end (after clearing).
void loadBySql(FlexGrid &grd, DbTool &db, const QString &strSql, const QVariantList &params, bool blnClear, int lngLevel,
               bool blnNode)
{
    const int cols = grd.Cols();
    const int start = blnClear ? grd.FixedRows() : grd.Rows();
    const int fixed = grd.FixedRows();
    QVector<int> bound;
    QList<QString> texts;
    cellrow::RowWriter writer;
    int fieldCount = 0;
    const auto columns = [&](const QVector<Recordset::FieldInfo> &fields) {
        // The fields matched to the columns as a row set of them matches them.
        const Recordset layout(nullptr, QString(), QString(), fields, {});
        bound = BindColumns(grd, layout);
        fieldCount = int(fields.size());
    };
    const auto row = [&](const StoredRow &stored) {
        writer.Clear();
        addWhole(writer, start + texts.size() - fixed + 1);
        // A server's row has no values: most of its cells go from the server's texts straight
        // into the row.
        const QVector<QVariant> *values = stored.Values();
        const int fields = values ? int(values->size()) : fieldCount;
        for (int c = 1; c < cols; ++c) {
            const int field = bound.at(c);
            if (field < 0 || field >= fields)
                writer.Add({});
            else if (values)
                addCellText(writer, values->at(field));
            else if (!stored.WriteShown(field, writer))
                addCellText(writer, stored.Value(field));
        }
        texts.append(writer.Take(cols));
    };
    // The text is often built from list definitions: it runs as one read-only query.
    if (!db.ReadStoredRows(strSql, params, columns, row)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridBySQL"),
                             QStringLiteral("[数据库应该升级]") + strSql, 0, db.LastError());
        return;
    }
    if (!blnNode)
        Progress::On(QStringLiteral("开始加载数据"));
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    if (blnClear)
        grd.SetRows(grd.FixedRows());
    const int count = int(texts.size());
    if (count >= 1) {
        grd.Model().AppendRowTexts(std::move(texts));
        qint64 step = -1;
        int shown = -1;
        for (int i = 0; i < count; ++i) {
            const int r = start + i;
            if (blnNode)
                grd.SetIsSubtotal(r, true);
            grd.SetRowOutlineLevel(r, qint16(lngLevel));
            if (!blnNode)
                stepProgress(step, shown, i + 1, count);
        }
        SetRowNumColWidth(grd);
    }
    grd.SetRedraw(redraw);
    if (!blnNode)
        Progress::Off();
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
            const int total = last - first + 1;
            // Appended rows are made all at once: the view is told of one insertion, not one a
            // record.
            int next = 0, end = 0;
            if (lngInsert <= 0) {
                next = grd.Rows();
                end = next + total;
                grd.SetRows(end);
            }
            qint64 step = -1;
            int shown = -1;
            QStringList cells;
            for (int done = 1; !rs.IsEOF() && rs.AbsolutePosition() <= last; ++done) {
                int row;
                if (lngInsert > 0) {
                    row = grd.Row() + 1;
                    grd.InsertRows(row, 1);
                    grd.SetRow(row);
                } else {
                    row = next++;
                }
                const QVector<QVariant> &values = rs.CurrentRow();
                cells.clear();
                cells.reserve(cols);
                cells.append(QString::number(row - fixed + 1));
                for (int c = 1; c < cols; ++c) {
                    const int field = bound.at(c);
                    cells.append(field >= 0 ? CellText(values.at(field)) : grd.TextMatrix(row, c));
                }
                grd.SetRowCells(row, 0, cells);
                if (blnNode)
                    grd.SetIsSubtotal(row, true);
                grd.SetRowOutlineLevel(row, qint16(lngLevel));
                if (!blnNode)
                    stepProgress(step, shown, done, total);
                rs.MoveNext();
            }
            // A record set that would not move on (an edit it could not write) gave fewer rows.
            if (lngInsert <= 0 && next < end)
                grd.SetRows(next);
            SetRowNumColWidth(grd);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridByRs"), QString(), e.Number, e.Text);
    }
    grd.SetRedraw(redraw);
    if (!blnNode)
        Progress::Off();
}

namespace {

// Appends the records of `rs` from its first one; false when it held fewer than `count`.
bool appendPage(FlexGrid &grd, Recordset &rs, int count)
{
    FlexGridModel &m = grd.Model();
    const int got = rs.RecordCount();
    if (got > 0) {
        const QVector<int> bound = BindColumns(grd, rs);
        const int fixed = m.FixedRows();
        const int cols = m.Cols();
        const int start = m.Rows();
        m.SetRows(start + got);
        QStringList cells;
        int row = start;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++row) {
            cells.clear();
            cells.reserve(cols);
            cells.append(QString::number(row - fixed + 1));
            for (int c = 1; c < cols; ++c)
                cells.append(bound.value(c, -1) >= 0 ? CellText(rs.Field(bound.at(c))) : QString());
            m.SetRowCells(row, 0, cells);
        }
        // As LoadGridByRs leaves it: wide enough for the numbers shown so far.
        grd.SetColWidth(0, int(QString::number(m.Rows()).size()) * 125 + 125);
    }
    return got >= count;
}

QString pageSql(const QString &sql) { return sql + QStringLiteral(" LIMIT ? OFFSET ?"); }

// A page read by key: the statement and its values.
struct KeyedPage {
    QString Sql;
    QVariantList Values;
};

// The rows of `q` in the order of its keys, after the row whose key values are `after` (from the
// first row when there is none), as many as the LIMIT marker ending the statement says. Empty
// when a key is not a plain field name.
std::optional<KeyedPage> keyedPage(const PagedQuery &q, bool pg, const QVariantList *after)
{
    QStringList order;
    QStringList cols;
    for (const PageKey &key : q.Keys) {
        const std::optional<SqlName> name = SqlName::From(key.Field);
        if (!name)
            return std::nullopt;
        cols << SqlName::Fill(QStringLiteral("paged_rows.%1"), {*name});
        order << cols.last() + (key.Descending ? QStringLiteral(" DESC") : QString());
    }
    KeyedPage page;
    page.Values = q.Values;
    QString where;
    if (after) {
        // A row comes later when its first key that differs from the last row's comes later.
        // Empty values sort above every other on PostgreSQL and below them on SQLite, so they
        // come later in an ascending order on the one and in a descending order on the other.
        QStringList alternatives;
        QString equal;
        QVariantList equalValues;
        QVariantList values;
        for (int i = 0; i < cols.size(); ++i) {
            const QString &col = cols.at(i);
            const QVariant v = after->value(i);
            const bool descending = q.Keys.at(i).Descending;
            const bool emptyLater = pg != descending;
            QString later;
            QVariantList laterValues;
            if (v.isNull()) {
                if (!emptyLater)
                    later = col + QStringLiteral(" IS NOT NULL");
            } else {
                later = col + (descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
                laterValues << v;
                if (emptyLater)
                    later = QLatin1Char('(') + later + QStringLiteral(" OR ") + col + QStringLiteral(" IS NULL)");
            }
            if (!later.isEmpty()) {
                alternatives << (equal.isEmpty() ? later : equal + QStringLiteral(" AND ") + later);
                values += equalValues;
                values += laterValues;
            }
            if (!equal.isEmpty())
                equal += QStringLiteral(" AND ");
            equal += col + (v.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            if (!v.isNull())
                equalValues << v;
        }
        where = alternatives.isEmpty() ? QStringLiteral("1=0")
                                       : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        // The first key as a range the engine can start an index at, where empty values lie
        // before the last row anyway.
        const QVariant first = after->value(0);
        if (!first.isNull() && pg == q.Keys.at(0).Descending) {
            where = cols.at(0) + (q.Keys.at(0).Descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"))
                    + QStringLiteral(" AND ") + where;
            page.Values << first;
        }
        page.Values += values;
        where = QStringLiteral(" WHERE ") + where;
    }
    page.Sql = QStringLiteral("SELECT * FROM (") + q.Unordered + QStringLiteral(") paged_rows") + where
               + QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')) + QStringLiteral(" LIMIT ?");
    return page;
}

// The key values of the last record of `rs`, in the order of `keys`; empty when a key is not
// among its fields.
std::optional<QVariantList> lastKeys(Recordset &rs, const QVector<PageKey> &keys)
{
    QVariantList values;
    if (rs.RecordCount() < 1)
        return values;
    rs.MoveLast();
    for (const PageKey &key : keys) {
        const int field = rs.FieldIndex(key.Field);
        if (field < 0)
            return std::nullopt;
        values << rs.Field(field);
    }
    return values;
}

} // namespace

int PagedStart::Field(const QString &name) const
{
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

PagedStart LoadGridPaged(FlexGrid &grd, DbTool &db, const PagedQuery &q)
{
    PagedStart start;
    grd.SetRows(grd.FixedRows());
    const int first = std::max(q.FirstPage, 1);
    const bool pg = db.DBType == DbTool::PostgreSQL;
    // By key when the keys name fields of the result; by offset otherwise.
    std::optional<KeyedPage> keyed =
        q.Keys.isEmpty() || q.Unordered.isEmpty() ? std::nullopt : keyedPage(q, pg, nullptr);
    std::unique_ptr<Recordset> rs;
    std::optional<QVariantList> after;
    if (keyed) {
        keyed->Values << first;
        rs = db.OpenReadOnly(keyed->Sql, keyed->Values);
        if (rs)
            after = lastKeys(*rs, q.Keys);
        if (!after)
            rs.reset();
    }
    if (!rs) {
        QVariantList values = q.Values;
        values << first << 0;
        rs = db.OpenReadOnly(pageSql(q.Sql), values);
    }
    if (!rs) {
        start.Error = db.LastError();
        return start;
    }
    start.Ok = true;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        start.Fields << rs->FieldName(i);
        start.Numeric << AdoType::IsNumeric(rs->FieldType(i));
    }
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    const int before = grd.LoadedRows();
    start.More = appendPage(grd, *rs, first);
    if (q.OnRows && grd.LoadedRows() > before)
        q.OnRows(grd, before, grd.LoadedRows() - 1);
    grd.SetRedraw(redraw);
    if (!start.More)
        return start;

    // Where the rows still to come begin: after the last row's keys, or (by offset) after as many
    // rows as the statement gave, whatever the grid did with the rows since.
    struct Next {
        qint64 Offset = 0;
        std::optional<QVariantList> After;
    };
    auto next = std::make_shared<Next>(Next{rs->RecordCount(), after});
    FlexGrid *grid = &grd;
    DbTool *conn = &db;
    const std::weak_ptr<int> alive = db.Token();
    const PagedQuery query = q;
    grd.Model().SetRowSource(
        [grid, conn, alive, query, next, pg](int count) {
            if (alive.expired())
                return false;
            std::unique_ptr<Recordset> page;
            QString sql;
            if (next->After) {
                std::optional<KeyedPage> keyedNext = keyedPage(query, pg, &*next->After);
                if (!keyedNext)
                    return false;
                keyedNext->Values << count;
                sql = keyedNext->Sql;
                page = conn->OpenReadOnly(keyedNext->Sql, keyedNext->Values);
            } else {
                QVariantList values = query.Values;
                values << count << next->Offset;
                sql = pageSql(query.Sql);
                page = conn->OpenReadOnly(sql, values);
            }
            if (!page) {
                mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("LoadGridPaged"),
                                     QStringLiteral("[数据库应该升级]") + sql, 0, conn->LastError());
                return false;
            }
            next->Offset += page->RecordCount();
            if (next->After && page->RecordCount() > 0)
                next->After = lastKeys(*page, query.Keys);
            const int from = grid->LoadedRows();
            const bool more = appendPage(*grid, *page, count);
            if (query.OnRows && grid->LoadedRows() > from)
                query.OnRows(*grid, from, grid->LoadedRows() - 1);
            return more;
        },
        first);
    return start;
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
