#pragma once
// The header fields of a bill window: built from the kind's field rows, their keys, clicks and
// pickers, the partner records copied into them, the header goods code, and the header values
// that apply to every line. The bill window owns it (as its Qt child) and keeps the fields
// (ControlItems) it builds.
//
// Sources: order_header.cpp (fields, keys, pickers, partners), order_header_goods.cpp (the header
// goods code), order_header_lines.cpp (header values for the lines).

#include <QObject>
#include <QString>

#include <memory>

class clsMtl;
class ControlItem;
class dlgOrder;
class OrderWindowHost;
class Recordset;

class OrderHeaderFields : public QObject
{
public:
    OrderHeaderFields(dlgOrder &window, OrderWindowHost &host);

    // The fields of the window's bill kind, laid out in its header frame.
    void InitDynamicControl();
    // A picker's choice for the field the window is picking for.
    void SetControlText(const QString &sCode, const QString &sText, qint64 lngID);
    // The field `name` shows `text`; nothing when the kind has no such field.
    void setField(const QString &name, const QString &text);
    // The goods the header names (a production or assembly bill's product), taken from the goods
    // window; its amount and parts follow the header's fields.
    void TakeHeaderGoods(const clsMtl &goods);
    // The header goods set as they are (a stored assembly bill's product), nothing recomputed.
    void SetHeaderGoods(std::shared_ptr<clsMtl> goods) { mHeaderGoods = std::move(goods); }

private:
    void mCtrlItems_Click(ControlItem *item);
    void mCtrlItems_KeyPress(ControlItem *item, int &keyAscii);
    // An up-down beside a number field raises or lowers the field's number by one.
    void mCtrlItems_UpClick(ControlItem *item) { spinField(item, 1); }
    void mCtrlItems_DownClick(ControlItem *item) { spinField(item, -1); }
    void spinField(ControlItem *item, int step);
    void UpdateCtrlByRs(Recordset &rs);
    void UpdateCtrlByCustomer();
    void UpdateCtrlByVender();
    // The partner field ("Vender" or "Customer") the header's partner code belongs to; "" when
    // the kind has neither.
    QString partnerField() const;
    // Enter in the partner code: the partner with that code fills the header; an unknown code
    // says so and returns false.
    bool takePartnerByCode(const ControlItem &item);
    // The partner of the current row of `rs` (a Pub_Vender row) becomes the bill's supplier.
    void takeVender(Recordset &rs);
    // Enter in a header field whose value applies to the lines (order_header_lines.cpp); false
    // ends the Enter handling without moving on.
    bool HeaderValueToLines(const QString &name, const ControlItem &item);
    bool headerAmountToLines(double amount);
    // Enter in the header's goods code field: the goods, by its code or from the pop-up list,
    // becomes the bill's header goods (order_header_goods.cpp).
    void HeaderGoodsByCode(ControlItem &item);

    dlgOrder &mWin;
    OrderWindowHost &mHost;
    std::shared_ptr<clsMtl> mHeaderGoods;
};
