/*
 * Wraps one Qt widget so that forms can handle text boxes, combo boxes, dates, check boxes,
 * buttons and spin boxes through one interface. Init recognises the widget, sets the typed pointer
 * that fits and connects its signals; the accessors then switch on ControlType and do nothing, or
 * return an empty value or false, for kinds they do not serve. Signals and filtered key and focus
 * events go to the owning ControlItems through its Raise methods, whose handlers can swallow a key
 * or object to a field being left. The signal handlers use the owner directly, so Init needs one
 * that is not null.
 */
#include "fields/control_item.h"
#include "fields/control_items.h"

#include "platform/sys/runtime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The same dynamic property that LoadCmbList and SerialComboValue use on combo boxes; the spelling
// must match theirs.
const char *const kTag = "Tag";

// Window colour for a usable box, button face for one that is not.
void SetBackColour(QWidget *w, bool usable)
{
    // Changes just the Base role in a copy of the widget's palette, so its other colours survive.
    QPalette p = w->palette();
    const QPalette app = QApplication::palette();
    p.setColor(QPalette::Base, usable ? app.color(QPalette::Base) : app.color(QPalette::Button));
    w->setPalette(p);
}

// An explicit mapping, since Qt numbers these states differently: PartiallyChecked is 1 and
// Checked is 2, so a plain cast would swap them.
int CheckStateToVb(Qt::CheckState s)
{
    switch (s) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Reverse of CheckStateToVb; any number other than 1 or 2, including -1, gives an unchecked box.
Qt::CheckState VbToCheckState(qint64 v)
{
    if (v == 1)
        return Qt::Checked;
    if (v == 2)
        return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

} // namespace

ControlItem::ControlItem(ControlItems *parnt) : QObject(parnt), mParent(parnt) {}

// Tries the widget classes one after another. A widget of no known class keeps the type None and
// gets no events. Meant to run once per widget, since a second run would connect its signals
// again.
void ControlItem::Init(QWidget *ctl, ControlItems *parnt)
{
    mCtrl = ctl;
    Key = ctl ? ctl->objectName() : QString();
    ControlType = CtrlType::None;
    if (qobject_cast<QLabel *>(ctl)) {
        ControlType = CtrlType::Label;
    } else if (auto *mul = qobject_cast<QPlainTextEdit *>(ctl)) {
        ControlType = CtrlType::TextBox;
        txtBoxMul = mul;
        IsMul = 1;
        // A multi-line box takes its key from the tag instead of the object name, so the tag must
        // be set before Init.
        Key = ctl->property(kTag).toString();
    } else if (auto *t = qobject_cast<QLineEdit *>(ctl)) {
        ControlType = CtrlType::TextBox;
        txtBox = t;
    } else if (auto *c = qobject_cast<QComboBox *>(ctl)) {
        ControlType = CtrlType::ComboBox;
        cmbBox = c;
    } else if (auto *d = qobject_cast<QDateTimeEdit *>(ctl)) {
        // QDateEdit and QTimeEdit derive from QDateTimeEdit and are caught here as well.
        ControlType = CtrlType::DatePicker;
        dtp = d;
    } else if (auto *k = qobject_cast<QCheckBox *>(ctl)) {
        ControlType = CtrlType::CheckBox;
        chkBox = k;
    } else if (auto *b = qobject_cast<QPushButton *>(ctl)) {
        ControlType = CtrlType::Button;
        cmdButton = b;
        // A field's button opens its picker only when clicked: Enter in a field, which the window
        // handles itself, must not fall through to it as to a dialog's default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    } else if (auto *u = qobject_cast<QSpinBox *>(ctl)) {
        ControlType = CtrlType::UpDown;
        updDown = u;
        // Gives the first valueChanged something to compare with, so that its direction is known.
        mUpDownLast = u->value();
    }
    mParent = parnt;
    connectEvents();
}

// Using `this` as the context object ends each connection when the item is destroyed.
void ControlItem::connectEvents()
{
    if (txtBox) {
        // Qt sends textChanged for setText too, so filling the field from code also raises Change.
        connect(txtBox, &QLineEdit::textChanged, this, [this] { mParent->RaiseChange(this); });
        txtBox->installEventFilter(this);
    } else if (cmbBox) {
        // Fires for any change of index, including one caused by loading, clearing or selecting
        // from code, so click handlers can run while a record loads.
        connect(cmbBox, &QComboBox::currentIndexChanged, this, [this] { mParent->RaiseClick(this); });
        cmbBox->installEventFilter(this);
    } else if (dtp) {
        // One change of date raises both events, Change first.
        connect(dtp, &QDateTimeEdit::dateTimeChanged, this, [this] {
            mParent->RaiseChange(this);
            mParent->RaiseClick(this);
        });
    } else if (chkBox) {
        // The clicked signal comes from the user's action and not from setCheckState, so SetText
        // and SetValue raise no click here.
        connect(chkBox, &QCheckBox::clicked, this, [this] { mParent->RaiseClick(this); });
    } else if (cmdButton) {
        connect(cmdButton, &QPushButton::clicked, this, [this] { mParent->RaiseClick(this); });
    } else if (updDown) {
        // The old value is copied and the new one stored before any handler runs, so a handler
        // that changes the box again is compared with the right value. Going from 3 to 5 raises
        // Change, then one UpClick.
        connect(updDown, &QSpinBox::valueChanged, this, [this](int v) {
            const int last = mUpDownLast;
            mUpDownLast = v;
            mParent->RaiseChange(this);
            if (v > last)
                mParent->RaiseUpClick(this);
            else if (v < last)
                mParent->RaiseDownClick(this);
        });
    }
}

bool ControlItem::eventFilter(QObject *watched, QEvent *event)
{
    // Just single-line text boxes and combo boxes are filtered; events of other objects go to the
    // base class.
    if (!mParent || (watched != txtBox && watched != cmbBox))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (txtBox) {
            int code = ke->key();
            // Qt keeps Shift, Ctrl and Alt in bits 25 to 27, so the shift brings them down to bits
            // 0 to 2: Ctrl with Shift gives 3. The mask drops the higher flags, such as the
            // keypad's.
            int shift = int(ke->modifiers() >> 25) & 7; // Shift 1, Ctrl 2, Alt 4
            // The handler gets the code by reference, and setting it to 0 swallows the key before
            // KeyPress is raised.
            mParent->RaiseKeyDown(this, code, shift);
            if (code == 0)
                return true;
        }
        const QString text = ke->text();
        // Keys that produce no text, such as the arrows, raise no KeyPress and go on to the
        // widget.
        if (text.isEmpty())
            return false;
        int ascii = text.at(0).unicode();
        const int typed = ascii;
        if (cmbBox && CmbStyle == 1)
            ascii = 0; // a pick-only list takes no typed characters
        mParent->RaiseKeyPress(this, ascii);
        if (ascii == 0)
            return true;
        if (ascii != typed) {
            QKeyEvent changed(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(ascii)));
            QCoreApplication::sendEvent(watched, &changed);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease:
        if (txtBox) {
            auto *ke = static_cast<QKeyEvent *>(event);
            int code = ke->key();
            // Same conversion as for a key press; a handler that sets the code to 0 stops the
            // release here.
            int shift = int(ke->modifiers() >> 25) & 7;
            mParent->RaiseKeyUp(this, code, shift);
            if (code == 0)
                return true;
        }
        return false;
    case QEvent::FocusIn:
        if (cmbBox)
            mParent->RaiseGotFocus(this);
        return false;
    case QEvent::FocusOut:
        if (txtBox) {
            // Validate comes before LostFocus. If the handler cancels, focus is asked back and
            // LostFocus is not raised.
            bool cancel = false;
            mParent->RaiseValidate(this, cancel);
            if (cancel) {
                txtBox->setFocus();
                return false;
            }
            mParent->RaiseLostFocus(this);
        }
        return false;
    default:
        return false;
    }
}

void ControlItem::SetContainer(QWidget *frame)
{
    if (!mCtrl || !frame)
        return;
    // Qt hides a widget when its parent changes, so its state is read first and restored
    // afterwards. isHidden reports the widget's own flag; isVisible would also be false while the
    // window is not yet shown.
    const bool shown = !mCtrl->isHidden();
    mCtrl->setParent(frame);
    mCtrl->setVisible(shown);
    // Puts the widget above its new siblings, so that one covering the same spot does not hide it.
    mCtrl->raise();
}

QString ControlItem::Text() const
{
    switch (ControlType) {
    case CtrlType::TextBox:
        if (txtBoxMul)
            return txtBoxMul->toPlainText();
        return txtBox ? txtBox->text() : QString();
    case CtrlType::ComboBox:
        return cmbBox ? cmbBox->currentText() : QString();
    case CtrlType::DatePicker:
        if (!dtp)
            return {};
        // DateType 1 gives date and time, any other value just the date.
        return DateType == 1 ? vb::DateTimeText(dtp->dateTime()) : vb::DateText(dtp->date());
    case CtrlType::CheckBox:
        // Yields "0", "1" or "2", which SetText reads back.
        return chkBox ? QString::number(CheckStateToVb(chkBox->checkState())) : QString();
    default:
        return {};
    }
}

void ControlItem::SetText(const QString &text)
{
    switch (ControlType) {
    case CtrlType::TextBox:
        if (txtBoxMul)
            txtBoxMul->setPlainText(text);
        else if (txtBox)
            txtBox->setText(text);
        break;
    case CtrlType::ComboBox:
        // Takes effect in an editable box only and selects no entry, so the current item data does
        // not follow the text.
        if (cmbBox)
            cmbBox->setEditText(text);
        break;
    case CtrlType::DatePicker: {
        bool ok = false;
        const QDateTime d = vb::CDate(text, &ok);
        // Text that is not a valid date leaves the shown date as it was.
        if (dtp && ok && d.isValid())
            dtp->setDateTime(d);
        break;
    }
    case CtrlType::CheckBox:
        if (chkBox)
            chkBox->setCheckState(VbToCheckState(vb::CLng(vb::Val(text))));
        break;
    default:
        break;
    }
}

// Labels and spin boxes answer false whatever their real state, because SetEnabled does not serve
// them either.
bool ControlItem::Enabled() const
{
    switch (ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
    case CtrlType::Button:
        return mCtrl && mCtrl->isEnabled();
    default:
        return false;
    }
}

void ControlItem::SetEnabled(bool enabled)
{
    switch (ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
        if (mCtrl) {
            mCtrl->setEnabled(enabled);
            // Text and combo boxes also change their background, so a disabled one takes on the
            // button colour.
            SetBackColour(mCtrl, enabled);
        }
        break;
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
    case CtrlType::Button:
        if (mCtrl)
            mCtrl->setEnabled(enabled);
        break;
    default:
        break;
    }
}

bool ControlItem::Visible() const
{
    switch (ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
        // Tests the widget's own flag, so a field counts as visible even before its window is
        // shown.
        return mCtrl && !mCtrl->isHidden();
    default:
        return false;
    }
}

void ControlItem::SetVisible(bool visible)
{
    switch (ControlType) {
    case CtrlType::TextBox:
        if (mCtrl) {
            mCtrl->setVisible(visible);
            if (txtBox)
                SetBackColour(mCtrl, visible);
        }
        break;
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
        if (mCtrl)
            mCtrl->setVisible(visible);
        break;
    default:
        break;
    }
}

// Combo boxes have no case here and give an invalid QVariant; their content is read through
// Text(). A date always comes back with its time, whatever DateType says.
QVariant ControlItem::Value() const
{
    switch (ControlType) {
    case CtrlType::TextBox:
        return Text();
    case CtrlType::DatePicker:
        return dtp ? QVariant(dtp->dateTime()) : QVariant();
    case CtrlType::CheckBox:
        return chkBox ? QVariant(CheckStateToVb(chkBox->checkState())) : QVariant();
    default:
        return {};
    }
}

void ControlItem::SetValue(const QVariant &value)
{
    switch (ControlType) {
    case CtrlType::TextBox:
        SetText(value.toString());
        break;
    case CtrlType::DatePicker:
        if (dtp) {
            // A plain date is set to the start of its day. A value that converts to a valid
            // date-time is used directly, and the rest is tried as text, which leaves the date
            // alone if it cannot be read.
            if (value.metaType().id() == QMetaType::QDate)
                dtp->setDateTime(value.toDate().startOfDay());
            else if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
                dtp->setDateTime(value.toDateTime());
            else
                SetText(value.toString());
        }
        break;
    case CtrlType::CheckBox:
        if (chkBox)
            chkBox->setCheckState(VbToCheckState(value.toLongLong()));
        break;
    default:
        break;
    }
}

// For a combo box this returns what LoadCmbList or SerialComboValue last stored, such as a
// dictionary's ID.
QString ControlItem::Tag() const
{
    switch (ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
        return mCtrl ? mCtrl->property(kTag).toString() : QString();
    default:
        return {};
    }
}

void ControlItem::SetTag(const QString &tag)
{
    switch (ControlType) {
    case CtrlType::TextBox:
    case CtrlType::ComboBox:
    case CtrlType::DatePicker:
    case CtrlType::CheckBox:
        if (mCtrl)
            mCtrl->setProperty(kTag, tag);
        break;
    default:
        break;
    }
}

void ControlItem::SetFocus()
{
    // Dates, check boxes and buttons ignore the request.
    if ((ControlType == CtrlType::TextBox || ControlType == CtrlType::ComboBox) && mCtrl)
        mCtrl->setFocus();
}

void ControlItem::PlaceTwips(const QRect &twips, bool ownHeight)
{
    // The position is kept in twips, even when there is no widget, so that MoveStep can start from
    // the exact value.
    TwipsRect = twips;
    mOwnHeight = ownHeight;
    if (!mCtrl)
        return;
    const int x = vb::TwipsToPixelsX(twips.left());
    const int y = vb::TwipsToPixelsY(twips.top());
    const int w = vb::TwipsToPixelsX(twips.width());
    // With ownHeight the widget's size hint replaces the height given in twips.
    const int h = !ownHeight ? vb::TwipsToPixelsY(twips.height()) : mCtrl->sizeHint().height();
    mCtrl->setGeometry(x, y, w, h);
}

void ControlItem::MoveStep(int lHeight)
{
    // Shifts the stored twips, not the pixels on screen, so repeated steps add up no rounding: a
    // top of 300 moved by 120 twice is 540 before it is converted. A negative height moves the
    // field up.
    PlaceTwips(TwipsRect.translated(0, lHeight), mOwnHeight);
}
