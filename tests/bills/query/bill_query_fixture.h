#pragma once
// The bill window's fixture (account set and system database on both engines, goods, a
// warehouse, a customer and a supplier, dialogs answered by script) with sales issues and
// purchase receipts to find and settle.

#include "bills/window/bill_window_fixture.h"

#include <QVariantMap>

class BillQueryTest : public BillWindowTest
{
protected:
    // A stock-bill header of `type` with its partner, date and total; `more` adds columns.
    void addBill(int id, const QString &code, int type, const QString &partner, const QString &date, double total,
                 const QVariantMap &more = {})
    {
        QVariantMap v{{QStringLiteral("ID"), id},           {QStringLiteral("Code"), code},
                      {QStringLiteral("OrderType"), type},  {QStringLiteral("BillDate"), date},
                      {QStringLiteral("TotalPrice"), total}, {QStringLiteral("YSFMoney"), 0.0},
                      {QStringLiteral("YTMoney"), 0.0},     {QStringLiteral("YUSFK"), 0.0},
                      {QStringLiteral("FlagE"), 0},         {QStringLiteral("CheckFlag"), 1},
                      {QStringLiteral("BillMan"), QStringLiteral("Admin")}};
        v.insert(type == 31 ? QStringLiteral("Vender") : QStringLiteral("Customer"), partner);
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        insert(QStringLiteral("JXC_IOCK"), v);
    }

    double number(const QString &sql, const QVariantList &params = {})
    {
        return db().Scalar(sql, params).toDouble();
    }
};
