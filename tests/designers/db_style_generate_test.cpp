// The style designer's generated definitions on both engines: the automatic layout of a type from
// its grid kind, entry-form styles added and deleted in group mode, and the template file pick's
// folder and replacement checks.

#include "designers/designers_fixture.h"

#include "core/globals.h"
#include "designers/dlg_db_style.h"
#include "designers/entry_styles.h"
#include "fields/sys_combo_lists.h"
#include "platform/db/recordset.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Opens the style designer on types of the system database, runs its commands by number and checks
// what lands in the tables, the grids and the message boxes. Answers to dialogs are given before
// the command that asks for them. Data rows and triggers are set up with plain SQL; the triggers
// make inserts fail or record the order of deletes, in each engine's own dialect. Some tests skip
// the window and call the mdlDesign functions for layout and numbering directly. Global state
// changed on the way, such as the type dictionary and the report path, is put back at the end.
class DbStyleGenerate : public DesignersTest
{
protected:
    void TearDown() override
    {
        // The window goes before the base class clean-up, so that it does not outlive what the
        // base class takes down.
        designer.reset();
        // The dictionary is global and would carry the key into later tests; this runs whether or
        // not the test called generatedType.
        gdicTypeList.Remove(QStringLiteral("custkind"));
        DesignersTest::TearDown();
    }
    DbTool &sys() { return *gDbSys; }
    QVariant sysValue(const QString &sql, const QVariantList &values = {}) { return sys().Scalar(sql, values); }
    // A failed statement marks the test as failed, but ASSERT_TRUE returns only from this helper,
    // so the calling test goes on.
    void sysExec(const QString &sql, const QVariantList &values = {}) { ASSERT_TRUE(sys().Execute(sql, values)) << sys().LastError().toStdString(); }
    // The returned reference is valid until the next call or TearDown, as either destroys the
    // window. Group mode is set after InitEx and before the window is shown, and pending events
    // are processed so the grids can be read straight away.
    dlgDBStyle &openOn(int type, bool group = false)
    {
        designer = std::make_unique<dlgDBStyle>();
        designer->InitEx(type, 2, QStringLiteral("DBTblDftRpt"));
        if (group)
            designer->SetGroupType(type, 0, QStringLiteral("批发"));
        designer->show();
        QCoreApplication::processEvents();
        return *designer;
    }
    // "row,col:code/style/button" of the type's stored fields in layout order.
    QStringList fields(int type)
    {
        QStringList out;
        auto rs = sys().OpenRecordset(
            QStringLiteral("SELECT Row, Col, Code, Style, HasButton, GridType FROM DBTblField WHERE ObjID = ? ORDER BY Row, Col"), {type});
        // A recordset that could not be opened and one without rows both give an empty list.
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << QStringLiteral("%1,%2:%3/%4/%5").arg(rs->Text(QStringLiteral("Row")), rs->Text(QStringLiteral("Col")),
                                                         rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("Style")),
                                                         rs->Text(QStringLiteral("HasButton")));
        return out;
    }
    // A type 9961 of four columns whose grid kind holds the columns of the generated form.
    void generatedType()
    {
        // Four columns make two pairs of caption and field per row. Rows is only 2, fewer than the
        // generated form will need.
        sysExec(QStringLiteral("INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, Rows, Cols) "
                               "VALUES (9961, 2, 0, 9961, '测试', '测试', 'Pub_Customer', 2, 4)"));
        sysExec(QStringLiteral("INSERT INTO GridList (GridType) VALUES (9961)"));
        // The rows cover one rule each: two spellings of the same date key, a date known by its
        // data type, a key found in the dictionary, a hidden column, one without a caption, and
        // GroupID, which is placed although it is hidden and has no caption.
        struct Col {
            const char *key;
            const char *caption;
            int dataType;
            int hidden;
        } cols[] = {{"ID", "编号", 0, 0},          {"BillDate", "日期", 0, 0}, {"billdate", "小写日期", 0, 0},
                    {"ObjID", "对象", 0, 0},       {"Due", "到期", 7, 0},      {"CustKind", "类别", 0, 0},
                    {"Secret", "秘密", 0, 1},      {"NoCaption", "", 0, 0},   {"GroupID", "", 0, 1}};
        int order = 0;
        // OrderNo runs from 1 in array order, which is the order in which the layout is expected
        // to place the columns.
        for (const Col &c : cols)
            sysExec(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, DataType, IsHidden) VALUES (9961, ?, ?, ?, ?, ?)"),
                    {++order, QString::fromLatin1(c.key), QString::fromUtf8(c.caption), c.dataType, c.hidden});
        // The earlier form, there to be kept when the user cancels and replaced when the user
        // confirms.
        sysExec(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Field, Title, Row, Col) "
                               "VALUES (996101, 9961, 9961, 'Old', '@旧', '旧', 1, 2)"));
        // Stored in lower case while the column is called CustKind, so the match must not depend
        // on case.
        gdicTypeList.Add(QStringLiteral("custkind"), clsCalcParm{});
    }
    // Makes every insert into DBTblField fail.
    void refuseFieldInserts()
    {
        if (GetParam() == testkit::SQLite) {
            sysExec(QStringLiteral("CREATE TRIGGER no_field BEFORE INSERT ON DBTblField BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            return;
        }
        // PostgreSQL triggers can only call a function, so it has to exist first; the $$ quoting
        // lets its body contain plain single quotes.
        sysExec(QStringLiteral("CREATE FUNCTION no_field() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        sysExec(QStringLiteral("CREATE TRIGGER no_field BEFORE INSERT ON DBTblField FOR EACH ROW EXECUTE FUNCTION no_field()"));
    }

    // Writes the ID of every deleted type row into deleted_types, in the order of the deletes.
    void logTypeDeletes()
    {
        if (GetParam() == testkit::SQLite) {
            sysExec(QStringLiteral("CREATE TABLE deleted_types (Seq INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER)"));
            sysExec(QStringLiteral("CREATE TRIGGER log_delete AFTER DELETE ON DBTblList BEGIN INSERT INTO deleted_types (ID) VALUES (OLD.ID); END"));
            return;
        }
        // Seq grows with each logged delete, so sorting by it gives back the order of the deletes
        // even when one command removes several rows.
        sysExec(QStringLiteral("CREATE TABLE deleted_types (Seq SERIAL PRIMARY KEY, ID INTEGER)"));
        sysExec(QStringLiteral("CREATE FUNCTION log_delete() RETURNS trigger AS $$ BEGIN INSERT INTO deleted_types (ID) VALUES (OLD.ID); "
                               "RETURN OLD; END $$ LANGUAGE plpgsql"));
        sysExec(QStringLiteral("CREATE TRIGGER log_delete AFTER DELETE ON DBTblList FOR EACH ROW EXECUTE FUNCTION log_delete()"));
    }
    // Needs logTypeDeletes to have run first, as that creates the table.
    QStringList deletedTypes()
    {
        QStringList out;
        auto rs = sys().OpenRecordset(QStringLiteral("SELECT ID FROM deleted_types ORDER BY Seq"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            out << rs->Text(QStringLiteral("ID"));
        return out;
    }

    // Null until openOn is called.
    std::unique_ptr<dlgDBStyle> designer;
};

TEST_P(DbStyleGenerate, AutomaticLayoutPlacesTheKindsColumnsInPairs)
{
    // Must come before openOn, since the designer is opened on the type created here.
    generatedType();
    dlgDBStyle &d = openOn(9961);
    ASSERT_EQ(d.GetSelObj(), 9961);
    const QStringList old{QStringLiteral("1,2:Old/0/0")};
    // Cancel keeps the old form.
    dialogs.answerMessage(ui::vbCancel);
    d.CmdBars_Execute(2);
    EXPECT_EQ(fields(9961), old);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("自动填充功能是根据当前列设置自动填充，生成录入界面，将会删除以前的录入样式!\r"
                                                    "请慎重使用此功能，单击确定自动填充！"));
    dialogs.answerMessage(ui::vbOK);
    d.CmdBars_Execute(2);
    // A date by its key's exact spelling or its data type, a dictionary key as a drop-down with
    // its button, the group column as a drop-down even hidden; "ID" and "ObjID" leave no gap.
    EXPECT_EQ(fields(9961), (QStringList{"1,2:BillDate/2/0", "1,4:billdate/0/0", "2,2:Due/2/0", "2,4:CustKind/1/1",
                                         "3,2:GroupID/1/0"}));
    // Equals the length of the list above, so each generated field also carries the type's number
    // as its GridType.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblField WHERE ObjID = 9961 AND GridType = 9961")).toInt(), 5);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT Field FROM DBTblField WHERE ObjID = 9961 AND Code = 'Due'")).toString(),
              QStringLiteral("@到期"));
    // The caption sits in the column left of its field: CustKind was stored at row 2, column 4, so
    // its caption is in column 3.
    EXPECT_EQ(d.grdField->TextMatrix(2, 3), QStringLiteral("类别"));
    // Layout row 1 is grid row 1, so the three rows used plus row 0 make 4; the grid grew past the
    // 2 rows the type was stored with.
    EXPECT_EQ(d.grdField->Rows(), 4);

    // An odd number of columns wraps before the pair that would pass it.
    sysExec(QStringLiteral("UPDATE DBTblList SET Cols = 5 WHERE ID = 9961"));
    dialogs.answerMessage(ui::vbOK);
    d.CmdBars_Execute(2);
    // With 5 columns the pairs take 1-2 and 3-4 and the fifth stays free. Five fields at two per
    // row still need 3 rows.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT MAX(Row) FROM DBTblField WHERE ObjID = 9961")).toInt(), 3);

    // A failing insert leaves the form as it was.
    const QStringList before = fields(9961);
    refuseFieldInserts();
    dialogs.answerMessage(ui::vbOK);
    d.CmdBars_Execute(2);
    // The old fields are still there, so their removal does not outlast a failed insert: replacing
    // the form is all or nothing.
    EXPECT_EQ(fields(9961), before);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败："))) << dialogs.lastMessage().toStdString();
}

TEST_P(DbStyleGenerate, BillKindFieldsCarryTheirKind)
{
    const int kind = sysValue(QStringLiteral("SELECT GridType FROM OrderList WHERE ID = 1")).toInt();
    // Without columns in the grid kind the layout would have nothing to place and the checks below
    // would prove little.
    ASSERT_GT(sysValue(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = ?"), {kind}).toInt(), 0);
    ASSERT_TRUE(mdlDesign::AutoLayout(sys(), QStringLiteral("OrderList"), QStringLiteral("OrderField"), 1, kind,
                                      [](const QString &) { return false; }, nullptr));
    EXPECT_GT(sysValue(QStringLiteral("SELECT COUNT(*) FROM OrderField WHERE ObjID = 1")).toInt(), 0);
    // Counts the rows that break the rule. The check before it matters, because an empty table
    // would give 0 here as well.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM OrderField WHERE ObjID = 1 AND (OrderType <> 1 OR GridType <> 1)")).toInt(), 0);
}

TEST_P(DbStyleGenerate, StyleNumbersFollowTheBase)
{
    // Leaves 115002 free on purpose: the next number follows the highest one in use and does not
    // fill the gap.
    sysExec(QStringLiteral("INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name) VALUES "
                           "(115001, 2, 115, 115001, 'a'), (115003, 2, 115, 115003, 'b')"));
    // A style number has six digits: the base, then a counter in the digits left over. 5 gives 5
    // and 00001, 21 gives 21 and 0001, 7001 gives 7001 and 01. A base of five digits gets no
    // number, shown as 0.
    struct Case {
        qint64 base;
        qint64 number;
    } cases[] = {{115, 115004}, {5, 500001}, {9999, 999901}, {7001, 700101}, {21, 210001}, {90004, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlDesign::NextStyleNumber(sys(), QStringLiteral("DBTblList"), c.base), c.number) << c.base;
    const int lists = sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblList")).toInt();
    // Starts at -1 so that the 0 checked below is known to be written by the refused call.
    qint64 number = -1;
    QString error;
    EXPECT_FALSE(mdlDesign::AddStyle(sys(), QStringLiteral("DBTblList"), 90004, number, &error));
    EXPECT_EQ(error, QStringLiteral("类型编号[90004]超过四位，不能增加录入界面样式！"));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblList")).toInt(), lists);
}

TEST_P(DbStyleGenerate, StylesAreAddedAndDeletedInGroupMode)
{
    // Taken before any style exists, to compare with the number of columns a new style's grid kind
    // receives.
    const int baseColumns = sysValue(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = 2601")).toInt();
    ASSERT_GT(baseColumns, 0);
    dlgDBStyle &d = openOn(2601, true);
    FlexGrid &g = *d.grdPage;
    ASSERT_EQ(g.Rows() - g.FixedRows(), 1);
    // The menu of the base row offers adding only.
    {
        // The caller owns the menu that BuildPopupMenu returns.
        std::unique_ptr<QMenu> menu(d.BuildPopupMenu(0));
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text();
        EXPECT_EQ(items, (QStringList{"显示隐藏列", "增加录入界面样式"}));
    }
    // Command 6 adds one style to base 2601 each time, giving 260101 to 260103. The newest becomes
    // the selected object.
    for (int i = 0; i < 3; ++i)
        d.CmdBars_Execute(6);
    ASSERT_EQ(g.Rows() - g.FixedRows(), 4);
    EXPECT_EQ(g.RowData(g.Rows() - 1).toLongLong(), 260103);
    EXPECT_EQ(d.GetSelObj(), 260103);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT ParentID FROM DBTblList WHERE ID = 260101")).toInt(), 2601);
    EXPECT_EQ(sysValue(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = 260101")).toString(), QStringLiteral("Pub_Customer"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM GridList WHERE GridType = 260101")).toInt(), 1);
    // The style gets its own copy of all the base type's column rows, not a link to them.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM GridDisp WHERE GridType = 260101")).toInt(), baseColumns);
    // The new grid kind lays out a grid at once.
    FlexGrid laid;
    mdlGridEx::InitGridByType(laid, 260101, true, 0);
    EXPECT_EQ(laid.ColIndex(u"Code") > 0, true);
    // A style's template and a group using it.
    sysExec(QStringLiteral("INSERT INTO DBTblDftRpt (ID, ObjID, OrderNo, FileName) VALUES (99961, 260101, 1, 'x')"));
    // The group lives in the account database and the styles in the system database, so deleting a
    // style has to reach into both.
    ASSERT_TRUE(gDbData->Execute(QStringLiteral("UPDATE Pub_CusGroup SET GridType = 260101 WHERE ID = 2")));

    // A selection that takes in the base row is refused.
    g.Select(g.FixedRows(), 1, g.FixedRows() + 1, 1);
    d.CmdBars_Execute(7);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("基本录入界面不能删除，请只选择录入界面样式！"));
    // All three are still there: one base row in the selection refuses the whole command,
    // including the style selected with it.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT COUNT(*) FROM DBTblList WHERE ParentID = 2601")).toInt(), 3);

    // Three styles go, the last selected first.
    logTypeDeletes();
    // Selects the three rows below the base row. The trigger was installed just before, so only
    // these deletes are logged.
    g.Select(g.FixedRows() + 1, 1, g.FixedRows() + 3, 1);
    dialogs.answerMessage(ui::vbYes);
    d.CmdBars_Execute(7);
    EXPECT_EQ(deletedTypes(), (QStringList{"260103", "260102", "260101"}));
    EXPECT_EQ(g.Rows() - g.FixedRows(), 1);
    // Each query counts one kind of leftover: the styles, their grid kinds, the columns of those
    // and the template added above.
    for (const char *sql : {"SELECT COUNT(*) FROM DBTblList WHERE ParentID = 2601", "SELECT COUNT(*) FROM GridList WHERE GridType BETWEEN 260101 AND 260199",
                            "SELECT COUNT(*) FROM GridDisp WHERE GridType BETWEEN 260101 AND 260199", "SELECT COUNT(*) FROM DBTblDftRpt WHERE ObjID BETWEEN 260101 AND 260199"})
        EXPECT_EQ(sysValue(QString::fromLatin1(sql)).toInt(), 0) << sql;
    // A group that used a deleted style falls back to the base type instead of pointing at a
    // missing one.
    EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT GridType FROM Pub_CusGroup WHERE ID = 2")).toInt(), 2601);
    // The layouts kept in memory must go too. With no style left, numbering starts at 260101
    // again, and a stale entry would pass for the new style's layout.
    for (const int style : {260101, 260102, 260103})
        EXPECT_FALSE(mdlGridEx::gcolGridDisp().contains(mdlGridEx::GridDispKey(style))) << style;
}

TEST_P(DbStyleGenerate, TemplateFilesStayInTheReportFolder)
{
    QTemporaryDir reports;
    // The path is global, so it is kept here and put back at the end of the test.
    const QString savedRpt = gstrDftPathRpt;
    gstrDftPathRpt = reports.path();
    const QString folder = sysValue(QStringLiteral("SELECT ParentPath FROM DBTblList WHERE ID = 2601")).toString();
    ASSERT_TRUE(QDir().mkpath(QDir(reports.path()).filePath(folder)));
    const QString existing = QDir(QDir(reports.path()).filePath(folder)).filePath(QStringLiteral("abc.tab"));
    QTemporaryDir elsewhere;
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("abc.tab"));
    // Both files have the same name but different contents, so reading the target later tells
    // whether it was replaced. Each file is closed when its QFile goes out of scope at the end of
    // the pass.
    for (const auto &[path, content] : {std::pair{existing, "old"}, std::pair{chosen, "new"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    dlgDBStyle &d = openOn(2601);
    FlexGrid &g = *d.grdProp;
    const int row = g.FixedRows();
    const int col = g.ColIndex(u"FileName");
    const QString stored = sysValue(QStringLiteral("SELECT FileName FROM DBTblDftRpt WHERE ObjID = 2601")).toString();
    // Opens the file anew on each call, so it shows the state on disk at that moment; a file that
    // cannot be opened reads as empty.
    auto content = [&existing] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Declining the replacement copies and stores nothing.
    dialogs.answerFile(chosen);
    dialogs.answerMessage(ui::vbCancel);
    d.grdProp_CellButtonClick(row, col);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("[") + QDir(reports.path()).filePath(folder)
                                         + QStringLiteral("]路径下已经存在文件[abc],新的文件将会替换原来的文件"));
    EXPECT_EQ(content(), QByteArray("old"));
    EXPECT_EQ(sysValue(QStringLiteral("SELECT FileName FROM DBTblDftRpt WHERE ObjID = 2601")).toString(), stored);
    dialogs.answerFile(chosen);
    dialogs.answerMessage(ui::vbOK);
    d.grdProp_CellButtonClick(row, col);
    EXPECT_EQ(content(), QByteArray("new"));
    // Only the base name is stored: abc.tab on disk becomes abc in the table.
    EXPECT_EQ(sysValue(QStringLiteral("SELECT FileName FROM DBTblDftRpt WHERE ObjID = 2601")).toString(), QStringLiteral("abc"));

    // A type folder that leads out of the report folder is refused.
    for (const QString &outside : {QStringLiteral("../x"), QStringLiteral("C:\\x"), QStringLiteral("a\\..\\..\\x")}) {
        // Changes only the grid cell, not the table, so the folder is taken from what the page
        // grid shows.
        d.grdPage->SetTextMatrix(d.grdPage->Row(), d.grdPage->ColIndex(u"ParentPath"), outside);
        dialogs.answerFile(chosen);
        d.grdProp_CellButtonClick(row, col);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表目录[") + outside + QStringLiteral("]必须位于报表文件夹之内！"));
        // The refusal has to come before the copy, so nothing may appear beside the report folder.
        EXPECT_FALSE(QFile::exists(QDir(reports.path()).filePath(QStringLiteral("../x/abc.tab"))));
    }
    gstrDftPathRpt = savedRpt;
}

} // namespace

// Runs every test above once per engine; the trigger helpers choose their SQL by this parameter.
INSTANTIATE_ENGINES(DbStyleGenerate);
