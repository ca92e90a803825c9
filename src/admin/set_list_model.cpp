/*
 * Stores the list's cell texts and serves them in two numberings: the grid methods count a header
 * row and a number column as 0, while Qt's overrides count data cells from 0. Each entry of mRows
 * is one data row and may hold fewer texts than there are columns, so reads tolerate missing cells
 * and writes fill them up. Program code writes through SetTextMatrix directly; an edit from the
 * view enters through setData, which asks BeforeEdit, stores through SetTextMatrix and then
 * reports AfterEdit.
 */
#include "admin/set_list_model.h"

#include "platform/sys/runtime.h"

SetListModel::SetListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The rows are dropped with the old columns because their texts are stored by column position and
// would appear under the wrong captions.
void SetListModel::SetColumns(const QVector<Column> &columns)
{
    beginResetModel();
    mColumns = columns;
    mRows.clear();
    endResetModel();
}

void SetListModel::SetRows(int rows)
{
    // The requested count includes the header: 4 means three data rows, and 1, 0 or a negative
    // number means none.
    const int want = qMax(rows, 1) - 1;
    const int have = int(mRows.size());
    if (want < have) {
        // Qt expects the first and last affected row, both inclusive, before the data changes:
        // going from 5 data rows to 3 announces rows 3 to 4.
        beginRemoveRows({}, want, have - 1);
        mRows.resize(want);
        endRemoveRows();
    } else if (want > have) {
        beginInsertRows({}, have, want - 1);
        while (mRows.size() < want)
            mRows.append(QStringList());
        endInsertRows();
    }
}

void SetListModel::InsertRow(int row)
{
    // Positions outside the list are clamped: with 4 data rows, row 3 inserts at index 2, while
    // row 99 appends at index 4.
    const int at = qBound(0, row - 1, int(mRows.size()));
    beginInsertRows({}, at, at);
    mRows.insert(at, QStringList());
    endInsertRows();
    // The running numbers of the rows below change.
    emit headerDataChanged(Qt::Vertical, at, int(mRows.size()) - 1);
}

void SetListModel::RemoveRow(int row)
{
    // The header row gives -1 here and is ignored, as is a row past the end.
    const int at = row - 1;
    if (at < 0 || at >= mRows.size())
        return;
    beginRemoveRows({}, at, at);
    mRows.removeAt(at);
    endRemoveRows();
    if (at < mRows.size())
        emit headerDataChanged(Qt::Vertical, at, int(mRows.size()) - 1);
}

QString SetListModel::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return {};
    if (row == 0)
        return col == 0 ? QString() : mColumns.at(col - 1).Caption;
    if (col == 0)
        return QString::number(row);
    // A row added by SetRows or InsertRow starts without cells; value() returns an empty text for
    // them where at() would fail.
    return mRows.at(row - 1).value(col - 1);
}

void SetListModel::SetTextMatrix(int row, int col, const QString &text)
{
    if (row < 1 || row >= Rows() || col < 1 || col >= Cols())
        return;
    QStringList &cells = mRows[row - 1];
    // The row is filled up to the full column count first, since the assignment below needs an
    // existing cell.
    while (cells.size() < mColumns.size())
        cells.append(QString());
    // Check columns store one uniform spelling of true or false, whatever text the caller passes.
    cells[col - 1] = mColumns.at(col - 1).Check ? vb::BoolText(vb::CBool(text)) : text;
    const QModelIndex changed = index(row - 1, col - 1);
    emit dataChanged(changed, changed);
}

int SetListModel::rowCount(const QModelIndex &parent) const
{
    // In a table model the cells have no children, so a valid parent has to report 0 rows and
    // columns.
    return parent.isValid() ? 0 : int(mRows.size());
}

int SetListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

QVariant SetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column &column = mColumns.at(index.column());
    const QString text = TextMatrix(index.row() + 1, index.column() + 1);
    if (column.Check) {
        if (role == Qt::CheckStateRole)
            return vb::CBool(text) ? Qt::Checked : Qt::Unchecked;
        // A check column returns nothing for the text roles, so the stored true or false isn't
        // drawn beside its box.
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return text;
    return {};
}

bool SetListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    const Column &column = mColumns.at(index.column());
    QString text;
    if (column.Check && role == Qt::CheckStateRole)
        text = vb::BoolText(value.toInt() == Qt::Checked);
    else if (!column.Check && role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    bool cancel = false;
    // The edit waits for the receivers: if one sets cancel, the old text stays and no AfterEdit
    // follows.
    emit BeforeEdit(row, col, &cancel);
    if (cancel)
        return false;
    SetTextMatrix(row, col, text);
    // Emitted after storing, so a receiver that reads the cell gets the new text.
    emit AfterEdit(row, col);
    return true;
}

// Sections count from 0, so both directions add 1: the first column's caption is TextMatrix(0, 1)
// and the first row's number is TextMatrix(1, 0).
QVariant SetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return TextMatrix(0, section + 1);
    return TextMatrix(section + 1, 0);
}

Qt::ItemFlags SetListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whether an edit is allowed is the window's decision (BeforeEdit); the model only offers
    // check boxes, the one kind of edit the list knows.
    if (mColumns.at(index.column()).Check)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
