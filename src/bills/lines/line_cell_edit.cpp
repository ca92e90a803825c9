/*
 * Applies a typed entry to one line record, with a routine for each kind of line. Goods entries
 * run through goodsRule, a chain of column keys that updates the record and may rewrite the text
 * for the cell; GoodsValidateEdit sets the flags once the rule accepts. normalise keeps record and
 * cell on the same number, and ListValue turns list items into stored values. Questions and limits
 * are settled before the first write, so a refused entry leaves the record alone.
 */
#include "bills/lines/line_cell_edit.h"

#include "bills/engine/order_tables.h"
#include "bills/engine/unit_conversion.h"
#include "bills/model/cls_fee.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "goods/goods_lookups.h"
#include "platform/grid/combo_list.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QSet>

#include <cmath>

namespace mdlLineEdit {

namespace {

// The entered text as the plain decimal text of its leading number.
double normalise(QString &text)
{
    // An entry of 12abc gives 12 and leaves 12 as the text.
    const double value = vb::Val(text);
    text = vb::NumText(value);
    return value;
}

QString trimmed(QString &text)
{
    text = text.trimmed();
    return text;
}

bool ask(const QString &question)
{
    return ui::Tell(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// Consulted for unsaved lines; a saved line has its own short list in GoodsBeforeEdit.
const QSet<QString> &neverEditable()
{
    static const QSet<QString> keys{QStringLiteral("CLName"), QStringLiteral("XHType"), QStringLiteral("SumP"),
                                    QStringLiteral("PerJS"),  QStringLiteral("SumCess"), QStringLiteral("SumYH"),
                                    QStringLiteral("SumPEx"), QStringLiteral("SumJF"),   QStringLiteral("FZUnit")};
    return keys;
}

// The goods of a typed code: true with `line` a new record of that goods, false when the code is
// dropped (then `text` is empty and the line has lost its code) or unchanged.
bool takeGoodsCode(const LineCell &cell, QString &text, const LineEditBill &bill, std::shared_ptr<clsMtl> &line)
{
    if (text == line->Code)
        return false;
    if (!mdlMtl::GetMtlNameByCode(text)) {
        QString picked = text;
        // The callback is optional, so it is tested before the call. It works on a copy, and text
        // changes only once a goods was chosen.
        if (!cell.PickCode || !cell.PickCode(picked)) {
            line->Code.clear();
            text.clear();
            return false;
        }
        text = picked;
        // Choosing the goods already shown keeps the present record with its quantity and prices.
        if (text == cell.Shown)
            return false;
    }
    clsMtl found = mdlMtl::GetMtlFromDBByCode(text, bill.BusinessType, bill.Customer);
    // The name lookup or the picker may have accepted the code, but the full record can still come
    // back empty; the code is then dropped as well.
    if (found.Code.isEmpty()) {
        line->Code.clear();
        text.clear();
        return false;
    }
    // The new record starts with quantity 1 and the header's discount; nothing entered on the old
    // record is carried over.
    found.SetAmount(1);
    found.SetAgio(bill.Agio == 0 ? 1 : bill.Agio);
    found.BillCode = bill.Code;
    line = std::make_shared<clsMtl>(found);
    return true;
}

// The rule of one goods column; false ends the edit early with `result`.
bool goodsRule(const LineCell &cell, QString &text, const LineEditBill &bill, std::shared_ptr<clsMtl> &line,
               EditResult &result)
{
    // Refers to the record held on entry. The CLCode branch may put another record into line, so m
    // must not be used after takeGoodsCode.
    clsMtl &m = *line;
    const QString &key = cell.Key;
    const bool costFollows = bill.InOutType == 1 && bill.OrderType != 42;
    if (key == QLatin1String("CLCode")) {
        if (!takeGoodsCode(cell, text, bill, line)) {
            result = EditResult::Unchanged;
            return false;
        }
    } else if (key == QLatin1String("CodeEx")) {
        m.CodeEx = trimmed(text);
    } else if (key == QLatin1String("BarCode")) {
        m.BarCode = trimmed(text);
    } else if (key == QLatin1String("Amount")) {
        const double amount = vb::Val(text);
        // Asks only when the line refers to another bill and the entry exceeds the open quantity:
        // with 10 open, 10 passes silently and 12 asks. The test precedes SetAmount, so a No
        // changes nothing.
        if ((bill.OrderType == 41 || bill.OrderType == 48) && !m.RelBillCode.isEmpty() && amount > m.UnAmountExec
            && !ask(QStringLiteral("您输入的出库数量[") + vb::NumText(amount) + QStringLiteral("]已超出该订单的未执行数量[")
                    + vb::NumText(m.UnAmountExec) + QStringLiteral("]您确认保存吗？"))) {
            result = EditResult::Refused;
            return false;
        }
        m.SetAmount(normalise(text));
        if (m.MtlType == 1)
            m.StopJS = 1;
        // Runs after SetAmount so that it works from the new quantity.
        m.CalcFJAmount();
    } else if (key == QLatin1String("UBAmount")) {
        m.SetUBAmount(normalise(text));
        m.CalcSumAmount();
    } else if (key == QLatin1String("UAmount1")) {
        m.SetUAmount1(normalise(text));
        m.CalcSumAmount();
    } else if (key == QLatin1String("UAmount2")) {
        // Unlike the two columns above, this one does not call CalcSumAmount.
        m.SetUAmount2(normalise(text));
    } else if (key == QLatin1String("PDAmount")) {
        if (cell.ShowsBookStock) {
            // The book stock the line shows before the count changes; the difference follows.
            const double bookStock = m.PDAmount - m.Amount();
            // With a count of 95 and a difference of -5 the book stock is 100, so a new count of
            // 98 gives -2. The book stock has to be taken before PDAmount is overwritten.
            m.PDAmount = normalise(text);
            m.SetAmount(m.PDAmount - bookStock);
        }
    } else if (key == QLatin1String("OriginPrice")) {
        m.SetOriginPrice(normalise(text));
    } else if (key == QLatin1String("CostPrice")) {
        m.CostPrice = normalise(text);
        // Wider than costFollows: InOutType 0 counts here too.
        if ((bill.InOutType == 1 || bill.InOutType == 0) && bill.OrderType != 42)
            m.SetOriginPrice(m.CostPrice);
    } else if (key == QLatin1String("UPrice1") || key == QLatin1String("UPrice2")) {
        if (key.endsWith(QLatin1Char('1')))
            m.SetUPrice1(normalise(text));
        else
            m.SetUPrice2(normalise(text));
        // Read back through CJPrice() after the setter has run, so the cost takes the record's
        // resulting price and not the typed unit price.
        if (costFollows)
            m.CostPrice = m.CJPrice();
    } else if (key == QLatin1String("CJPrice")) {
        m.SetCJPrice(normalise(text));
        if (costFollows)
            m.CostPrice = m.CJPrice();
    } else if (key == QLatin1String("Price")) {
        m.UpdatePrice(normalise(text));
    } else if (key == QLatin1String("Agio")) {
        m.SetAgio(normalise(text));
    } else if (key == QLatin1String("Cess")) {
        m.Cess = normalise(text);
    } else if (key == QLatin1String("JF")) {
        m.JF = normalise(text);
    } else if (key == QLatin1String("Unit")) {
        const QString unit = text.trimmed();
        // A positive factor converts quantity and price in opposite directions, keeping their
        // product: with factor 12, 2 at 60 becomes 24 at 5. The rate must be fetched before m.Unit
        // is overwritten.
        const double factor = mdlJxc::GetUnitRate(m.Unit, unit);
        if (factor > 0) {
            text = unit;
            m.Unit = unit;
            m.SetAmount(m.Amount() * factor);
            m.SetOriginPrice(m.OriginPrice() / factor);
        } else {
            // Without a usable factor a Yes changes the unit name alone; quantity and price stay
            // as they are.
            if (!ask(QStringLiteral("不支持单位") + m.Unit + QStringLiteral(" 到 ") + text
                     + QStringLiteral("换算，确信要更改吗？") + QStringLiteral("\r\r")
                     + QStringLiteral(" 您可以到系统设置中设置单位换算规则！"))) {
                result = EditResult::Refused;
                return false;
            }
            m.Unit = text;
        }
    } else if (key == QLatin1String("MoneyType")) {
        m.MoneyType = trimmed(text);
    } else if (key == QLatin1String("Color")) {
        QString shown;
        // The record keeps both the code and the item's text.
        m.ColorID = ListValue(cell.ComboList, text, &shown);
        m.Color = shown;
        // The line keeps the colour's name; the cell shows the line.
        text = shown;
    } else if (key == QLatin1String("SizeEx")) {
        m.SizeEx = text;
    } else if (key == QLatin1String("PinPai")) {
        m.PinPai = text;
    } else if (key == QLatin1String("PiHao")) {
        m.PiHao = text;
    } else if (key == QLatin1String("FCode")) {
        m.FCode = text;
    } else if (key == QLatin1String("PosCode")) {
        m.PosCode = text;
    } else if (key == QLatin1String("UseDate")) {
        // Rounded to a whole number, with halves going to even under the default rounding mode:
        // 2.5 becomes 2 and 3.5 becomes 4.
        m.UseDate = int(std::nearbyint(vb::Val(text)));
    } else if (key == QLatin1String("RelBillCode")) {
        m.RelBillCode = text;
        // A kind of 0 stays 0; only a line that already has one gets it set again from the bill
        // type.
        if (m.RelOrderType != 0)
            m.RelOrderType = mdlJxc::GetOrderKind(bill.OrderType);
    } else if (key == QLatin1String("CusVal1")) {
        m.CusVal1 = normalise(text);
    } else if (key == QLatin1String("CusVal2")) {
        m.CusVal2 = normalise(text);
    } else if (key == QLatin1String("CusVal3")) {
        m.CusVal3 = normalise(text);
    } else if (key == QLatin1String("CusText1")) {
        m.CusText1 = trimmed(text);
    } else if (key == QLatin1String("CusText2")) {
        m.CusText2 = trimmed(text);
        // Counts a range with both ends included: from 100 to 109 gives 10. Only an entry in
        // CusText2 triggers this; a later change of CusText1 does not.
        if (glngAutoCalcCMtlAmount == 1)
            m.SetAmount(vb::Val(m.CusText2) - vb::Val(m.CusText1) + 1);
    } else if (key == QLatin1String("CusText3")) {
        m.CusText3 = trimmed(text);
    } else if (key == QLatin1String("CusText4")) {
        m.CusText4 = trimmed(text);
    } else if (key == QLatin1String("CusText5")) {
        m.CusText5 = trimmed(text);
    } else if (key == QLatin1String("Remark")) {
        m.Remark = trimmed(text);
    } else if (key == QLatin1String("Memos")) {
        m.Memos = trimmed(text);
    } else if (key == QLatin1String("JS")) {
        // The text is not rewritten here, so the cell keeps what was typed while the record takes
        // its leading number.
        m.JS = vb::Val(text);
        m.BillCode = bill.Code;
    } else if (key == QLatin1String("RateType")) {
        m.RateType = ListValue(cell.ComboList, text);
    } else if (key != QLatin1String("AmountExec")) {
        // A column without a rule of its own still counts as applied, although the record takes
        // only the bill number. AmountExec skips even that.
        m.BillCode = bill.Code;
    }
    return true;
}

} // namespace

int ListValue(const QString &comboList, const QString &text, QString *shown)
{
    const ComboList list(comboList);
    QString value = text;
    // Text that is already a value of the list is kept; otherwise it is taken as an item's text
    // and translated. The value test comes first, so an entry that could be either counts as the
    // value.
    if (list.HasCodes() && list.IndexOfValue(text) < 0)
        value = list.ValueOf(text);
    if (shown)
        *shown = list.HasCodes() ? list.TextOf(value) : text;
    return int(std::nearbyint(vb::Val(value)));
}

bool IsDictionaryEditItem(const QString &text)
{
    return text.trimmed() == QStringLiteral("编辑...");
}

bool GoodsBeforeEdit(const clsMtl &line, const QString &key)
{
    // The saved state decides first. An accepted edit clears IsSaved, after which the line opens
    // the wider set of columns.
    if (line.IsSaved) {
        if (key == QLatin1String("Amount"))
            return line.MtlType != 2;
        return key == QLatin1String("RateType") || key == QLatin1String("Remark") || key == QLatin1String("Agio");
    }
    return !neverEditable().contains(key);
}

EditResult GoodsValidateEdit(std::shared_ptr<clsMtl> &line, const LineCell &cell, QString &text,
                             const LineEditBill &bill)
{
    // Compared as text, before any rule: 1.0 typed over 1 is not equal and goes through the rule.
    if (text == cell.Shown)
        return EditResult::Unchanged;
    EditResult early = EditResult::Unchanged;
    if (!goodsRule(cell, text, bill, line, early))
        return early;
    // Set through line and not through an earlier reference, because a new goods code has replaced
    // the record by now. The flags are skipped when the rule ended early.
    line->IsSaved = false;
    if (bill.OperType == 3)
        line->EditFlag = 1;
    return EditResult::Applied;
}

EditResult FeeValidateEdit(clsFee &fee, const QString &key, QString &text)
{
    if (key == QLatin1String("BCSFMoney") || key == QLatin1String("BCJHMoney")) {
        // The limit applies only to a fee tied to a source bill. With 500 open, 500 passes and
        // 500.01 is refused; each of the two columns is tested on its own.
        if (!fee.RelBillCode.isEmpty() && vb::Val(text) > fee.WSFMoney) {
            ui::Tell(QStringLiteral("本次收付金额不能大于未收付的金额"), ui::vbExclamation);
            return EditResult::Refused;
        }
        (key == QLatin1String("BCSFMoney") ? fee.BCSFMoney : fee.BCJHMoney) = normalise(text);
    } else if (key == QLatin1String("Remark")) {
        fee.Remark = text;
    } else if (key == QLatin1String("Memos")) {
        fee.Memos = text;
    } else if (key == QLatin1String("FeeType")) {
        fee.FeeType = text;
    } else if (key == QLatin1String("FeeName")) {
        fee.FeeName = text;
    }
    return EditResult::Applied;
}

EditResult VoucherValidateEdit(KeyedLine &line, const QString &key, const QString &text)
{
    const QString lower = key.toLower();
    // Clearing one side leaves the other alone, whereas any typed text, even 0, empties it.
    if (!text.isEmpty()) {
        if (lower == QLatin1String("debitmoney"))
            line.SetText(u"CreditMoney", QString());
        else if (lower == QLatin1String("creditmoney"))
            line.SetText(u"DebitMoney", QString());
    }
    line.SetText(key, text);
    return EditResult::Applied;
}

bool RoomBeforeEdit(const QString &columnKey)
{
    // Keys are held in lower case to match the lowered column key; a new entry in capitals would
    // never be found.
    static const QSet<QString> open{QStringLiteral("agio"), QStringLiteral("hourjf"), QStringLiteral("price"),
                                    QStringLiteral("originprice"), QStringLiteral("ratetype")};
    return open.contains(columnKey.toLower());
}

EditResult RoomValidateEdit(clsHotel &room, const LineCell &cell, const QString &text)
{
    const QString key = cell.Key.toLower();
    const double value = vb::Val(text);
    if (key == QLatin1String("agio")) {
        // The discount is stored first because UpdatePrice works on the record.
        room.Agio = value;
        room.UpdatePrice();
    } else if (key == QLatin1String("hourjf")) {
        bool numeric = false;
        // Stricter than the value read above: 1abc has a leading number but fails here, before the
        // room is changed.
        text.trimmed().toDouble(&numeric);
        if (!numeric) {
            mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("grdPage_ValidateEdit"), room.Code, 0,
                                 QStringLiteral("计费方式不是数字：") + text);
            return EditResult::Unchanged;
        }
        // Only 1 switches the mode on; any other number stores 0.
        room.HourJF = value == 1 ? 1 : 0;
        room.UpdatePrice();
    } else if (key == QLatin1String("originprice")) {
        room.OriginPrice = value;
        // A rate of 0 would make the price 0, so it becomes 1 first. With 0.8, a list price of 200
        // gives 160.
        if (room.Agio == 0)
            room.Agio = 1;
        room.Price = room.Agio * room.OriginPrice;
    } else if (key == QLatin1String("price")) {
        room.Price = value;
        // Works the rate back from the price: 150 against a list price of 200 gives 0.75. Without
        // a list price the old rate stays, which avoids a division by zero.
        if (room.OriginPrice != 0)
            room.Agio = room.Price / room.OriginPrice;
    } else if (key == QLatin1String("ratetype")) {
        room.RateType = ListValue(cell.ComboList, text);
    }
    return EditResult::Applied;
}

} // namespace mdlLineEdit
