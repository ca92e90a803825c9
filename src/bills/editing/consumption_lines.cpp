/*
 * Judges whether a consumption line may be returned or given away, and changes it in memory.
 * CheckReturn and CheckGift share one rule set and differ only in their texts. ReturnLine and
 * GiftLine test nothing themselves, so the check has to come first, along with the question for a
 * reason when it holds a prompt.
 */
#include "bills/editing/consumption_lines.h"

namespace mdlConsumption {

namespace {

LineCheck check(const clsMtl &line, const QString &ownRoomCode, bool gift)
{
    LineCheck c;
    if (line.IsRoom != 0) {
        if (!ownRoomCode.isEmpty() && line.Code.compare(ownRoomCode, Qt::CaseInsensitive) == 0) {
            c.Refusal = gift ? QStringLiteral("已经开单的房间不能删除也不能赠单！")
                             : QStringLiteral("已经开单的房间不能删除也不能退单！");
            return c;
        }
        c.ReasonPrompt = gift ? QStringLiteral("请输入赠单原因！") : QStringLiteral("请输入退房原因！");
        c.ReasonDefault = gift ? QStringLiteral("更换") : QStringLiteral("更换房间");
    }
    // Tested after the room rule so that this refusal wins: a returned line of another room asks
    // for no reason, as the prompt is cleared again.
    if (line.Amount() < 0 || line.TDFlag == 1) {
        c.Refusal = gift ? QStringLiteral("消费退单不能再赠单！") : QStringLiteral("消费退单不能重复退单！");
        c.ReasonPrompt.clear();
    }
    return c;
}

} // namespace

QString NoReturnLineText()
{
    return QStringLiteral("请选择消费退单商品！");
}

QString NoGiftLineText()
{
    return QStringLiteral("请选择消费赠单商品！");
}

QString OwnRoomCode(const QString *seatCode, const QString &headerCode)
{
    return seatCode ? *seatCode : headerCode;
}

LineCheck CheckReturn(const clsMtl &line, const QString &ownRoomCode)
{
    return check(line, ownRoomCode, false);
}

LineCheck CheckGift(const clsMtl &line, const QString &ownRoomCode)
{
    return check(line, ownRoomCode, true);
}

void StopForReason(clsMtl &line, const QString &reason)
{
    line.StopJS = 1;
    line.Remark = reason;
}

clsMtl ReturnLine(clsMtl &line, double billAgio)
{
    line.TDFlag = 1;
    line.Remark = QStringLiteral("已退单");
    if (line.MtlType == 1)
        line.StopJS = 1;
    // Cloned after the marks are set, then given its own state: unsaved, with the opposite amount.
    // A line of 3 gets a twin of -3, and placing it in the bill is up to the caller.
    clsMtl twin = line.Clone();
    twin.IsSaved = false;
    twin.TDFlag = 1;
    twin.StopJS = line.StopJS;
    twin.Remark = QStringLiteral("退单");
    twin.SetAgio(billAgio == 0 ? 1 : billAgio);
    twin.SetAmount(-line.Amount());
    return twin;
}

void GiftLine(clsMtl &line)
{
    line.SetCJPrice(0);
    line.Remark = QStringLiteral("赠");
}

} // namespace mdlConsumption
