#pragma once
// What the bill style designer reads and writes on the system database: the bill kinds of a
// business type, one setting of a kind written back, and a kind's twelve field slots with the
// caption of its bill.
//
// Every write is one transaction and answers "" or the reason it failed (nothing stored then).

#include <QString>
#include <QVector>

class DbTool;

namespace mdlOrderStyle {

constexpr int SlotCount = 12;

// One field slot: its caption and its field name as typed (it may begin with "@").
struct StyleSlot
{
    QString Title;
    QString Field;
};

// One bill kind of OrderList as the designer lists it.
struct BillKind
{
    int OrderType = 0;
    QString Name;
    QString Caption;
    QString PreCode;
    QString RptFileName;
};

// The kinds of business type `businessType`, in ID order.
QVector<BillKind> ReadBillKinds(DbTool &sys, int businessType);

// A kind's caption and slots; Found false (and nothing else read) when the kind has no OrderList
// row. Slots numbered 12 or more are left out.
struct KindStyle
{
    bool Found = false;
    QString Caption;
    QVector<StyleSlot> Slots = QVector<StyleSlot>(SlotCount);
};
KindStyle ReadKindStyle(DbTool &sys, int orderType);

// The Code of the OrderField row named like `field` without a leading "@"; "" when there is none.
QString FieldCode(DbTool &sys, const QString &field);

// Writes `text` into column `column` ("PreCode", "Caption" or "RptFileName") of kind `orderType`.
QString WriteKindSetting(DbTool &sys, int orderType, const QString &column, const QString &text);

// The caption into OrderCaption and the twelve slots (`fieldSlots` padded with empty ones) in place of
// the kind's earlier rows, each with the code of its field.
QString SaveKindStyle(DbTool &sys, int orderType, const QString &caption, const QVector<StyleSlot> &fieldSlots);

} // namespace mdlOrderStyle
