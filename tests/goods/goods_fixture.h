#pragma once
// An account set from the template as gDbData (both engines) with helpers that add goods, stock
// bills and their lines, and the goods globals (default price setting, base currency) put back
// after each test. The error log goes to the scratch program folder.

#include "bills/engine/bills_fixture.h"
#include "fields/units_currencies.h"

#include <QStringList>
#include <QVariantMap>

class GoodsTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedPriceType = glngDftPriceType;
        savedBaseMoney = gstrBaseMoney;
        glngDftPriceType = 0;
        gstrBaseMoney = QStringLiteral("人民币");
    }

    void TearDown() override
    {
        glngDftPriceType = savedPriceType;
        gstrBaseMoney = savedBaseMoney;
        BillsTest::TearDown();
    }

    // One row of `table` with these column values.
    void insert(const QString &table, const QVariantMap &values)
    {
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values.values());
    }

    // A goods of the goods master; `more` adds or replaces columns.
    void addGoods(int id, const QString &code, const QVariantMap &more = {})
    {
        QVariantMap v{{QStringLiteral("ID"), id}, {QStringLiteral("Code"), code},
                      {QStringLiteral("Name"), QStringLiteral("商品") + code}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        insert(QStringLiteral("Pub_CJB"), v);
    }

    // A stock bill header.
    void addStockBill(int id, const QString &code, int orderType, const QString &customer,
                      const QString &billDate = QStringLiteral("2026-03-01"))
    {
        insert(QStringLiteral("JXC_IOCK"), {{QStringLiteral("ID"), id},
                                            {QStringLiteral("Code"), code},
                                            {QStringLiteral("OrderType"), orderType},
                                            {QStringLiteral("Customer"), customer},
                                            {QStringLiteral("BillDate"), billDate}});
    }

    // A stock-bill line of `billCode` for goods `goods`; `more` adds or replaces columns.
    void addStockLine(int id, const QString &billCode, const QString &goods, int ioType, double amount,
                      const QVariantMap &more = {})
    {
        QVariantMap v{{QStringLiteral("ID"), id},          {QStringLiteral("BillCode"), billCode},
                      {QStringLiteral("CLCode"), goods},   {QStringLiteral("CLName"), QStringLiteral("商品") + goods},
                      {QStringLiteral("IOType"), ioType},  {QStringLiteral("Amount"), amount},
                      {QStringLiteral("CKName"), QStringLiteral("总仓")}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        insert(QStringLiteral("JXC_IOCKCJB"), v);
    }

private:
    int savedPriceType = 0;
    QString savedBaseMoney;
};
