/*
 * Holds a desk's seats, consumption lines and fee lines in memory and edits them by index.
 * Selected indexes first go through one helper that orders them from the highest down, so erasing
 * one entry does not shift those still to go. SetGoodsLines and InsertLine keep null lines out,
 * which the sums and the tidying rely on, as they use each line without a test. Fee lines are rows
 * of texts under a fixed set of keys.
 */
#include "bills/editing/desk_lines.h"

#include "bills/lines/line_discounts.h"
#include "bills/model/cls_mtl.h"

#include <algorithm>

namespace {

// `indexes` each once, highest first, without those outside `count` lines.
QList<int> descending(QList<int> indexes, int count)
{
    // Sorting has to come first, because std::unique drops only neighbouring repeats. For 6 lines,
    // the indexes 2, 5, 2, 9 become 9, 5, 2, 2, then 9, 5, 2 and finally 5, 2.
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.removeIf([count](int i) { return i < 0 || i >= count; });
    return indexes;
}

} // namespace

// ---- seats ----

QStringList DeskLines::SeatCodes() const
{
    QStringList codes;
    for (const clsHotel &seat : mSeats)
        codes.append(seat.Code);
    return codes;
}

bool DeskLines::HasSeat(const QString &code) const
{
    return std::any_of(mSeats.begin(), mSeats.end(), [&code](const clsHotel &seat) { return seat.Code == code; });
}

// The price is updated on the copy, so the caller's seat stays as it was. A seat without a code is
// turned away; one already held is not, which is what HasSeat can tell beforehand.
bool DeskLines::AddSeat(const clsHotel &seat)
{
    if (seat.Code.isEmpty())
        return false;
    clsHotel copy = seat;
    copy.UpdatePrice();
    mSeats.push_back(std::move(copy));
    return true;
}

BillEditResult DeskLines::RemoveSeats(QList<int> indexes, const std::function<bool()> &confirm)
{
    indexes = descending(std::move(indexes), int(mSeats.size()));
    // The question is put only when a valid index is left, and without a confirm function the
    // removal goes ahead. Both an empty selection and a "no" are refused without a text.
    if (indexes.isEmpty() || (confirm && !confirm()))
        return BillEditResult::Refused();
    for (const int i : std::as_const(indexes))
        mSeats.erase(mSeats.begin() + i);
    return BillEditResult::Ok();
}

// ---- consumption lines ----

std::shared_ptr<clsMtl> DeskLines::Line(int index) const
{
    return index >= 0 && index < LineCount() ? mGoods[size_t(index)] : nullptr;
}

void DeskLines::SetGoodsLines(MtlLines lines)
{
    mGoods = std::move(lines);
    std::erase(mGoods, nullptr);
}

void DeskLines::AppendGoodsLines(const MtlLines &lines)
{
    for (const auto &line : lines)
        InsertLine(-1, line);
}

// Returns the place the line got, or -1 for a null line. An index outside the list appends, which
// is how AddGoods and AppendGoodsLines use -1.
int DeskLines::InsertLine(int index, std::shared_ptr<clsMtl> line)
{
    if (!line)
        return -1;
    if (index < 0 || index > LineCount())
        index = LineCount();
    mGoods.insert(mGoods.begin() + index, std::move(line));
    return index;
}

namespace {

// A new line of one of `goods` at its sale price and no discount.
std::shared_ptr<clsMtl> goodsLine(const clsMtl &goods, const QString &billCode)
{
    auto line = std::make_shared<clsMtl>(goods);
    line->ID = -1;
    line->SetAmount(1);
    line->SetAgio(1);
    line->SetOriginPrice(goods.SalePrice);
    line->BillCode = billCode;
    return line;
}

} // namespace

int DeskLines::AddGoods(const clsMtl &goods, const QString &billCode)
{
    return InsertLine(-1, goodsLine(goods, billCode));
}

// Swaps in a completely new line, so the amount goes back to 1 and the discount to none. A line
// already saved is not replaced.
bool DeskLines::SetGoods(int index, const clsMtl &goods, const QString &billCode)
{
    if (index < 0 || index >= LineCount() || (mGoods[std::size_t(index)] && mGoods[std::size_t(index)]->IsSaved))
        return false;
    mGoods[std::size_t(index)] = goodsLine(goods, billCode);
    return true;
}

BillEditResult DeskLines::RemoveLines(QList<int> indexes, bool keepStored, const std::function<bool()> &confirm,
                                      int *refused)
{
    indexes = descending(std::move(indexes), LineCount());
    // Looks through the whole selection before asking or erasing, so a single stored line stops
    // the removal of them all. The search runs from the highest index: if 1 and 4 of the selected
    // 1, 4, 6 are stored, the one reported is 4.
    if (keepStored) {
        for (const int i : std::as_const(indexes)) {
            if (mGoods[size_t(i)]->IsSaved) {
                if (refused)
                    *refused = i;
                return BillEditResult::Refused(QStringLiteral("已经保存的消费信息不能删除，请选择消费退单！"));
            }
        }
    }
    if (indexes.isEmpty() || (confirm && !confirm()))
        return BillEditResult::Refused();
    for (const int i : std::as_const(indexes))
        mGoods.erase(mGoods.begin() + i);
    return BillEditResult::Ok();
}

BillEditResult DeskLines::DiscountLines(QList<int> indexes)
{
    indexes = descending(std::move(indexes), LineCount());
    MtlLines chosen;
    // Walks the descending list backwards, so the chosen lines are in display order. They are
    // shared pointers, so the edit changes the desk's own lines.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        chosen.push_back(mGoods[size_t(*it)]);
    QString message;
    bool changed = false;
    if (!mdlLineEdit::ProcBacthEdit(chosen, message, changed))
        return BillEditResult::Refused(message);
    // No change and no error gives a refusal without a text, which a caller can tell from a real
    // failure by its message.
    return changed ? BillEditResult::Ok() : BillEditResult::Refused();
}

// Drops lines with neither code nor name and, if asked, those with an amount of exactly 0;
// negative return lines stay. The result is the desk's own list, not a copy, so later edits show
// in it.
const MtlLines &DeskLines::TidyGoodsLines(bool dropZeroQuantity)
{
    std::erase_if(mGoods, [dropZeroQuantity](const std::shared_ptr<clsMtl> &line) {
        return (line->Code.isEmpty() && line->name.isEmpty()) || (dropZeroQuantity && line->Amount() == 0);
    });
    return mGoods;
}

double DeskLines::SumP() const
{
    double sum = 0;
    for (const auto &line : mGoods)
        sum += line->SumP();
    return sum;
}

double DeskLines::SumHK() const
{
    double sum = 0;
    for (const auto &line : mGoods)
        sum += line->SumHK();
    return sum;
}

// ---- fee lines ----

KeyedLine DeskLines::blankFeeLine() const
{
    // A new row gets an empty text for each known key, so it has the full set of columns from the
    // start.
    KeyedLine blank;
    for (const QString &key : std::as_const(mFeeKeys))
        blank.Append(key, QString());
    return blank;
}

bool DeskLines::SetFeeText(int index, const QString &key, const QString &text)
{
    if (index < 0 || !mFeeKeys.contains(key, Qt::CaseInsensitive))
        return false;
    // Writing below the last row adds the rows in between: with 2 rows, a text for index 4 creates
    // the rows 2, 3 and 4.
    while (int(mFees.size()) <= index)
        mFees.push_back(blankFeeLine());
    return mFees[size_t(index)].SetText(key, text);
}

void DeskLines::InsertFeeLine(int index)
{
    // Inserts only above an existing row; an index equal to the row count does nothing, as rows at
    // the end come from SetFeeText.
    if (index >= 0 && index < int(mFees.size()))
        mFees.insert(mFees.begin() + index, blankFeeLine());
}

void DeskLines::RemoveFeeLines(QList<int> indexes)
{
    for (const int i : descending(std::move(indexes), int(mFees.size())))
        mFees.erase(mFees.begin() + i);
}
