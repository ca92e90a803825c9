/*
 * Reads bill kinds and their slot layouts from the system database and writes back single settings
 * or a whole layout. Reads answer with empty values when a row is absent, while writes go through
 * WriteInTransaction, whose body returns a text to roll back or "" to commit. Slots are addressed
 * by number from 0 to SlotCount - 1 in both directions.
 */
#include "designers/order_style_store.h"

#include "designers/store_transaction.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"

#include <QStringList>

namespace mdlOrderStyle {

QVector<BillKind> ReadBillKinds(DbTool &sys, int businessType)
{
    QVector<BillKind> kinds;
    const auto rs = sys.OpenRecordset(QStringLiteral("Select * From OrderList Where BusinessType = ? Order By ID"),
                                      {businessType});
    // A recordset that could not be opened ends the loop at once, so the caller gets an empty
    // list, just as for a business type without kinds.
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        BillKind kind;
        kind.OrderType = int(vb::Val(rs->Text(QStringLiteral("OrderType"))));
        kind.Name = rs->Text(QStringLiteral("Name"));
        kind.Caption = rs->Text(QStringLiteral("Caption"));
        kind.PreCode = rs->Text(QStringLiteral("PreCode"));
        kind.RptFileName = rs->Text(QStringLiteral("RptFileName"));
        kinds << kind;
    }
    return kinds;
}

KindStyle ReadKindStyle(DbTool &sys, int orderType)
{
    KindStyle style;
    const auto kind = sys.OpenRecordset(QStringLiteral("Select * From OrderList Where OrderType = ?"), {orderType});
    if (!kind || kind->IsEOF())
        return style;
    style.Found = true;
    style.Caption = kind->Text(QStringLiteral("Caption"));
    const auto rs = sys.OpenRecordset(QStringLiteral("Select * From OrderSytleFiled Where OrderType = ? Order By FieldNo"),
                                      {orderType});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const int n = int(vb::Val(rs->Text(QStringLiteral("FieldNo"))));
        // The number indexes a vector of fixed size, so one outside 0 to 11 is passed over. Slots
        // without a row keep their empty texts, and of two rows with the same number the later one
        // stays.
        if (n < 0 || n >= SlotCount)
            continue;
        style.Slots[n] = {rs->Text(QStringLiteral("Title")), rs->Text(QStringLiteral("Field"))};
    }
    return style;
}

QString FieldCode(DbTool &sys, const QString &field)
{
    QString name = field;
    // Only one "@" is taken off: "@Price" is looked up as "Price", and "@@Price" as "@Price".
    if (name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    const auto rs = sys.OpenRecordset(QStringLiteral("Select Code From OrderField Where Name = ?"), {name});
    if (!rs || rs->IsEOF())
        return {};
    return rs->Text(QStringLiteral("Code"));
}

QString WriteKindSetting(DbTool &sys, int orderType, const QString &column, const QString &text)
{
    static const QStringList columns{QStringLiteral("PreCode"), QStringLiteral("Caption"), QStringLiteral("RptFileName")};
    // A column name cannot be bound as a value and goes into the statement as text, so it must
    // match one of these three spellings exactly, letter case included.
    if (!columns.contains(column))
        return QStringLiteral("无效的列名：") + column;
    return mdlDesigners::WriteInTransaction(sys, [&]() -> QString {
        if (!sys.Execute(SqlName::Fill(QStringLiteral("Update OrderList Set %1 = ? Where OrderType = ?"), {SqlName::Checked(column)}),
                         {text, orderType}))
            return sys.LastError();
        return {};
    });
}

QString SaveKindStyle(DbTool &sys, int orderType, const QString &caption, const QVector<StyleSlot> &fieldSlots)
{
    return mdlDesigners::WriteInTransaction(sys, [&]() -> QString {
        // The old rows go in the same transaction as the new ones arrive, so a failed insert
        // brings the earlier layout back.
        if (!sys.Execute(QStringLiteral("Update OrderList Set OrderCaption = ? Where OrderType = ?"), {caption, orderType})
            || !sys.Execute(QStringLiteral("Delete From OrderStyle Where OrderType = ?"), {orderType}))
            return sys.LastError();
        for (int n = 0; n < SlotCount; ++n) {
            // Twelve rows are written whatever the caller passes: with five slots given, numbers 5
            // to 11 are stored empty, and entries past the twelfth are dropped.
            const StyleSlot slot = n < fieldSlots.size() ? fieldSlots.at(n) : StyleSlot{};
            if (!sys.Execute(QStringLiteral("Insert Into OrderStyle (OrderType, FieldNo, Title, Field, Code) Values (?, ?, ?, ?, ?)"),
                             {orderType, n, slot.Title, slot.Field, FieldCode(sys, slot.Field)}))
                return sys.LastError();
        }
        return {};
    });
}

} // namespace mdlOrderStyle
