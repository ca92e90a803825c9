// A record saved in the record dialog brings its master up to date in the same transaction, and a
// roll-up that fails takes the record with it.
#include "records/records_fixture.h"

#include "records/dialog/record_rollup_hook.h"
#include "records/dialog/record_save_hooks.h"

namespace {

class RecordRollups : public RecordTest
{
protected:
    void TearDown() override
    {
        mdlRecords::RemoveRecordSaveHook(QStringLiteral("rollups"));
        RecordTest::TearDown();
    }
    // A settlement of contract 5 typed into the dialog and saved.
    bool settle(const QString &money)
    {
        auto d = open(2, 99070, QStringLiteral("HT_YJS"), -1, 5);
        d->SetFieldText(QStringLiteral("JSMoney"), money);
        return d->ProcSave(true);
    }
    double contract(const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM HTB WHERE ID = 5").arg(QLatin1String(column))).toDouble();
    }
};

TEST_P(RecordRollups, ASettlementUpdatesItsContractOrIsNotSaved)
{
    mdlRecords::RegisterRecordRollups();
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name, TotalPrice, AuthMoney) VALUES (5, 'HT5', '甲合同', 1000, 0)"));
    defineType(99070, QStringLiteral("HT_YJS"), {}, {QStringLiteral("JSMoney:0")});

    ASSERT_TRUE(settle(QStringLiteral("300")));
    EXPECT_EQ(count(QStringLiteral("HT_YJS")), 1);
    EXPECT_EQ(contract("SumJSMoney"), 300.0);
    EXPECT_EQ(contract("SumWJSMoney"), 700.0);

    // The contract refuses every change: the second settlement is not stored either.
    refuse(QStringLiteral("htb_refuse"), QStringLiteral("UPDATE"), QStringLiteral("HTB"));
    EXPECT_FALSE(settle(QStringLiteral("200")));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败"))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("HT_YJS")), 1);
    EXPECT_EQ(contract("SumJSMoney"), 300.0);
}

INSTANTIATE_ENGINES(RecordRollups);

} // namespace
