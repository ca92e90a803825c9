// "引用" on the record dialog's detail toolbar for a record type with a related table: the
// source-record picker lists that table's rows, and the chosen rows become detail rows that the
// save stores with their source's ID.

#include "records/records_fixture.h"

#include "bills/window/bill_windows.h"
#include "bills/window/dlg_rel_order.h"
#include "platform/grid/flexgrid.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QDate>

namespace {

class RecordSourcePick : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The record dialog opens the source picker through the registry.
        RegisterBillWindows();
        exec(QStringLiteral("CREATE TABLE T_Rec (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "GroupID INTEGER DEFAULT 0, BillMan VARCHAR(50), BillDate TIMESTAMP)"));
        exec(QStringLiteral("CREATE TABLE T_RecD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, RelID INTEGER, "
                            "Code VARCHAR(50), Name VARCHAR(50))"));
        // The related table, one row dated long ago and two of today.
        exec(QStringLiteral("CREATE TABLE T_Src (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "MakeDate TIMESTAMP)"));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        exec(QStringLiteral("INSERT INTO T_Src (ID, Code, Name, MakeDate) VALUES (1, 'S1', '旧件', '2019-01-01'), "
                            "(2, 'S2', '甲件', ?), (3, 'S3', '乙件', ?)"),
             {today, today});
        gridKind(99130, {"ID", "RelID", "Code", "Name"});
        gridKind(99131, {"ID", "Code", "Name", "MakeDate"});
    }

    void sourceType(int type, const QString &relTable)
    {
        defineType(type, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
                   QStringLiteral("TableSub, GridTypeC, TableRel, DateCode"),
                   QStringLiteral("'T_RecD', 99130, '%1', 'MakeDate'").arg(relTable));
    }

    static QStringList cells(FlexGrid &g, const char16_t *key)
    {
        QStringList out;
        const int col = g.ColIndex(key);
        for (int r = g.FixedRows(); col >= 0 && r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
};

TEST_P(RecordSourcePick, TheRelatedTablesRowsAreListedAndTheChosenOnesBecomeDetailRows)
{
    sourceType(99132, QStringLiteral("T_Src"));
    auto d = open(2, 99132, QStringLiteral("T_Rec"));
    ASSERT_TRUE(d->PropButton(QStringLiteral("Sel"))->isVisible());

    QStringList atOpening, afterFind;
    bool linesShown = true;
    int listKind = 0;
    testkit::WhenModal<dlgRelOrder>([&](dlgRelOrder *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("相关订单"));
        atOpening = cells(*picker->grdPage, u"Code");
        linesShown = picker->grdProp->isVisibleTo(picker);
        listKind = picker->grdPage->ColIndex(u"MakeDate") >= 0 ? 99131 : 0;
        // "查看" applies the date range of the last 30 days to the related table's date column.
        picker->ButtonClick(QStringLiteral("Find"));
        FlexGrid &g = *picker->grdPage;
        afterFind = cells(g, u"Code");
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            g.SetIsSelected(r, true);
        // A picture of the picker over a record for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            picker->grab().save(dir + QStringLiteral("/record_source_pick.png"));
        }
        picker->ButtonClick(QStringLiteral("Insert"));
        picker->ButtonClick(QStringLiteral("Close"));
    });
    d->tbrProp_ButtonClick(QStringLiteral("Sel"));

    // Every row whatever its date at first, in ID order, in the list of the detail kind plus 1.
    EXPECT_EQ(atOpening, (QStringList{"S1", "S2", "S3"}));
    EXPECT_EQ(listKind, 99131);
    EXPECT_FALSE(linesShown);
    EXPECT_EQ(afterFind, (QStringList{"S2", "S3"}));
    EXPECT_EQ(cells(*d->grdPage, u"Code"), (QStringList{"S3", "S2"}));
    EXPECT_EQ(cells(*d->grdPage, u"RelID"), (QStringList{"3", "2"}));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("成功导入2条记录!"));
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        d->grab().save(dir + QStringLiteral("/record_with_picked_rows.png"));

    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("R1"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("领用"));
    ASSERT_TRUE(d->ProcSave(true)) << dialogs.lastMessage().toStdString();
    QStringList stored;
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT Code, RelID, PID FROM T_RecD ORDER BY Code"));
    ASSERT_TRUE(rs);
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        stored << rs->Text(QStringLiteral("Code")) + QLatin1Char('|') + rs->Text(QStringLiteral("RelID")) + QLatin1Char('|')
                + rs->Text(QStringLiteral("PID"));
    const QString master = QString::number(d->RecordID());
    EXPECT_EQ(stored, (QStringList{"S2|2|" + master, "S3|3|" + master}));
}

TEST_P(RecordSourcePick, WithoutARelatedTableThereIsNothingToPickAndABadNameListsNothing)
{
    defineType(99133, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0")}, QStringLiteral("TableSub, GridTypeC"),
               QStringLiteral("'T_RecD', 99130"));
    auto plain = open(2, 99133, QStringLiteral("T_Rec"));
    EXPECT_FALSE(plain->PropButton(QStringLiteral("Sel"))->isVisible());

    // A related table name that is no plain name never reaches the database.
    sourceType(99134, QStringLiteral("T_Src WHERE 1=0 UNION SELECT * FROM T_Src"));
    auto d = open(2, 99134, QStringLiteral("T_Rec"));
    int listed = -1;
    testkit::WhenModal<dlgRelOrder>([&](dlgRelOrder *picker) {
        listed = picker->grdPage->Rows() - picker->grdPage->FixedRows();
        picker->ButtonClick(QStringLiteral("Close"));
    });
    d->tbrProp_ButtonClick(QStringLiteral("Sel"));
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("该类型订单无相关订单信息"));
    EXPECT_EQ(d->grdPage->Rows(), d->grdPage->FixedRows());
}

INSTANTIATE_ENGINES(RecordSourcePick);

} // namespace
