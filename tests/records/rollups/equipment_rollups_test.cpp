// Equipment roll-ups: repair and maintenance dates, service, lending and transfer, the days
// record's ratios, print batches, hand-overs, and the equipment cost ledger.

#include "records/rollups/rollups_fixture.h"

namespace {

// Works on two assets: E1 is the one most tests change, E2 mainly shows that a rule keeps to its
// own asset. Tests insert source records, call rollup with table name, asset ID and record ID,
// then read back the asset, the ledger or the source table. An ID of 0 is passed where there is no
// single asset or record.
class EquipmentRollups : public RollupTest
{
protected:
    void SetUp() override
    {
        RollupTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two persons matter to the hand-over test: A holds both roles on E1, while E2 has B
        // and C and must come out unchanged.
        exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, BeginDate, WXPeriod, BGMan, BillMan) VALUES"
                            " (1, 'E1', '挖掘机', '2024-01-31 08:00:00', 6, 'A', 'A'), (2, 'E2', '吊车', NULL, 0, 'B', 'C')"));
    }

    // Column names cannot be bound as parameters, so they are spliced into the text; only the ID
    // is bound.
    QString asset(const char *columns, int id = 1)
    {
        return row(QStringLiteral("SELECT %1 FROM EquipMent WHERE ID = ?").arg(QLatin1String(columns)), {id});
    }

    const QString assets = QStringLiteral("SELECT * FROM EquipMent ORDER BY ID");
    const QString ledger = QStringLiteral("SELECT * FROM Equip_FY ORDER BY ID");
};

TEST_P(EquipmentRollups, RepairDatesAndTheNextMaintenanceClampedAtMonthEnd)
{
    // Without repairs the next maintenance follows the start of use: 2024-01-31 + 6 months.
    rollup(QStringLiteral("Equip_WX"), 1, 0, assets);
    // July has 31 days, so nothing is clamped here. The time of day carries over, and EditDate
    // stays empty without a repair.
    EXPECT_EQ(asset("EditDate, WXDateN"), QStringLiteral("|2024-07-31 08:00:00"));
    struct Case
    {
        const char *date;
        const char *expected;
    };
    // Six months after 31 August would be 31 February, so it becomes 28 February 2025; 31 December
    // becomes 30 June with its time kept. 29 February gives 29 August, not the month's end.
    const Case cases[] = {
        {"2024-03-10", "2024-03-10|2024-09-10"},
        {"2024-08-31", "2024-08-31|2025-02-28"},
        {"2023-12-31 17:30:00", "2023-12-31 17:30:00|2024-06-30 17:30:00"},
        {"2024-02-29", "2024-02-29|2024-08-29"},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        exec(QStringLiteral("DELETE FROM Equip_WX"));
        // The 2020 repair gets the higher ID (first pass: 1 and 101), so picking the newest by ID
        // instead of by date would fail. Braced lists are evaluated left to right, so id + 100
        // already sees the increment.
        exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, TotalPrice) VALUES (?, 1, ?, 80), (?, 1, '2020-01-01', 5)"),
             {++id, QString::fromUtf8(c.date), id + 100});
        rollup(QStringLiteral("EQUIP_WX"), 1, id, assets);
        EXPECT_EQ(asset("EditDate, WXDateN"), QString::fromUtf8(c.expected));
    }
    // An asset without a period: no next date.
    exec(QStringLiteral("UPDATE EquipMent SET WXPeriod = NULL WHERE ID = 1"));
    rollup(QStringLiteral("equip_wx"), 1, id, assets);
    // The previous pass left 2024-08-29 here, so the date must be cleared, not merely skipped.
    EXPECT_EQ(asset("WXDateN"), QStringLiteral(""));
}

TEST_P(EquipmentRollups, ServiceLendingAndTransferFollowTheNewestRecord)
{
    // Asset 2 has the latest date of all, which would surface if the rule did not filter by asset.
    exec(QStringLiteral("INSERT INTO Equip_BY (ID, ObjID, BYDateN) VALUES (1, 1, '2025-03-01'), (2, 1, '2025-06-01'), (3, 2, '2030-01-01')"));
    rollup(QStringLiteral("EQUIP_BY"), 1, 1, assets);
    EXPECT_EQ(asset("BYDateN"), QStringLiteral("2025-06-01"));

    struct Lending
    {
        const char *direction;
        const char *expected;
    };
    // The older record is 出库 in each pass, so 库存 can only come from the newer one. An empty
    // direction counts as in stock.
    const Lending lendings[] = {{"出库", "出库"}, {"入库", "库存"}, {"", "库存"}};
    for (const Lending &l : lendings) {
        SCOPED_TRACE(l.direction);
        exec(QStringLiteral("DELETE FROM Equip_IO"));
        exec(QStringLiteral("INSERT INTO Equip_IO (ID, ObjID, JCDate, ZCIOType) VALUES (1, 1, '2024-01-01', '出库'),"
                            " (2, 1, '2024-02-01', ?)"),
             {QString::fromUtf8(l.direction)});
        rollup(QStringLiteral("Equip_IO"), 1, 2, assets);
        EXPECT_EQ(asset("UseState"), QString::fromUtf8(l.expected));
    }

    // Record 1 has the lower ID but the later DBDate, and its values win even though the roll-up
    // below names record 2. Its NULL NewBGMan also overwrites the asset's 'A' with nothing.
    exec(QStringLiteral("INSERT INTO Equip_DBGL (ID, ObjID, DBDate, NewDepartment, NewAddress, NewBGMan, NewTeam, NewProjName)"
                        " VALUES (1, 1, '2024-05-01', '二队', '北库', NULL, '三班', '一号工程'),"
                        " (2, 1, '2024-01-01', '一队', '南库', 'X', 'Y', 'Z')"));
    rollup(QStringLiteral("EQUIP_DBGL"), 1, 2, assets);
    EXPECT_EQ(asset("UseDepartment, Address, BGMan, UseTeam, ProjName"), QStringLiteral("二队|北库||三班|一号工程"));
    EXPECT_EQ(asset("BGMan, UseState", 2), QStringLiteral("B|"));
}

TEST_P(EquipmentRollups, DaysRatiosDivideOnlyByWhatIsNotZero)
{
    // PerCQ and PerWH start at 7, a value neither formula yields here, so a skipped division is
    // visible. Record 2 has ZDDays 0 for that purpose.
    exec(QStringLiteral("INSERT INTO Equip_Days (ID, ObjID, MonthL, CQDays, ZDDays, WXDays, Amount, LJYZhours, YHED, SumP,"
                        " PriceED, PerCQ, PerWH) VALUES"
                        " (1, 1, '2025-01-01', 20, 25, 5, 100, 50, 1.5, 300, 2, 7, 7),"
                        " (2, 1, '2025-02-01', 3, 0, 0, 10, 4, 1, 30, 5, 7, 7)"));
    const QString ratios = QStringLiteral("SELECT PerCQ, PerWH, YHYX, YHJC, JCRY, JCJE, YZMoney FROM Equip_Days WHERE ID = ?");
    rollup(QStringLiteral("EQUIP_DAYS"), 1, 1, QStringLiteral("SELECT * FROM Equip_Days ORDER BY ID"));
    // Worked through: PerCQ 20 / 25 = 0.8; YHYX 100 / 50 = 2; YHJC 2 - 1.5 = 0.5; JCRY 0.5 × 100 =
    // 50; JCJE 0.5 × 300 = 150; YZMoney 50 × 2 = 100.
    EXPECT_EQ(row(ratios, {1}), QStringLiteral("0.8|0.8|2|0.5|50|150|100"));
    rollup(QStringLiteral("EQUIP_DAYS"), 1, 2, QStringLiteral("SELECT * FROM Equip_Days ORDER BY ID"));
    // Both day ratios keep their 7, but the fuel figures are still computed: 10 / 4 = 2.5, less 1
    // is 1.5, then 15, 45 and 4 × 5 = 20.
    EXPECT_EQ(row(ratios, {2}), QStringLiteral("7|7|2.5|1.5|15|45|20"));
    // The days record's fuel cost in the ledger.
    EXPECT_EQ(rows(QStringLiteral("SELECT RYID, SrcTable, ObjID, TJDate, RANYOU, FYLY, IOType FROM Equip_FY ORDER BY ID")),
              QStringLiteral("1|Equip_Days|1|2025-01-01|300|燃油费|-1\n2|Equip_Days|1|2025-02-01|30|燃油费|-1"));
    // After a deletion from a list tab no record is recomputed.
    const QString before = rows(QStringLiteral("SELECT * FROM Equip_Days ORDER BY ID"));
    rollup(QStringLiteral("EQUIP_DAYS"), 1, 0, ledger);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Equip_Days ORDER BY ID")), before);
}

TEST_P(EquipmentRollups, OneLedgerRowPerRecord)
{
    // ID 5 is used in three tables on purpose: a ledger row has to be found by its source as well
    // as by number, or these records would overwrite each other.
    exec(QStringLiteral("INSERT INTO Equip_WX (ID, ObjID, WXDate, TotalPrice) VALUES (5, 1, '2024-03-10', 800), (6, 1, '2024-04-10', NULL)"));
    exec(QStringLiteral("INSERT INTO Equip_RY (ID, ObjID, JYDate, SumP) VALUES (5, 1, '2024-03-11', 60)"));
    exec(QStringLiteral("INSERT INTO Equip_Days (ID, ObjID, MonthL, SumP) VALUES (5, 2, '2024-03-01', 70)"));
    rollup(QStringLiteral("Equip_WX"), 1, 5, ledger);
    rollup(QStringLiteral("Equip_WX"), 1, 6, ledger);
    rollup(QStringLiteral("EQUIP_RY"), 1, 5, ledger);
    rollup(QStringLiteral("Equip_Days"), 2, 5, ledger);
    const QString columns = QStringLiteral("SELECT ID, WXID, RYID, SrcTable, ObjID, TJDate, WXF, RANYOU, FYLY, IOType FROM Equip_FY"
                                           " ORDER BY ID");
    // Repairs are linked through WXID, fuel and days records through RYID, where SrcTable tells
    // the two apart. SrcTable keeps one spelling whatever case the caller used, and the NULL price
    // is booked as 0.
    EXPECT_EQ(rows(columns), QStringLiteral("1|5|0|Equip_WX|1|2024-03-10|800|0|维修费|-1\n"
                                            "2|6|0|Equip_WX|1|2024-04-10|0|0|维修费|-1\n"
                                            "3|0|5|Equip_RY|1|2024-03-11|0|60|燃油费|-1\n"
                                            "4|0|5|Equip_Days|2|2024-03-01|0|70|燃油费|-1"));
    // Saved again after a move to another asset and a new amount: the same row, moved along.
    exec(QStringLiteral("UPDATE Equip_WX SET ObjID = 2, TotalPrice = 900 WHERE ID = 5"));
    // The caller passes the new asset. The row must be looked up by repair ID, since a search
    // under asset 2 would find nothing and add a fifth row.
    rollup(QStringLiteral("EQUIP_WX"), 2, 5, ledger);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, ObjID, WXF FROM Equip_FY WHERE WXID = 5")), QStringLiteral("1|2|900"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Equip_FY")), QStringLiteral("4"));
}

TEST_P(EquipmentRollups, AllocationSheetsShareTheirTotals)
{
    exec(QStringLiteral("INSERT INTO Equip_FYM (ID, TJDate, RYFY, GPSF, RGF1, RGF2, WXJJF, WXCLF) VALUES"
                        " (1, '2025-01-31', 100, 30, NULL, 0, 3, 6), (2, '2025-02-28', 50, 0, 0, 0, 0, 0)"));
    // Rows 1 and 3 belong to the same asset, so the sheet is divided by its three rows, not by two
    // assets. Row 4 lies outside the sheet.
    exec(QStringLiteral("INSERT INTO Equip_FY (ID, PID, ObjID, FYLY, IOType) VALUES (1, 1, 1, '', 0), (2, 1, 2, '', 0),"
                        " (3, 1, 1, '', 0), (4, 0, 1, '维修费', -1)"));
    rollup(QStringLiteral("EQUIP_FYM"), 0, 1, ledger);
    const auto rs = data().OpenRecordset(QStringLiteral("SELECT RYFY, GPSF, RGF1, WXJJF, WXCLF FROM Equip_FY WHERE PID = 1"));
    ASSERT_TRUE(rs);
    int shares = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++shares) {
        // 100 / 3 has no exact value, so shares are read as numbers and compared with a tolerance
        // instead of as text.
        EXPECT_NEAR(rs->Number(QStringLiteral("RYFY")), 33.3333333333333, 1e-9);
        EXPECT_NEAR(rs->Number(QStringLiteral("GPSF")), 10, 1e-12);
        // A NULL total on the sheet gives each row 0.
        EXPECT_EQ(rs->Number(QStringLiteral("RGF1")), 0);
        EXPECT_NEAR(rs->Number(QStringLiteral("WXJJF")), 1, 1e-12);
        EXPECT_NEAR(rs->Number(QStringLiteral("WXCLF")), 2, 1e-12);
    }
    // Without this count, an empty result would skip the loop and let its checks pass unseen.
    EXPECT_EQ(shares, 3);
    // DISTINCT returns a single line only if all the sheet's rows got the same type, date and
    // direction.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT FYLY, TJDate, IOType FROM Equip_FY WHERE PID = 1")),
              QStringLiteral("费用分摊|2025-01-31|-1"));
    EXPECT_EQ(row(QStringLiteral("SELECT FYLY, TJDate, RYFY FROM Equip_FY WHERE ID = 4")), QStringLiteral("维修费||0"));

    // A sheet without detail rows, and a deletion from a list tab, change nothing.
    const QString before = rows(ledger);
    // Sheet 2 has 50 to share but no rows, so the divisor would be zero.
    rollup(QStringLiteral("EQUIP_FYM"), 0, 2, ledger);
    rollup(QStringLiteral("EQUIP_FYM"), 0, 0, ledger);
    EXPECT_EQ(rows(ledger), before);
}

TEST_P(EquipmentRollups, PrintBatchesMarkTheirRecordsAndCheckTheirTable)
{
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, CWFlag) VALUES (1, 1, 0), (2, 1, 0), (3, 1, 0)"));
    // Batch 1's list has a space, a non-number and a trailing comma; only 1 and 3 are to be
    // marked. The other two name something other than a markable table: extra SQL after a valid
    // name, and a table that does exist for other records.
    exec(QStringLiteral("INSERT INTO Equip_LSM (ID, tblName, ObjIDList) VALUES (1, 'Equip_ZCIO', '1, 3,x,'),"
                        " (2, 'Equip_ZCIO; DROP TABLE HTB', '2'), (3, 'HT_XMB', '1')"));
    rollup(QStringLiteral("EQUIP_LSM"), 0, 1, QStringLiteral("SELECT * FROM Equip_ZCIO ORDER BY ID"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CWFlag FROM Equip_ZCIO ORDER BY ID")), QStringLiteral("1\n0\n1"));
    for (int batch : {2, 3}) {
        SCOPED_TRACE(batch);
        QString error;
        // Failure is the expected outcome here, so the test takes the result and the error text
        // itself.
        EXPECT_FALSE(rollupOnce(QStringLiteral("EQUIP_LSM"), 0, batch, nullptr, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("核销标记"))) << error.toStdString();
    }
    // Record 2 is listed in batch 2, so its 0 shows that the refusal came before any marking.
    EXPECT_EQ(rows(QStringLiteral("SELECT CWFlag FROM Equip_ZCIO ORDER BY ID")), QStringLiteral("1\n0\n1"));
    rollup(QStringLiteral("EQUIP_LSM"), 0, 0, QStringLiteral("SELECT * FROM Equip_ZCIO ORDER BY ID"));
}

TEST_P(EquipmentRollups, HandOverRewritesTheOldPersonEverywhere)
{
    // Record 2 belongs to C, who is not the person handing over, and must keep that name.
    exec(QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, BillMan) VALUES (1, 1, 'A'), (2, 1, 'C')"));
    exec(QStringLiteral("INSERT INTO Equip_ZCCZ (ID, ObjID, BillMan) VALUES (1, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Equip_ZCBG (ID, ObjID, BillMan) VALUES (1, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Equip_ZCJJ (ID, OldBillMan, NewBillMan, OldBGMan, NewBGMan) VALUES (1, 'A', 'B', 'A', 'B')"));
    rollup(QStringLiteral("EQUIP_ZCJJ"), 0, 1, assets);
    // E1 changes from A to B in both roles. E2 reads C|B as before: C is not the old person, and B
    // was already there.
    EXPECT_EQ(rows(QStringLiteral("SELECT BillMan, BGMan FROM EquipMent ORDER BY ID")), QStringLiteral("B|B\nC|B"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BillMan FROM Equip_ZCIO ORDER BY ID")), QStringLiteral("B\nC"));
    // UNION ALL keeps both equal rows; a plain UNION would merge them into one B and hide a table
    // that was missed.
    EXPECT_EQ(rows(QStringLiteral("SELECT BillMan FROM Equip_ZCCZ UNION ALL SELECT BillMan FROM Equip_ZCBG")),
              QStringLiteral("B\nB"));
}

} // namespace

INSTANTIATE_ENGINES(EquipmentRollups);
