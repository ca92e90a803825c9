/*
 * Lays one hidden date editor over a grid cell and writes the chosen date through to the cell as
 * text. Open sets the date, remembers the cell's text and position and shows the editor; later
 * date changes go through write, which also runs the callback. The event filter turns keys and
 * focus loss into close, which forgets the cell.
 */
#include "bills/window/grid_date_picker.h"

#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>

GridDatePicker::GridDatePicker(FlexGrid &grid, std::function<void(int row, int col)> changed)
    : QObject(&grid), mGrid(grid), mChanged(std::move(changed))
{
    mEdit = new QDateEdit(&grid);
    mEdit->setObjectName(QStringLiteral("dtPick"));
    mEdit->setCalendarPopup(true);
    mEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    mEdit->hide();
    mEdit->installEventFilter(this);
    grid.viewport()->installEventFilter(this);
    // Only a change made for an open cell is written: mOpening masks the setDate in Open, and
    // after close the row and column are -1.
    connect(mEdit, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (!mOpening && mRow >= 0 && mCol >= 0)
            write(date.toString(QStringLiteral("yyyy-MM-dd")));
    });
}

void GridDatePicker::Open(int row, int col)
{
    const QString text = mGrid.TextMatrix(row, col);
    bool isDate = false;
    const QDateTime when = vb::CDate(text, &isDate);
    QDate date = isDate ? when.date() : QDate::currentDate().addDays(-1);
    // A cell holding 1901-01-01 opens on today instead. The date offered reaches the cell only
    // once the user changes it.
    if (date == QDate(1901, 1, 1))
        date = QDate::currentDate();
    mOpening = true;
    mEdit->setDate(date);
    mOpening = false;
    mTag = text;
    mRow = row;
    mCol = col;
    const QRect cell = mGrid.CellRect(row, col);
    if (cell.isValid())
        mEdit->setGeometry(cell);
    mEdit->show();
    mEdit->raise();
    mEdit->setFocus();
}

bool GridDatePicker::IsOpen() const
{
    return mEdit->isVisible();
}

void GridDatePicker::write(const QString &text)
{
    mGrid.SetTextMatrix(mRow, mCol, text);
    if (mChanged)
        mChanged(mRow, mCol);
}

void GridDatePicker::close()
{
    mEdit->hide();
    mRow = mCol = -1;
    mGrid.setFocus();
}

bool GridDatePicker::dtPick_KeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        // The old text has to go back before close, which sets the row and column that write needs
        // to -1.
        if (mRow >= 0 && mCol >= 0)
            write(mTag);
        close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        close();
        return true;
    }
    return false;
}

void GridDatePicker::dtPick_LostFocus()
{
    // Once the editor is hidden, a further focus loss closes nothing.
    if (mEdit->isVisible())
        close();
}

bool GridDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mEdit) {
        if (event->type() == QEvent::KeyPress)
            return dtPick_KeyDown(static_cast<QKeyEvent *>(event)->key());
        // The calendar dropping down takes the focus without ending the edit.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            dtPick_LostFocus();
    } else if (watched == mGrid.viewport() && mEdit->isVisible() && event->type() == QEvent::Wheel) {
        // The picker stays over its cell: the grid does not scroll under it.
        return true;
    }
    return false;
}
