/*
 * Presents a report sheet to Qt views, translating their 0-based indexes to the sheet's 1-based
 * cells. Reads go straight to the sheet with no copy kept here, and edits typed in a view are
 * written back through setData(). Changes made to the sheet directly are not noticed, so they have
 * to be followed by Reload().
 */
#include "platform/report/rpt_sheet_model.h"

#include "platform/report/rpt_formula.h"

#include <QBrush>
#include <QFont>

namespace rpt {

// The sheet is not owned and is used without a null check, so it must outlive the model.
RptSheetModel::RptSheetModel(RptSheet *sheet, QObject *parent) : QAbstractTableModel(parent), mSheet(sheet) {}

void RptSheetModel::Reload()
{
    beginResetModel();
    endResetModel();
}

int RptSheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mSheet->Rows();
}

int RptSheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mSheet->Cols();
}

QVariant RptSheetModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row and column -1, which become 0 and fail the check below.
    const int r = index.row() + 1, c = index.column() + 1;
    if (!mSheet->valid(r, c))
        return {};
    const RptCell &cell = mSheet->cell(r, c);
    const RptStyleData &s = *cell.style;
    switch (role) {
    // A formula's text is passed with the general style instead of the cell's own number style.
    case Qt::DisplayRole: return FormatCellText(cell.text, cell.isFormula() ? NumGeneral : s.numStyle, s.decimals);
    case Qt::EditRole: return cell.text;
    case Qt::FontRole: return CellFont(s);
    case Qt::TextAlignmentRole: {
        int a = s.hAlign == AlignCenter ? Qt::AlignHCenter : s.hAlign == AlignFar ? Qt::AlignRight : Qt::AlignLeft;
        a |= s.vAlign == AlignNear ? Qt::AlignTop : s.vAlign == AlignFar ? Qt::AlignBottom : Qt::AlignVCenter;
        return a;
    }
    case Qt::ForegroundRole: return QBrush(s.textColor.isValid() ? s.textColor : QColor(Qt::black));
    case Qt::BackgroundRole: return s.backColor.isValid() ? QVariant(QBrush(s.backColor)) : QVariant();
    // The picture is scaled to the row height less 4 pixels, but at least 8: a default row of 22
    // gives 18.
    case Qt::DecorationRole: return cell.picture.isNull() ? QVariant() : QVariant(cell.picture.scaledToHeight(std::max(8, mSheet->RowHeight(r) - 4)));
    case Qt::ToolTipRole:
        return cell.userText.isEmpty() ? QVariant() : QVariant(QStringLiteral("参数：") + cell.userText);
    default: return {};
    }
}

bool RptSheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    RptCell *cell = mSheet->cellAt(index.row() + 1, index.column() + 1);
    if (!cell || role != Qt::EditRole || !mEditable)
        return false;
    // Unchanged text counts as success but sends no signals, so closing an editor without a change
    // does not report an edit.
    if (cell->text == value.toString())
        return true;
    cell->text = value.toString();
    emit dataChanged(index, index);
    emit SheetEdited();
    return true;
}

Qt::ItemFlags RptSheetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (mEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant RptSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? ColumnName(section + 1) : QString::number(section + 1);
}

} // namespace rpt
