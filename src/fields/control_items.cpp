/*
 * Builds the entry fields of a form at run time and keeps one ControlItem for each widget, entry
 * fields in one list and captions in another. SetForm has to come first, since the frame or form
 * it stores becomes the parent of each new widget, and SetRemarkTextBox has to run before a
 * multi-line field is asked for. AddCtrl then makes a widget, wraps it, files it and places it.
 * Lookups go by key, by position or by field name and search the entry fields, with a separate
 * lookup for captions. Items belong to the lists and are deleted when they leave them, while
 * widgets are taken off the form separately.
 */
#include "fields/control_items.h"

#include "platform/sys/vb_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/sys/clock.h"

namespace {

// Takes the widget off the form at once (its name is free again), deleting it once the
// event that may be running inside it has returned.
void Unload(QWidget *w)
{
    w->hide();
    // With its name cleared and its parent gone, findChild in nameUsed no longer meets the widget,
    // so a field of the same name can be made before the deferred delete has run.
    w->setObjectName(QString());
    // From here on the form no longer owns the widget, and deleteLater is what frees it.
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace

ControlItems::ControlItems(QObject *owner) : QObject(owner) {}

ControlItems::~ControlItems() = default;

// Both pointers are guarded, so they turn null by themselves if the form or the frame is destroyed
// first.
void ControlItems::SetForm(QWidget *frm, QWidget *frameP)
{
    mForm = frm;
    mFrame = frameP;
}

void ControlItems::SetRemarkTextBox(QWidget *frm, int lCount)
{
    if (!frm)
        return;
    // Stops at the size of mRemarks as well: with 11 slots, an lCount of 15 still fills only
    // indexes 0 to 10. A box that isn't found leaves null in its slot, which AddTextBox later
    // reports as error 340.
    for (int i = 0; i < lCount && i < int(mRemarks.size()); ++i) {
        auto *box = frm->findChild<QPlainTextEdit *>(QStringLiteral("txtRemark_%1").arg(i));
        mRemarks[size_t(i)] = box;
        if (box)
            box->hide();
    }
}

QPlainTextEdit *ControlItems::txtRemark(int lIndex) const
{
    if (lIndex < 0 || lIndex >= int(mRemarks.size()))
        return nullptr;
    return mRemarks[size_t(lIndex)];
}

// The frame is preferred as parent and the form is the fallback when no frame was given or it has
// been destroyed.
QWidget *ControlItems::host() const
{
    return mFrame ? mFrame.data() : mForm.data();
}

// findChild searches the whole tree below the form, so names inside the frame and other containers
// count too. The form's own name is compared separately because findChild doesn't look at the
// object it starts from. Without a form no name counts as used.
bool ControlItems::nameUsed(const QString &name) const
{
    if (!mForm)
        return false;
    if (mForm->objectName() == name)
        return true;
    return mForm->findChild<QWidget *>(name) != nullptr;
}

// The second argument is ignored: the duplicate check uses the Key the item holds once Init has
// run. IsMul is already set when Init runs, the other settings follow it. A duplicate, compared
// without regard to case, deletes the new item before throwing, so the list stays as it was.
ControlItem *ControlItems::Add(QWidget *ctrl, const QString &, const QString &sFieldName, int lNotNull,
                               int IsMul, int lDateType, int lCmbStyle)
{
    auto *item = new ControlItem(this);
    item->IsMul = IsMul;
    item->Init(ctrl, this);
    item->FieldName = sFieldName;
    item->NotNull = lNotNull;
    item->DateType = lDateType;
    item->CmbStyle = lCmbStyle;
    if (indexOfKey(mColItems, item->Key) >= 0) {
        delete item;
        throw VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    }
    mColItems.append(item);
    return item;
}

// Captions go into their own list, so a caption and its entry field can carry the same field name.
// Count, Item and Items don't see them.
ControlItem *ControlItems::AddEx(QWidget *ctrl, const QString &, const QString &sFieldName)
{
    auto *item = new ControlItem(this);
    item->Init(ctrl, this);
    item->FieldName = sFieldName;
    if (indexOfKey(mColLabels, item->Key) >= 0) {
        delete item;
        throw VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    }
    mColLabels.append(item);
    return item;
}

QWidget *ControlItems::AddLable(const QString &sName, const QString &sCaption)
{
    auto *l = new QLabel(sCaption, host());
    l->setObjectName(QStringLiteral("lbl") + sName);
    return l;
}

QWidget *ControlItems::AddTextBox(const QString &sName, const QString &sCode, int IsMul)
{
    // A multi-line field isn't created but lent: the next unused designed box is handed out, with
    // mRemarkCount as the cursor. It keeps its designed name, so the field code is stored in its
    // Tag property instead.
    if (IsMul) {
        QPlainTextEdit *box = txtRemark(mRemarkCount);
        if (!box)
            throw VbError(340, QStringLiteral("Control array element does not exist"));
        box->setProperty("Tag", sCode);
        ++mRemarkCount;
        return box;
    }
    auto *t = new QLineEdit(host());
    t->setObjectName(sName);
    return t;
}

QWidget *ControlItems::AddCommandButton(const QString &sName, const QString &sCaption)
{
    auto *b = new QPushButton(sCaption, host());
    b->setObjectName(QStringLiteral("cmd") + sName);
    return b;
}

QWidget *ControlItems::AddUpDown(const QString &sName)
{
    auto *u = new QSpinBox(host());
    u->setObjectName(QStringLiteral("upd") + sName);
    // A spin box starts with the range 0 to 99, so this widens it to 0 to 10000.
    u->setMaximum(10000);
    u->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return u;
}

QWidget *ControlItems::AddComboBox(const QString &sName)
{
    auto *c = new QComboBox(host());
    c->setObjectName(sName);
    c->setEditable(true);
    // Text typed by the user stays in the edit line and isn't added to the drop-down list on
    // Enter.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QWidget *ControlItems::AddCheckBox(const QString &sName, const QString &sCaption)
{
    auto *k = new QCheckBox(sCaption, host());
    k->setObjectName(sName);
    k->setTristate(true);
    return k;
}

QWidget *ControlItems::AddDTP(const QString &sName, int lDataType)
{
    auto *d = new QDateTimeEdit(host());
    d->setObjectName(sName);
    d->setMinimumDate(QDate(1753, 1, 1));
    d->setCalendarPopup(true);
    // Type 1 shows and presets date and time. Any other type shows the date alone, and setDate
    // replaces only the day.
    if (lDataType == 1) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        d->setDateTime(vb::Clock::Now());
    } else {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(vb::Clock::Now().date());
    }
    return d;
}

QWidget *ControlItems::AddCtrl(int iCtrlType, const QString &sCode, const QString &sCaption, int lLeft,
                               int lTop, int lWidth, int lHeight, int IsMul, int lDataType, int lNotNull,
                               int lCmbStyle)
{
    // Frame name plus field code: frame "fraA" and code "Qty" give "fraAQty" for a text box and
    // "lblfraAQty" for its caption. The prefixes chosen below must match those in AddLable,
    // AddCommandButton and AddUpDown, or the name check would test a name other than the one
    // given.
    const QString nameBase = (mFrame ? mFrame->objectName() : QString()) + sCode;
    const QRect rect(lLeft, lTop, lWidth, lHeight);
    QWidget *made = nullptr;
    try {
        QString name = nameBase;
        if (iCtrlType == CtrlType::Label)
            name = QStringLiteral("lbl") + nameBase;
        else if (iCtrlType == CtrlType::Button)
            name = QStringLiteral("cmd") + nameBase;
        else if (iCtrlType == CtrlType::UpDown)
            name = QStringLiteral("upd") + nameBase;
        // Remark boxes skip the name check because they already exist on the form under their own
        // names.
        const bool remark = iCtrlType == CtrlType::TextBox && IsMul != 0;
        if (!remark && nameUsed(name))
            throw VbError(727, QStringLiteral("There is already a control with the name '%1'").arg(name));
        bool ownHeight = false;
        switch (iCtrlType) {
        case CtrlType::Label: made = AddLable(nameBase, sCaption); break;
        case CtrlType::TextBox: made = AddTextBox(nameBase, sCode, IsMul); break;
        case CtrlType::ComboBox: made = AddComboBox(nameBase); ownHeight = true; break;
        case CtrlType::DatePicker: made = AddDTP(nameBase, lDataType); break;
        case CtrlType::CheckBox: made = AddCheckBox(nameBase, sCaption); ownHeight = true; break;
        case CtrlType::Button: made = AddCommandButton(nameBase, sCaption); break;
        case CtrlType::UpDown: made = AddUpDown(nameBase); break;
        // A type without a maker, such as PictureBox, gives null and files no item.
        default: return nullptr;
        }
        made->setVisible(true);
        if (mFrame) {
            if (made->parentWidget() != mFrame)
                made->setParent(mFrame);
            // setParent hides a widget, so a remark box just moved into the frame has to be shown
            // again.
            made->setVisible(true);
            made->raise();
        }
        ControlItem *item = iCtrlType == CtrlType::Label
            ? AddEx(made, nameBase, sCode)
            : Add(made, nameBase, sCode, lNotNull, IsMul, lDataType, lCmbStyle);
        // Placing comes last because it goes through the item, which exists only once Add or AddEx
        // has accepted the widget.
        item->PlaceTwips(rect, ownHeight);
    } catch (const VbError &) {
        // The field is simply left without a control.
    }
    return made;
}

void ControlItems::Clear()
{
    for (QList<ControlItem *> *list : {&mColItems, &mColLabels}) {
        for (ControlItem *item : std::as_const(*list)) {
            // Remark boxes belong to the form's design, so only their item is deleted. The null
            // test covers widgets that were already destroyed along with their form.
            if (item->mCtrl && !item->txtBoxMul)
                Unload(item->mCtrl);
            delete item;
        }
        list->clear();
    }
}

int ControlItems::indexOfKey(const QList<ControlItem *> &list, const QString &key) const
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i)->Key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Int, LongLong and Double values are positions counted from 1, so 1 gives the first item, while 0
// or a number above Count gives null. Other types are turned into text and matched as a key, so
// the string "2" looks for a key "2", not for the second item.
ControlItem *ControlItems::Item(const QVariant &vntIndexKey) const
{
    const int id = vntIndexKey.metaType().id();
    if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double) {
        const int pos = vntIndexKey.toInt();
        return pos >= 1 && pos <= mColItems.size() ? mColItems.at(pos - 1) : nullptr;
    }
    const int i = indexOfKey(mColItems, vntIndexKey.toString());
    return i >= 0 ? mColItems.at(i) : nullptr;
}

// Compares keys exactly, including case, whereas Item ignores case.
bool ControlItems::IsExist(const QString &sKey) const
{
    for (const ControlItem *item : mColItems)
        if (item->Key == sKey)
            return true;
    return false;
}

void ControlItems::dropItem(int index)
{
    // takeAt removes the pointer before the delete runs, so the list doesn't hold a dead item
    // during its destructor.
    delete mColItems.takeAt(index);
}

// Drops the item alone and leaves its widget on the form; RemoveCtrl takes the widget away as
// well.
void ControlItems::Remove(const QVariant &vntIndexKey)
{
    ControlItem *item = Item(vntIndexKey);
    if (!item)
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    dropItem(int(mColItems.indexOf(item)));
}

void ControlItems::RemoveCtrl(const QVariant &vntIndexKey)
{
    ControlItem *item = Item(vntIndexKey);
    if (!item)
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    if (item->txtBoxMul)
        throw VbError(365, QStringLiteral("Unable to unload within this context"));
    // The widget has to go first, since its pointer is held by the item that dropItem deletes.
    if (item->mCtrl)
        Unload(item->mCtrl);
    dropItem(int(mColItems.indexOf(item)));
}

void ControlItems::EnalbleAll(bool bEnable)
{
    for (ControlItem *item : std::as_const(mColItems))
        item->SetEnabled(bEnable);
    // Records the last call made for all fields, which Enalble returns. EnalbleByField leaves it
    // unchanged.
    mEnabled = bEnable;
}

// Each field name needs a closing bar: "A|B|" changes A and B, "A|B" changes only A, and an empty
// string changes nothing. Names without a matching item are passed over.
void ControlItems::EnalbleByField(const QString &strFieldList, bool bEnable)
{
    QStringList parts = strFieldList.split(QLatin1Char('|'));
    parts.removeLast(); // the text after the last "|" is not a field
    for (const QString &code : std::as_const(parts))
        if (ControlItem *item = GetItem(code))
            item->SetEnabled(bEnable);
}

// Text and combo boxes become read-only, so their text can still be selected and copied. Date,
// check box and button widgets have no such mode here and are disabled instead.
void ControlItems::LockAll(bool Block)
{
    for (ControlItem *item : std::as_const(mColItems)) {
        if (item->txtBox)
            item->txtBox->setReadOnly(Block);
        else if (item->cmbBox && item->cmbBox->lineEdit())
            item->cmbBox->lineEdit()->setReadOnly(Block);
        else if (item->dtp || item->chkBox || item->cmdButton)
            item->mCtrl->setEnabled(!Block);
    }
}

// Returns the first match without regard to case. Add keeps keys unique but not field names, so
// with two items for one field the one added earlier is found.
ControlItem *ControlItems::GetItem(const QString &sFieldName) const
{
    for (ControlItem *item : mColItems)
        if (item->FieldName.compare(sFieldName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

ControlItem *ControlItems::GetLableItem(const QString &sFieldName) const
{
    for (ControlItem *item : mColLabels)
        if (item->FieldName.compare(sFieldName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// Null means either that no item has this field name or that its widget is none of the four kinds
// tested.
QWidget *ControlItems::GetItemCtrl(const QString &sFieldName) const
{
    ControlItem *item = GetItem(sFieldName);
    if (!item)
        return nullptr;
    if (item->txtBox)
        return item->txtBox;
    if (item->cmbBox)
        return item->cmbBox;
    if (item->dtp)
        return item->dtp;
    if (item->chkBox)
        return item->chkBox;
    return nullptr;
}

void ControlItems::ClearText()
{
    for (ControlItem *item : std::as_const(mColItems))
        if (item->ControlType == CtrlType::TextBox || item->ControlType == CtrlType::ComboBox)
            item->SetText(QString());
}

void ControlItems::ClearCombox()
{
    for (ControlItem *item : std::as_const(mColItems))
        if (item->ControlType == CtrlType::ComboBox)
            item->SetText(QString());
}

void ControlItems::SetContainer(QWidget *frameP)
{
    for (ControlItem *item : std::as_const(mColItems))
        item->SetContainer(frameP);
}

void ControlItems::MoveStep(int lStep)
{
    for (ControlItem *item : std::as_const(mColItems))
        item->MoveStep(RowHeight * lStep);
    // Captions move by the same distance, RowHeight times lStep, so they stay beside their fields.
    // A negative step moves the other way, and nothing moves while RowHeight is 0.
    for (ControlItem *item : std::as_const(mColLabels))
        item->MoveStep(RowHeight * lStep);
}
