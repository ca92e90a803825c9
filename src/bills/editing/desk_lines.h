#pragma once
// The lines of the bill a front-desk window works on for one seat, without a window: the seats of
// an opening, booking or merge, the consumption lines of a seat's bill or a counter sale, or the
// fee lines of an expense. The records are the lines; a view shows them and hands what the user
// types into a record back here, and the desk's save takes them from here.

#include "bills/editing/bill_edit_result.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/keyed_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class clsMtl;

class DeskLines
{
public:
    // ---- seats ----
    const std::vector<clsHotel> &Seats() const { return mSeats; }
    QStringList SeatCodes() const;
    bool HasSeat(const QString &code) const;
    // A copy of `seat`, its prices worked out, after the seats held; a seat without a code is
    // passed over (false).
    bool AddSeat(const clsHotel &seat);
    // The seats at `indexes` go together once `confirm` (when given) agrees; none named, or a
    // refused confirmation, is not done, with nothing to say.
    BillEditResult RemoveSeats(QList<int> indexes, const std::function<bool()> &confirm = {});

    // ---- consumption lines ----
    const MtlLines &GoodsLines() const { return mGoods; }
    int LineCount() const { return int(mGoods.size()); }
    // The line at `index`; null outside the lines.
    std::shared_ptr<clsMtl> Line(int index) const;
    // The lines as read from the store (a seat's bill, the bills of a checkout's group).
    void SetGoodsLines(MtlLines lines);
    void AppendGoodsLines(const MtlLines &lines);
    // `line` at `index` (-1 or past the end appends); the line's index, -1 for a null line.
    int InsertLine(int index, std::shared_ptr<clsMtl> line);
    // A new line of one of `goods` at its sale price and no discount, for bill `billCode`,
    // appended even when the goods is on a line already; the line's index.
    int AddGoods(const clsMtl &goods, const QString &billCode);
    // The line at `index`, not stored yet, becomes a new line of `goods` as AddGoods makes it
    // (a goods code typed into it); false for a stored line or no line there.
    bool SetGoods(int index, const clsMtl &goods, const QString &billCode);
    // The lines at `indexes` go together once `confirm` (when given) agrees. With `keepStored`
    // (a seat's consumption) none goes when one of them is stored already: it is refused with the
    // advice to return it, its index in `refused`. A refused confirmation or no line named is not
    // done, with nothing to say.
    BillEditResult RemoveLines(QList<int> indexes, bool keepStored, const std::function<bool()> &confirm = {},
                               int *refused = nullptr);
    // The lines at `indexes` take the discount rate the user answers (a question through
    // ui::Say); none named is refused ("请选择要打折的数据行！"), an empty, zero or non-numeric
    // answer changes nothing (not done, nothing to say).
    BillEditResult DiscountLines(QList<int> indexes);
    // The lines a save stores: lines naming no goods (neither code nor name) leave, and with
    // `dropZeroQuantity` (a layout that shows quantities) lines of quantity 0 as well.
    const MtlLines &TidyGoodsLines(bool dropZeroQuantity);
    // The consumption after discount and at list price.
    double SumP() const;
    double SumHK() const;

    // ---- fee lines ----
    // The keys of the layout the fee lines are typed into; every fee line carries them all.
    void SetFeeKeys(QStringList keys) { mFeeKeys = std::move(keys); }
    const KeyedLines &FeeLines() const { return mFees; }
    // An entry typed into fee line `index` under `key`: the lines up to it exist from then on (empty
    // ones before it). False (nothing changed) for a negative index or a key of no column.
    bool SetFeeText(int index, const QString &key, const QString &text);
    // An empty fee line at `index` among the lines (past them nothing is needed: typing makes it).
    void InsertFeeLine(int index);
    // The fee lines at `indexes` go (those not typed into yet have nothing to remove).
    void RemoveFeeLines(QList<int> indexes);

private:
    KeyedLine blankFeeLine() const;

    std::vector<clsHotel> mSeats;
    MtlLines mGoods;
    QStringList mFeeKeys;
    KeyedLines mFees;
};
