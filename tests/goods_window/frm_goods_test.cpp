// The goods window under the offscreen platform on both engines: opened from its command, browsed
// by group and search, goods added, edited and deleted through its record form, the property
// pages, picking for a caller and the goods chooser.

#include "goods_window/frm_goods.h"

#include "bills/model/cls_mtl.h"
#include "core/soft_parm.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/goods_fixture.h"
#include "goods_window/goods_form.h"
#include "goods_window/goods_windows.h"
#include "goods_window/pop_parms.h"
#include "grid/grid_layouts.h"
#include "import/dlg_imp_data.h"
#include "import/import_entry.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "platform/ui/dialog_feedback.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "shell/nav_dispatch.h"
#include "shell/nav_registry.h"
#include "testkit/when_modal.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

// A caller of the goods window that records what it was handed.
class FakeCaller : public QWidget, public GoodsPickTarget
{
public:
    FakeCaller() { setObjectName(QStringLiteral("dlgOrder")); }
    // Code and price are joined so that one string checks both. A price of 8.0 prints as "8", so
    // the goods A5% is recorded as "A5%@8".
    void InsertMtl(clsMtl &line) override { inserted << line.Code + QLatin1Char('@') + QString::number(line.OriginPrice()); }
    void SetMtl(clsMtl &line) override { set << line.Code; }
    void ReplaceMtl(clsMtl &line) override { replaced << line.Code; }
    // Counts how often the window asks for the caller's grid. The picking test reads the count at
    // its end without resetting it, so its expected 1 also covers the two double-clicks before the
    // multi-row insert.
    FlexGrid *PickGrid() override
    {
        ++renumbered;
        return &grid;
    }
    QStringList inserted, set, replaced;
    int renumbered = 0;
    FlexGrid grid;
};

} // namespace

// Seeds a small tree for every test: group 5 with its child 6, and group 7 beside it, both
// branches under group 1. A5% lies in group 5, A5x in 6 and F1 in 7, so 5K lists two goods, 7K one
// and 1K three. Windows opened through open() belong to the fixture and are destroyed in TearDown.
class FrmGoodsTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // A skip or a fatal assertion only leaves the function it happens in. Without this test
        // the set-up would go on to use a database that the base fixture failed to prepare; the
        // same holds after useSystemDb.
        if (IsSkipped() || HasFatalFailure())
            return;
        useSystemDb();
        if (HasFatalFailure())
            return;
        mdlGridEx::InitGridDispFromDB();
        ui::SetFeedback(&feedback);
        // The edition switch is a global, so its old value is kept and put back in TearDown. Tests
        // that set it to 0 would otherwise change the tests that run after them.
        savedSoftFlag = glngSoftFlag;
        // With 1 the bill-of-materials page is hidden. Tests that need the page set 0 before they
        // call open().
        glngSoftFlag = 1;
        gdicUserPerm.Clear();
        RegisterGoodsWindows();
        exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 1, '01', '饮料', 1), "
                            "(6, 5, '0101', '果汁', 1), (7, 1, '02', '食品', 2)"));
        exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1), (2, '分仓', 2)"));
        // The percent sign matters to the search test: typed as "5%", it must find this code and
        // not A5x. The two prices differ so that a test can tell which of them was used.
        addGoods(1, QStringLiteral("A5%"), {{QStringLiteral("GroupID"), 5}, {QStringLiteral("SalePrice"), 8.0},
                                            {QStringLiteral("CostPrice"), 5.0}});
        addGoods(2, QStringLiteral("A5x"), {{QStringLiteral("GroupID"), 6}, {QStringLiteral("SalePrice"), 9.0}});
        addGoods(3, QStringLiteral("F1"), {{QStringLiteral("GroupID"), 7}});
    }

    // The windows go first, while the registry, the feedback object and the database they may
    // still use are in place. The base fixture is taken down last.
    void TearDown() override
    {
        windows.clear();
        mdlNav::ClearRegistry();
        ui::SetFeedback(nullptr);
        glngSoftFlag = savedSoftFlag;
        GoodsTest::TearDown();
    }

    // The pointer returned stays valid while further windows are opened, because a growing vector
    // moves only the owning pointers and not the windows. It dangles once windows is cleared.
    frmGoods *open(int mode = 0, QWidget *parent = nullptr)
    {
        auto w = std::make_unique<frmGoods>();
        w->Init(mode, parent, nullptr);
        // The command number whose rights apply to the window. The rights tests deny operations on
        // 1245 for this reason.
        w->SetMsgID(1245);
        w->show();
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    // Selects the node and calls the click handler directly, as no mouse event is sent. A node key
    // is the group ID followed by K, so group 5 is "5K".
    void clickGroup(frmGoods &w, const QString &key)
    {
        TreeNode *n = w.treeGroup->Node(key);
        // A failed assertion here returns from this helper only, and the calling test carries on
        // with the group that was shown before.
        ASSERT_NE(n, nullptr) << key.toStdString();
        w.treeGroup->SetSelectedItem(n);
        w.treeGroup_NodeClick(n);
    }

    // Collects the codes from the data rows, leaving out the header rows. They are sorted, so the
    // comparisons say which goods are listed but nothing about their order in the grid.
    static QStringList listed(frmGoods &w)
    {
        QStringList out;
        const int col = w.grdPage->ColIndex(u"Code");
        for (int r = w.grdPage->FixedRows(); r < w.grdPage->Rows(); ++r)
            out << w.grdPage->TextMatrix(r, col);
        out.sort();
        return out;
    }

    // The record form comes up: fills the fields and saves.
    void whenForm(const QMap<QString, QString> &fields)
    {
        // This has to be armed before the button click that opens the form, because the click does
        // not return until the form is closed. The fields are captured by value since the callback
        // runs after whenForm has returned.
        testkit::WhenModal<GoodsForm>([fields](GoodsForm *form) {
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                // A key the form does not know is passed over silently, so a misspelt field name
                // shows up only in the caller's later checks.
                if (ControlItem *item = form->Items()->GetItem(it.key()))
                    item->SetText(it.value());
            }
            // The form is closed on both outcomes. If a refused save left it open, its modal loop
            // would keep the test waiting.
            if (form->Save())
                form->accept();
            else
                form->reject();
        });
    }

    // The letter's place in the string is the number of the operation, and N refuses it.
    // "AAAANAAAA" therefore refuses operation 5 and grants the other eight.
    static void deny(int msgID, const QString &perm) { setUserPerm(msgID, perm); }

    ui::DialogFeedback feedback;
    // Declared after feedback, so that even without TearDown the windows would be destroyed before
    // the feedback object.
    std::vector<std::unique_ptr<frmGoods>> windows;
    int savedSoftFlag = 0;
};

INSTANTIATE_ENGINES(FrmGoodsTest);

TEST_P(FrmGoodsTest, OpensFromItsCommandWithCodesInTheTreeAndTheStockPage)
{
    ASSERT_TRUE(mdlNav::IsAvailable(1245));
    mdlNav::WinCmdMsg(1245);
    // The command hands back no window here, so the test looks up the shared instance by its class
    // name.
    auto *w = qobject_cast<frmGoods *>(mdlNav::LoadedSharedWindow(QStringLiteral("frmGoods")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("商品管理(注意 商品编码不能相同)"));
    EXPECT_EQ(w->mlngMsgID, 1245);
    ASSERT_NE(w->treeGroup->Node(QStringLiteral("5K")), nullptr);
    // A group node shows its code and its name with a bar between them.
    EXPECT_EQ(w->treeGroup->Node(QStringLiteral("5K"))->Text(), QStringLiteral("01|饮料"));
    EXPECT_EQ(w->TabProp->currentIndex(), 0);
    // The bill-of-materials page stays hidden in this edition.
    EXPECT_FALSE(w->TabProp->isTabVisible(2));
    // The command created this window, not open(), so it is not in windows and the test has to
    // release it itself.
    w->close();
    delete w;
}

TEST_P(FrmGoodsTest, OpensOnItsTopGroupWithEveryGoodsListed)
{
    frmGoods &w = *open();
    ASSERT_NE(w.treeGroup->SelectedItem(), nullptr);
    // Nothing has been clicked yet: the selection and the full list come from opening the window
    // alone.
    EXPECT_EQ(w.treeGroup->SelectedItem()->Key(), QStringLiteral("1K"));
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("A5%"), QStringLiteral("A5x"), QStringLiteral("F1")}));
}

TEST_P(FrmGoodsTest, AGroupListsItsSubGroupsAndASearchLooksEverywhere)
{
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("5K"));
    // A5x is stored under group 6, so its presence here shows that the child group is included.
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("A5%"), QStringLiteral("A5x")}));
    clickGroup(w, QStringLiteral("7K"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("F1")});
    clickGroup(w, QStringLiteral("1K"));
    EXPECT_EQ(listed(w).size(), 3);

    // Query field "编码", typed text.
    const int codeField = w.cmbField->findText(QStringLiteral("编码"));
    ASSERT_GE(codeField, 0);
    w.cmbField->setCurrentIndex(codeField);
    // The handler is called by hand so that the window switches its input to suit the chosen
    // field. The text box has to be visible before a value is typed.
    w.cmbField_Click();
    ASSERT_TRUE(w.txtValue->isVisible());
    // The percent sign has to be taken literally. Read as a LIKE wildcard, "5%" would also let A5x
    // through.
    w.txtValue->setText(QStringLiteral("5%"));
    w.tbrTop_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("A5%")});
}

TEST_P(FrmGoodsTest, AddEditAndDeleteThroughTheRecordForm)
{
    frmGoods &w = *open();
    // The group is chosen before adding because the form is given no group: the new record takes
    // GroupID 7 from the tree.
    clickGroup(w, QStringLiteral("7K"));
    whenForm({{QStringLiteral("Code"), QStringLiteral("N1")}, {QStringLiteral("Name"), QStringLiteral("新品")},
              {QStringLiteral("SalePrice"), QStringLiteral("12.5")}});
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE Code = 'N1' AND GroupID = 7")), 1);
    EXPECT_DOUBLE_EQ(db().Scalar(QStringLiteral("SELECT SalePrice FROM Pub_CJB WHERE Code = 'N1'")).toDouble(), 12.5);
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("F1"), QStringLiteral("N1")}));

    // An existing code is refused and the form stays with nothing written.
    whenForm({{QStringLiteral("Code"), QStringLiteral("F1")}});
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("编码F1已经存在，请重新输入!"));
    // Four is the three seeded goods plus N1, so the refused record was not written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB")), 4);

    // Edit: the current row takes the new code.
    ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), QStringLiteral("N1")));
    // Only the code is filled in. The check on the name afterwards shows that the fields left
    // alone keep their stored values when an edit is saved.
    whenForm({{QStringLiteral("Code"), QStringLiteral("N2")}});
    w.tbrTop_ButtonClick(QStringLiteral("Edit"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE Code = 'N2' AND Name = '新品'")), 1);
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("F1"), QStringLiteral("N2")}));

    // Delete after the question.
    ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), QStringLiteral("N2")));
    // Narrows the selection to the row that FindGridRow made current, so that the deletion
    // concerns N2 alone.
    w.grdPage->Select(w.grdPage->Row(), 1);
    // Answers are queued before the action that asks, since the question comes up inside the
    // button call.
    dialogs.answerMessage(ui::vbYes);
    w.tbrTop_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE Code = 'N2'")), 0);
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("F1")});
}

TEST_P(FrmGoodsTest, EditingAGoodsOnBillLinesNeedsTheAuditRight)
{
    // Puts F1 on a stock bill line. That use is what makes editing it depend on the audit right,
    // which is the fifth letter below.
    addStockBill(1, QStringLiteral("RK-1"), 21, QStringLiteral("供应商"));
    addStockLine(1, QStringLiteral("RK-1"), QStringLiteral("F1"), 1, 3);
    deny(1245, QStringLiteral("AAAANAAAA"));
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("7K"));
    dialogs.answerMessage(ui::vbOK);
    // No form callback is armed, because the refusal has to come before the record form opens.
    w.tbrTop_ButtonClick(QStringLiteral("Edit"));
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("您需要商品资料审核权限，才能执行此操作！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE CLCode = 'F1'")), 1);
}

TEST_P(FrmGoodsTest, WithoutTheAuditRightTheCostPriceNeverShows)
{
    deny(1245, QStringLiteral("AAAANAAAA"));
    // Mode 0 is the plain window and mode 1 the one opened for a caller. The cost column has to be
    // hidden in both.
    for (int mode : {0, 1}) {
        FakeCaller caller;
        frmGoods &w = *open(mode, mode == 1 ? &caller : nullptr);
        const int col = w.grdPage->ColIndex(u"CostPrice");
        ASSERT_GE(col, 0);
        EXPECT_TRUE(w.grdPage->ColHidden(col)) << mode;
        // Destroys this round's window while its caller, a local of the loop body, still exists.
        // The reference w must not be used after this.
        windows.clear();
    }
}

// A purchase line starts at the cost price: the record form and the list say so, and the
// purchase price is named as the reference it is.
TEST_P(FrmGoodsTest, ThePriceAPurchaseStartsAtIsNamed)
{
    // The form is only built, not shown. Its labels already exist as child widgets and can be read
    // from there.
    GoodsForm form(nullptr, db(), 2, 7, 0);
    QStringList labels;
    for (const QLabel *label : form.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("成本价(采购起价)"))) << labels.join(u' ').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("参考进价"))) << labels.join(u' ').toStdString();
    // The list compares whole strings, so the label "参考进价" does not count as a match although it
    // ends in the same characters.
    EXPECT_FALSE(labels.contains(QStringLiteral("进价")));

    frmGoods &w = *open();
    const int col = w.grdPage->ColIndex(u"BuyPrice");
    ASSERT_GE(col, 0);
    // Row 0 is the header row, so this reads the column's caption.
    EXPECT_EQ(w.grdPage->TextMatrix(0, col), QStringLiteral("参考进价"));
}

TEST_P(FrmGoodsTest, PickingHandsTheGoodsToTheCaller)
{
    FakeCaller caller;
    frmGoods &w = *open(1, &caller);
    QStringList captions;
    // An entry carries its caption before the first bar, and "-" stands for a separator. Both are
    // stripped to leave the captions to compare.
    for (const QString &item : w.PopupItems(2))
        if (item != QLatin1String("-"))
            captions << item.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("插入商品"), QStringLiteral("替换商品"), QStringLiteral("显示隐藏列")}));

    clickGroup(w, QStringLiteral("5K"));
    ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), QStringLiteral("A5%")));
    w.grdPage_DblClick();
    // The 8 is the seeded sale price. The cost price of the same goods is 5, so a mix-up of the
    // two would show here.
    EXPECT_EQ(caller.inserted, QStringList{QStringLiteral("A5%@8")});

    // Changes what the next double-click does: the goods then arrive through SetMtl instead of
    // InsertMtl.
    w.SetEditTextBox();
    w.grdPage_DblClick();
    EXPECT_EQ(caller.set, QStringList{QStringLiteral("A5%")});

    // Drops the earlier entry so that the size checked below counts only the multi-row insert.
    caller.inserted.clear();
    clickGroup(w, QStringLiteral("1K"));
    // Selects from the first data row to the last, which takes in the three goods of the top
    // group.
    w.grdPage->Select(w.grdPage->FixedRows(), 1, w.grdPage->Rows() - 1, 1);
    w.ProcPopupCmd(1);
    EXPECT_EQ(caller.inserted.size(), 3);
    EXPECT_EQ(caller.renumbered, 1);
}

TEST_P(FrmGoodsTest, StockLimitTypedForSelectedGoods)
{
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("5K"));
    FlexGrid &stock = *w.grdProp[0];
    // One row for each of the two warehouses seeded in SetUp.
    ASSERT_EQ(stock.Rows() - stock.FixedRows(), 2);
    // Showing the page wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB")), 0);
    // Both goods of the group are selected, and a limit typed once has to be stored for both.
    w.grdPage->Select(w.grdPage->FixedRows(), 1, w.grdPage->Rows() - 1, 1);
    const int up = stock.ColIndex(u"UpAmount");
    stock.SetRow(stock.FixedRows());
    stock.SetCol(up);
    // The cell editor has to be open before text can be put into it, hence the check that editing
    // has begun.
    stock.EditCell();
    ASSERT_TRUE(stock.IsEditing());
    stock.SetEditText(QStringLiteral("2.50"));
    bool cancel = false;
    // Emits the grid's signal by hand in place of leaving the cell. The handler is given cancel by
    // reference, and this is the step that stores the limit.
    emit stock.ValidateEdit(stock.Row(), up, cancel);
    // Two rows come from two selected goods times the one warehouse whose row was edited. The
    // typed "2.50" is stored as the number 2.5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB WHERE CKName = '总仓' AND UpAmount = 2.5")), 2);
}

TEST_P(FrmGoodsTest, TheChooserAnswersByMode)
{
    {
        popParms pop;
        pop.Init(QStringLiteral("请选择"), QStringLiteral("1 A,2 B,C"), 3);
        ASSERT_EQ(pop.lstParm->count(), 3);
        // "C" has no space, so there is no leading part to return. The dialog still closes as
        // confirmed, with an empty text.
        pop.lstParm->setCurrentRow(2);
        pop.Confirm();
        EXPECT_EQ(pop.ModalResult, 1);
        EXPECT_EQ(pop.ResultText, QString());
    }
    {
        popParms pop;
        pop.Init(QStringLiteral("请选择"), QStringLiteral("1 A,2 B,C"), 3);
        // The answer is the part before the space, so "2 B" gives "2".
        pop.lstParm->setCurrentRow(1);
        pop.Confirm();
        EXPECT_EQ(pop.ResultText, QStringLiteral("2"));
    }
    {
        popParms pop;
        pop.Init(QStringLiteral("请选择商品"), QString(), 2);
        pop.show();
        // The same key event is sent twice. The first time no group has been clicked and nothing
        // can be chosen, so the dialog has to stay open with its result at 0.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&pop, &enter);
        EXPECT_EQ(pop.ModalResult, 0);
        EXPECT_TRUE(pop.isVisible());
        TreeNode *n = pop.treeGroup->Node(QStringLiteral("7K"));
        ASSERT_NE(n, nullptr);
        pop.treeGroup_NodeClick(n);
        // F1 is the only goods in group 7, so Enter now returns it without a row being picked
        // first.
        QApplication::sendEvent(&pop, &enter);
        EXPECT_EQ(pop.ModalResult, 1);
        EXPECT_EQ(pop.ResultText, QStringLiteral("F1"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_CKCJB")), 0);
    }
}

TEST_P(FrmGoodsTest, BillOfMaterialsPageWithTheEditionSwitchOff)
{
    // Has to be set before open(), or the page would still be hidden. TearDown puts the old value
    // back.
    glngSoftFlag = 0;
    addGoods(4, QStringLiteral("C"), {{QStringLiteral("GroupID"), 7}});
    // C is stored as made from A5%. Putting C under A5% later closes the loop A5% -> C -> A5%,
    // which the save has to find.
    insert(QStringLiteral("SC_BOM"), {{QStringLiteral("ID"), 1}, {QStringLiteral("ParentCode"), QStringLiteral("C")},
                                      {QStringLiteral("Code"), QStringLiteral("A5%")}, {QStringLiteral("Amount"), 1}});
    frmGoods &w = *open();
    ASSERT_TRUE(w.TabProp->isTabVisible(2));
    clickGroup(w, QStringLiteral("5K"));
    ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), QStringLiteral("A5%")));
    w.TabProp->setCurrentIndex(2);
    ASSERT_EQ(w.mlngCurTab, 2);
    FlexGrid &bom = *w.grdProp[2];

    clsMtl self;
    self.Code = QStringLiteral("A5%");
    EXPECT_FALSE(w.InsertMtlBom(self));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("编码【A5%】 跟主编码相同，请重新选择!"));

    // C's stored structure lists the parent: the save is refused and writes nothing.
    clsMtl c;
    c.Code = QStringLiteral("C");
    // The insert accepts C because it only compares codes on the page. The loop through stored
    // structures is found in SaveBOM.
    ASSERT_TRUE(w.InsertMtlBom(c));
    EXPECT_FALSE(w.SaveBOM());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("\rA5%->A5%该物料清单存在循环引用问题！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SC_BOM WHERE ParentCode = 'A5%'")), 0);

    // Takes out C, the only component row, so that the next save is not refused for the same loop.
    bom.RemoveItem(bom.FixedRows());
    clsMtl x;
    x.Code = QStringLiteral("F1");
    ASSERT_TRUE(w.InsertMtlBom(x));
    EXPECT_FALSE(w.InsertMtlBom(x));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("编码【F1】 已经存在！请重新选择!"));
    ASSERT_TRUE(w.SaveBOM());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功保存！"));
    // No amount was set on x, and the row is stored with 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SC_BOM WHERE ParentCode = 'A5%' AND Code = 'F1' AND Amount = 1")), 1);
    // Saving the components also writes the user's name to the parent goods' own record.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillMan FROM Pub_CJB WHERE Code = 'A5%'")), QStringLiteral("Admin"));

    w.tbrProp_ButtonClick(QStringLiteral("Audit"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("单据审核成功！"));
    EXPECT_FALSE(bom.isEnabled());
    w.tbrProp_ButtonClick(QStringLiteral("Add"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经审核不能再增加"));
    // The one row is F1: the audited page refused Add and left the list as it was.
    EXPECT_EQ(bom.Rows() - bom.FixedRows(), 1);
}

TEST_P(FrmGoodsTest, AComponentComesFromTheChooserUnderItsCell)
{
    glngSoftFlag = 0;
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("5K"));
    ASSERT_TRUE(w.FindGridRow(*w.grdPage, QStringLiteral("Code"), QStringLiteral("A5%")));
    w.TabProp->setCurrentIndex(2);
    // Adds an empty component row. Its code is filled in afterwards through the chooser.
    w.tbrProp_ButtonClick(QStringLiteral("Add"));
    FlexGrid &bom = *w.grdProp[2];
    ASSERT_EQ(bom.Rows() - bom.FixedRows(), 1);
    // The chooser is modal, so the callback has to be in place before the mouse handler opens it.
    // Clicking group 7 leaves F1 as the only goods for Confirm to take.
    testkit::WhenModal<popParms>([](popParms *pop) {
        pop->treeGroup_NodeClick(pop->treeGroup->Node(QStringLiteral("7K")));
        pop->Confirm();
    });
    // Stands for a mouse press on the first data row of page 2. It returns after the chooser has
    // closed, so the row can be read at once.
    w.grdProp_BeforeMouseDown(2, bom.FixedRows());
    EXPECT_EQ(bom.TextMatrix(bom.FixedRows(), bom.ColIndex(u"Code")), QStringLiteral("F1"));
    // The row carries a clsMtl object as well as its texts, and the amount there starts at 1.
    EXPECT_DOUBLE_EQ(bom.RowObject<clsMtl>(bom.FixedRows())->Amount(), 1);

    // Deleting a component asks first, listing the row; No keeps it.
    bom.Select(bom.FixedRows(), 1);
    dialogs.answerMessage(ui::vbNo);
    w.tbrProp_ButtonClick(QStringLiteral("Delete"));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("删除下列行："))) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("F1")));
    EXPECT_EQ(bom.Rows() - bom.FixedRows(), 1);
    dialogs.answerMessage(ui::vbYes);
    w.tbrProp_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(bom.Rows() - bom.FixedRows(), 0);
}

TEST_P(FrmGoodsTest, SynchronisingUnitsAsksTwice)
{
    addStockBill(1, QStringLiteral("RK-1"), 21, QStringLiteral("供应商"));
    addStockLine(1, QStringLiteral("RK-1"), QStringLiteral("F1"), 1, 3, {{QStringLiteral("Unit"), QStringLiteral("个")}});
    // Gives the goods another unit than its bill line, so there is something to bring into step.
    exec(QStringLiteral("UPDATE Pub_CJB SET Unit = '箱' WHERE Code = 'F1'"));
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("7K"));
    w.grdPage->Select(w.grdPage->FixedRows(), 1);
    dialogs.answerMessage(ui::vbOK);
    // The first question is accepted and the second cancelled, which must leave the bill line at
    // its old unit.
    dialogs.answerMessage(ui::vbCancel);
    w.ProcPopupCmd(13);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE Unit = '个'")), 1);
    dialogs.answerMessage(ui::vbOK);
    dialogs.answerMessage(ui::vbOK);
    w.ProcPopupCmd(13);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("同步完成!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JXC_IOCKCJB WHERE Unit = '箱'")), 1);
}

TEST_P(FrmGoodsTest, DroppingGoodsOnAGroupNeedsTheEditRight)
{
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("5K"));
    w.grdPage->Select(w.grdPage->FixedRows(), 1, w.grdPage->Rows() - 1, 1);
    // Refuses operation 3, the edit right, after the window has opened. The right is therefore
    // checked when the goods are dropped.
    deny(1245, QStringLiteral("AANAAAAAA"));
    EXPECT_FALSE(w.treeGroup_OLEDragDrop(w.treeGroup->Node(QStringLiteral("7K"))));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE GroupID = 7")), 1);
    gdicUserPerm.Clear();
    EXPECT_FALSE(w.treeGroup_OLEDragDrop(w.treeGroup->Node(QStringLiteral("5K")))); // the group shown
    ASSERT_TRUE(w.treeGroup_OLEDragDrop(w.treeGroup->Node(QStringLiteral("7K"))));
    // Three is F1 plus the two goods moved, including A5x, which came from the child group 6.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE GroupID = 7")), 3);
    // Group 5 is empty by now, so a full list shows that the window has moved on to the target
    // group.
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("A5%"), QStringLiteral("A5x"), QStringLiteral("F1")}));
}

TEST_P(FrmGoodsTest, OnlyAnAdministratorImportsAGoodsLibrary)
{
    // The right asked for belongs to command 1249, not to the window's own 1245, and is its first
    // operation.
    deny(1249, QStringLiteral("NAAAAAAAA"));
    frmGoods &w = *open();
    w.ProcImpMtlFile();
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("需要有管理员操作权限才能执行此操作，在【文件】-【操作员管理】或【用户管理】可以设置权限管理！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB")), 3);
}

TEST_P(FrmGoodsTest, GoodsComeInThroughTheImportDialogAndGoOutToASpreadsheet)
{
    frmGoods &w = *open();
    w.tbrTop_ButtonClick(QStringLiteral("Import"));
    // The import dialog does not block, so the button call has already returned and the test can
    // drive the dialog directly.
    dlgImpData *d = mdlIO::OpenImportDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("导入记录[商品资料]"));
    EXPECT_EQ(d->mstrTable, QStringLiteral("Pub_CJB"));
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("goods.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("code,name\r\nN1,橙汁\r\n");
    csv.close();
    d->optDbType[2]->setChecked(true);
    d->txtFile->setText(csv.fileName());
    d->LoadImpFile(0);
    // Makes sure that both target columns exist before their names are read through the pointers
    // below.
    ASSERT_TRUE(d->mdicCols.Item(QStringLiteral("Code")) && d->mdicCols.Item(QStringLiteral("Name")));
    // Source columns count from 1, so 1 is the file's "code" and 2 its "name".
    d->SetMapping(1, d->mdicCols.Item(QStringLiteral("Code"))->name);
    d->SetMapping(2, d->mdicCols.Item(QStringLiteral("Name"))->name);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导入1记录！对于重复记录系统会自动加上后缀字母"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJB WHERE Code = 'N1' AND Name = '橙汁'")), 1);
    d->close();

    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    dialogs.answerFile(file);
    // Answers No to opening the exported file, so no outside program is started.
    dialogs.answerMessage(ui::vbNo);
    w.tbrTop_ButtonClick(QStringLiteral("Export"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"));
    EXPECT_TRUE(QFile::exists(file));
}

TEST_P(FrmGoodsTest, BatchEditOffersOnlyVisibleStoredColumns)
{
    frmGoods &w = *open();
    const QStringList fields = w.BatchFields();
    QStringList keys;
    // The key is the part before the first bar.
    for (const QString &f : fields)
        keys << f.section(QLatin1Char('|'), 0, 0);
    EXPECT_TRUE(keys.contains(QStringLiteral("Name")));
    EXPECT_TRUE(keys.contains(QStringLiteral("SalePrice")));
    for (const char *absent : {"ID", "Code", "GroupName"})
        EXPECT_FALSE(keys.contains(QString::fromLatin1(absent))) << absent;
}

TEST_P(FrmGoodsTest, PicturesAreAddedForTheCurrentGoods)
{
    const QString path = QDir(home.path()).filePath(QStringLiteral("a.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    // A real image is needed, since the list entry is expected to carry an icon made from it.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    frmGoods &w = *open();
    clickGroup(w, QStringLiteral("7K"));
    dialogs.answerFiles({path});
    // The text asked for after the file is chosen becomes the caption of the list entry.
    dialogs.answerInput(QStringLiteral("红色"));
    w.tbrPropEx_ButtonClick(QStringLiteral("Add"));
    ASSERT_EQ(w.lstProp->count(), 1);
    EXPECT_EQ(w.lstProp->item(0)->text(), QStringLiteral("红色"));
    EXPECT_FALSE(w.lstProp->item(0)->icon().isNull());
    // ObjID 3 is the ID under which F1 was seeded, so the picture is tied to the current goods.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJImg WHERE ObjID = 3")), 1);
}
