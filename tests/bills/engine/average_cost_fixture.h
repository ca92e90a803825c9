#pragma once
// The bills fixture with moving-average costing on (the setting put back after each test), for the
// tests that post lines and follow the goods cost.

#include "bills/engine/bills_fixture.h"

class AverageCostTest : public BillsTest
{
protected:
    void SetUp() override
    {
        BillsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedCalcType = glngGoodsPriceCalcType;
        glngGoodsPriceCalcType = 1;
    }

    void TearDown() override
    {
        glngGoodsPriceCalcType = savedCalcType;
        BillsTest::TearDown();
    }

    // The goods' cost price as stored.
    double cost(const QString &goods = QStringLiteral("G1"))
    {
        return db().Scalar(QStringLiteral("SELECT CostPrice FROM Pub_CJB WHERE Code = ?"), {goods}).toDouble();
    }

    int lastBillId = 0;

private:
    int savedCalcType = 0;
};
