/*
 * Gives index-based access to the bill window's header fields and remark boxes by passing each
 * call on to one ControlItems collection. It holds only a reference, so the collection must
 * outlive it. Field indexes run from 0 to Count() - 1, remark indexes follow RemarkCount(), and a
 * remark index without a box reads as empty text and ignores writes.
 */
#include "bills/window/order_hotel_fields.h"

#include "fields/cmb_lists.h"
#include "fields/control_item.h"
#include "fields/control_items.h"

#include <QComboBox>
#include <QPlainTextEdit>

int OrderHotelFields::Count() const
{
    return mItems.Count();
}

QString OrderHotelFields::FieldName(int i) const
{
    return mItems.Items().at(i)->FieldName;
}

int OrderHotelFields::ControlType(int i) const
{
    return mItems.Items().at(i)->ControlType;
}

int OrderHotelFields::DateType(int i) const
{
    return mItems.Items().at(i)->DateType;
}

QString OrderHotelFields::Text(int i) const
{
    return mItems.Items().at(i)->Text();
}

bool OrderHotelFields::SetText(int i, const QString &text)
{
    ControlItem *item = mItems.Items().at(i);
    item->SetText(text);
    // A drop-down list shows only its own entries; a text it lacks is taken as typed.
    if (item->cmbBox && item->cmbBox->currentText() != text && item->cmbBox->isEditable())
        item->cmbBox->setEditText(text);
    return true;
}

// Fills the field's list on first use only, with IsLoadList remembering that, then selects the
// first entry. False means the field has no combo box or its list stayed empty.
bool OrderHotelFields::PrepareList(int i)
{
    ControlItem *item = mItems.Items().at(i);
    if (!item->cmbBox)
        return false;
    if (!item->IsLoadList) {
        mdlSystem::LoadCmbList(item->cmbBox, item->FieldName);
        item->IsLoadList = true;
    }
    return SelectFirst(i);
}

// An empty list is refused before the index is set, so true means entry 0 was really there to
// select.
bool OrderHotelFields::SelectFirst(int i)
{
    ControlItem *item = mItems.Items().at(i);
    if (!item->cmbBox || item->cmbBox->count() == 0)
        return false;
    item->cmbBox->setCurrentIndex(0);
    return true;
}

int OrderHotelFields::RemarkCount() const
{
    return mItems.RemarkCount();
}

QString OrderHotelFields::RemarkTag(int i) const
{
    const QPlainTextEdit *box = mItems.txtRemark(i);
    return box ? box->property("tag").toString() : QString();
}

QString OrderHotelFields::RemarkText(int i) const
{
    const QPlainTextEdit *box = mItems.txtRemark(i);
    return box ? box->toPlainText() : QString();
}

void OrderHotelFields::SetRemarkText(int i, const QString &text)
{
    if (QPlainTextEdit *box = mItems.txtRemark(i))
        box->setPlainText(text);
}
