#pragma once
// The bill window's header fields as the seat record sees them: each field with its column, kind
// and data type, and the remark boxes, over the window's field collection.

#include "bills/model/hotel_form_fields.h"

class ControlItems;

class OrderHotelFields : public HotelFormFields
{
public:
    explicit OrderHotelFields(ControlItems &items) : mItems(items) {}

    int Count() const override;
    QString FieldName(int i) const override;
    int ControlType(int i) const override;
    int DateType(int i) const override;
    QString Text(int i) const override;
    bool SetText(int i, const QString &text) override;
    bool PrepareList(int i) override;
    bool SelectFirst(int i) override;
    int RemarkCount() const override;
    QString RemarkTag(int i) const override;
    QString RemarkText(int i) const override;
    void SetRemarkText(int i, const QString &text) override;

private:
    ControlItems &mItems;
};
