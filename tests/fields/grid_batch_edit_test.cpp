// Batch edit of a list: one column of the selected rows, in the grid and in the table at once.

#include "fields_fixture.h"

#include "fields/dlg_input.h"
#include "fields/grid_batch_edit.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "testkit/when_modal.h"
#include "users/cls_perm.h"

#include <QDir>
#include <QPushButton>

#include <algorithm>

namespace {

// Keeps a table and a grid with the same three rows. Grid row r holds the record with ID r, so the
// tests use one number for both, and column() and cells() return their values in the same order
// for comparison.
class GridBatchEditTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The log folder must exist because a test looks for the failed edit in home.log().
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        // The UNIQUE name makes an edit of two rows fail at the second one; the numeric Qty shows
        // how text is converted.
        exec(QStringLiteral("CREATE TABLE BatchT (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(40) UNIQUE, "
                            "Qty DOUBLE PRECISION, GroupID INTEGER DEFAULT 0)"));
        // Column 0 and row 0 are fixed, so data starts at row 1, column 1. The grid begins with
        // its heading row alone and AddItem appends the rest.
        grid.SetCols(5);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetRows(1);
        grid.SetSelectionMode(flex::SelectionListBox);
        const QStringList keys{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("GroupID")};
        const QStringList heads{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("分组")};
        for (int c = 0; c < keys.size(); ++c) {
            // The column key is the table field that the grid column stands for. The offset of one
            // skips the fixed column.
            grid.SetColKey(c + 1, keys.at(c));
            grid.SetTextMatrix(0, c + 1, heads.at(c));
        }
        grid.SetColHidden(1, true); // the ID is hidden, as in the list windows
        grid.SetTag(QStringLiteral("9917"));
        for (int id = 1; id <= 3; ++id) {
            exec(QStringLiteral("INSERT INTO BatchT (ID, Name, Qty) VALUES (?, ?, ?)"), {id, QStringLiteral("n%1").arg(id), id});
            // The leading tab leaves the fixed column empty. For id 2 the row is an empty cell,
            // then 2, n2, 2 and 0.
            grid.AddItem(QStringLiteral("\t%1\tn%1\t%1\t0").arg(id));
        }
    }
    void select(std::initializer_list<int> rows)
    {
        // Every data row is set one way or the other, so an earlier selection does not linger and
        // an empty list deselects everything.
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetIsSelected(r, std::find(rows.begin(), rows.end(), r) != rows.end());
    }
    QStringList column(const QString &field)
    {
        QStringList values;
        const auto rs = db().OpenRecordset(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM BatchT ORDER BY ID"));
        // A query that fails gives an empty list, which makes the comparison fail instead of the
        // loop crashing. Numbers go through NumText so that both engines yield the same text, such
        // as 7.5 or 1.
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            values.append(field == QLatin1String("Name") ? rs->Text(field) : vb::NumText(rs->Number(field)));
        return values;
    }
    QStringList cells(int col)
    {
        QStringList values;
        for (int r = 1; r < grid.Rows(); ++r)
            values.append(grid.TextMatrix(r, col));
        return values;
    }

    FlexGrid grid;
};

TEST_P(GridBatchEditTest, SelectedRowsTakeTheValueInTableAndGrid)
{
    select({1, 3});
    // Row 1 could take the name by itself; row 3 then breaks the UNIQUE rule, and the first update
    // has to be undone as well. The apostrophes would end a quoted SQL literal, so the value must
    // reach the statement as data.
    EXPECT_FALSE(mdlGridEx::BatchEditRows(grid, QStringLiteral("BatchT"), QStringLiteral("Name"), QStringLiteral("O'Neil's"),
                                         QStringLiteral("O'Neil's")));
    // A unique column refuses the second row: nothing of the edit lands, the grid stays.
    EXPECT_EQ(column(QStringLiteral("Name")), (QStringList{QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")}));
    EXPECT_EQ(cells(2), (QStringList{QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")}));
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlGridExGridBatchEdit")));

    // With a single row selected the same name is unique and the edit goes through.
    select({3});
    EXPECT_TRUE(mdlGridEx::BatchEditRows(grid, QStringLiteral("BatchT"), QStringLiteral("Name"), QStringLiteral("O'Neil's"),
                                         QStringLiteral("O'Neil's")));
    EXPECT_EQ(column(QStringLiteral("Name")).last(), QStringLiteral("O'Neil's"));
    EXPECT_EQ(cells(2).last(), QStringLiteral("O'Neil's"));

    // A numeric column stores the leading number; a text that is none stores 0.
    select({1, 2});
    EXPECT_TRUE(mdlGridEx::BatchEditRows(grid, QStringLiteral("BatchT"), QStringLiteral("Qty"), QStringLiteral("abc"),
                                         QStringLiteral("abc")));
    EXPECT_EQ(column(QStringLiteral("Qty")), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3")}));
    // The grid shows the display text as given, so it reads abc where the table holds 0.
    EXPECT_EQ(cells(3), (QStringList{QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("3")}));
}

TEST_P(GridBatchEditTest, NoSelectionOrForeignNamesChangeNothing)
{
    select({});
    // An empty selection counts as success: there was nothing to change.
    EXPECT_TRUE(mdlGridEx::BatchEditRows(grid, QStringLiteral("BatchT"), QStringLiteral("Qty"), 9, QStringLiteral("9")));
    select({1});
    // Table and field become part of the SQL text and cannot be bound as values, so names that do
    // not exist must be refused. The reads after the loop also prove that BatchT is still there.
    for (const auto &[table, field] : {std::pair{"BatchT", "Qty = 1; DROP TABLE BatchT; --"}, std::pair{"NoTable", "Qty"},
                                       std::pair{"BatchT", "Price"}}) {
        SCOPED_TRACE(field);
        EXPECT_FALSE(mdlGridEx::BatchEditRows(grid, QString::fromLatin1(table), QString::fromLatin1(field), 9,
                                              QStringLiteral("9")));
    }
    EXPECT_EQ(column(QStringLiteral("Qty")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(cells(3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_P(GridBatchEditTest, TheDialogOffersEveryColumnAndTheRightIsChecked)
{
    select({2});
    QStringList offered;
    // The handler is set up first because GridBatchEdit does not return until the dialog closes.
    // It notes the offered columns, picks one, types a value and confirms.
    testkit::WhenModal<dlgInput>([&offered](dlgInput *d) {
        for (int i = 0; i < d->cmbField->count(); ++i)
            offered.append(d->cmbField->itemText(i));
        // Index 2 is Qty, since the hidden ID column is offered too and takes index 0.
        d->cmbField->setCurrentIndex(2);
        d->cmbEdit->setEditText(QStringLiteral("7.5"));
        d->cmdOK->click();
    });
    mdlGridEx::GridBatchEdit(grid, QStringLiteral("BatchT"), QString());
    // Entries pair the column key with its heading.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ID|编号"), QStringLiteral("Name|名称"), QStringLiteral("Qty|数量"),
                                    QStringLiteral("GroupID|分组")}));
    EXPECT_EQ(column(QStringLiteral("Qty")), (QStringList{QStringLiteral("1"), QStringLiteral("7.5"), QStringLiteral("3")}));

    // The chosen column is remembered for the grid kind; Cancel stores nothing.
    int remembered = -1;
    // `remembered` starts at -1, which is no valid choice, so a dialog that never opened would be
    // noticed.
    testkit::WhenModal<dlgInput>([&remembered](dlgInput *d) {
        remembered = d->cmbField->currentIndex();
        d->cmdCancel->click();
    });
    mdlGridEx::GridBatchEdit(grid, QStringLiteral("BatchT"), QString());
    EXPECT_EQ(remembered, 2);

    // A user refused the edit right of the command is told so and asked nothing.
    glngPermUserID = 5;
    clsPerm refused;
    refused.UserID = 5;
    refused.MsgID = 1061;
    // Operations are counted from one, as in deny(): the X in third place refuses operation 3.
    refused.PermString = QStringLiteral("AAXAAAAAAA");
    gdicUserPerm.Set(clsPerm::KeyOf(5, 1061), refused);
    // No handler waits for a dialog this time, because the refusal has to come before one opens.
    // The last argument names the command whose right is checked.
    mdlGridEx::GridBatchEdit(grid, QStringLiteral("BatchT"), QString(), 1061);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("没有对该操作的权限")));
    EXPECT_EQ(column(QStringLiteral("Qty")), (QStringList{QStringLiteral("1"), QStringLiteral("7.5"), QStringLiteral("3")}));
}

INSTANTIATE_ENGINES(GridBatchEditTest);

} // namespace
