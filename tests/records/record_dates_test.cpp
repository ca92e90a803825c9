// The record dialog's date editor over date cells of the detail grid, on both engines.

#include "records/records_fixture.h"

#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"

#include <QDateEdit>
#include <QKeyEvent>

namespace {

// Drives the dialog's date editor the way a user would and checks the grid text after each step.
// dialog() builds a master and a detail table, describes them as a record type and opens the
// dialog with two detail rows. The test then starts an edit through the grid's signal, changes the
// date in dtPick and ends with a key. Saving comes last and shows that the cell texts reach the
// detail table.
class RecordDates : public RecordTest
{
protected:
    std::unique_ptr<dlgInputEx> dialog()
    {
        exec(QStringLiteral("CREATE TABLE T_Dt (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), GroupID INTEGER DEFAULT 0)"));
        exec(QStringLiteral("CREATE TABLE T_DtD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, Item VARCHAR(50), BillDate TIMESTAMP)"));
        gridKind(99411, {"ID", "Item", "BillDate"});
        // 7 is the ADO date type. The layout is reloaded below, before the dialog opens, so that
        // the grid is built with this type.
        sys(QStringLiteral("UPDATE GridDisp SET DataType = 7 WHERE GridType = 99411 AND Key = 'BillDate'"));
        mdlGridEx::gcolGridDisp().clear();
        mdlGridEx::InitGridDispFromDB();
        defineType(99410, QStringLiteral("T_Dt"), {}, {QStringLiteral("Name:0")}, QStringLiteral("TableSub, TableSubView, GridTypeC"),
                   QStringLiteral("'T_DtD', '', 99411"));
        auto d = open(2, 99410, QStringLiteral("T_Dt"));
        FlexGrid &g = *d->grdPage;
        // Two data rows: the first gets a date, the second stays empty for the case without a
        // value.
        g.SetRows(g.FixedRows() + 2);
        g.SetTextMatrix(g.FixedRows(), g.ColIndex(u"BillDate"), QStringLiteral("2024-03-05"));
        return d;
    }
    // Returns the cancel flag that the signal's handler may set. True means the grid's own editor
    // was called off and dtPick took over.
    bool startEdit(dlgInputEx &d, int dataRow, const char *key)
    {
        bool cancel = false;
        FlexGrid &g = *d.grdPage;
        g.SetRow(g.FixedRows() + dataRow);
        emit g.StartEdit(g.FixedRows() + dataRow, g.ColIndex(QString::fromLatin1(key)), cancel);
        return cancel;
    }
    void press(dlgInputEx &d, Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the picker, so the test does not depend on which widget has the focus.
        QCoreApplication::sendEvent(d.dtPick, &e);
    }
    QString dateCell(dlgInputEx &d, int dataRow)
    {
        return d.grdPage->TextMatrix(d.grdPage->FixedRows() + dataRow, d.grdPage->ColIndex(u"BillDate"));
    }
};

TEST_P(RecordDates, TheCalendarWritesOnlyTheUsersChoice)
{
    // Fixes today as 2024-06-10, which makes yesterday 2024-06-09 further down.
    vb::FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    auto d = dialog();
    // Other columns keep the grid's own editor.
    EXPECT_FALSE(startEdit(*d, 0, "Item"));
    EXPECT_FALSE(d->dtPick->isVisible());

    ASSERT_TRUE(startEdit(*d, 0, "BillDate"));
    EXPECT_TRUE(d->dtPick->isVisible());
    EXPECT_EQ(d->dtPick->date(), QDate(2024, 3, 5));
    d->dtPick->setDate(QDate(2024, 3, 9));
    // The cell follows the picker at once, before a key confirms it, so Escape has to restore the
    // text and not just hide the picker.
    EXPECT_EQ(dateCell(*d, 0), QStringLiteral("2024-03-09"));
    // Escape puts the old text back.
    press(*d, Qt::Key_Escape);
    EXPECT_FALSE(d->dtPick->isVisible());
    EXPECT_EQ(dateCell(*d, 0), QStringLiteral("2024-03-05"));

    // An empty cell starts from yesterday without being written; the cell edited before keeps its date.
    ASSERT_TRUE(startEdit(*d, 1, "BillDate"));
    EXPECT_EQ(d->dtPick->date(), QDate(2024, 6, 9));
    // Giving the picker its starting date must not count as a choice by the user.
    EXPECT_EQ(dateCell(*d, 1), QString());
    EXPECT_EQ(dateCell(*d, 0), QStringLiteral("2024-03-05"));
    d->dtPick->setDate(QDate(2024, 6, 1));
    press(*d, Qt::Key_Return);
    EXPECT_FALSE(d->dtPick->isVisible());
    EXPECT_EQ(dateCell(*d, 1), QStringLiteral("2024-06-01"));

    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("日期"));
    ASSERT_TRUE(d->ProcSave(false));
    // Both rows arrive with a date: 2024-03-05, kept by Escape, and 2024-06-01, confirmed by
    // Return.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM T_DtD WHERE BillDate IS NOT NULL")).toInt(), 2);
}

INSTANTIATE_ENGINES(RecordDates);

} // namespace
