// The dictionary editor on a fresh account set: opening on a dictionary, the rights, the picker,
// writing cells back, warehouses, the keeper guard, tree dictionaries and entry colours.

#include "designers/designers_fixture.h"

#include "designers/designers_registration.h"
#include "export/dlg_export.h"
#include "platform/office/workbook.h"
#include "fields/cmb_lists.h"
#include "fields/field_clicks.h"
#include "goods/stock_checks.h"
#include "grid/dlg_grid_set.h"
#include "shell/perm_target.h"
#include "users/cls_perm.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "testkit/when_modal.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QFile>

namespace {

using DlgTypeSet = DesignersTest;

// The key goes in as "71k" and the window reports "71K" from both the node and CurKey(), so
// opening must not depend on the case of the letter after the ID.
TEST_P(DlgTypeSet, OpensOnTheWarehousesWithTheirNodeSelected)
{
    dlgTypeSet &w = open(QStringLiteral("71k"));
    ASSERT_NE(w.treeNavigate->SelectedItem(), nullptr);
    EXPECT_EQ(w.treeNavigate->SelectedItem()->Key(), QStringLiteral("71K"));
    EXPECT_EQ(w.CurKey(), QStringLiteral("71K"));
    EXPECT_EQ(w.TableName(), QStringLiteral("JXC_CK"));
    EXPECT_EQ(w.GridType(), 8710);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("仓库"));
    // The name column has to exist and lie to the right of column 0, so an index of 0 fails here
    // as well as a missing column.
    EXPECT_GT(w.grdPage->ColIndex(u"Name"), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_P(DlgTypeSet, TheWarehouseCommandOpensTheEditorOnTheWarehouses)
{
    // Registration fills the process-wide command registry and the ShowTypeSet picker hook. The
    // test empties both again at its end so that they do not carry over into later tests.
    RegisterDesignerWindows();
    EXPECT_TRUE(mdlNav::IsAvailable(1295));
    mdlNav::WinCmdMsg(1295);
    // The command creates the window itself, so the test fetches it back by its registered name
    // and keeps it in the fixture's pointer for the checks that follow.
    window = qobject_cast<dlgTypeSet *>(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSet")));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->treeNavigate->SelectedItem()->Key(), QStringLiteral("71K"));
    EXPECT_EQ(window->TableName(), QStringLiteral("JXC_CK"));
    // The next dictionary command reuses the open window and loads its own dictionary.
    mdlNav::WinCmdMsg(1296);
    QCoreApplication::processEvents();
    // The same pointer proves that command 1296 reused the window. The next checks prove that its
    // content moved from 71K to 72K, in the key, in the selected node and in the rows of the grid.
    EXPECT_EQ(mdlNav::LoadedSharedWindow(QStringLiteral("dlgTypeSet")), window.data());
    EXPECT_EQ(window->CurKey(), QStringLiteral("72K"));
    EXPECT_EQ(window->treeNavigate->SelectedItem()->Key(), QStringLiteral("72K"));
    EXPECT_GT(rowOf(*window->grdPage, "Name", QStringLiteral("盘盈入库")), 0);
    // The commands, the services and the picker hook are global, so a test that registers them has
    // to clear all three.
    mdlNav::ClearRegistry();
    mdlNav::ClearServices();
    mdlControl::Pickers().ShowTypeSet = {};
}

TEST_P(DlgTypeSet, AFieldsButtonPicksFromItsDictionary)
{
    RegisterDesignerWindows();
    // The handler is set up before ShowTypeSet is called, because that call returns only after the
    // picker has been answered. The handler plays the user: it makes a row current and presses
    // Select.
    testkit::WhenModal<dlgTypeSet>([](dlgTypeSet *picker) {
        FlexGrid &g = *picker->grdPage;
        EXPECT_FALSE(picker->Button(QStringLiteral("Add"))->isVisible()) << "dictionary 197 is read-only";
        g.SetRow(rowOf(g, "Name", QStringLiteral("不合格")));
        picker->tbrTop_ButtonClick(QStringLiteral("Select"));
    });
    mdlControl::DictionaryRequest request;
    request.selector = QStringLiteral("197K");
    request.detailTable = QStringLiteral("Pub_TypeDetail");
    request.readOnly = true;
    const mdlControl::DictionaryChoice choice = mdlControl::Pickers().ShowTypeSet(request);
    // The choice carries the values of the row the handler made current. For the row 不合格 that is
    // ID 8762 and its name, with shownAsTree false because the pick came from the grid.
    EXPECT_TRUE(choice.accepted);
    EXPECT_FALSE(choice.shownAsTree);
    EXPECT_EQ(choice.id, 8762);
    EXPECT_EQ(choice.name, QStringLiteral("不合格"));
    mdlNav::ClearRegistry();
    mdlNav::ClearServices();
    mdlControl::Pickers().ShowTypeSet = {};
}

// The chart of accounts of a new account set is picked as a tree: a double click on an account
// hands back its node and the record behind it.
TEST_P(DlgTypeSet, TheChartOfAccountsIsPickedAsATree)
{
    RegisterDesignerWindows();
    QStringList top;
    testkit::WhenModal<dlgTypeSet>([&top](dlgTypeSet *picker) {
        TreeView &tree = *picker->treeRight;
        // Node positions count from 1 up to and including Count(). A node without a parent is a
        // top-level account, so the list gathers the first level in tree order.
        for (int i = 1; i <= tree.Count(); ++i)
            if (!tree.Node(i)->Parent())
                top << tree.Node(i)->Text();
        // Node keys are the record ID followed by K. Key "2K" therefore has to come back below as
        // nodeID 2 with the text 银行存款.
        tree.SetSelectedItem(tree.Node(QStringLiteral("2K")));
        picker->treeRight_DblClick();
    });
    mdlControl::DictionaryRequest request{QStringLiteral("191K"), QStringLiteral("CW_SubjectNew"), false, true, nullptr, nullptr};
    const mdlControl::DictionaryChoice choice = mdlControl::Pickers().ShowTypeSet(request);
    // Just the first three top-level accounts are compared, in order, so accounts further down the
    // chart can change without breaking the test.
    EXPECT_EQ(top.mid(0, 3), (QStringList{QStringLiteral("库存现金"), QStringLiteral("银行存款"), QStringLiteral("其他货币资金")}));
    EXPECT_TRUE(choice.accepted);
    EXPECT_TRUE(choice.shownAsTree);
    EXPECT_TRUE(choice.hasNode);
    EXPECT_EQ(choice.nodeID, 2);
    EXPECT_EQ(choice.nodeText, QStringLiteral("银行存款"));
    mdlNav::ClearRegistry();
    mdlNav::ClearServices();
    mdlControl::Pickers().ShowTypeSet = {};
}

// The right is denied before the window exists. The test then builds the window by hand instead of
// through open(), because the window may already be gone when the checks run.
TEST_P(DlgTypeSet, WithoutTheRunRightTheWindowClosesWithResultTwo)
{
    deny(1182, 1);
    // QPointer turns null when the window is deleted, so the test can tell a destroyed window from
    // one that was merely closed.
    QPointer<dlgTypeSet> w = new dlgTypeSet;
    w->Init(QStringLiteral("72K"), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
    w->show();
    QCoreApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests posted at this level, so they are
    // sent explicitly. Without this step a window due for deletion would still look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.lastMessage(), mdlSystem::PermRefusalText());
    // Both ends are accepted: the window was deleted, or it still exists but is hidden.
    // ModalResult can be read in the second case alone, hence the condition below.
    EXPECT_TRUE(!w || !w->isVisible());
    if (w) {
        EXPECT_EQ(w->ModalResult, 2);
        delete w.data();
    }
}

TEST_P(DlgTypeSet, PickerChoosesTheCurrentRowAndHides)
{
    window = new dlgTypeSet;
    // The window must outlive its closing, because ModalResult, the visibility and the grid are
    // read after Select has been pressed.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget caller;
    window->Init(QStringLiteral("7K"), gDbData.get(), QStringLiteral("Pub_TypeDetail"), false);
    window->SetParentInfo(&caller, nullptr);
    window->show();
    FlexGrid &g = *window->grdPage;
    EXPECT_TRUE(window->Button(QStringLiteral("Select"))->isVisible());
    const int row = rowOf(g, "Name", QStringLiteral("箱"));
    ASSERT_GT(row, 0);
    g.SetRow(row);
    window->tbrTop_ButtonClick(QStringLiteral("Select"));
    EXPECT_EQ(window->ModalResult, 1);
    // Select hides the window with result 1 and leaves the grid loaded and on the chosen row. The
    // caller can still read the pick from it, here 箱 with ID 17.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(cell(g, g.Row(), "Name"), QStringLiteral("箱"));
    EXPECT_EQ(cell(g, g.Row(), "ID"), QStringLiteral("17"));
}

// Each step types into one cell of the same row and then compares the database with what was
// typed. Several steps also compare the cell, since the stored value can differ from the typed
// text.
TEST_P(DlgTypeSet, CellsAreWrittenBackAsTheirColumnsRead)
{
    FlexGrid &g = *open(QStringLiteral("1K")).grdPage;
    const int row = rowOf(g, "Name", QStringLiteral("采购部"));
    ASSERT_GT(row, 0);
    // The ID is taken before anything is typed. The later steps rename the row, so its name could
    // no longer find it.
    const QString id = cell(g, row, "ID");
    // A column name cannot be a bound parameter, so it is put into the statement text, while the
    // ID is bound.
    const auto stored = [&](const char *column) {
        return value(QStringLiteral("SELECT %1 FROM Pub_TypeDetail WHERE ID = ?").arg(QString::fromLatin1(column)), {id});
    };

    // A whole-number column takes the leading number; emptied it holds 0.
    type(g, row, "BackColor", QStringLiteral("12abc"));
    // "12abc" is cut to 12 in the table, and the cell has to show the cut value too, not the typed
    // text.
    EXPECT_EQ(stored("BackColor").toInt(), 12);
    EXPECT_EQ(cell(g, row, "BackColor"), QStringLiteral("12"));
    type(g, row, "BackColor", QString());
    EXPECT_EQ(stored("BackColor").toInt(), 0);
    // toInt() gives 0 for a null value as well, so the check before this one cannot tell an
    // emptied column from a stored 0. This one can.
    EXPECT_FALSE(stored("BackColor").isNull());

    // A name in grid kind 12 brings its pinyin initials; any text is stored as typed.
    type(g, row, "Name", QStringLiteral("销售部"));
    EXPECT_EQ(stored("Name").toString(), QStringLiteral("销售部"));
    // One letter comes from each character: 销 gives X, 售 gives S and 部 gives B. The initials have
    // to reach both the table and the SName cell, although only Name was typed.
    EXPECT_EQ(stored("SName").toString(), QStringLiteral("XSB"));
    EXPECT_EQ(cell(g, row, "SName"), QStringLiteral("XSB"));
    // The apostrophe would end a quoted SQL literal and the percent sign is a wildcard in LIKE, so
    // this name has to come through the write unchanged.
    type(g, row, "Name", QStringLiteral("O'Neil 100%"));
    EXPECT_EQ(stored("Name").toString(), QStringLiteral("O'Neil 100%"));

    // The system flag is never edited in the grid.
    type(g, row, "IsSys", QStringLiteral("True"));
    // The typed True is dropped without a message. The check below finds no dialog for any of the
    // steps in this test.
    EXPECT_EQ(stored("IsSys").toInt(), 0);
    EXPECT_EQ(dialogs.shown().size(), 0);
}

TEST_P(DlgTypeSet, AFailedWriteKeepsTheStoredTextAndSaysWhy)
{
    FlexGrid &g = *open(QStringLiteral("1K")).grdPage;
    const int row = rowOf(g, "Name", QStringLiteral("财务部"));
    ASSERT_GT(row, 0);
    // The layout names a column the table lacks.
    g.SetColKey(g.ColIndex(u"SName"), QStringLiteral("NoSuchColumn"));
    type(g, row, "NoSuchColumn", QStringLiteral("x"));
    // CWB is the text the cell held before, the initials of 财务部. The grid must return to it after
    // the failed write, or it would show a value that was not stored.
    EXPECT_EQ(cell(g, row, "NoSuchColumn"), QStringLiteral("CWB"));
    // Only the start of the message is compared, so the test does not depend on the reason that
    // follows it.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败")));
}

TEST_P(DlgTypeSet, AReportFileIsCopiedIntoItsDictionarysFolder)
{
    // The report path is a global, so it is pointed at the test's own folder and put back at the
    // end.
    const QString saved = gstrDftPathRpt;
    gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
    const QString chosen = home.filePath(QStringLiteral("出库单.tab"));
    home.write(QStringLiteral("出库单.tab"), QStringLiteral("new"));
    FlexGrid &g = *open(QStringLiteral("1K")).grdPage;
    // Giving the initials column the key FileName turns it into a file column, so its cell button
    // asks for a file.
    g.SetColKey(g.ColIndex(u"SName"), QStringLiteral("FileName"));
    const int row = rowOf(g, "Name", QStringLiteral("采购部"));
    // The target folder is named 部门 after the dictionary and lies below the report path. The test
    // does not create it.
    const QString target = QDir(gstrDftPathRpt).filePath(QStringLiteral("部门/出库单.tab"));

    // The answer has to be waiting before the signal is emitted, because the slot asks for the
    // file while the emit is still running.
    dialogs.answerFile(chosen);
    emit g.CellButtonClick(row, g.ColIndex(u"FileName"));
    EXPECT_TRUE(QFile::exists(target));
    // The file is copied with its extension, but the table receives the bare name: 出库单.tab is
    // stored as 出库单.
    EXPECT_EQ(value(QStringLiteral("SELECT FileName FROM Pub_TypeDetail WHERE ID = 8702")).toString(), QStringLiteral("出库单"));
    EXPECT_EQ(dialogs.messages().size(), 0);

    // A second file of that name replaces the first, after saying so; the file chosen from the
    // folder itself is neither copied nor announced.
    dialogs.answerFile(chosen);
    emit g.CellButtonClick(row, g.ColIndex(u"FileName"));
    // The message begins with the folder path, which differs from run to run, so only its ending
    // is compared.
    EXPECT_TRUE(dialogs.lastMessage().endsWith(QStringLiteral("路径下已经存在文件[出库单],新的文件将会替换原来的文件")));
    const int told = dialogs.messages().size();
    dialogs.answerFile(target);
    emit g.CellButtonClick(row, g.ColIndex(u"FileName"));
    // The message count is the same as before the third choice, so picking the file that already
    // lies in the folder announced nothing.
    EXPECT_EQ(dialogs.messages().size(), told);
    gstrDftPathRpt = saved;
}

TEST_P(DlgTypeSet, ChangeTypeIsWrittenWithItsDictionaryInTheCondition)
{
    // The test adds its own entry to dictionary 72 before the window opens, so that the grid loads
    // it.
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Code, Name, OrderNo, InOutType) VALUES (8771, 72, '05', '借入', 5, 1)"));
    FlexGrid &g = *open(QStringLiteral("72K")).grdPage;
    // After an empty first choice, each item has the form #value;text. The cell holds the number
    // while the grid displays the words, so 1 is stored and 还入还出 is shown.
    EXPECT_EQ(g.ColComboList(g.ColIndex(u"ChangeType")), QStringLiteral("|#0;借入借出|#1;还入还出"));
    const int row = rowOf(g, "Name", QStringLiteral("借入"));
    ASSERT_GT(row, 0);
    type(g, row, "ChangeType", QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT ChangeType FROM Pub_TypeDetail WHERE ID = 8771")).toInt(), 1);
    EXPECT_EQ(g.DisplayText(row, g.ColIndex(u"ChangeType")), QStringLiteral("还入还出"));
    // The same ID under another dictionary is not touched.
    exec(QStringLiteral("UPDATE Pub_TypeDetail SET ObjID = 73 WHERE ID = 8771"));
    type(g, row, "ChangeType", QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT ChangeType FROM Pub_TypeDetail WHERE ID = 8771")).toInt(), 1);
}

// A new warehouse has to arrive in three places without a reload: the JXC_CK table, the warehouse
// cache in memory, and the lists that are filled for the bills.
TEST_P(DlgTypeSet, ANewWarehouseIsInTheBillsWarehouseListAtOnce)
{
    dlgTypeSet &w = open(QStringLiteral("71K"));
    FlexGrid &g = *w.grdPage;
    const int before = g.Rows();
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(g.Rows(), before + 1);
    // Add makes the new row current, so the row number is taken from the grid after the click.
    const int row = g.Row();
    type(g, row, "Name", QStringLiteral("二号仓"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_CK WHERE Name = '二号仓'")).toInt(), 1);
    // Warehouses live in their own table. A null result here means that no general dictionary
    // entry of this name carries a dictionary number.
    EXPECT_TRUE(value(QStringLiteral("SELECT ObjID FROM Pub_TypeDetail WHERE Name = '二号仓'")).isNull());
    // The cache is keyed by the letter K followed by the warehouse name, not by its ID.
    EXPECT_TRUE(mdlMtl::mdicCKInfo.Exists(QStringLiteral("K二号仓")));
    QComboBox cmb;
    mdlSystem::LoadCmbList(&cmb, QStringLiteral("InCK"), true, 0);
    // findText() returns -1 when the text is missing, so 0 already counts as found.
    EXPECT_GE(cmb.findText(QStringLiteral("二号仓")), 0);
    // A second warehouse of that name is refused.
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    type(g, g.Row(), "Name", QStringLiteral("二号仓"));
    // The count stays at 1: the second row may exist in the grid, but its name was not written to
    // the table.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_CK WHERE Name = '二号仓'")).toInt(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("保存失败，没有做任何修改：仓库【二号仓】已经存在，请换一个名称！"));
}

TEST_P(DlgTypeSet, AWarehouseWithStockIsNeitherDeletedNorRenamed)
{
    exec(QStringLiteral("INSERT INTO JXC_CK (ID, Code, Name, OrderNo) VALUES (50, '50', '南仓', 50)"));
    // Stock refers to its warehouse by name, not by ID. A deleted or renamed warehouse would leave
    // these 5 units under a name that no warehouse carries.
    exec(QStringLiteral("INSERT INTO JXC_CKCJB (CLCode, CKName, Amount) VALUES ('G1', '南仓', 5)"));
    dlgTypeSet &w = open(QStringLiteral("71K"));
    FlexGrid &g = *w.grdPage;
    const int row = rowOf(g, "Name", QStringLiteral("南仓"));
    ASSERT_GT(row, 0);
    g.Select(row, g.ColIndex(u"Name"));
    // The answer is yes, so the row can only survive because of the stock and not because the user
    // declined.
    dialogs.answerMessage(ui::vbYes);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("仓库【南仓】已经有库存记录，不能删除或改名！"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM JXC_CK WHERE ID = 50")).toInt(), 1);
    EXPECT_EQ(rowOf(g, "Name", QStringLiteral("南仓")), row);

    // Renaming by typing meets the same stock rule as Delete. The table keeps 南仓 and the cell goes
    // back to it.
    type(g, row, "Name", QStringLiteral("北仓"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM JXC_CK WHERE ID = 50")).toString(), QStringLiteral("南仓"));
    EXPECT_EQ(cell(g, row, "Name"), QStringLiteral("南仓"));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(Amount) FROM JXC_CKCJB WHERE CKName = '南仓'")).toDouble(), 5.0);
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_P(DlgTypeSet, AKeeperWhoKeepsAnAssetIsNotDeletedWhereverHeIsInTheSelection)
{
    // An asset names its keeper in BGMan as text, so this row makes 王五 a keeper with an asset
    // while 赵六 has none.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Name, BGMan) VALUES (1, '叉车', '王五')"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Code, Name, OrderNo) VALUES (9001, 86, '1', '王五', 1), "
                        "(9002, 86, '2', '赵六', 2)"));
    dlgTypeSet &w = open(QStringLiteral("86K"));
    FlexGrid &g = *w.grdPage;
    const int keeper = rowOf(g, "Name", QStringLiteral("王五"));
    const int other = rowOf(g, "Name", QStringLiteral("赵六"));
    ASSERT_GT(keeper, 0);
    ASSERT_GT(other, 0);
    // Both rows selected, the one without assets current.
    g.Select(other, 1, keeper, 1);
    ASSERT_EQ(g.Row(), other);
    ASSERT_EQ(g.SelectedRows(), 2);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("保管员【王五】还有在保管的资产，请先把该保管员名下的资产转移给别人保管，再删除该保管员"));
    // One keeper with an asset stops the whole deletion. 赵六 stays too, although he could be
    // deleted alone, so the selection is not half carried out.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ID IN (9001, 9002)")).toInt(), 2);

    // A keeper without assets goes after the confirmation.
    g.Select(other, 1);
    dialogs.answerMessage(ui::vbYes);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ID = 9002")).toInt(), 0);
}

TEST_P(DlgTypeSet, MovesNeedTheEditRightAndKeepTheOrder)
{
    dlgTypeSet &w = open(QStringLiteral("7K"));
    FlexGrid &g = *w.grdPage;
    const int row = rowOf(g, "Name", QStringLiteral("千克"));
    ASSERT_GT(row, 0);
    g.Select(row, 1);
    w.tbrTop_ButtonClick(QStringLiteral("Top"));
    // FixedRows() is the index of the first row below the headings, so the moved unit has to be
    // the first entry.
    EXPECT_EQ(cell(g, g.FixedRows(), "Name"), QStringLiteral("千克"));
    // The move has to reach OrderNo in the table as well. Otherwise the old order would return
    // with the next load.
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_TypeDetail WHERE ObjID = 7 ORDER BY OrderNo LIMIT 1")).toString(),
              QStringLiteral("千克"));

    // The right is taken away while the window is open, after one move has already worked. The
    // refusal below shows that a move checks the right when it is clicked, not just when the
    // window opens.
    deny(1246, 3);
    g.Select(g.FixedRows(), 1);
    w.tbrTop_ButtonClick(QStringLiteral("Bottom"));
    EXPECT_EQ(dialogs.lastMessage(), mdlSystem::PermRefusalText());
    EXPECT_EQ(cell(g, g.FixedRows(), "Name"), QStringLiteral("千克"));
}

TEST_P(DlgTypeSet, ColoursCancelledChangeNothingAndBlackIsStoredAsBlack)
{
    FlexGrid &g = *open(QStringLiteral("1K")).grdPage;
    const int row = rowOf(g, "Name", QStringLiteral("总经办"));
    ASSERT_GT(row, 0);
    const int col = g.ColIndex(u"BackColor");
    dialogs.answerColor(QColor(255, 0, 0));
    emit g.CellButtonClick(row, col);
    // Red is kept in the lowest byte of the number, so pure red is 255. In Qt's own order the same
    // colour would be 16711680.
    EXPECT_EQ(value(QStringLiteral("SELECT BackColor FROM Pub_TypeDetail WHERE ID = 8701")).toInt(), 255);
    EXPECT_EQ(g.TextMatrix(row, col), QStringLiteral("255"));

    dialogs.cancelColor();
    emit g.CellButtonClick(row, col);
    // A cancelled colour dialog must leave the earlier 255 in the table and in the cell. It must
    // not be taken for black or for no colour.
    EXPECT_EQ(value(QStringLiteral("SELECT BackColor FROM Pub_TypeDetail WHERE ID = 8701")).toInt(), 255);
    EXPECT_EQ(g.TextMatrix(row, col), QStringLiteral("255"));

    dialogs.answerColor(QColor(0, 0, 0));
    emit g.CellButtonClick(row, col);
    const QVariant black = value(QStringLiteral("SELECT BackColor FROM Pub_TypeDetail WHERE ID = 8701"));
    // Black is the number 0, which toInt() also returns for null. The null check is what separates
    // a stored black from no colour at all.
    EXPECT_FALSE(black.isNull());
    EXPECT_EQ(black.toInt(), 0);
    EXPECT_EQ(g.Cell(flex::CellBackColor, row, col).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("背景颜色"));
}

TEST_P(DlgTypeSet, ATreeDictionaryStartsWithItsRootAndAddsUnderIt)
{
    dlgTypeSet &w = open(QStringLiteral("13K"));
    w.WinCmdMsg(15);
    EXPECT_EQ(value(QStringLiteral("SELECT IsTree FROM Pub_TypeList WHERE ID = 13")).toInt(), 1);
    EXPECT_EQ(w.GetGridShowTree(), 1);
    // isVisibleTo() asks whether the tree would show inside the window, whatever the state of the
    // window itself.
    EXPECT_TRUE(w.treeRight->isVisibleTo(&w));
    EXPECT_TRUE(w.Button(QStringLiteral("Left"))->isVisible());

    // Add on the empty tree writes the root, which belongs to the dictionary.
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(w.treeRight->Count(), 1);
    const qint64 root = value(QStringLiteral("SELECT ID FROM Pub_TypeDetail WHERE ObjID = 13 AND Name = '所有'")).toLongLong();
    ASSERT_GT(root, 0);
    // Clicking the selected dictionary node loads the tree again from the table, so the root found
    // afterwards is the stored one and not merely the node that Add created.
    w.treeNavigate_NodeClick(w.treeNavigate->SelectedItem());
    ASSERT_EQ(w.treeRight->Count(), 1);
    EXPECT_EQ(w.treeRight->Node(1)->Text(), QStringLiteral("所有"));

    // Without the record dialog nothing more is added, and the user is told why.
    w.treeRight->SetSelectedItem(w.treeRight->Node(1));
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild"));
    EXPECT_EQ(w.treeRight->Count(), 1);
    EXPECT_FALSE(dialogs.lastMessage().isEmpty());

    // With it, the saved row goes under the selected node, in the dictionary, and is selected.
    dlgTypeSet::SetRecordAddDialog([](QWidget *, DbTool &db, int, qint64 parent, const QString &table) {
        EXPECT_EQ(table, QStringLiteral("Pub_TypeDetail"));
        db.Execute(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, Code, Name, OrderNo) VALUES (9100, 'BJ', '北京', 9)"));
        TreeNodeRecord r;
        r.ID = 9100;
        r.Code = QStringLiteral("BJ");
        r.Name = QStringLiteral("北京");
        EXPECT_GT(parent, 0);
        return std::optional<TreeNodeRecord>(r);
    });
    w.treeRight->SetSelectedItem(w.treeRight->Node(1));
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild"));
    ASSERT_NE(w.treeRight->SelectedItem(), nullptr);
    // A node with a code is labelled code|name, so BJ and 北京 become BJ|北京.
    EXPECT_EQ(w.treeRight->SelectedItem()->Text(), QStringLiteral("BJ|北京"));
    EXPECT_EQ(w.treeRight->SelectedItem()->Parent(), w.treeRight->Node(1));
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_TypeDetail WHERE ID = 9100")).toLongLong(), root);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Pub_TypeDetail WHERE ID = 9100")).toInt(), 13);

    // Back to a flat list: the grid shows again.
    w.WinCmdMsg(16);
    EXPECT_EQ(value(QStringLiteral("SELECT IsTree FROM Pub_TypeList WHERE ID = 13")).toInt(), 0);
    EXPECT_TRUE(w.grdPage->isVisibleTo(&w));
}

// The address dictionary of a fresh set is a tree: a leaf goes after the question (and stays when
// the question is declined), a node with children is refused, whichever way the delete comes.
TEST_P(DlgTypeSet, AnAddressLeafIsDeletedAndANodeWithChildrenIsRefused)
{
    dlgTypeSet &w = open(QStringLiteral("13K"));
    ASSERT_EQ(w.GetGridShowTree(), 1);
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(w.treeRight->Count(), 1);
    qint64 nextID = 9200;
    // Each call takes the next number: the first saves 江苏 as 9200, the second 南京 as 9201. As in
    // the test above, the row is inserted without its parent and its dictionary.
    dlgTypeSet::SetRecordAddDialog([&nextID](QWidget *, DbTool &db, int, qint64, const QString &) {
        const qint64 id = nextID++;
        const QString name = id == 9200 ? QStringLiteral("江苏") : QStringLiteral("南京");
        db.Execute(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, Code, Name, OrderNo) VALUES (?, ?, ?, 1)"),
                   {id, QString::number(id), name});
        return std::optional<TreeNodeRecord>(TreeNodeRecord{id, QString::number(id), name});
    });
    TreeView &tree = *w.treeRight;
    // Only the root is selected by hand. A saved node becomes the selected one, so the second
    // AddChild puts its node one level deeper.
    tree.SetSelectedItem(tree.Node(1));
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild")); // 江苏 under the root
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild")); // 南京 under 江苏
    ASSERT_NE(tree.Node(QStringLiteral("9201K")), nullptr);
    const auto stored = [&](qint64 id) {
        return value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ID = ?"), {id}).toInt();
    };
    const QString refusal = QStringLiteral("不能删除此目录,请先删除该目录的子目录!\r\r");

    // The loaded tree, as a fresh window shows it: 江苏 has a child not yet loaded.
    w.treeNavigate_NodeClick(w.treeNavigate->SelectedItem());
    // Expanding the root loads one level, so 9200 is in the tree and 9201 is not. The refusal
    // therefore cannot rest on the child nodes that are on screen and has to find the child in the
    // table.
    tree.Node(1)->SetExpanded(true);
    ASSERT_NE(tree.Node(QStringLiteral("9200K")), nullptr);
    ASSERT_EQ(tree.Node(QStringLiteral("9201K")), nullptr);
    // The same deletion is tried from the toolbar and from the popup command, so that both ways
    // are held to the same rule.
    const struct
    {
        const char *how;
        std::function<void()> run;
    } ways[] = {{"toolbar", [&] { w.tbrTop_ButtonClick(QStringLiteral("Delete")); }},
                {"popup", [&] { w.WinCmdMsg(14); }}};
    for (const auto &way : ways) {
        tree.SetSelectedItem(tree.Node(QStringLiteral("9200K")));
        const int before = dialogs.messages().size();
        way.run();
        EXPECT_EQ(dialogs.lastMessage(), refusal) << way.how;
        // Exactly one more message means that the refusal came alone, without a question to
        // confirm the deletion first.
        EXPECT_EQ(dialogs.messages().size(), before + 1) << way.how;
        EXPECT_EQ(stored(9200), 1) << way.how;
    }

    tree.SetSelectedItem(tree.Node(QStringLiteral("9200K")));
    // Expanding 江苏 loads its child, which has to be in the tree before it can be selected and
    // deleted.
    tree.Node(QStringLiteral("9200K"))->SetExpanded(true);
    ASSERT_NE(tree.Node(QStringLiteral("9201K")), nullptr);
    tree.SetSelectedItem(tree.Node(QStringLiteral("9201K")));
    dialogs.answerMessage(ui::vbCancel);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("确实要删除分组：\r\r南京吗？")));
    EXPECT_EQ(stored(9201), 1);
    EXPECT_NE(tree.Node(QStringLiteral("9201K")), nullptr);

    dialogs.answerMessage(ui::vbOK);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(stored(9201), 0);
    // A confirmed deletion removes the node along with the row. This also leaves 江苏 without
    // children, so the rule that refused it above no longer applies.
    EXPECT_EQ(tree.Node(QStringLiteral("9201K")), nullptr);
    // Its parent is a leaf now and goes the same way.
    tree.SetSelectedItem(tree.Node(QStringLiteral("9200K")));
    dialogs.answerMessage(ui::vbOK);
    w.WinCmdMsg(14);
    EXPECT_EQ(stored(9200), 0);
    EXPECT_EQ(dialogs.unanswered(), 0);
}

// A flat dictionary goes out as the grid shows it through the export wizard; without the export
// right of the window's command nothing is written; a tree dictionary offers no export.
TEST_P(DlgTypeSet, AFlatDictionaryExportsItsEntriesToASpreadsheet)
{
    const QString savedOutput = gstrDftPathOutput;
    gstrDftPathOutput = home.filePath(QStringLiteral("out"));
    QDir().mkpath(gstrDftPathOutput);
    const QString file = QDir(gstrDftPathOutput).filePath(QStringLiteral("计量单位.xlsx"));
    dlgTypeSet &w = open(QStringLiteral("7K"));
    EXPECT_TRUE(w.Button(QStringLiteral("Export"))->isVisible());
    EXPECT_EQ(w.Button(QStringLiteral("Export"))->toolTip(), QStringLiteral("导出到Excel"));
    QString proposed;
    // This prepares the handler for one run of the wizard: it keeps the proposed file name, takes
    // the first export type, enters the test's own name and confirms.
    const auto wizard = [&proposed] {
        testkit::WhenModal<dlgExport>([&proposed](dlgExport *e) {
            proposed = e->txtFileName->text();
            e->lstType->setCurrentRow(0);
            e->txtFileName->setText(QStringLiteral("计量单位"));
            e->cmdOK_Click();
        });
    };

    // The right is denied first, and the handler below exists only to notice and dismiss a wizard
    // that should not appear.
    deny(1246, 7);
    bool wizardShown = false;
    testkit::WhenModal<dlgExport>([&wizardShown](dlgExport *e) {
        wizardShown = true;
        e->reject();
    }, 3);
    w.tbrTop_ButtonClick(QStringLiteral("Export"));
    // A few turns of the event loop give the waiting handler a chance to run before its flag is
    // read.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.lastMessage(), mdlSystem::PermRefusalText());
    EXPECT_FALSE(wizardShown);
    EXPECT_FALSE(QFile::exists(file));

    // Emptying the permission table removes the refusal set above, so the same button may now
    // export.
    gdicUserPerm.Clear();
    wizard();
    dialogs.answerMessage(ui::vbNo);
    w.tbrTop_ButtonClick(QStringLiteral("Export"));
    // The name proposed by the wizard starts with the window title, which names the open
    // dictionary.
    EXPECT_TRUE(proposed.startsWith(w.windowTitle())) << proposed.toStdString();
    Office::Workbook book;
    QString error;
    ASSERT_TRUE(book.load(file, &error)) << error.toStdString();
    const Office::Worksheet &sheet = book.sheets.at(0);
    QStringList names;
    int nameCol = 0;
    // The name column is found by its heading, so the test does not depend on which columns are
    // exported before it. Sheet rows count from 1, so the grid's heading row 0 is row 1 of the
    // sheet.
    for (int c = 1; c <= 10; ++c)
        if (sheet.value(1, c).toString() == w.grdPage->TextMatrix(0, w.grdPage->ColIndex(u"Name")))
            nameCol = c;
    ASSERT_GT(nameCol, 0);
    // Entries start in sheet row 2, below the headings, and the first empty name ends the list.
    for (int r = 2; !sheet.value(r, nameCol).toString().isEmpty(); ++r)
        names << sheet.value(r, nameCol).toString();
    QStringList stored;
    const auto rs = db().OpenRecordset(QStringLiteral("SELECT Name FROM Pub_TypeDetail WHERE ObjID = 7 ORDER BY OrderNo"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        stored << rs->Text(QStringLiteral("Name"));
    // At least four units are required, because two empty lists would also compare equal below.
    EXPECT_GE(stored.size(), 4);
    // The lists are compared in order, so the sheet has to follow OrderNo just as the grid does.
    EXPECT_EQ(names, stored);

    // The address tree has no export button.
    w.Init(QStringLiteral("13K"), gDbData.get(), QStringLiteral("Pub_TypeDetail"), true);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.GetGridShowTree(), 1);
    EXPECT_FALSE(w.Button(QStringLiteral("Export"))->isVisible());
    gstrDftPathOutput = savedOutput;
}

// The print templates of the reports: the report tree of the system database on the left, the
// templates of the chosen report on the right; a template added there belongs to that report.
TEST_P(DlgTypeSet, TheTemplateRowListsAReportsTemplatesAndAddsToThem)
{
    window = new dlgTypeSet;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The key is again given with a small k and has to find the node 9403K.
    window->InitEx(28, QStringLiteral("9403k"));
    window->show();
    dlgTypeSet &w = *window;
    ASSERT_NE(w.treeNavigate->SelectedItem(), nullptr);
    EXPECT_EQ(w.treeNavigate->SelectedItem()->Key(), QStringLiteral("9403K"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("缺省报表[9403|销售汇总(按商品)]"));
    EXPECT_EQ(w.TableName(), QStringLiteral("AnlyDftRptFile"));
    EXPECT_EQ(w.GetGridShowTree(), 0);
    EXPECT_FALSE(w.Button(QStringLiteral("Import"))->isVisible());
    EXPECT_TRUE(w.Button(QStringLiteral("Export"))->isVisible());
    FlexGrid &g = *w.grdPage;
    EXPECT_EQ(g.Rows() - g.FixedRows(), 2);
    EXPECT_GT(rowOf(g, "FileName", QStringLiteral("销售汇总表(按金额)")), 0);

    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(g.Rows() - g.FixedRows(), 3);
    const qint64 added = cell(g, g.Row(), "ID").toLongLong();
    ASSERT_GT(added, 0);
    type(g, g.Row(), "FileName", QStringLiteral("销售月报"));
    // Templates live in the system database, so this reads through gDbSys, whereas value() reads
    // the account set.
    const auto stored = [&](const char *column) {
        return gDbSys->Scalar(QStringLiteral("SELECT %1 FROM AnlyDftRptFile WHERE ID = ?").arg(QLatin1String(column)), {added});
    };
    // The new row carries the number of the selected report, which is what ties the template to
    // 9403.
    EXPECT_EQ(stored("ObjID").toInt(), 9403);
    EXPECT_EQ(stored("FileName").toString(), QStringLiteral("销售月报"));
    // An invalid result means that no row was found: the new template did not also land in the
    // account set's entries table.
    EXPECT_FALSE(value(QStringLiteral("SELECT ObjID FROM Pub_TypeDetail WHERE ID = ?"), {added}).isValid());
    EXPECT_EQ(dialogs.shown().size(), 0);

    // Another report shows only its own templates; without a key nothing is chosen.
    w.treeNavigate_NodeClick(w.treeNavigate->Node(QStringLiteral("2K")));
    // Only the heading rows are left, so the templates of 9403 were removed from the grid when the
    // other node was clicked.
    EXPECT_EQ(g.Rows(), g.FixedRows());
    w.close();
    // Closing does not destroy the window, because WA_DeleteOnClose is off. It is deleted by hand
    // before the pointer takes the next one.
    delete window.data();
    window = new dlgTypeSet;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->InitEx(28, QString());
    window->show();
    EXPECT_EQ(window->treeNavigate->SelectedItem(), nullptr);
    // The tree is loaded even without a key. What is missing is just the selection, and with it
    // the templates.
    EXPECT_NE(window->treeNavigate->Node(QStringLiteral("9403K")), nullptr);
    EXPECT_EQ(window->grdPage->Rows(), window->grdPage->FixedRows());

    // A report below a sub-group is opened on as well: the groups above it open.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo) VALUES "
                                               "(9500, 2, '95', '分组', 9), (9501, 9500, '9501', '深处的报表', 1)")));
    delete window.data();
    window = new dlgTypeSet;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->InitEx(28, QStringLiteral("9501K"));
    window->show();
    ASSERT_NE(window->treeNavigate->SelectedItem(), nullptr);
    EXPECT_EQ(window->treeNavigate->SelectedItem()->Key(), QStringLiteral("9501K"));
}

// The entries' column settings open over the entries grid; the warehouses' group rights are for
// administrators only and open the permissions window on the dictionary's table.
TEST_P(DlgTypeSet, ColumnSettingsAndGroupRightsOpenTheirWindows)
{
    dlgTypeSet &w = open(QStringLiteral("13K"));
    bool settingsShown = false;
    // The handler closes the settings window at once. Without it the command below would wait for
    // a user.
    testkit::WhenModal<dlgGridSet>([&](dlgGridSet *set) {
        settingsShown = true;
        set->reject();
    });
    w.WinCmdMsg(4);
    EXPECT_TRUE(settingsShown);

    // This replaces the permissions window. It writes down the table name it is given, and its
    // exec() returns at once, so no modal loop starts.
    class RecordingPerm : public QDialog, public PermTarget
    {
    public:
        explicit RecordingPerm(QWidget *owner, QString &table) : QDialog(owner), mTable(table) {}
        void SetGroupSet(const QString &groupTable) override { mTable = groupTable; }
        int exec() override { return QDialog::Rejected; }

    private:
        // The reference points at the test's local string, so the recorded name can still be read
        // after the window is gone.
        QString &mTable;
    };
    QString table;
    mdlNav::RegisterWindow(QStringLiteral("dlgPerm"), [&](QWidget *owner) { return new RecordingPerm(owner, table); });
    const QString user = gstrUserName;
    // The table pairs a user and a rights string with the outcome. 王五 is refused, so no table name
    // is recorded, while Admin reaches the window with Pub_TypeDetail.
    const struct
    {
        const char *user;
        const char *rights; // on 1073 and 1249
        const char *table;  // what the permissions window was given; "" when refused
    } cases[] = {{"王五", "XXXXXXXXXX", ""}, {"Admin", "AAAAAAAAAA", "Pub_TypeDetail"}};
    for (const auto &c : cases) {
        // The name from the previous case is cleared first, since an empty string is how a refusal
        // is recognised below.
        table.clear();
        gstrUserName = QString::fromUtf8(c.user);
        // The same rights are set for both command numbers, so the two cannot contradict each
        // other within a case.
        for (const int id : {1073, 1249}) {
            clsPerm p;
            p.UserID = glngPermUserID;
            p.MsgID = id;
            p.PermString = QString::fromLatin1(c.rights);
            gdicUserPerm.Set(p.Key(), p);
        }
        w.WinCmdMsg(1034);
        EXPECT_EQ(table, QString::fromUtf8(c.table)) << c.user;
        if (table.isEmpty()) {
            EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户王五没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                            "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
        }
    }
    gstrUserName = user;
    // The registered factory holds a reference to the local string, so it has to be removed before
    // the test returns.
    mdlNav::UnregisterWindow(QStringLiteral("dlgPerm"));
}

// GoogleTest runs TEST_P bodies only through an instantiation, so without this line none of the
// tests above would run.
INSTANTIATE_ENGINES(DlgTypeSet);

} // namespace
