/*
 * Presents SetListModel as a grid with a header row 0 and a fixed column 0, although the view
 * itself counts data cells from 0. Grid cell (3, 2) is therefore model index (2, 1), and the
 * methods here add or subtract 1 when they cross between the two. Columns come first, through
 * SetColumns or ApplyLayout, since LoadBySql matches the fields of a query to the column keys.
 * Edits made in the view pass from the model through the forwarded BeforeEdit and AfterEdit
 * signals to the window.
 */
#include "admin/set_list_grid.h"

#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <QHeaderView>
#include <QMouseEvent>

SetListGrid::SetListGrid(QWidget *parent)
    : QTableView(parent)
    , mModel(new SetListModel(this))
{
    setModel(mModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The cancel pointer refers to a local variable in SetListModel::setData, so receivers have to
    // be connected directly and set it before they return.
    connect(mModel, &SetListModel::BeforeEdit, this, &SetListGrid::BeforeEdit);
    connect(mModel, &SetListModel::AfterEdit, this, &SetListGrid::AfterEdit);
}

// Setting columns also empties the list, because the model drops its rows. A width of 0 or less
// leaves the view's own width in place.
void SetListGrid::SetColumns(const QVector<SetListModel::Column> &columns)
{
    mModel->SetColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Width > 0)
            setColumnWidth(i, columns[i].Width);
        setColumnHidden(i, columns[i].Hidden);
    }
}

bool SetListGrid::ApplyLayout(DbTool &sys, int gridType)
{
    if (gridType == 0)
        return false;
    const auto rs = sys.OpenRecordset(
        QStringLiteral("Select * From GridDisp Where GridType = ? Order By OrderNo"), {gridType});
    if (!rs || rs->RecordCount() == 0)
        return false;
    // The columns are collected completely before SetColumns is called, so a layout without a
    // usable key leaves the present columns and rows untouched.
    QVector<SetListModel::Column> columns;
    QStringList seen;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        SetListModel::Column c;
        c.Key = rs->Text(QStringLiteral("Key")).trimmed();
        // A layout keeps the first of two equal keys.
        if (c.Key.isEmpty() || seen.contains(c.Key, Qt::CaseInsensitive))
            continue;
        seen.append(c.Key);
        c.Caption = rs->Text(QStringLiteral("Caption"));
        c.Width = vb::TwipsToPixelsX(rs->Number(QStringLiteral("Width")));
        c.Check = int(rs->Number(QStringLiteral("DataType"))) == 11;
        c.Hidden = vb::CBool(rs->Value(QStringLiteral("IsHidden")));
        columns.append(c);
    }
    if (columns.isEmpty())
        return false;
    SetColumns(columns);
    return true;
}

void SetListGrid::SaveColWidths(DbTool &sys, int gridType) const
{
    if (gridType == 0)
        return;
    for (int c = 1; c < Cols(); ++c) {
        // Qt reports a width of 0 for a hidden column; saving it would overwrite the stored width
        // that is needed once the column is shown again.
        if (isColumnHidden(c - 1))
            continue;
        sys.Execute(QStringLiteral("Update GridDisp Set Width = ? Where GridType = ? And Key = ?"),
                    {vb::PixelsToTwipsX(columnWidth(c - 1)), gridType, ColKey(c)});
    }
}

QString SetListGrid::ColKey(int col) const
{
    if (col < 1 || col >= Cols())
        return {};
    return mModel->Columns().at(col - 1).Key;
}

int SetListGrid::ColIndex(const QString &key) const
{
    const auto &columns = mModel->Columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].Key.compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

int SetListGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void SetListGrid::SetRow(int row)
{
    // Both the selection and the current index are cleared: Row() reads the current index, so
    // clearing the selection alone would still report the old row.
    if (row < 1 || row >= Rows()) {
        selectionModel()->clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    // The current column is kept when the row changes; with no current cell its number is -1,
    // which qMax turns into the first column.
    const int col = qMax(currentIndex().column(), 0);
    const QModelIndex target = mModel->index(row - 1, col);
    setCurrentIndex(target);
    scrollTo(target);
}

int SetListGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

QString SetListGrid::TextByKey(int row, const QString &key) const
{
    const int col = ColIndex(key);
    return col < 0 ? QString() : TextMatrix(row, col);
}

void SetListGrid::SetTextByKey(int row, const QString &key, const QString &text)
{
    const int col = ColIndex(key);
    if (col >= 0)
        SetTextMatrix(row, col, text);
}

namespace {

// Null gives an empty cell, while dates and doubles go through the vb helpers instead of Qt's own
// conversion. The type tests therefore have to stand before the general toString().
QString cellText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return vb::DateTimeText(value.toDateTime());
    if (value.typeId() == QMetaType::Double)
        return vb::NumText(value.toDouble());
    return value.toString();
}

} // namespace

bool SetListGrid::LoadBySql(DbTool &db, const QString &sql)
{
    // The old rows go before the query runs, which is why a failed query leaves an empty list and
    // not the previous records.
    SetRows(FixedRows());
    const auto rs = db.OpenRecordset(sql);
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx."), QStringLiteral("LoadGridBySQL"),
                             sql + QStringLiteral("[数据库应该升级]"), 0, db.LastError());
        return false;
    }
    // Field positions are looked up once per column, not once per record. A column without a
    // matching field keeps -1, and its cells stay empty.
    QVector<int> fieldOfCol(Cols(), -1);
    for (int c = 1; c < Cols(); ++c)
        fieldOfCol[c] = rs->FieldIndex(ColKey(c));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        // Rows() counts the header, so before growing it equals the index of the row to come: with
        // two data rows it is 3, SetRows(4) adds one, and the record goes into row 3.
        const int row = Rows();
        SetRows(row + 1);
        const QVector<QVariant> &values = rs->CurrentRow();
        for (int c = 1; c < Cols(); ++c) {
            if (fieldOfCol[c] >= 0)
                SetTextMatrix(row, c, cellText(values.value(fieldOfCol[c])));
        }
    }
    return true;
}

// With row 2 current, the new row is 3 when after is true and 2 otherwise. With no current row it
// becomes row 1, even if the list already has data.
int SetListGrid::InsertRow(bool after)
{
    int row = FixedRows();
    if (Rows() > FixedRows() && Row() >= FixedRows())
        row = after ? Row() + 1 : Row();
    mModel->InsertRow(row);
    SetRow(row);
    return row;
}

bool SetListGrid::DeleteRowsAsk(const QString &title, int col)
{
    const int row = Row();
    // An empty list returns without a message; the request to choose a row appears only when there
    // are rows to choose from.
    if (Rows() <= FixedRows())
        return false;
    if (row < FixedRows()) {
        ui::MsgBox(QStringLiteral("请选定要删除的行！"), ui::vbExclamation);
        return false;
    }
    QString text;
    if (col != 0) {
        text = TextMatrix(row, col);
    } else {
        QStringList cells;
        // The whole-row text starts with the running number from column 0 and includes the hidden
        // columns as well.
        for (int c = 0; c < Cols(); ++c)
            cells.append(TextMatrix(row, c));
        text = cells.join(QLatin1Char('\t'));
    }
    const QString prompt = (title.isEmpty() ? QStringLiteral("删除下列行：") : title) + QStringLiteral("\r\n\r\n") + text;
    if (ui::MsgBox(prompt, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return false;
    RemoveItem(row);
    return true;
}

void SetListGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first and moves the current cell, so a receiver of
    // MouseDown that opens a menu finds the clicked row through Row().
    QTableView::mousePressEvent(event);
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    emit MouseDown(button);
}

void SetListGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}
