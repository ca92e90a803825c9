#pragma once
// What a production-bill or voucher extension of a bill header would implement: it gets the
// header columns and header fields that the record itself does not know. No bill carries one
// today, so those columns and fields are simply skipped.

class ControlItem;
class Recordset;

class OrderExtension
{
public:
    virtual ~OrderExtension() = default;
    // `column` may be moved on by the extension; `load` true reads the row, false writes it.
    virtual void SerialRsField(int &column, Recordset &rs, bool load) = 0;
    // `load` true shows the field, false reads it back.
    virtual void SerialCtrlItem(ControlItem &item, bool load) = 0;
};
