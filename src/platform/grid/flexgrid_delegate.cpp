/*
 * Paints the data cells of the grid, makes and reads their editors, and turns clicks and keys into
 * actions on an outline node, check box or button. View indexes leave out the caption rows, so
 * FixedRows() is added to reach the model row, while columns need no shift. Painting and hit
 * testing share outlineBox, cellButton and hasChildren, which keeps a drawn mark and its clickable
 * area together. createEditor records the open editor and its cell on the grid and stores the list
 * source on the widget, where EditorValue and SetEditorValue read it back to map between shown
 * text and value.
 */
#include "platform/grid/flexgrid_delegate.h"

#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_paint.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Pixels by which an outline level moves its box to the right; sizeHint uses the same step, so the
// width it reports leaves room for the box.
constexpr int Indent = 14;
constexpr int BoxSize = 9;
// Dynamic property that carries the list source on the editor, so the static value methods need
// neither the grid nor the column.
const char *const ListProperty = "flexComboList";

bool isNumberType(int type)
{
    return type == flex::TypeInteger || type == flex::TypeLong || type == flex::TypeSingle
           || type == flex::TypeDouble || type == flex::TypeCurrency;
}

bool looksNumeric(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (!(c.isDigit() || c == u'-' || c == u'+' || c == u'.'))
        return false;
    bool ok = false;
    QLocale::c().toDouble(text.toString().remove(u','), &ok);
    return ok;
}

// A line edit shows an action by its icon, so the dots are drawn into a pixmap instead of being
// set as text.
QIcon ellipsisIcon()
{
    QPixmap pm(18, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pm);
}

} // namespace

FlexGridDelegate::FlexGridDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), mGrid(grid) {}

// A subtotal row has children when the next row is a detail row or a subtotal of a deeper level. A
// level 1 subtotal followed by one of level 2 has them; followed by another of level 1 it has
// none, and neither has the last row.
bool FlexGridDelegate::hasChildren(int row) const
{
    const FlexGridModel &m = mGrid->Model();
    if (!m.IsSubtotal(row) || row + 1 >= m.Rows())
        return false;
    return !m.IsSubtotal(row + 1) || m.RowOutlineLevel(row + 1) > m.RowOutlineLevel(row);
}

// Negative levels count as 0. At level 2 the box starts 3 + 2 * 14 = 31 pixels from the cell's
// left edge, and in a cell 19 pixels high it sits 5 pixels below the top.
QRect FlexGridDelegate::outlineBox(const QRect &cell, int row) const
{
    const int level = std::max(0, mGrid->Model().RowOutlineLevel(row));
    const int x = cell.left() + 3 + level * Indent;
    return QRect(x, cell.top() + (cell.height() - BoxSize) / 2, BoxSize, BoxSize);
}

// The button is as wide as the cell is high, up to 22 pixels. QRect::right() is the last pixel
// inside the rectangle, hence the + 1: a cell over x 0 to 99 and 18 high gets a button over 82 to
// 99.
QRect FlexGridDelegate::cellButton(const QRect &cell)
{
    const int w = std::min(cell.height(), 22);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void FlexGridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FlexGridModel &m = mGrid->Model();
    const int row = index.row() + m.FixedRows(), col = index.column();
    if (row >= m.Rows() || col >= m.Cols())
        return;
    const QRect cell = option.rect;
    if (cell.height() <= 0 || cell.width() <= 0)
        return;
    const QPalette &pal = option.palette;
    const flexdetail::CellStyle *style = m.StyleOf(row, col);
    const bool selected = option.state & QStyle::State_Selected;
    // The view goes on using this painter for other cells, so pen and font changes must be undone
    // on each way out below, including the early return for fixed columns.
    p->save();

    if (col < m.FixedCols()) {
        // A fixed column drawn in the scrolling area (only when it was not frozen).
        flexpaint::FixedCell(*p, cell, pal, m.TextView(row, col).toString(),
                             flexpaint::AlignmentFlags(m.FixedAlignment(col), false), style);
        p->restore();
        return;
    }

    QColor back = style && style->back.isValid() ? style->back : pal.color(QPalette::Base);
    QColor fore = style && style->fore.isValid() ? style->fore : pal.color(QPalette::Text);
    // Selection overrides the cell's own colours, so those show only while the cell is not
    // selected.
    if (selected) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
    }
    p->fillRect(cell, back);

    // The margins keep content off the grid lines drawn later along the right and bottom edges.
    QRect content = cell.adjusted(3, 0, -3, -1);
    if (col == m.OutlineCol() && m.OutlineBar() != flex::OutlineBarNone) {
        const QRect box = outlineBox(cell, row);
        if (hasChildren(row)) {
            p->setPen(pal.color(QPalette::Mid));
            p->fillRect(box, pal.color(QPalette::Base));
            p->drawRect(box.adjusted(0, 0, -1, -1));
            p->setPen(pal.color(QPalette::Text));
            const int cy = box.center().y();
            p->drawLine(box.left() + 2, cy, box.right() - 2, cy);
            // The horizontal stroke alone reads as a minus; a row that is not expanded gets the
            // vertical stroke too, making a plus.
            if (m.IsCollapsed(row) != flex::OutlineExpanded)
                p->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        }
        // Content moves even when no box was drawn, so that rows of one level line up with or
        // without children. At level 0 it starts 3 + 8 + 5 = 16 pixels into the cell.
        content.setLeft(box.right() + 5);
    }
    if (style && !style->picture.isNull()) {
        flexpaint::Picture(*p, content, style->picture, style->pictureAlignment);
        const int align = style->pictureAlignment < 0 ? flex::AlignLeftCenter : style->pictureAlignment;
        // Alignments 0 to 2 are handled as the left group: the text then starts after the picture
        // instead of running over it. The width is taken in device-independent pixels, the unit
        // the cell rectangle uses.
        if (align / 3 == 0)
            content.setLeft(content.left() + style->picture.deviceIndependentSize().toSize().width() + 2);
    }

    const int type = m.ColDataType(col);
    if (type == flex::TypeBoolean) {
        QStyleOptionButton box;
        box.state = QStyle::State_Enabled | (m.IsChecked(row, col) ? QStyle::State_On : QStyle::State_Off);
        const QSize size(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                         QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
        // A column with general alignment has its check box centred.
        const int align = m.ColAlignment(col) == flex::AlignGeneral ? flex::AlignCenterCenter : m.ColAlignment(col);
        box.rect = QStyle::alignedRect(Qt::LeftToRight, flexpaint::AlignmentFlags(align, false), size, content);
        box.palette = pal;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, option.widget);
    } else {
        const bool mergedAbove = m.MergesWithAbove(row, col);
        // A merged run shows its text once, in its top cell. When that cell is scrolled out of
        // view, the first row on screen draws the text instead, or the run would look empty. rowAt
        // gives a view row, so it is compared with index.row() and not with the shifted row.
        const bool topShown = index.row() == mGrid->rowAt(0);
        if (!mergedAbove || topShown) {
            const QString text = m.DisplayText(row, col);
            if (!text.isEmpty()) {
                // The text itself is looked at only in columns of automatic type; otherwise the
                // column type decides, so digits in a text column are not aligned as a number.
                const bool number = isNumberType(type) || (type == flex::TypeAuto && looksNumeric(text));
                const Qt::Alignment align = flexpaint::AlignmentFlags(m.ColAlignment(col), number);
                QFont font = option.font;
                // A negative bold setting keeps the view's font weight, 1 turns bold on, and any
                // other value turns it off.
                if (style && style->bold >= 0)
                    font.setBold(style->bold == 1);
                p->setFont(font);
                p->setPen(fore);
                if (mGrid->WordWrap()) {
                    p->drawText(content, int(align) | Qt::TextWordWrap, flexpaint::Lines(text));
                } else {
                    const QFontMetrics fm(font);
                    QString line = text;
                    // Without word wrap the text must stay on one line: drawText would break at a
                    // newline, and eliding works on a single line.
                    line.replace(u'\r', u' ').replace(u'\n', u' ');
                    p->drawText(content, int(align), fm.elidedText(line, Qt::ElideRight, content.width()));
                }
            }
        }
    }

    // The "..." button of a button column, on the current cell of an editable grid.
    if (mGrid->Editable() != flex::EditNone && m.ColCombo(col).IsButton() && mGrid->currentIndex() == index
        && !mGrid->IsEditing()) {
        // ActionFor tests the same rectangle on the current cell. While an editor is open, the
        // line edit's own action takes the place of this button.
        QStyleOptionButton button;
        button.rect = cellButton(cell);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = pal;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, p, option.widget);
    }

    p->setPen(flexpaint::LineColor(pal));
    p->drawLine(cell.topRight(), cell.bottomRight());
    // The bottom line is left out when the next row merges with this one, so the run looks like a
    // single cell. The last row keeps its line.
    if (!(row + 1 < m.Rows() && m.MergesWithAbove(row + 1, col)))
        p->drawLine(cell.bottomLeft(), cell.bottomRight());

    if (option.state & QStyle::State_HasFocus) {
        // A selected cell is already filled with the highlight colour, so the focus frame switches
        // to the highlighted text colour to stay visible.
        p->setPen(QPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Highlight), 1,
                       Qt::DotLine));
        p->drawRect(cell.adjusted(1, 1, -2, -2));
    }
    p->restore();
}

// The width is that of the displayed text plus 8 pixels of margin. In the outline column the
// indent and box are added: level 2 gives 2 * 14 + 9 + 8 = 45 more. The height is the grid's
// default row height, whatever the text.
QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const FlexGridModel &m = mGrid->Model();
    const int row = index.row() + m.FixedRows(), col = index.column();
    if (row >= m.Rows() || col >= m.Cols())
        return {};
    const QFontMetrics fm(option.font);
    int w = fm.horizontalAdvance(m.DisplayText(row, col)) + 8;
    if (col == m.OutlineCol() && m.OutlineBar() != flex::OutlineBarNone)
        w += std::max(0, m.RowOutlineLevel(row)) * Indent + BoxSize + 8;
    return QSize(w, mGrid->defaultRowPixels());
}

QWidget *FlexGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const FlexGridModel &m = mGrid->Model();
    const int row = index.row() + m.FixedRows(), col = index.column();
    // A list set on the grid takes precedence over the column's own.
    const QString source = mGrid->ComboList().isEmpty() ? m.ColComboList(col) : mGrid->ComboList();
    const ComboList list(source);
    QWidget *editor = nullptr;
    // A button list has nothing to drop down, so it goes to the line edit branch and gets a
    // trailing action there.
    if (!list.IsEmpty() && !list.IsButton()) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(list.IsEditable());
        // Enter keeps the item picked, even when another item shows the same text.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setDuplicatesEnabled(true);
        combo->setFrame(false);
        // Items must keep the order of list.Items(), because EditorValue uses the combo index to
        // look up the value in a freshly parsed list.
        for (const ComboList::Item &item : list.Items())
            combo->addItem(item.text, item.value);
        editor = combo;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        const bool number = isNumberType(m.ColDataType(col));
        line->setAlignment(flexpaint::AlignmentFlags(m.ColAlignment(col), number) & Qt::AlignHorizontal_Mask);
        if (list.IsButton()) {
            QAction *button = line->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("cellButton"));
            FlexGrid *grid = mGrid;
            // Row and column are captured by value, so the action reports the cell the editor was
            // opened on. With the grid as context object, the connection ends when the grid is
            // destroyed.
            connect(button, &QAction::triggered, grid, [grid, row, col] { grid->emitCellButton(row, col); });
        }
        editor = line;
    }
    editor->setProperty(ListProperty, source);
    // The grid's event filter sees the editor's events before the editor does.
    editor->installEventFilter(mGrid);
    editor->setFont(option.font);
    mGrid->mEditor = editor;
    mGrid->mEditRow = row;
    mGrid->mEditCol = col;
    return editor;
}

// The combo index counts only while its item text equals the current text. In an editable combo
// the user can type over a picked item while the index stays behind; the typed text then goes
// through ValueOf. An editor of another kind yields a null string.
QString FlexGridDelegate::EditorValue(const QWidget *editor)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(editor)) {
        const ComboList list(editor->property(ListProperty).toString());
        // The picked item itself, so that items sharing a caption keep their own values.
        if (const int i = combo->currentIndex(); i >= 0 && i < list.Items().size() && combo->itemText(i) == combo->currentText())
            return list.Items().at(i).value;
        return list.ValueOf(combo->currentText());
    }
    return {};
}

void FlexGridDelegate::SetEditorValue(QWidget *editor, const QString &value)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(value);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const ComboList list(editor->property(ListProperty).toString());
        // For a value that is not in the list, an editable combo shows it as typed text, while a
        // fixed one is left with nothing picked rather than with an unrelated item.
        const int i = list.IndexOfValue(value);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(-1);
    }
}

void FlexGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const FlexGridModel &m = mGrid->Model();
    // The editor starts from TextMatrix and not from the DisplayText that paint shows.
    SetEditorValue(editor, m.TextMatrix(index.row() + m.FixedRows(), index.column()));
}

void FlexGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The write goes through the model's index interface, so the view index is passed on without
    // the FixedRows() shift.
    model->setData(index, EditorValue(editor), Qt::EditRole);
}

void FlexGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    // One pixel is left free at the right and bottom so that the grid lines stay visible around
    // the editor.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

// Only decides what an event would do and changes nothing; editorEvent carries it out. The order
// of the tests matters: in a check box column that also holds the outline, a click on the node box
// toggles the node and not the check.
FlexGridDelegate::Action FlexGridDelegate::ActionFor(const QEvent *event, const QRect &cell,
                                                     const QModelIndex &index) const
{
    if (!event || !index.isValid())
        return Action::None;
    const FlexGridModel &m = mGrid->Model();
    const int row = index.row() + m.FixedRows(), col = index.column();
    if (row >= m.Rows() || col >= m.Cols() || col < m.FixedCols())
        return Action::None;
    const bool editable = mGrid->Editable() != flex::EditNone;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return Action::None;
        const QPoint pos = mouse->position().toPoint();
        // The target is 2 pixels larger than the drawn box on each side, 13 by 13 instead of 9 by
        // 9, to make it easier to hit.
        if (col == m.OutlineCol() && m.OutlineBar() != flex::OutlineBarNone && hasChildren(row)
            && outlineBox(cell, row).adjusted(-2, -2, 2, 2).contains(pos))
            return Action::ToggleNode;
        // A click anywhere in the cell counts, not just one on the drawn indicator.
        if (editable && m.ColDataType(col) == flex::TypeBoolean && cell.contains(pos))
            return Action::ToggleCheck;
        if (editable && m.ColCombo(col).IsButton() && mGrid->currentIndex() == index
            && cellButton(cell).contains(pos))
            return Action::CellButton;
        return Action::None;
    }
    if (type == QEvent::KeyPress && editable && m.ColDataType(col) == flex::TypeBoolean) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            return Action::ToggleCheck;
    }
    return Action::None;
}

bool FlexGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const Action action = ActionFor(event, option.rect, index);
    // False leaves the event to the view's own handling, such as opening an editor.
    if (action == Action::None)
        return false;
    const FlexGridModel &m = mGrid->Model();
    const int row = index.row() + m.FixedRows(), col = index.column();
    // The view hands the cell the release of a click (a press goes to the selection); each
    // action happens then, and the double-click event of the same click is swallowed.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::KeyPress)
        return true;
    switch (action) {
    case Action::ToggleNode:
        mGrid->toggleNode(row);
        return true;
    case Action::CellButton:
        mGrid->emitCellButton(row, col);
        return true;
    case Action::ToggleCheck:
        mGrid->toggleCheck(row, col);
        return true;
    case Action::None:
        break;
    }
    return false;
}
