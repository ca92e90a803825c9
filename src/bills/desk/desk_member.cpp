/*
 * Moves a member's stored data into the seat's bill record and puts discount rates on bill lines.
 * The card's rate lands in working.Agio, from where StartingAgio gives it to a line entering the
 * bill, while ApplyBillAgio reprices lines already held at the rate it is passed. Both line
 * functions read AgioFlag from Pub_CJB to decide whether goods take the rate. The changes stay in
 * memory; storing them is left to the caller.
 */
#include "bills/desk/desk_member.h"

#include "bills/editing/hotel_bills.h"
#include "bills/model/cls_mtl.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

namespace mdlHotelDesk {

QString ReadMemberCard(DbTool &db, const QString &code, clsHotel &working)
{
    const QString notFound = QStringLiteral("编号") + code + QStringLiteral("不存在，请重新输入!");
    if (code.trimmed().isEmpty())
        return notFound;
    // The lookup uses the trimmed code, while the refusal quotes the code as typed.
    const auto rs = db.OpenRecordset(QStringLiteral("Select * From Member Where Code = ?"), {code.trimmed()});
    if (!rs)
        return QStringLiteral("读取会员卡失败：") + db.LastError();
    if (!rs->MoveFirst())
        return notFound;
    // A column the table lacks reads as empty, so the fields below are overwritten and keep
    // nothing of an earlier guest.
    const auto text = [&](const char *column) {
        const QString name = QString::fromLatin1(column);
        return rs->HasField(name) ? rs->Text(name) : QString();
    };
    working.CustomerCode = text("Code");
    working.Customer = text("Name");
    working.CusGrade = text("MemGrade");
    working.CusAddress = text("HomeAddress");
    working.IDNumber = text("IDNumber");
    working.IDClass = text("IDClass");
    const QString phone = text("Phone");
    working.Tel = phone.isEmpty() ? text("Mobile") : phone;
    working.Sex = text("Sex");
    if (const double agio = rs->Number(QStringLiteral("YHAgio")); agio > 0)
        working.Agio = agio;
    return {};
}

std::vector<int> ApplyBillAgio(DbTool &db, const MtlLines &lines, double agio)
{
    std::vector<int> changed;
    for (int i = 0; i < int(lines.size()); ++i) {
        const auto &line = lines[std::size_t(i)];
        // Empty slots are skipped too; the top-up line is known only by its name.
        if (!line || line->IsRoom != 0 || line->MtlType == 2 || line->MtlType == 6 || line->name == mdlHotel::MinConsumeName())
            continue;
        if (line->Code.isEmpty())
            continue;
        const auto goods = db.OpenRecordset(QStringLiteral("Select AgioFlag From Pub_CJB Where Code = ?"), {line->Code});
        const QString stored = goods && goods->MoveFirst() ? goods->Text(QStringLiteral("AgioFlag")) : QString();
        // An empty flag means the goods take the discount.
        const int flag = stored.isEmpty() ? 1 : int(vb::Val(stored));
        line->AgioFlag = flag;
        const double rate = flag == 1 ? agio : 1;
        // With an agio of 0.9, a line at 1 whose flag is 0 stays out of the result and keeps its
        // saved state.
        if (line->Agio() == rate)
            continue;
        line->SetAgio(rate);
        line->IsSaved = false;
        changed.push_back(i);
    }
    return changed;
}

void StartingAgio(DbTool &db, clsMtl &line, const clsHotel &working)
{
    const double rate = working.Agio != 0 ? working.Agio : 1;
    if (line.IsRoom == 1) {
        line.AgioFlag = 1;
    } else {
        const auto goods = line.Code.isEmpty()
                               ? nullptr
                               : db.OpenRecordset(QStringLiteral("Select AgioFlag From Pub_CJB Where Code = ?"), {line.Code});
        if (goods && goods->MoveFirst()) {
            const QString stored = goods->Text(QStringLiteral("AgioFlag"));
            line.AgioFlag = stored.isEmpty() ? 1 : int(vb::Val(stored));
        } else {
            line.AgioFlag = 0;
        }
    }
    line.SetAgio(line.AgioFlag == 1 ? rate : 1);
}

} // namespace mdlHotelDesk
