// The style designer over the record types of a fresh system database, both engines: the type
// list and its edits, the entry-form layout and its commands, the print templates, the
// administrator check.

#include "designers/designers_fixture.h"

#include "designers/dlg_db_style.h"
#include "designers/type_definitions.h"
#include "export/dlg_export.h"
#include "grid/dlg_grid_set.h"
#include "platform/office/csv_file.h"
#include "platform/db/recordset.h"
#include "shell/nav_registry.h"
#include "shell/workbench_lists.h"
#include "testkit/when_modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolBar>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The tests play the user on a designer window: openOn() builds and shows it, type() works a
// cell's editor, and toolbar and menu handlers are called directly. What came of it is read back
// from the system database through sysValue() and fields(), past the window's own state. Message
// and file dialogs take the answers given to dialogs beforehand, so an answer has to be set before
// the call that asks.
class DbStyle : public DesignersTest
{
protected:
    // As a member the window would live until the fixture is destroyed, which is after TearDown();
    // it is dropped here while what the base class set up is still there.
    void TearDown() override
    {
        designer.reset();
        DesignersTest::TearDown();
    }
    DbTool &sysDb() { return *gDbSys; }
    // The reference is good until the next openOn() or another new value for designer, and
    // references to the window's grids end with it.
    dlgDBStyle &openOn(int type)
    {
        designer = std::make_unique<dlgDBStyle>();
        designer->InitEx(type, 2, QStringLiteral("DBTblDftRpt"));
        designer->show();
        QCoreApplication::processEvents();
        return *designer;
    }
    QVariant sysValue(const QString &sql, const QVariantList &values = {}) { return sysDb().Scalar(sql, values); }
    // The stored fields of type 2601 as "row,col:code" in layout order.
    QStringList fields()
    {
        QStringList out;
        // The type is fixed to 2601. Sorting by row and column gives a list that can be compared
        // whole, for example "1,2:Code" for the field Code in row 1, column 2.
        auto rs = sysDb().OpenRecordset(QStringLiteral("SELECT Row, Col, Code FROM DBTblField WHERE ObjID = 2601 ORDER BY Row, Col"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << QStringLiteral("%1,%2:%3").arg(rs->Text(QStringLiteral("Row")), rs->Text(QStringLiteral("Col")),
                                                   rs->Text(QStringLiteral("Code")));
        return out;
    }
    // Opens the editor of (row, col), types `text` and presses Enter.
    static void type(FlexGrid &grid, int row, int col, const QString &text)
    {
        grid.SetRow(row);
        grid.SetCol(col);
        grid.EditCell();
        // A fatal assertion ends this helper and not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(grid.IsEditing()) << row << "," << col;
        QWidget *editor = grid.Editor();
        // A cell's editor is either a line edit or a combo box. setEditText() sets the text
        // without choosing an item from the list, so the column has to be found by its text.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(text);
        else
            FAIL() << "no editor";
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    }

    std::unique_ptr<dlgDBStyle> designer;
};

// The cases share row 2601 and run in order, each on what the one before left: Rows is 8 after the
// typed 8, and the refused abc must leave that 8. AutoCode goes back to 1 before 2 is typed, so
// the 0 that follows was really written.
TEST_P(DbStyle, TypeCellsAreWrittenByTheirKind)
{
    // stored is the expected answer of WriteTypeCell, expected the column's value afterwards
    // whether written or not, and said the exact message where one is given.
    struct Case {
        const char *column;
        QString typed;
        bool stored;
        QVariant expected;
        QString said = {};
    } cases[] = {
        {"Caption", QStringLiteral("客户'档案"), true, QStringLiteral("客户'档案")},
        {"AutoCode", QStringLiteral("1"), true, 1},
        {"AutoCode", QStringLiteral("0"), true, 0},
        {"AutoCode", QStringLiteral("1"), true, 1},
        {"AutoCode", QStringLiteral("2"), true, 0},
        {"Rows", QStringLiteral("8"), true, 8},
        {"Rows", QStringLiteral("abc"), false, 8},
        {"Name", QStringLiteral("改名"), false, QStringLiteral("客户资料")},
        {"ID", QStringLiteral("9"), false, 2601},
        // Longer than the column takes, or no name a table can have: refused in the program's
        // words on both engines, before the server would refuse it in its own.
        {"tblName", QStringLiteral("Pub_Customer2"), true, QStringLiteral("Pub_Customer2")},
        {"tblName", QString(200, QLatin1Char('T')), false, QStringLiteral("Pub_Customer2"),
         QStringLiteral("输入的内容太长，最多100个字符！")},
        {"tblName", QString(64, QLatin1Char('T')), false, QStringLiteral("Pub_Customer2"),
         QStringLiteral("数据表名只能由字母、数字和下划线组成，以字母或下划线开头，最多63个字符！")},
        {"tblName", QStringLiteral("客户 表"), false, QStringLiteral("Pub_Customer2"),
         QStringLiteral("数据表名只能由字母、数字和下划线组成，以字母或下划线开头，最多63个字符！")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(mdlDesign::WriteTypeCell(sysDb(), QStringLiteral("DBTblList"), 2601, QString::fromLatin1(c.column), c.typed, &error),
                  c.stored)
            << c.column << " " << c.typed.toStdString();
        EXPECT_EQ(error.isEmpty(), c.stored) << c.column;
        // 200 letters break both limits and get the message on length; 64 letters are within the
        // 100 but over the 63 a table name may have, and get the message on names.
        if (!c.said.isEmpty()) {
            EXPECT_EQ(error, c.said);
        }
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // the cases above. Both sides are compared as strings, whatever number type the engine
        // returns.
        EXPECT_EQ(sysValue(QStringLiteral("SELECT %1 FROM DBTblList WHERE ID = 2601").arg(QLatin1String(c.column))).toString(),
                  c.expected.toString())
            << c.column;
    }
    // Another table is refused whatever the column.
    QString error;
    EXPECT_FALSE(mdlDesign::WriteTypeCell(sysDb(), QStringLiteral("SoftParm"), 2, QStringLiteral("Caption"), QStringLiteral("x"), &error));
}

// Opening on a type ID has to choose the category in cmbType, put the current row on the type and
// fill the layout and template grids for it.
TEST_P(DbStyle, OpensOnTheTypeWithItsCategoryLayoutAndTemplates)
{
    dlgDBStyle &d = openOn(2601);
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(d.cmbType->isVisible());
    EXPECT_EQ(d.cmbType->currentText(), QStringLiteral("进销存管理"));
    const int row = d.grdPage->Row();
    ASSERT_GE(row, d.grdPage->FixedRows());
    EXPECT_EQ(d.grdPage->RowData(row).toInt(), 2601);
    EXPECT_EQ(d.GetSelObj(), 2601);
    EXPECT_GT(d.grdPage->Rows() - d.grdPage->FixedRows(), 4);
    // The layout: two pairs of columns, the stored fields in their cells.
    const FlexGrid &f = *d.grdField;
    // Column 0 stands before the pairs, then come title and content by turns: titles in 1 and 3,
    // contents in 2 and 4.
    EXPECT_EQ(f.Cols(), 5);
    EXPECT_EQ(f.TextMatrix(0, 1), QStringLiteral("标题1"));
    EXPECT_EQ(f.TextMatrix(0, 4), QStringLiteral("内容2"));
    EXPECT_EQ(f.TextMatrix(1, 1), QStringLiteral("客户编码"));
    EXPECT_EQ(f.TextMatrix(3, 3), QStringLiteral("传真"));
    // The content cell carries the ID of the field's record, so a change in the grid can be
    // followed to the database.
    EXPECT_EQ(f.Cell(flex::CellData, 1, 4).toLongLong(), 926002);
    // The print templates of the type.
    ASSERT_EQ(d.grdProp->Rows() - d.grdProp->FixedRows(), 1);
    EXPECT_EQ(d.grdProp->TextMatrix(d.grdProp->FixedRows(), d.grdProp->ColIndex(u"FileName")), QStringLiteral("客户资料.tab"));
    // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        d.grdField->SetRow(1);
        d.grdField->SetCol(4);
        QApplication::processEvents();
        d.grab().save(dir + QStringLiteral("/designer.png"));
    }

    // Another type shows its own layout; the name stays as it is, a caption is stored.
    const int vender = d.grdPage->FindRow(u"2602", d.grdPage->FixedRows(), d.grdPage->ColIndex(u"ID"), false, true);
    ASSERT_GE(vender, 0);
    // Moving the row is all it takes: the layout of the new type is loaded into the same grdField,
    // so f stays good.
    d.grdPage->SetRow(vender);
    EXPECT_EQ(d.GetSelObj(), 2602);
    EXPECT_EQ(f.TextMatrix(1, 1), QStringLiteral("供应商编码"));
    d.grdPage->SetCol(d.grdPage->ColIndex(u"Caption"));
    type(*d.grdPage, vender, d.grdPage->ColIndex(u"Caption"), QStringLiteral("供货单位"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Caption FROM DBTblList WHERE ID = 2602")).toString(), QStringLiteral("供货单位"));
    d.grdPage->SetCol(d.grdPage->ColIndex(u"Rows"));
    // Rows takes an integer. The refused text must vanish from the cell as well, which shows the
    // stored 5 again.
    type(*d.grdPage, vender, d.grdPage->ColIndex(u"Rows"), QStringLiteral("abc"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Rows FROM DBTblList WHERE ID = 2602")).toInt(), 5);
    EXPECT_EQ(d.grdPage->TextMatrix(vender, d.grdPage->ColIndex(u"Rows")), QStringLiteral("5"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("保存失败：请输入整数！"));
    // The default report is picked as a file; its base name is stored.
    dialogs.answerFile(QStringLiteral("/elsewhere/abc.rpt"));
    // The file need not exist: the path and the extension are dropped, and /elsewhere/abc.rpt
    // becomes abc.
    d.grdPage_CellButtonClick(vender, d.grdPage->ColIndex(u"RptFileName"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT RptFileName FROM DBTblList WHERE ID = 2602")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(d.grdPage->TextMatrix(vender, d.grdPage->ColIndex(u"RptFileName")), QStringLiteral("abc"));

    // mRet tells how the window was left: 1 after OK, 2 after Close, 0 when the user was not let
    // in.
    d.tbrToolBar_ButtonClick(QStringLiteral("OK"));
    EXPECT_EQ(d.mRet, 1);
}

TEST_P(DbStyle, FieldsArePlacedRenamedAndRemovedInTheirCells)
{
    dlgDBStyle &d = openOn(2601);
    FlexGrid &f = *d.grdField;
    ASSERT_EQ(f.Rows(), 7);
    // Into the empty right cell of row 5: the column "手机".
    type(f, 5, 4, QStringLiteral("@手机"));
    // The content is typed as the column's caption with an @ before it. @手机 is resolved to the
    // column Mobile, and the caption becomes the title in the cell to the left.
    const QVariant placed = sysValue(QStringLiteral("SELECT ID FROM DBTblField WHERE ObjID = 2601 AND Row = 5 AND Col = 4"));
    ASSERT_TRUE(placed.isValid());
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Code FROM DBTblField WHERE ID = ?"), {placed}).toString(), QStringLiteral("Mobile"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Title FROM DBTblField WHERE ID = ?"), {placed}).toString(), QStringLiteral("手机"));
    EXPECT_EQ(f.TextMatrix(5, 3), QStringLiteral("手机"));
    EXPECT_EQ(f.Cell(flex::CellData, 5, 4).toLongLong(), placed.toLongLong());
    // Replacing keeps the row and its properties; a caption is renamed by the pair's field.
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("UPDATE DBTblField SET \"NotNull\" = 1 WHERE ID = ?"), {placed}));
    type(f, 5, 4, QStringLiteral("@邮件"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Code FROM DBTblField WHERE ID = ?"), {placed}).toString(), QStringLiteral("Email"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT \"NotNull\" FROM DBTblField WHERE ID = ?"), {placed}).toInt(), 1);
    // The title sits in column 3, its record's ID in column 4 beside it. The apostrophe has to be
    // stored as typed.
    type(f, 5, 3, QStringLiteral("电子'邮件"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Title FROM DBTblField WHERE ID = ?"), {placed}).toString(), QStringLiteral("电子'邮件"));
    // A remark row is always a row of its own.
    type(f, 5, 4, QStringLiteral("@备注说明行"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 2601 AND Row = 5 AND Col = 4")).toInt(), 1);
    // The code is made of rem_ark with row and column, here 5 and 4. NotNull is 0 although the
    // replaced field had 1, so the remark did not take over the old properties.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Style FROM DBTblField WHERE ObjID = 2601 AND Code = 'rem_ark54'")).toInt(), 8);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT \"NotNull\" FROM DBTblField WHERE ObjID = 2601 AND Code = 'rem_ark54'")).toInt(), 0);
    // A text that is no column stores nothing; an emptied cell removes its field.
    const QStringList before = fields();
    type(f, 6, 4, QStringLiteral("@没有这列"));
    EXPECT_EQ(fields(), before);
    EXPECT_TRUE(f.TextMatrix(6, 4).isEmpty());
    type(f, 5, 4, QString());
    EXPECT_FALSE(fields().contains(QStringLiteral("5,4:rem_ark54")));
}

// The command numbers used here: 5 inserts a row, 4 deletes the selected rows, 3 removes the field
// at the current cell.
TEST_P(DbStyle, RowsAreInsertedAndDeletedAndDuplicatesGoOnOK)
{
    dlgDBStyle &d = openOn(2601);
    FlexGrid &f = *d.grdField;
    // A new row 3: the fields from there on move down.
    f.SetRow(3);
    // The new row goes in at the current row 3, so Phone moves from 3,2 to 4,2 while rows 1 and 2
    // stay.
    d.CmdBars_Execute(5);
    EXPECT_EQ(fields(), (QStringList{"1,2:Code", "1,4:Name", "2,2:GroupID", "2,4:LinkMan", "4,2:Phone", "4,4:CorpFax",
                                     "5,2:YHAgio", "5,4:HomeAddress", "6,2:CorpAddress"}));
    EXPECT_TRUE(f.TextMatrix(3, 2).isEmpty());
    // Rows 2 and 3 go, the rows below move up: no gaps.
    f.Select(2, 1, 3, 4);
    dialogs.answerMessage(ui::vbYes);
    // The Yes is meant for the question before the deletion. GroupID and LinkMan go with row 2,
    // row 3 was empty, and the old rows 4 to 6 become 2 to 4.
    d.CmdBars_Execute(4);
    EXPECT_EQ(fields(), (QStringList{"1,2:Code", "1,4:Name", "2,2:Phone", "2,4:CorpFax", "3,2:YHAgio", "3,4:HomeAddress",
                                     "4,2:CorpAddress"}));
    EXPECT_EQ(f.TextMatrix(2, 1), QStringLiteral("电话"));
    // The field of a pair goes without asking.
    f.SetRow(1);
    f.SetCol(3);
    // The cursor is on the title in column 3; the field to go is the one in column 4 of the same
    // pair.
    d.CmdBars_Execute(3);
    EXPECT_FALSE(fields().contains(QStringLiteral("1,4:Name")));
    EXPECT_TRUE(f.TextMatrix(1, 3).isEmpty());

    // The same column in two cells: OK names both and removes the later one; "@ID" never stays.
    const int last = f.Rows() - 1;
    type(f, last, 4, QStringLiteral("@编码"));
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("UPDATE DBTblField SET Field = '@编码' WHERE ObjID = 2601 AND Code = 'Code'")));
    // The two updates plant an equal text and a field ID behind the window's back, so
    // LoadFieldGrid() has to read the layout again before HasSame() looks at it.
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("UPDATE DBTblField SET Code = 'ID' WHERE ObjID = 2601 AND Code = 'HomeAddress'")));
    d.LoadFieldGrid(2601);
    EXPECT_TRUE(d.HasSame());
    QStringList messages;
    for (const auto &shown : dialogs.shown())
        messages << shown.prompt;
    EXPECT_TRUE(messages.contains(QStringLiteral("ID不能放在设计录入界面！")));
    EXPECT_TRUE(messages.contains(QStringLiteral("@编码 在第[1行，第2列]和第[%1行，第4列]已经有该字段 重复选择使用了！").arg(last)))
        << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 2601 AND Code = 'Code'")).toInt(), 1);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 2601 AND Code = 'ID'")).toInt(), 0);
}

TEST_P(DbStyle, TheLayoutGridFollowsTheStoredForm)
{
    // A type without fields shows its rows and pairs empty.
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, Rows, Cols) "
                                               "VALUES (9962, 2, 0, 2601, '空白', '空白', 'Pub_Customer', 2, 4)")));
    {
        // The block ends the references d and f before the next openOn() destroys this window.
        dlgDBStyle &d = openOn(9962);
        const FlexGrid &f = *d.grdField;
        ASSERT_EQ(d.GetSelObj(), 9962);
        QStringList headers;
        for (int c = 1; c < f.Cols(); ++c)
            headers << f.TextMatrix(0, c);
        EXPECT_EQ(headers, (QStringList{"标题1", "内容1", "标题2", "内容2"}));
        // Rows 2 and Cols 4 of the type's record give the grid its two rows and two pairs, though
        // no field is stored.
        ASSERT_EQ(f.Rows() - f.FixedRows(), 2);
        for (int r = f.FixedRows(); r < f.Rows(); ++r)
            for (int c = 1; c < f.Cols(); ++c)
                EXPECT_TRUE(f.TextMatrix(r, c).isEmpty()) << r << "," << c;
    }

    // 名称 placed a second time: OK names both cells and takes the later one out.
    dlgDBStyle &d = openOn(2601);
    FlexGrid &f = *d.grdField;
    type(f, 6, 2, QStringLiteral("@名称"));
    ASSERT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 2601 AND Code = 'Name'")).toInt(), 2);
    EXPECT_TRUE(d.HasSame());
    EXPECT_EQ(dialogs.messages().count(QStringLiteral("@名称 在第[1行，第4列]和第[6行，第2列]已经有该字段 重复选择使用了！")), 1)
        << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    // Row and column in one number: 14 is row 1, column 4. The later place would give 62.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Row * 10 + Col FROM DBTblField WHERE ObjID = 2601 AND Code = 'Name'")).toInt(), 14);

    // Rows 2 and 4 deleted together: the rows below close up, no gap left.
    f.Select(2, 1);
    // The two rows are not neighbours. Once row 2 is gone the old row 4 is the third, so the
    // deletion must not go by row numbers that have moved; the old rows 3 and 5 end as 2 and 3.
    f.SetIsSelected(4, true);
    dialogs.answerMessage(ui::vbYes);
    d.CmdBars_Execute(4);
    EXPECT_EQ(fields(), (QStringList{"1,2:Code", "1,4:Name", "2,2:Phone", "2,4:CorpFax", "3,2:CorpAddress"}));
    EXPECT_EQ(f.TextMatrix(2, 1), QStringLiteral("电话"));
    EXPECT_EQ(f.TextMatrix(3, 2), QStringLiteral("@") + f.TextMatrix(3, 1));

    // A bill kind: a date field replaced keeps its row and style, a remark takes a cell of its own.
    designer = std::make_unique<dlgDBStyle>();
    // Init() sets the window up for bill kinds, whose layout is in OrderField, where InitEx() in
    // openOn() does so for the types of DBTblList. The references d and f above ended with the old
    // window.
    designer->Init(1, 1, QStringLiteral("OrderDftRpt"));
    designer->show();
    QCoreApplication::processEvents();
    FlexGrid &k = *designer->grdField;
    ASSERT_EQ(k.TextMatrix(1, 1), QStringLiteral("交货日期"));
    type(k, 1, 2, QStringLiteral("@联系电话"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Code FROM OrderField WHERE ID = 103")).toString(), QStringLiteral("LinkCall"));
    // Style 2 is the date style (日期型) and stays, though the cell now holds the column LinkCall.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Style FROM OrderField WHERE ID = 103")).toInt(), 2);
    EXPECT_EQ(k.Cell(flex::CellData, 1, 2).toLongLong(), 103);
    type(k, 2, 6, QStringLiteral("@备注说明行"));
    // Record 106 held the cell before. The remark does not reuse it: the old record is gone and
    // the cell has one with another ID.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM OrderField WHERE ID = 106")).toInt(), 0);
    auto remark = sysDb().OpenRecordset(QStringLiteral("SELECT ID, Code, Field, Style, OrderType FROM OrderField WHERE ObjID = 1 AND Row = 2 AND Col = 6"));
    ASSERT_TRUE(remark && remark->MoveFirst() && !remark->IsEOF());
    EXPECT_NE(remark->Text(QStringLiteral("ID")), QStringLiteral("106"));
    EXPECT_EQ(remark->Text(QStringLiteral("Code")), QStringLiteral("rem_ark26"));
    EXPECT_EQ(remark->Text(QStringLiteral("Field")), QStringLiteral("@备注说明行"));
    EXPECT_EQ(remark->Text(QStringLiteral("Style")), QStringLiteral("8"));
    EXPECT_EQ(remark->Text(QStringLiteral("OrderType")), QStringLiteral("1"));
}

// A caption does not identify a column. The choice from the list has to store the column of the
// item taken, and the check for duplicates has to go by columns, since both cells show @手机.
TEST_P(DbStyle, TwoColumnsSharingACaptionBothStayOnOK)
{
    // A second column captioned like the first: picked from the list by its own item.
    const QVariant grid = sysValue(QStringLiteral("SELECT GridType FROM DBTblList WHERE ID = 2601"));
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("UPDATE GridDisp SET Caption = '手机' WHERE GridType = ? AND Key = 'Email'"), {grid}));
    dlgDBStyle &d = openOn(2601);
    FlexGrid &f = *d.grdField;
    f.SetRow(5);
    f.SetCol(4);
    f.EditCell();
    auto *combo = qobject_cast<QComboBox *>(f.Editor());
    ASSERT_NE(combo, nullptr);
    QList<int> phones;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == QStringLiteral("@手机"))
            phones << i;
    ASSERT_EQ(phones.size(), 2);
    // setCurrentIndex() takes the item itself, where setEditText() in type() gives a bare text.
    // The second item is Email; the bare @手机 typed below finds Mobile.
    combo->setCurrentIndex(phones.at(1));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo, &press);
    QApplication::processEvents();
    EXPECT_EQ(f.TextMatrix(5, 4), QStringLiteral("@手机"));
    type(f, 6, 2, QStringLiteral("@手机"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Code FROM DBTblField WHERE ObjID = 2601 AND Row = 5 AND Col = 4")).toString(),
              QStringLiteral("Email"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Code FROM DBTblField WHERE ObjID = 2601 AND Row = 6 AND Col = 2")).toString(),
              QStringLiteral("Mobile"));
    EXPECT_FALSE(d.HasSame());
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 2601 AND Code IN ('Email', 'Mobile')")).toInt(), 2);
}

// The sheet follows the current cell of the layout grid and writes to that field's record; names
// are in column 1, values in column 2.
TEST_P(DbStyle, ThePropertySheetShowsAndWritesTheSelectedField)
{
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("UPDATE DBTblField SET Style = 3, HasButton = 5, DataFormat = NULL WHERE ID = 926002")));
    dlgDBStyle &d = openOn(2601);
    FlexGrid &f = *d.grdField;
    FlexGrid &p = *d.grdPropEx;
    f.SetRow(1);
    f.SetCol(4);
    ASSERT_EQ(p.Rows() - p.FixedRows(), 15);
    // Finds a property by its name, so the test does not hang on the order of the sheet; -1 when
    // there is none.
    auto rowOf = [&p](const char *name) {
        for (int r = p.FixedRows(); r < p.Rows(); ++r)
            if (p.TextMatrix(r, 1) == QLatin1String(name))
                return r;
        return -1;
    };
    EXPECT_EQ(p.TextMatrix(p.FixedRows(), 1), QStringLiteral("ID"));
    EXPECT_EQ(p.TextMatrix(p.FixedRows(), 2), QStringLiteral("926002"));
    EXPECT_EQ(p.TextMatrix(rowOf("Style"), 2), QStringLiteral("3"));
    EXPECT_EQ(p.TextMatrix(rowOf("HasButton"), 2), QStringLiteral("5"));
    // A null DataFormat is shown as this text rather than as an empty cell.
    EXPECT_EQ(p.TextMatrix(rowOf("DataFormat"), 2), QStringLiteral("短整型2008-08-08"));
    // The key, the code and the place belong to the layout.
    for (const char *locked : {"ID", "Code", "Row", "Col"}) {
        p.SetRow(rowOf(locked));
        p.SetCol(2);
        p.EditCell();
        EXPECT_FALSE(p.IsEditing()) << locked;
    }
    // typed goes into the cell, stored is the column afterwards, shown the cell afterwards. A
    // label is stored as its number: 日期型 as 2, Button按钮 as 1. The two cases of abc differ: in
    // Style it is refused with a message and the 2 stays, in RowCount it is taken as 0 without
    // one.
    struct Case {
        const char *property;
        QString typed;
        QVariant stored;
        QString shown;
        bool refused;
    } cases[] = {
        {"Style", QStringLiteral("CheckBox型"), 3, QStringLiteral("CheckBox型"), false},
        {"Style", QStringLiteral("日期型"), 2, QStringLiteral("日期型"), false},
        {"Style", QStringLiteral("abc"), 2, QStringLiteral("日期型"), true},
        {"HasButton", QStringLiteral("Button按钮"), 1, QStringLiteral("Button按钮"), false},
        {"RowCount", QStringLiteral("abc"), 0, QStringLiteral("0"), false},
        {"NotNull", QStringLiteral("1"), 1, QStringLiteral("1"), false},
        {"Title", QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), QStringLiteral("O'Neil"), false},
    };
    for (const Case &c : cases) {
        const qsizetype messages = dialogs.messages().size();
        const int row = rowOf(c.property);
        ASSERT_GE(row, 0) << c.property;
        type(p, row, 2, c.typed);
        // "NotNull" is a key word: quoted, in its own spelling.
        const QString column = QLatin1String(c.property) == QLatin1String("NotNull") ? QStringLiteral("\"NotNull\"") : QLatin1String(c.property);
        EXPECT_EQ(sysValue(QStringLiteral("SELECT %1 FROM DBTblField WHERE ID = 926002").arg(column)).toString(),
                  c.stored.toString())
            << c.property << " " << c.typed.toStdString();
        EXPECT_EQ(p.TextMatrix(row, 2), c.shown) << c.property << " " << c.typed.toStdString();
        EXPECT_EQ(dialogs.messages().size() > messages, c.refused) << c.property << " " << c.typed.toStdString();
    }
    // A title cell leaves the sheet; an empty content cell empties it.
    f.SetCol(3);
    EXPECT_EQ(p.Rows() - p.FixedRows(), 15);
    f.SetRow(6);
    f.SetCol(4);
    EXPECT_EQ(p.Rows(), p.FixedRows());
}

// The buttons of the template list work on the DBTblDftRpt records of the selected type. The
// report and output folders are pointed at temporary ones, since files are written there.
TEST_P(DbStyle, TemplatesAreAddedMovedAndTakeTheirFile)
{
    QTemporaryDir reports;
    ASSERT_TRUE(reports.isValid());
    const QString savedRpt = gstrDftPathRpt;
    gstrDftPathRpt = reports.path();
    dlgDBStyle &d = openOn(2601);
    FlexGrid &g = *d.grdProp;
    d.tbrTop_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblDftRpt WHERE ObjID = 2601")).toInt(), 2);
    ASSERT_EQ(g.Rows() - g.FixedRows(), 2);
    const qint64 added = g.TextMatrix(g.Row(), g.ColIndex(u"ID")).toLongLong();
    d.tbrTop_ButtonClick(QStringLiteral("Top"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT OrderNo FROM DBTblDftRpt WHERE ID = ?"), {added}).toInt(), 1);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT OrderNo FROM DBTblDftRpt WHERE ID = 9260")).toInt(), 2);
    // A chosen file is copied into the report folder as ".tab" and its base name stored.
    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("客户卡片.rpt"));
    {
        // The block closes the file, so its content is on disk before the window copies it.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("template");
    }
    // The move has changed the row of the new template, so it is sought by its ID.
    const int row = g.FindRow(QString::number(added), g.FixedRows(), g.ColIndex(u"ID"), false, true);
    ASSERT_GE(row, 0);
    dialogs.answerFile(chosen);
    d.grdProp_CellButtonClick(row, g.ColIndex(u"FileName"));
    // The target is the report folder with the type's ParentPath below it; 客户卡片.rpt has to arrive
    // there as 客户卡片.tab.
    const QString folder = sysValue(QStringLiteral("SELECT ParentPath FROM DBTblList WHERE ID = 2601")).toString();
    EXPECT_TRUE(QFile::exists(QDir(QDir(reports.path()).filePath(folder)).filePath(QStringLiteral("客户卡片.tab"))));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT FileName FROM DBTblDftRpt WHERE ID = ?"), {added}).toString(), QStringLiteral("客户卡片"));
    // Cancelling the file dialog changes nothing.
    dialogs.answerFile(QString());
    d.grdProp_CellButtonClick(row, g.ColIndex(u"FileName"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT FileName FROM DBTblDftRpt WHERE ID = ?"), {added}).toString(), QStringLiteral("客户卡片"));
    // "导出" writes the template list through the export wizard.
    const QString savedOutput = gstrDftPathOutput;
    gstrDftPathOutput = elsewhere.path();
    // The export wizard is modal and the click below does not return until it closes, so its
    // handling is registered first and runs inside that call.
    testkit::WhenModal<dlgExport>([](dlgExport *w) {
        w->lstType->setCurrentRow(2);
        w->txtFileName->setText(QStringLiteral("模板"));
        w->cmdOK_Click();
    });
    dialogs.answerMessage(ui::vbNo);
    d.tbrTop_ButtonClick(QStringLiteral("Export"));
    gstrDftPathOutput = savedOutput;
    QFile csv(QDir(elsewhere.path()).filePath(QStringLiteral("模板.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString exported = CsvFile::Decode(csv.readAll());
    EXPECT_TRUE(exported.contains(QStringLiteral("客户卡片"))) << exported.toStdString();
    EXPECT_TRUE(exported.contains(QStringLiteral("客户资料"))) << exported.toStdString();

    d.tbrToolBar_ButtonClick(QStringLiteral("Close"));
    EXPECT_EQ(d.mRet, 2);
    gstrDftPathRpt = savedRpt;
}

TEST_P(DbStyle, BillKindsAreListedByCategoryWithTheirHeaderLayout)
{
    designer = std::make_unique<dlgDBStyle>();
    designer->Init(1, 0, QStringLiteral("OrderDftRpt"));
    designer->show();
    QCoreApplication::processEvents();
    dlgDBStyle &d = *designer;
    EXPECT_EQ(d.cmbType->currentText(), QStringLiteral("进货管理"));
    ASSERT_GE(d.grdPage->Row(), d.grdPage->FixedRows());
    EXPECT_EQ(d.grdPage->RowData(d.grdPage->Row()).toInt(), 1);
    EXPECT_EQ(d.grdPage->TextMatrix(d.grdPage->Row(), d.grdPage->ColIndex(u"Name")), QStringLiteral("采购订单"));
    // Only purchasing kinds under this category.
    for (int r = d.grdPage->FixedRows(); r < d.grdPage->Rows(); ++r)
        EXPECT_EQ(sysValue(QStringLiteral("SELECT SoftID FROM OrderList WHERE ID = ?"), {d.grdPage->RowData(r)}).toInt(), 1);
    // Three pairs of columns; the header fields in their cells.
    const FlexGrid &f = *d.grdField;
    EXPECT_EQ(f.Cols(), 7);
    EXPECT_EQ(f.TextMatrix(0, 6), QStringLiteral("内容3"));
    EXPECT_EQ(f.TextMatrix(1, 1), QStringLiteral("交货日期"));
    EXPECT_EQ(f.TextMatrix(1, 2), QStringLiteral("@交货日期"));
    EXPECT_EQ(f.TextMatrix(2, 5), QStringLiteral("联系人"));
    // A removed header field can be placed again from the kind's list grid.
    ASSERT_TRUE(sysDb().Execute(QStringLiteral("DELETE FROM OrderField WHERE ObjID = 1 AND Code = 'LinkMan'")));
    // The record was deleted past the window, so the grid is read again and cell 2,6 is free
    // before the typing.
    d.LoadFieldGrid(1);
    type(*d.grdField, 2, 6, QStringLiteral("@联系人"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT OrderType FROM OrderField WHERE ObjID = 1 AND Code = 'LinkMan' AND Row = 2 AND Col = 6")).toInt(), 1);
}

TEST_P(DbStyle, InGroupModeTheTypeListEditsAsElsewhere)
{
    designer = std::make_unique<dlgDBStyle>();
    designer->InitEx(2601, 2, QStringLiteral("DBTblDftRpt"));
    // Set after InitEx() and before show(), so the first display is already in group mode.
    designer->SetGroupType(2601, 0, QStringLiteral("批发"));
    designer->show();
    QCoreApplication::processEvents();
    FlexGrid &g = *designer->grdPage;
    const int row = g.FixedRows();
    ASSERT_EQ(g.RowData(row).toInt(), 2601);
    type(g, row, g.ColIndex(u"Caption"), QStringLiteral("客户卡"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Caption FROM DBTblList WHERE ID = 2601")).toString(), QStringLiteral("客户卡"));
    type(g, row, g.ColIndex(u"Rows"), QStringLiteral("abc"));
    EXPECT_EQ(g.TextMatrix(row, g.ColIndex(u"Rows")), sysValue(QStringLiteral("SELECT Rows FROM DBTblList WHERE ID = 2601")).toString());
    // "显示隐藏列" opens the column settings of the type list.
    bool settingsShown = false;
    // reject() closes the settings at once; without it the modal call in CmdBars_Execute() would
    // wait for a user.
    testkit::WhenModal<dlgGridSet>([&settingsShown](dlgGridSet *set) {
        settingsShown = true;
        set->reject();
    });
    designer->CmdBars_Execute(1);
    EXPECT_TRUE(settingsShown);
}

TEST_P(DbStyle, OnlyAdministratorsOpenIt)
{
    // The right has to be taken away before the window opens, since it is checked on opening.
    deny(1249, 1);
    dlgDBStyle &d = openOn(2601);
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.mRet, 0);
    EXPECT_EQ(d.grdPage->Rows(), d.grdPage->FixedRows());
}

} // namespace

// "预览" opens the selected type's entry form through the record dialog, adding a record of its
// table; "帮助" opens the manual at the designer's section, or says the manual is missing.
TEST_P(DbStyle, PreviewOpensTheEntryFormAndHelpOpensTheManualAtItsSection)
{
    // Stays empty unless the service is called, so a missing call is told from one with default
    // arguments.
    std::optional<mdlNav::ObjectAddArgs> asked;
    mdlNav::Services services;
    // Takes the place of the record dialog: it keeps the arguments and returns at once. It holds a
    // reference to asked, so ClearServices() has to remove it before the test ends.
    services.ObjectAddEdit = [&asked](const mdlNav::ObjectAddArgs &args) {
        asked = args;
        return 2;
    };
    mdlNav::SetServices(services);
    dlgDBStyle &d = openOn(2601);
    ASSERT_TRUE(d.ToolButton(QStringLiteral("PrintPreview"))->isVisible());
    EXPECT_EQ(d.ToolButton(QStringLiteral("PrintPreview"))->text(), QStringLiteral("预览"));
    EXPECT_FALSE(d.ToolButton(QStringLiteral("Add"))->isVisible());
    d.tbrToolBar_ButtonClick(QStringLiteral("PrintPreview"));
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->OperType, 2);
    EXPECT_EQ(asked->GridKind, 2601);
    EXPECT_EQ(asked->ParentID, 1);
    EXPECT_EQ(asked->Table, sysValue(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = 2601")).toString());
    EXPECT_TRUE(d.isVisible());
    mdlNav::ClearServices();

    ASSERT_TRUE(d.ToolButton(QStringLiteral("Help"))->isVisible());
    const QString manual = mdlSystem::HelpFilePath();
    // The manual is removed so that the missing case comes first; after that a small file at the
    // same path is enough to be opened.
    QFile::remove(manual);
    d.tbrToolBar_ButtonClick(QStringLiteral("Help"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("没有找到使用手册["))) << dialogs.lastMessage().toStdString();
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    d.tbrToolBar_ButtonClick(QStringLiteral("Help"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const ui::ShownDialog &opened = dialogs.shown().last();
    EXPECT_EQ(opened.kind, ui::DialogKind::Shell);
    EXPECT_EQ(opened.url.fragment(), QStringLiteral("designer"));
    // QFileInfo objects are compared, not strings, so two spellings of one path count as the same
    // file.
    EXPECT_EQ(QFileInfo(opened.url.toLocalFile()), QFileInfo(manual));
    // The section is there in the program's own manual.
    QFile shipped(QStringLiteral(VIREL_DATA_SOURCE "/manual/使用手册.html"));
    // The file written above has no sections, so the anchor is looked for in the manual from the
    // source tree.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(shipped.readAll()).contains(QStringLiteral("<h2 id=\"designer\">")));
}

// The template set-up lists the grid groups as categories on the left; a group lists its types;
// the grid settings open for the current type and without one the user is told to choose one.
TEST_P(DbStyle, TheTemplateSetUpListsTheGridGroupsAndTheirTypes)
{
    designer = std::make_unique<dlgDBStyle>();
    designer->InitTemplateMode();
    designer->show();
    QCoreApplication::processEvents();
    dlgDBStyle &d = *designer;
    for (const char *key : {"Add", "Delete", "PrintPreview"})
        EXPECT_TRUE(d.ToolButton(QString::fromLatin1(key))->isVisible()) << key;
    EXPECT_TRUE(d.tbrTop2->isVisible());
    ASSERT_TRUE(d.lstNav->isVisible());
    // The expected numbers are counted from the tables, so the test goes on holding when groups or
    // types are added to a fresh database.
    const int groups = sysValue(QStringLiteral("SELECT COUNT(*) FROM GridGroup")).toInt();
    ASSERT_GT(groups, 0);
    EXPECT_EQ(d.lstNav->count(), groups);
    int second = -1;
    for (int i = 0; i < d.lstNav->count(); ++i)
        if (d.lstNav->item(i)->data(Qt::UserRole).toInt() == 14)
            second = i;
    ASSERT_GE(second, 0);
    EXPECT_EQ(d.lstNav->item(second)->text(),
              QStringLiteral("14|") + sysValue(QStringLiteral("SELECT Name FROM SoftParm WHERE SoftID = 14")).toString());

    // An empty list has no current type, which is the case the message is for.
    d.grdPage->SetRows(d.grdPage->FixedRows());
    d.tbrTop2_ButtonClick(QStringLiteral("GridSet"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定要设置的表格！"));

    // Choosing the group fills the list emptied above with the types of SoftID 14.
    d.lstNav->setCurrentRow(second);
    const int types = sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblList WHERE SoftID = 14")).toInt();
    ASSERT_GT(types, 0);
    EXPECT_EQ(d.grdPage->Rows() - d.grdPage->FixedRows(), types);
    d.grdPage->SetRow(d.grdPage->FixedRows());
    bool settingsShown = false;
    testkit::WhenModal<dlgGridSet>([&settingsShown](dlgGridSet *set) {
        settingsShown = true;
        set->reject();
    });
    d.tbrTop2_ButtonClick(QStringLiteral("GridSet"));
    EXPECT_TRUE(settingsShown);
}

// TEST_P bodies run only where their suite is instantiated; this covers the tests on both sides of
// the namespace's end.
INSTANTIATE_ENGINES(DbStyle);
