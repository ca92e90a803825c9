#pragma once
// The header fields a seat record is shown in and taken from, as the bill window offers them:
// the fields in their order, each with the column it edits, its kind and its data type code, and
// the remark boxes after them.

#include <QString>

class HotelFormFields
{
public:
    enum Kind { Label = -1, TextBox = 0, DropDown = 1, DatePicker = 2, CheckBox = 3, Button = 4, Picture = 5, UpDown = 6 };

    virtual ~HotelFormFields() = default;
    virtual int Count() const = 0;
    virtual QString FieldName(int i) const = 0;
    virtual int ControlType(int i) const = 0;
    // The data type code of the field's definition (2 a date, 0 a number of hours for
    // "remaintimes").
    virtual int DateType(int i) const = 0;
    virtual QString Text(int i) const = 0;
    // False when the field refuses the text.
    virtual bool SetText(int i, const QString &text) = 0;
    // Fills a drop-down list not filled yet from its list source and selects its first entry;
    // false when the list has no entry.
    virtual bool PrepareList(int i) = 0;
    // Selects the first entry of a drop-down list; false when it has none.
    virtual bool SelectFirst(int i) = 0;

    virtual int RemarkCount() const = 0;
    // The field name a remark box edits (its tag).
    virtual QString RemarkTag(int i) const = 0;
    virtual QString RemarkText(int i) const = 0;
    virtual void SetRemarkText(int i, const QString &text) = 0;
};
