// The goods window's further commands under the offscreen platform on both engines: the root
// group's text, re-coding through the record operations, the advanced search, the components
// re-sorted by code and printed with their goods, the calendar over a batch's date cells, the
// column settings and the group rights.

#include "goods_window/frm_goods.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "export/dlg_export.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/goods_fixture.h"
#include "shell/goods_window_services.h"
#include "goods_window/goods_windows.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "fields/dlg_adv_sql.h"
#include "platform/grid/flexgrid.h"
#include "platform/office/csv_file.h"
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_sheet.h"
#include "platform/sys/feedback.h"
#include "platform/ui/dialog_feedback.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "printing/cls_print.h"
#include "printing/fake_printers.h"
#include "printing/frm_preview.h"
#include "shell/nav_registry.h"
#include "testkit/pdf_text.h"
#include "testkit/when_modal.h"
#include "users/right_check.h"
#include "users/users_globals.h"
#include "users_windows/dlg_perm.h"
#include "users_windows/users_windows.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <memory>

// Seeds two sibling groups and one warehouse. P lies alone in group 5; B2 and A1 lie in group 7,
// with B2 added before A1, so that entry order and code order differ. The edition switch is 0
// here, which makes the component page available in each test. The globals changed in SetUp are
// saved and restored in TearDown.
class GoodsExtra : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // Assertions and skips in the base set-up do not end this function by themselves, so their
        // outcome is tested before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        mdlGridEx::InitGridDispFromDB();
        ui::SetFeedback(&feedback);
        savedSoftFlag = glngSoftFlag;
        savedRptPath = gstrDftPathRpt;
        glngSoftFlag = 0;
        // Points the templates at a folder under the test's home directory. No template is there
        // until a test writes one, which the missing-template check relies on.
        gstrDftPathRpt = home.filePath(QStringLiteral("Report"));
        gdicUserPerm.Clear();
        RegisterGoodsWindows();
        // The group rights open the rights window through the registry.
        RegisterPermWindows();
        // Taken before any window opens. Tests compare the log with it at their end to show that
        // they added no entry.
        logBefore = home.log();
        exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 1, '01', '饮料', 1), "
                            "(7, 1, '02', '食品', 2)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"));
        addGoods(1, QStringLiteral("P"), {{QStringLiteral("GroupID"), 5}});
        addGoods(2, QStringLiteral("B2"), {{QStringLiteral("GroupID"), 7}});
        addGoods(3, QStringLiteral("A1"), {{QStringLiteral("GroupID"), 7}});
    }

    void TearDown() override
    {
        windows.clear();
        // The callback set in the re-code test captures that test's locals by reference. They are
        // gone by now, so it must not outlive the test.
        GoodsWindowServices::SetReCodeGrid({});
        mdlNav::ClearRegistry();
        ui::SetFeedback(nullptr);
        glngSoftFlag = savedSoftFlag;
        gstrDftPathRpt = savedRptPath;
        GoodsTest::TearDown();
    }

    // The window belongs to windows and lives until TearDown. The pointer stays valid when further
    // windows are opened.
    frmGoods *open()
    {
        auto w = std::make_unique<frmGoods>();
        w->Init(0, nullptr, nullptr);
        w->SetMsgID(1245);
        w->show();
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    // The group clicked and the goods `code` made the current row.
    static void showGoods(frmGoods &w, const QString &group, const QString &code)
    {
        TreeNode *n = w.treeGroup->Node(group);
        ASSERT_NE(n, nullptr);
        w.treeGroup->SetSelectedItem(n);
        w.treeGroup_NodeClick(n);
        // Making the goods current matters as much as the group, since the property pages show the
        // current row's goods.
        ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), code));
    }

    // Keeps the grid's row order, unlike a sorted list, because the component tests are about
    // order.
    static QStringList column(const FlexGrid &g, QStringView key)
    {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, g.ColIndex(key));
        return out;
    }

    static QAction *topButton(frmGoods &w, const QString &key)
    {
        // The toolbar's actions carry their key as object name.
        return w.tbrTop->findChild<QAction *>(key);
    }

    ui::DialogFeedback feedback;
    std::vector<std::unique_ptr<frmGoods>> windows;
    int savedSoftFlag = 0;
    QString savedRptPath;
    QString logBefore; // what setting up the grid layouts wrote
};

INSTANTIATE_ENGINES(GoodsExtra);

TEST_P(GoodsExtra, TheRootShowsItsNameAndReCodingGoesThroughTheRecordOperations)
{
    frmGoods &w = *open();
    ASSERT_NE(w.treeGroup->Node(QStringLiteral("1K")), nullptr);
    EXPECT_EQ(w.treeGroup->Node(QStringLiteral("1K"))->Text(), QStringLiteral("所有"));
    ASSERT_NE(w.treeGroup->Node(QStringLiteral("5K")), nullptr);
    EXPECT_EQ(w.treeGroup->Node(QStringLiteral("5K"))->Text(), QStringLiteral("01|饮料"));
    // Without the record operations there is no re-code to offer.
    ASSERT_NE(topButton(w, QStringLiteral("ReCode")), nullptr);
    EXPECT_FALSE(topButton(w, QStringLiteral("ReCode"))->isEnabled());

    QStringList calls;
    // Records the table, whether the grid handed over is the list of w, and whether an export
    // function came along. One expected string then checks the three together.
    GoodsWindowServices::SetReCodeGrid([&calls, &w](FlexGrid &grid, const QString &table, const std::function<void()> &exportGrid) {
        calls << table + (&grid == w.grdPage ? QStringLiteral("@list") : QStringLiteral("@other")) +
                     (exportGrid ? QStringLiteral("+export") : QString());
    });
    // A second window, opened after the service was set, shows the button enabled. The command
    // below still goes through w, because the callback compares the grid with that window's list.
    frmGoods &v = *open();
    EXPECT_TRUE(topButton(v, QStringLiteral("ReCode"))->isEnabled());
    w.tbrTop_ButtonClick(QStringLiteral("ReCode"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("Pub_CJB@list+export")});

    // Re-coding needs operation 6 on the window's command.
    setUserPerm(1245, QStringLiteral("AAAAANAAA"));
    // The number of messages is noted first, so that the refusal can be seen from a new message
    // without fixing its wording.
    const qsizetype shown = dialogs.messages().size();
    w.tbrTop_ButtonClick(QStringLiteral("ReCode"));
    // Still the one call from before: the refusal came ahead of the service.
    EXPECT_EQ(calls.size(), 1);
    EXPECT_GT(dialogs.messages().size(), shown);
}

TEST_P(GoodsExtra, TheAdvancedSearchListsWhatItsConditionsFindInEveryGroup)
{
    frmGoods &w = *open();
    showGoods(w, QStringLiteral("5K"), QStringLiteral("P"));
    // The starting list holds P alone, so a later A1 can only have come from the search.
    ASSERT_EQ(column(*w.grdPage, u"Code"), QStringList{QStringLiteral("P")});
    QString found;
    // The click below blocks in the dialog's own event loop, where this zero timer fires. The
    // captured string records how far the callback came, so a failure tells a dialog that did not
    // open from one without a code field.
    QTimer::singleShot(0, [&found] {
        auto *dialog = qobject_cast<dlgAdvSql *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        found = QStringLiteral("dialog");
        if (ControlItem *code = dialog->mCtrlItems ? dialog->mCtrlItems->GetItem(QStringLiteral("Code")) : nullptr) {
            code->SetText(QStringLiteral("A1"));
            found += QStringLiteral("+code");
        }
        // Ends the modal loop; without it the click would not return.
        dialog->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    w.tbrTop_ButtonClick(QStringLiteral("AdvSql"));
    ASSERT_EQ(found, QStringLiteral("dialog+code"));
    // A1 lies in group 7 while group 5 is selected, so the search is not bound to the selected
    // group.
    EXPECT_EQ(column(*w.grdPage, u"Code"), QStringList{QStringLiteral("A1")});

    // Cancelled: the list stays.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<dlgAdvSql *>(QApplication::activeModalWidget()))
            dialog->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    });
    w.tbrTop_ButtonClick(QStringLiteral("AdvSql"));
    EXPECT_EQ(column(*w.grdPage, u"Code"), QStringList{QStringLiteral("A1")});
    // The log equals the one taken in SetUp, so neither the search nor the cancel wrote to it.
    EXPECT_EQ(home.log(), logBefore) << home.log().toStdString();
}

TEST_P(GoodsExtra, ComponentsReSortByCodeAndPrintWithTheirGoods)
{
    // B2 is given order 1 and A1 order 2, the reverse of their codes, so that re-sorting has a
    // visible effect.
    insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ParentCode"), QStringLiteral("P")},
                                      {QStringLiteral("Code"), QStringLiteral("B2")}, {QStringLiteral("Amount"), 2},
                                      {QStringLiteral("OrderNo"), 1}});
    insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 2}, {QStringLiteral("ParentCode"), QStringLiteral("P")},
                                      {QStringLiteral("Code"), QStringLiteral("A1")}, {QStringLiteral("Amount"), 5},
                                      {QStringLiteral("OrderNo"), 2}});
    frmGoods &w = *open();
    showGoods(w, QStringLiteral("5K"), QStringLiteral("P"));
    w.TabProp->setCurrentIndex(2);
    const FlexGrid &bom = *w.grdProp[2];
    ASSERT_EQ(column(bom, u"Code"), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));

    // Sorts the components by code and stores the result at once, with no separate save: A1 takes
    // order 1 and B2 order 2.
    w.ProcPopupCmd(17);
    EXPECT_EQ(column(bom, u"Code"), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    // Counts 2 only if both rows carry their new number; a half-done renumbering gives less.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SC_BOM WHERE (Code = 'A1' AND OrderNo = 1) OR (Code = 'B2' AND OrderNo = 2)")), 2);

    // Without its template nothing opens and the message names the file.
    const QString file = QDir(gstrDftPathRpt).filePath(QStringLiteral("仓库管理/物料结构清单.tab"));
    w.tbrProp_ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("报表文件[") + QDir::toNativeSeparators(file) +
                                         QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"));
    EXPECT_EQ(w.PreviewWindow(), nullptr);

    // A small template with one @ cell and two # cells is enough for the preview to load.
    rpt::RptSheet sheet(3, 2);
    sheet.SetText(1, 1, QStringLiteral("@Code"));
    sheet.SetText(2, 1, QStringLiteral("#Code"));
    sheet.SetText(2, 2, QStringLiteral("#Amount"));
    // The folder has to exist before the file can be saved into it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(rpt::SaveTab(sheet, file));
    exec(QStringLiteral("INSERT INTO Sys_Info (ID, Code, Name, IsOrg, Cont) VALUES (90, 'GoodsNote', '说明', 0, '甲公司')"));
    w.tbrProp_ButtonClick(QStringLiteral("PrintPreview"));
    frmPreview *preview = w.PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    QCoreApplication::processEvents(); // the preview loads its template once shown
    EXPECT_TRUE(preview->Loaded());
    EXPECT_EQ(preview->FileName(), file);
    // A row of Sys_Info reaches the print parameters under its code in lower case with "l_" in
    // front, so GoodsNote becomes "l_goodsnote".
    EXPECT_EQ(w.mdicPrintParm.value(QStringLiteral("l_goodsnote")), QStringLiteral("甲公司"));
    preview->close();

    // Printing needs operation 7.
    setUserPerm(1245, QStringLiteral("AAAAAANAA"));
    // A window closed with deferred deletion is removed only when that event is delivered.
    // Delivering it here clears the old preview, so the null below means that no new one was
    // opened.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.tbrProp_ButtonClick(QStringLiteral("PrintPreview"));
    EXPECT_EQ(w.PreviewWindow(), nullptr);
}

TEST_P(GoodsExtra, TheComponentToolbarExportsAndPrintsThroughTheShippedTemplate)
{
    // The names differ from those codes would suggest in order, which lets the printed text be
    // checked by name as well as by code.
    insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ParentCode"), QStringLiteral("P")},
                                      {QStringLiteral("Code"), QStringLiteral("B2")}, {QStringLiteral("Name"), QStringLiteral("部件乙")},
                                      {QStringLiteral("Amount"), 2}, {QStringLiteral("OrderNo"), 1}});
    insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 2}, {QStringLiteral("ParentCode"), QStringLiteral("P")},
                                      {QStringLiteral("Code"), QStringLiteral("A1")}, {QStringLiteral("Name"), QStringLiteral("部件甲")},
                                      {QStringLiteral("Amount"), 5}, {QStringLiteral("OrderNo"), 2}});
    frmGoods &w = *open();
    showGoods(w, QStringLiteral("5K"), QStringLiteral("P"));
    w.TabProp->setCurrentIndex(2);

    // Every key of the page's toolbar exists; the ones without work on this page stay hidden.
    QStringList keys, shown;
    // Reads the key from the action's data and collects the visible ones apart, so that both the
    // full set and the shown part can be compared in toolbar order.
    for (QAction *a : w.tbrProp->actions()) {
        keys << a->data().toString();
        if (a->isVisible())
            shown << a->data().toString();
    }
    EXPECT_EQ(keys, (QStringList{"Add", "Edit", "Delete", "Import", "Export", "Top", "Up", "Down", "Bottom", "Save", "Audit",
                                 "Find", "FindTree", "Set", "PrintPreview", "OK", "Select", "Exit"}));
    // Eleven of the eighteen keys are shown. The other seven are the ones sent as idle keys
    // further down.
    EXPECT_EQ(shown, (QStringList{"Add", "Delete", "Import", "Export", "Top", "Up", "Down", "Bottom", "Save", "Audit",
                                  "PrintPreview"}));
    auto *printMenu = w.tbrProp->findChild<QMenu *>(QStringLiteral("mnuPropPrint"));
    ASSERT_NE(printMenu, nullptr);
    ASSERT_EQ(printMenu->actions().size(), 2);
    EXPECT_EQ(printMenu->actions()[1]->objectName(), QStringLiteral("dftrpt"));
    EXPECT_FALSE(printMenu->actions()[1]->isVisible());
    // The idle keys change nothing.
    for (const char *idle : {"Edit", "Find", "FindTree", "Set", "OK", "Select", "Exit"})
        w.tbrProp_ButtonClick(QLatin1String(idle));
    // The menu entry is hidden, but its handler is called all the same to check that it opens no
    // preview.
    w.tbrProp_ButtonMenuClick(QStringLiteral("dftrpt"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(column(*w.grdProp[2], u"Code"), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
    EXPECT_EQ(w.PreviewWindow(), nullptr);

    // Export writes the components as the page shows them, through the export wizard.
    const QString savedOutput = gstrDftPathOutput;
    // The output folder is a global, so it is moved into the test's home for this export only.
    gstrDftPathOutput = home.path();
    // Armed before the Export click, since the wizard is modal and the click waits for it. The
    // third type in its list produces the .csv file opened below.
    testkit::WhenModal<dlgExport>([](dlgExport *d) {
        d->lstType->setCurrentRow(2);
        d->txtFileName->setText(QStringLiteral("bom"));
        d->cmdOK_Click();
    });
    dialogs.answerMessage(ui::vbNo);
    w.tbrProp_ButtonClick(QStringLiteral("Export"));
    // Restored before the assertions that follow, since a fatal one would leave the test with the
    // folder still changed.
    gstrDftPathOutput = savedOutput;
    QFile exported(home.filePath(QStringLiteral("bom.csv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << dialogs.lastMessage().toStdString();
    const QString text = CsvFile::Decode(exported.readAll());
    EXPECT_LT(text.indexOf(QStringLiteral("B2")), text.indexOf(QStringLiteral("A1"))) << text.toStdString();
    // Needed beside the check above: indexOf gives -1 for a missing text, and -1 is less than the
    // position of A1, so the order check alone would pass without B2.
    EXPECT_GE(text.indexOf(QStringLiteral("B2")), 0) << text.toStdString();

    // The shipped template prints the goods with its components in their order.
    const QString from = QStringLiteral(VIREL_DATA_SOURCE "/report/仓库管理/物料结构清单.tab");
    // Has to be the same path the window looks for, or the preview would report a missing
    // template.
    const QString file = QDir(gstrDftPathRpt).filePath(QStringLiteral("仓库管理/物料结构清单.tab"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(QFile::copy(from, file));
    exec(QStringLiteral("UPDATE Sys_Info SET Cont = '某某商行' WHERE Code = 'Name'"));
    const QString pdf = home.filePath(QStringLiteral("bom.pdf"));
    // Replaces the system's printers with one fake printer named A, whose output goes into the
    // given PDF file.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{QStringLiteral("A")}, QStringLiteral("A"), pdf));
    w.tbrProp_ButtonClick(QStringLiteral("PrintPreview"));
    frmPreview *preview = w.PreviewWindow();
    ASSERT_NE(preview, nullptr);
    QCoreApplication::processEvents();
    preview->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    // Without a printer the same list goes into the PDF file the user names.
    const QString chosen = home.filePath(QStringLiteral("物料结构清单.pdf"));
    const QString spool = home.filePath(QStringLiteral("spool.pdf"));
    // An empty printer list makes the same button offer a PDF file instead. The spool path is
    // handed over so that the test can check it stays unused.
    gPrint().SetSource(std::make_unique<FakePrinters>(QStringList{}, QString(), spool));
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerFile(chosen);
    preview->tbPreview_ButtonClick(QStringLiteral("PreviewPrint"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("这台电脑没有安装打印机"))) << dialogs.lastMessage().toStdString();
    // The source sits in a global object. It is put back before the checks, so a failing one does
    // not leave the fake in place for later tests.
    gPrint().SetSource(nullptr);
    preview->close();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << dialogs.lastMessage().toStdString();
    ASSERT_TRUE(QFileInfo::exists(chosen)) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(spool));
    const QString printed = testkit::PdfText(pdf).simplified();
    // The two PDFs are compared by their text with runs of white space collapsed, so both ways of
    // printing have to give the same content.
    EXPECT_EQ(testkit::PdfText(chosen).simplified(), printed);
    for (const QString &s : {QStringLiteral("某某商行"), QStringLiteral("物料结构清单"), QStringLiteral("部件乙"),
                             QStringLiteral("部件甲")})
        EXPECT_TRUE(printed.contains(s)) << s.toStdString() << "\n" << printed.toStdString();
    EXPECT_LT(printed.indexOf(QStringLiteral("部件乙")), printed.indexOf(QStringLiteral("部件甲"))) << printed.toStdString();
    // The row number, code and name stand side by side on the printed row. B2 is row 1 because its
    // order number is 1, although A1 sorts first by code.
    EXPECT_TRUE(printed.contains(QStringLiteral("1 B2 部件乙"))) << printed.toStdString();
}

TEST_P(GoodsExtra, ABatchDateIsPickedFromACalendarAndWrittenAtOnce)
{
    insert(QStringLiteral("JXC_CKCJBPH"), {{QStringLiteral("ID"), 1}, {QStringLiteral("CKName"), QStringLiteral("总仓")},
                                           {QStringLiteral("CLCode"), QStringLiteral("P")}, {QStringLiteral("PiHao"), QStringLiteral("L1")},
                                           {QStringLiteral("Amount"), 3}, {QStringLiteral("BeginDate"), QStringLiteral("2024-01-10 00:00:00")}});
    frmGoods &w = *open();
    showGoods(w, QStringLiteral("5K"), QStringLiteral("P"));
    // Switches the stock page to batches. The page has to be loaded again for the current goods
    // before the batch row appears.
    w.mlngShowPiHao = 1;
    w.LoadProp(0, w.mcCurMtl);
    FlexGrid &g = *w.grdProp[0];
    ASSERT_EQ(column(g, u"PiHao"), QStringList{QStringLiteral("L1")});
    const int date = g.ColIndex(u"BeginDate");
    ASSERT_GE(date, 0);

    g.SetRow(g.FixedRows());
    g.SetCol(date);
    // On a date cell this brings up the calendar field in place of the grid's own editor, hence
    // the check that the grid is not editing.
    g.EditCell();
    QDateEdit &pick = *w.dtPick[0];
    ASSERT_TRUE(pick.isVisible());
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(pick.date(), QDate(2024, 1, 10));

    // Setting the date is enough: the change signal writes both the cell and the stored row, with
    // no further confirmation.
    pick.setDate(QDate(2024, 5, 6));
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), date), QStringLiteral("2024-05-06"));
    // Only the first ten characters are compared, so a time part after the date does not matter.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BeginDate FROM JXC_CKCJBPH WHERE ID = 1")).left(10), QStringLiteral("2024-05-06"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape only hides the calendar. The date was already written when it was picked, so it is
    // not taken back.
    QApplication::sendEvent(&pick, &escape);
    EXPECT_FALSE(pick.isVisible());
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), date), QStringLiteral("2024-05-06"));

    // A quantity cell takes no calendar.
    g.SetCol(g.ColIndex(u"Amount"));
    g.EditCell();
    EXPECT_FALSE(pick.isVisible());
    EXPECT_EQ(home.log(), logBefore) << home.log().toStdString();
}

TEST_P(GoodsExtra, ColumnSettingsOpenForTheListAndItsPagesAndGroupRightsNeedTheAdministrator)
{
    frmGoods &w = *open();
    showGoods(w, QStringLiteral("5K"), QStringLiteral("P"));
    // Counts the visible settings windows below the main window. They do not block, so the first
    // one stays open and the count goes on to 2.
    const auto settingsOpen = [&w] {
        int n = 0;
        for (dlgGridSet *set : w.findChildren<dlgGridSet *>())
            n += set->isVisible() ? 1 : 0;
        return n;
    };
    w.ProcPopupCmd(8);
    EXPECT_EQ(settingsOpen(), 1);
    w.TabProp->setCurrentIndex(1);
    // Command 1127 serves the property page shown, so the page is switched first.
    w.ProcPopupCmd(1127);
    EXPECT_EQ(settingsOpen(), 2);

    // The list's columns need the audit right.
    setUserPerm(1245, QStringLiteral("AAAANAAAA"));
    w.ProcPopupCmd(8);
    // Still the two windows from before, so the refused command opened no third.
    EXPECT_EQ(settingsOpen(), 2);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("必须有商品审核权限才能设置显示隐藏列等操作,请联系管理员开通此权限!"));

    bool shown = false;
    testkit::WhenModal<dlgPerm>([&shown](dlgPerm *rights) {
        shown = true;
        rights->reject();
    });
    // The audit right on 1245 is still refused here, yet the rights window opens: group rights
    // depend on command 1249 instead.
    w.ProcPopupCmd(1034);
    EXPECT_TRUE(shown);
    setUserPerm(1249, QStringLiteral("NAAAAAAAA"));
    // Has to be reset, or the true left from the first opening would hide what the second call
    // does.
    shown = false;
    w.ProcPopupCmd(1034);
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.lastMessage(), mdlSystem::PermRefusalText());
}
