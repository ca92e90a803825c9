// The front desk's windows opened through the commands, with the windows registered as the
// program registers them: the room types kept in the tree of the room list and given to rooms in
// their record form, the rooms landing on their type's page of the seat board, and the seat
// board kept above the main window and listed among its windows.

#include "program_fixture.h"

#include "app/program_registration.h"
#include "bills/window/frm_hotel.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/dlg_input_db.h"
#include "lists/dlg_customer.h"
#include "platform/db/dbtool.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "records/dialog/dlg_input_ex.h"
#include "shell/command_bars.h"
#include "shell/nav_dispatch.h"
#include "testkit/when_modal.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

class FrontDeskWindows : public ProgramTest
{
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<dlgCustomer *>(w) || qobject_cast<frmHotel *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramTest::TearDown();
    }

    DbTool &db() { return acct.db(); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params); }

    // The window of class T command `id` opens.
    template<class T>
    static T *open(const frmMain &main, int id)
    {
        const QSet<QWidget *> before = openWindows(main);
        mdlNav::WinCmdMsg(id);
        QCoreApplication::processEvents();
        for (QWidget *w : openWindows(main) - before)
            if (auto *found = qobject_cast<T *>(w))
                return found;
        return nullptr;
    }

    // Adds a seat through the record form of `list`: code, and the type picked by name (empty:
    // the form's own choice); the type the form offered first in `offered`.
    static void addSeat(dlgCustomer &list, const QString &code, const QString &type, QString &offered, QStringList &types)
    {
        testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
            ControlItem *item = d->Field(QStringLiteral("GroupName"));
            if (item && item->cmbBox) {
                offered = item->cmbBox->currentText();
                for (int i = 0; i < item->cmbBox->count(); ++i)
                    types << item->cmbBox->itemText(i);
                if (!type.isEmpty())
                    item->cmbBox->setCurrentIndex(item->cmbBox->findText(type));
            }
            d->SetFieldText(QStringLiteral("Code"), code);
            d->SetFieldText(QStringLiteral("Name"), code);
            d->SetFieldText(QStringLiteral("PriceDay"), QStringLiteral("388"));
            d->tbrTop_ButtonClick(QStringLiteral("OK"));
            if (d->isVisible())
                d->close();
        });
        list.tbrTop_ButtonClick(QStringLiteral("Add"));
    }
};

TEST_P(FrontDeskWindows, RoomTypesAreKeptAndGivenToRooms)
{
    testkit::EditionRun run(edition());
    ASSERT_TRUE(run.ok());
    RegisterProgramWindows();
    frmMain main;
    main.OpenFile();
    ASSERT_TRUE(main.mblnLoggedIn);

    // The room list shows the types in its tree.
    dlgCustomer *rooms = open<dlgCustomer>(main, 1250);
    ASSERT_TRUE(rooms);
    ASSERT_TRUE(rooms->treeGroup->isVisibleTo(rooms));
    TreeNode *standard = rooms->treeGroup->Node(QStringLiteral("1K"));
    ASSERT_TRUE(standard && rooms->treeGroup->Node(QStringLiteral("2K")));
    EXPECT_EQ(standard->Text(), QStringLiteral("标准间"));

    // A further type beside them.
    rooms->treeGroup->SetSelectedItem(standard);
    testkit::WhenModal<dlgInputDB>([](dlgInputDB *d) {
        d->txtCode->setText(QStringLiteral("03"));
        d->txtName->setText(QStringLiteral("套房"));
        d->cmdOK_Click();
    });
    rooms->tbrGroup_ButtonClick(QStringLiteral("GroupAdd"));
    const int suite = value(QStringLiteral("SELECT ID FROM Hotel_Group WHERE Name = '套房' AND ParentID = 0 AND Code = '03'")).toInt();
    ASSERT_GT(suite, 2) << dialogs.lastMessage().toStdString();
    TreeNode *suiteNode = rooms->treeGroup->SelectedItem();
    ASSERT_TRUE(suiteNode);
    EXPECT_EQ(suiteNode->Text(), QStringLiteral("套房"));

    // A room added under the type takes it; one whose type is picked in the form takes that one.
    rooms->treeGroup_NodeClick(suiteNode);
    QString offered;
    QStringList types;
    addSeat(*rooms, QStringLiteral("104"), QString(), offered, types);
    EXPECT_EQ(offered, QStringLiteral("套房"));
    EXPECT_EQ(types, (QStringList{QStringLiteral("标准间"), QStringLiteral("豪华间"), QStringLiteral("套房")}));
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Hotel WHERE Code = '104'")).toInt(), suite);
    EXPECT_EQ(value(QStringLiteral("SELECT GroupName FROM Hotel WHERE Code = '104'")).toString(), QStringLiteral("套房"));
    addSeat(*rooms, QStringLiteral("105"), QStringLiteral("豪华间"), offered, types);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Hotel WHERE Code = '105'")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT GroupName FROM Hotel WHERE Code = '105'")).toString(), QStringLiteral("豪华间"));

    // The board shows each room on its type's page, and is a working window of the main window.
    frmHotel *board = open<frmHotel>(main, 1255);
    ASSERT_TRUE(board);
    QStringList pages;
    for (int i = 0; i < board->tabGroups->count(); ++i)
        pages << board->tabGroups->tabText(i);
    EXPECT_FALSE(pages.contains(QStringLiteral("其他")));
    const QListWidgetItem *item = board->ItemOf(QStringLiteral("104"));
    ASSERT_TRUE(item);
    const int page = board->tabGroups->indexOf(item->listWidget());
    ASSERT_GE(page, 0);
    EXPECT_EQ(board->tabGroups->tabText(page), QStringLiteral("套房"));
    EXPECT_EQ(board->parentWidget(), &main);
    EXPECT_TRUE(qobject_cast<QDialog *>(board));
    EXPECT_TRUE(CommandBars::OwnedWorkingWindows(&main).contains(board));
    EXPECT_TRUE(CommandBars::OwnedWorkingWindows(&main).contains(rooms));
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_TEST_SUITE_P(Editions, FrontDeskWindows, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(21)),
                         ProgramTest::EngineAndEdition);

} // namespace
