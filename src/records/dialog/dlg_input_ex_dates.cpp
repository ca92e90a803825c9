// The date editor of the record dialog's detail grid: a calendar over the date cell being edited.

#include "records/dialog/dlg_input_ex.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/clock.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>

#include <functional>

namespace {

// Hands the picker's keys and its losing the focus to the dialog.
class PickerKeys : public QObject
{
public:
    PickerKeys(QObject *parent, std::function<bool(int)> key, std::function<void()> focusOut)
        : QObject(parent), mKey(std::move(key)), mFocusOut(std::move(focusOut))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && mKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
        if (event->type() == QEvent::FocusOut)
            mFocusOut();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> mKey;
    std::function<void()> mFocusOut;
};

const QString kDateForm = QStringLiteral("yyyy-MM-dd");

} // namespace

void dlgInputEx::connectDateEditor()
{
    dtPick = new QDateEdit(grdPage);
    dtPick->setObjectName(QStringLiteral("dtPick"));
    dtPick->setCalendarPopup(true);
    dtPick->setDisplayFormat(kDateForm);
    dtPick->hide();
    dtPick->installEventFilter(new PickerKeys(
        dtPick,
        [this](int key) {
            if (key == Qt::Key_Escape) {
                // The cell gets back what it held before the edit.
                grdPage->SetTextMatrix(mlngDateRow, mlngDateCol, dtPick->property("Tag").toString());
                dtPick->hide();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                dtPick->hide();
                return true;
            }
            return false;
        },
        [this] {
            // The calendar taking the focus keeps the picker open.
            if (!dtPick->calendarWidget() || !dtPick->calendarWidget()->isVisible())
                dtPick->hide();
        }));
    connect(dtPick, &QDateEdit::dateChanged, this, &dlgInputEx::dtPick_Change);
    connect(grdPage, &FlexGrid::StartEdit, this, &dlgInputEx::grdPage_StartEdit);
}

void dlgInputEx::grdPage_StartEdit(int row, int col, bool &cancel)
{
    if (grdPage->ColDataType(col) != flex::TypeDate)
        return;
    cancel = true;
    // The cell is recorded first: setting the start date below must not reach the cell edited before.
    mlngDateRow = row;
    mlngDateCol = col;
    const QString text = grdPage->TextMatrix(row, col);
    dtPick->setProperty("Tag", text);
    QDate start = QDate::fromString(text.left(10), kDateForm);
    if (!start.isValid())
        start = vb::Clock::Today().addDays(-1);
    if (start == QDate(1901, 1, 1))
        start = vb::Clock::Today();
    {
        // Only the user's changes reach the cell.
        const QSignalBlocker quiet(dtPick);
        dtPick->setDate(start);
    }
    QRect over = grdPage->CellRect(row, col);
    over.setWidth(std::max(over.width(), dtPick->sizeHint().width()));
    dtPick->setGeometry(over);
    dtPick->show();
    dtPick->raise();
    dtPick->setFocus();
    // The calendar drops down at once.
    QCoreApplication::postEvent(dtPick, new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
}

void dlgInputEx::dtPick_Change()
{
    if (!dtPick->isVisible() || mlngDateRow < grdPage->FixedRows() || mlngDateRow >= grdPage->Rows())
        return;
    grdPage->SetTextMatrix(mlngDateRow, mlngDateCol, dtPick->date().toString(kDateForm));
}
