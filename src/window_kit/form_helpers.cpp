/*
 * Carries out edit commands, input clearing and pane restoring for whatever control a window
 * passes in. Cut, copy and paste first ask whether the control stands for a grid and otherwise
 * treat it as a text box. Pane sizes travel between a splitter and one RegPostion row per key; the
 * helpers on that path throw VbError, and the two public functions catch it and write it to the
 * error log, so the window carries on.
 */
#include "window_kit/form_helpers.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace {

// A line edit that is the editor part of a combo box, spin box, date picker or grid cell belongs
// to that control, not to the form's text boxes.
bool IsPartOfOtherControl(const QLineEdit *edit, const QWidget *form)
{
    // The walk stops at the form, so a form that itself sits inside a view or a spin box does not
    // make its own text boxes count as parts.
    for (const QWidget *w = edit->parentWidget(); w && w != form; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
            || qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    return false;
}

// The selected text and read-only state of a text box; false for other controls.
bool TextBoxSelection(QWidget *control, QString *selected, bool *locked)
{
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        *selected = e->selectedText();
        *locked = e->isReadOnly();
        return true;
    }
    if (auto *e = qobject_cast<QTextEdit *>(control)) {
        *selected = e->textCursor().selection().toPlainText();
        *locked = e->isReadOnly();
        return true;
    }
    if (auto *e = qobject_cast<QPlainTextEdit *>(control)) {
        *selected = e->textCursor().selection().toPlainText();
        *locked = e->isReadOnly();
        return true;
    }
    return false;
}

// Empty text just deletes the selection, which is how cutting uses this. textCursor() returns a
// copy, so the changed cursor has to be set back for the visible one to follow.
void ReplaceSelection(QWidget *control, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        e->insert(text);
    } else if (auto *e = qobject_cast<QTextEdit *>(control)) {
        QTextCursor c = e->textCursor();
        c.insertText(text);
        e->setTextCursor(c);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor c = e->textCursor();
        c.insertText(text);
        e->setTextCursor(c);
    }
}

// The grid a control stands for: the grid itself, or the grid whose open cell editor it is (or is
// a part of). nullptr for any other control.
FlexGrid *GridOf(QWidget *control)
{
    if (auto *grid = qobject_cast<FlexGrid *>(control))
        return grid;
    // The nearest enclosing grid decides: a control inside it that is not the open cell editor or
    // part of it gives nullptr and is then handled as an ordinary control. A null control skips
    // the loop and also gives nullptr.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<FlexGrid *>(w)) {
            const QWidget *editor = grid->Editor();
            return editor && (editor == control || editor->isAncestorOf(control)) ? grid : nullptr;
        }
    }
    return nullptr;
}

// With nothing selected the text is empty, and the clipboard's former contents are replaced all
// the same.
void PutOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// ---- panel sizes ----

constexpr int kRowHeight = 4;
constexpr int kOpenMinimum = 21;    // a pane narrower than this counts as collapsed

// A whole number from a stored value, failing as the runtime did on NULL and on text that is not
// a number.
int WholeValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        throw VbError(94, mdlFile::ErrorDescription(94));
    // Text is trimmed before parsing, so " 120 " gives 120, while empty text fails with error 13.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw VbError(13, mdlFile::ErrorDescription(13));
        return int(vb::CLng(d));
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        throw VbError(13, mdlFile::ErrorDescription(13));
    return int(vb::CLng(d));
}

int PaneSize(const QSplitter *layout, int index)
{
    const QList<int> sizes = layout->sizes();
    if (index < 0 || index >= sizes.size())
        throw VbError(381, mdlFile::ErrorDescription(381));
    return sizes.at(index);
}

void SetPaneSize(QSplitter *layout, int index, int size)
{
    QList<int> sizes = layout->sizes();
    if (index < 0 || index >= sizes.size())
        throw VbError(381, mdlFile::ErrorDescription(381));
    // A positive difference is taken from the other panes, a negative one is handed to them.
    // Growing the middle of {200, 50, 100} to 300 needs 250: the pane after it gives its 100, the
    // one before it 150, leaving {50, 300, 0}. Collapsing the middle of {200, 300, 100} to 0 gives
    // all 300 to the pane after it, since index + step is tried first.
    int delta = size - sizes.at(index);
    sizes[index] = size;
    // The other panes give or take the difference, the nearest first, so the splitter keeps its
    // own size and the pane gets exactly the size asked for.
    for (int step = 1; delta != 0 && step < sizes.size(); ++step) {
        for (const int j : {index + step, index - step}) {
            if (j < 0 || j >= sizes.size() || delta == 0)
                continue;
            // Growing takes no more than the neighbour has, so no pane goes below 0; shrinking
            // passes the whole remainder to the first neighbour found.
            const int give = delta > 0 ? std::min(delta, sizes.at(j)) : delta;
            sizes[j] -= give;
            delta -= give;
        }
    }
    layout->setSizes(sizes);
}

std::unique_ptr<Recordset> OpenPanelRow(const QString &key)
{
    if (!gDbSys)
        throw VbError(91, mdlFile::ErrorDescription(91));
    // A key without a row still yields a record set, with a record count of 0; the callers test
    // that count. Only a null result is treated as a database failure.
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {key});
    if (!rs)
        throw VbError(VbErr::DbFailure, gDbSys->LastError());
    return rs;
}

QString SizeColumn(int kind)
{
    return kind == kRowHeight ? QStringLiteral("Height") : QStringLiteral("Width");
}

} // namespace

namespace mdlMachine {

int AddToComboBoxList(QComboBox *combo, const QString &text)
{
    if (!combo)
        return -1;
    // Both sides are upper-cased for the comparison only; the list keeps the spelling first
    // entered. A match stays at its position, it is not moved to the top.
    const QString wanted = text.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).toUpper() == wanted)
            return i;
    }
    combo->insertItem(0, text);
    // A list of 8 grows to 9 by the insertion, and removing index 8 drops its last entry. A list
    // that was already longer loses just that one entry and keeps its length.
    if (combo->count() >= 9)
        combo->removeItem(8);
    return 0;
}

void ClearFormInput(QWidget *form)
{
    if (!form)
        return;
    // The search goes through all nested levels, so it also meets the inner line edits of combo
    // boxes and date pickers; those must be skipped, or clearing would wipe the text of controls
    // meant to keep theirs.
    const QList<QWidget *> controls = form->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (auto *e = qobject_cast<QLineEdit *>(control)) {
            if (!IsPartOfOtherControl(e, form))
                e->clear();
        } else if (auto *e = qobject_cast<QPlainTextEdit *>(control)) {
            e->clear();
        } else if (auto *e = qobject_cast<QDateTimeEdit *>(control)) {
            e->setDateTime(vb::Clock::Now());
        }
    }
}

void EditCut(QWidget *control)
{
    // The grid is tested first because its open cell editor may itself be a text box, which would
    // otherwise be cut without the grid's CutCell.
    if (FlexGrid *grid = GridOf(control)) {
        grid->CutCell();
        return;
    }
    QString selected;
    bool locked = false;
    if (!control || !TextBoxSelection(control, &selected, &locked) || locked)
        return;
    // The text is copied before the selection is deleted; the reverse order works too only because
    // it was already read into a local string.
    PutOnClipboard(selected);
    ReplaceSelection(control, QString());
}

void EditPaste(QWidget *control)
{
    if (FlexGrid *grid = GridOf(control)) {
        grid->PasteCell();
        return;
    }
    QString selected;
    bool locked = false;
    // The selection read here is not used; the call tells whether the control is a text box and
    // whether it is locked. If the clipboard holds no text, pasting deletes the selection.
    if (!control || !TextBoxSelection(control, &selected, &locked) || locked)
        return;
    ReplaceSelection(control, QGuiApplication::clipboard()->text());
}

} // namespace mdlMachine

namespace mdlControl {

void EditCopy(QWidget *control)
{
    if (FlexGrid *grid = GridOf(control)) {
        grid->CopyCell();
        return;
    }
    QString selected;
    bool locked = false;
    if (!control || !TextBoxSelection(control, &selected, &locked))
        return;
    PutOnClipboard(selected);
}

void RegLoadSaveElasticPos(const QString &key, QSplitter *layout, int kind, int index, int &state)
{
    try {
        if (!layout)
            throw VbError(91, mdlFile::ErrorDescription(91));
        // The row and both stored values are read before the splitter is touched, so a failure on
        // the way leaves the panes alone.
        auto rs = OpenPanelRow(key);
        int size = 0;
        if (rs->RecordCount() > 0) {
            state = WholeValue(rs->Value(QStringLiteral("State")));
            size = WholeValue(rs->Value(SizeColumn(kind)));
        } else {
            size = PaneSize(layout, index);
            state = 1;
        }
        // Any state other than 1 collapses the pane. Without a row the size is the pane's present
        // one, so nothing moves.
        SetPaneSize(layout, index, state == 1 ? size : 0);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("sRegName"), QStringLiteral("RegLoadSaveElasticPos"), QString(),
                             e.Number, e.Text);
    }
}

void RegSaveElasticPos(const QString &key, QSplitter *layout, int kind, int index, int state)
{
    try {
        if (!layout)
            throw VbError(91, mdlFile::ErrorDescription(91));
        // The size is read before the row is opened, so a wrong pane index fails before a row can
        // be added.
        const int size = PaneSize(layout, index);
        auto rs = OpenPanelRow(key);
        if (rs->RecordCount() == 0)
            rs->AddNew();
        rs->SetValue(QStringLiteral("Name"), key);
        rs->SetValue(QStringLiteral("State"), state);
        // A pane last saved open at 180 and now collapsed to 0 gets its new state written while
        // the column keeps 180, the size it reopens at. The state comes from the caller and is not
        // derived from the size.
        if (size >= kOpenMinimum)
            rs->SetValue(SizeColumn(kind), size);
        if (!rs->Update())
            throw VbError(VbErr::DbFailure, gDbSys->LastError());
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("sRegName"), QStringLiteral("RegSaveElasticPos"), QString(), e.Number,
                             e.Text);
    }
}

void SetFormProp(QListView *list, bool dragIcons)
{
    if (list)
        list->setMovement(dragIcons ? QListView::Free : QListView::Static);
}

void SetListHandCursor(QListView *list, int button, int shift, int x, int y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    if (!list)
        return;
    // The viewport, not the list itself, lies under the mouse, so the pointer is set there;
    // indexAt expects viewport coordinates as well.
    if (list->indexAt(QPoint(x, y)).isValid())
        list->viewport()->setCursor(Qt::PointingHandCursor);
    else
        list->viewport()->unsetCursor();
}

} // namespace mdlControl
