// The front desk's windows opened through the commands, with the windows registered as the
// program registers them: the room types kept in the tree of the room list and given to rooms in
// their record form, the rooms landing on their type's page of the seat board, the seat board
// kept above the main window and listed among its windows, and a seat of each front-desk edition
// opened, given a line and brought to its checkout from the board (VIREL_SCREENSHOT_DIR=… keeps
// a picture of each window for a look at its layout and words).

#include "program_fixture.h"

#include "app/program_registration.h"
#include "bills/window/dlg_order.h"
#include "bills/window/frm_hotel.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/dlg_input_db.h"
#include "lists/dlg_customer.h"
#include "platform/db/dbtool.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "records/dialog/dlg_input_ex.h"
#include "shell/command_bars.h"
#include "shell/nav_dispatch.h"
#include "testkit/when_modal.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QToolBar>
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
        program.reset();
        run.reset();
        ProgramTest::TearDown();
    }

    // The program started as the test's edition, the set opened and the administrator logged in.
    frmMain &start()
    {
        run.emplace(edition());
        EXPECT_TRUE(run->ok());
        RegisterProgramWindows();
        program.emplace();
        program->OpenFile();
        return *program;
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

    std::optional<testkit::EditionRun> run;
    std::optional<frmMain> program;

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
    frmMain &main = start();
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

    // Renamed, the type shows its new name on its rooms, and only on them.
    rooms->treeGroup->SetSelectedItem(rooms->treeGroup->Node(QStringLiteral("1K")));
    testkit::WhenModal<dlgInputDB>([](dlgInputDB *d) {
        d->txtName->setText(QStringLiteral("标准房"));
        d->cmdOK_Click();
    });
    rooms->tbrGroup_ButtonClick(QStringLiteral("GroupEdit"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Hotel_Group WHERE ID = 1")).toString(), QStringLiteral("标准房"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel WHERE ObjID = 1 AND GroupName = '标准房'")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel WHERE GroupName = '标准房'")).toInt(), 3);
    EXPECT_EQ(rooms->treeGroup->Node(QStringLiteral("1K"))->Text(), QStringLiteral("标准房"));

    // A type its rooms still hold is refused before anything is asked; emptied, it goes (a top
    // type like any other).
    const auto deleteType = [&](const QString &key) {
        rooms->treeGroup->SetSelectedItem(rooms->treeGroup->Node(key));
        rooms->tbrGroup_ButtonClick(QStringLiteral("GroupDel"));
    };
    const int asked = dialogs.shown().size();
    deleteType(QString::number(suite) + QLatin1Char('K'));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("还有 1 个房间属于[套房]，不能删除！请先把这些房间改为其他类型。"));
    EXPECT_EQ(dialogs.shown().size(), asked + 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel_Group WHERE ID = ?"), {suite}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Hotel WHERE Code = '104'")).toInt(), suite);
    ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Hotel SET ObjID = 2, GroupName = '豪华间' WHERE Code = '104'")));
    dialogs.answerMessage(ui::vbOK);
    deleteType(QString::number(suite) + QLatin1Char('K'));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel_Group WHERE ID = ?"), {suite}).toInt(), 0);
    EXPECT_EQ(rooms->treeGroup->Node(QString::number(suite) + QLatin1Char('K')), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Hotel WHERE ObjID = 2")).toInt(), 5);

    EXPECT_EQ(home.log(), QString());
}

// The visible bill window of operation `msgID`; null when none.
dlgOrder *deskWindow(int msgID)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<dlgOrder *>(top); w && w->isVisible() && w->GetMsgID() == msgID)
            return w;
    return nullptr;
}

void shot(QWidget &w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList labels(const QWidget &w)
{
    QStringList out;
    for (const QLabel *l : w.findChildren<QLabel *>())
        if (l->isVisibleTo(&w))
            out << l->text();
    return out;
}

class DeskEditions : public FrontDeskWindows
{
};

TEST_P(DeskEditions, ASeatIsOpenedGivenALineAndBroughtToItsCheckoutFromTheBoard)
{
    frmMain &main = start();
    ASSERT_TRUE(main.mblnLoggedIn);
    const QString code = edition() == 22 ? QStringLiteral("A01") : edition() == 24 ? QStringLiteral("V01") : QStringLiteral("101");
    const QString name = QString::number(edition()) + QLatin1Char('_');

    frmHotel *board = open<frmHotel>(main, 1255);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->Seat(code));
    shot(*board, name + QStringLiteral("board"));

    // Opening: the words are the seat's own.
    frmHotel::OpenOperation(*board->Seat(code), 1162);
    dlgOrder *w = deskWindow(1162);
    ASSERT_TRUE(w);
    if (edition() != 21)
        for (const QString &hotelWord : {QStringLiteral("入住天数"), QStringLiteral("证件类型"), QStringLiteral("证件号码")})
            EXPECT_FALSE(labels(*w).contains(hotelWord)) << hotelWord.toStdString();
    shot(*w, name + QStringLiteral("checkin"));
    w->ButtonClick(QStringLiteral("OK"));
    ASSERT_FALSE(w->isVisible()) << dialogs.lastMessage().toStdString();
    QCoreApplication::processEvents();
    board->LoadMainRs();
    ASSERT_EQ(board->Seat(code)->State, 1);

    // The open seat's cell holds every line of its text: code, state, type and kind of stay.
    const QListWidgetItem *cell = board->ItemOf(code);
    ASSERT_TRUE(cell);
    const QStringList lines = cell->text().split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.value(1), QStringLiteral("开单"));
    const QFontMetrics metrics(cell->listWidget()->font());
    EXPECT_GE(cell->sizeHint().height(), int(lines.size()) * metrics.lineSpacing());
    EXPECT_GE(cell->listWidget()->gridSize().height(), cell->sizeHint().height());
    for (const QString &line : lines)
        EXPECT_GE(cell->sizeHint().width(), metrics.horizontalAdvance(line)) << line.toStdString();
    // Each cell's lines are laid out whole by its label, the free ones as the open one.
    for (int i = 0; i < cell->listWidget()->count(); ++i) {
        QListWidgetItem *each = cell->listWidget()->item(i);
        const auto *label = qobject_cast<QLabel *>(cell->listWidget()->itemWidget(each));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), each->text());
        EXPECT_GE(each->text().count(QLatin1Char('\n')), 2) << each->text().toStdString();
    }
    shot(*board, name + QStringLiteral("board_open"));

    // Consumption, then its checkout.
    frmHotel::OpenOperation(*board->Seat(code), 1164);
    w = deskWindow(1164);
    ASSERT_TRUE(w);
    shot(*w, name + QStringLiteral("consumption"));
    QAction *jz = w->findChild<QToolBar *>(QStringLiteral("tbrTop1"))->findChild<QAction *>(QStringLiteral("JZ"));
    ASSERT_TRUE(jz);
    jz->trigger();
    QCoreApplication::processEvents();
    w = deskWindow(1166);
    ASSERT_TRUE(w) << dialogs.lastMessage().toStdString();
    shot(*w, name + QStringLiteral("checkout"));
    w->close();
    EXPECT_EQ(home.log(), QString());
}

// What every cell of the board shows: text, colour and details (the time used left out, as it
// moves with the clock).
QStringList boardCells(const frmHotel &board)
{
    QStringList out;
    for (int t = 0; t < board.tabGroups->count(); ++t) {
        const auto *list = qobject_cast<const QListWidget *>(board.tabGroups->widget(t));
        for (int i = 0; list && i < list->count(); ++i) {
            const QListWidgetItem *item = list->item(i);
            QStringList details = item->toolTip().split(QLatin1Char('\n'));
            details.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("已用时间")); });
            out << item->text() + QLatin1Char('|') + item->background().color().name() + QLatin1Char('|') + details.join(u'/');
        }
    }
    return out;
}

// After an OK the open board shows the saved seat at once, as a whole new load of it would.
TEST_P(DeskEditions, TheOpenBoardShowsWhatASaveChanged)
{
    frmMain &main = start();
    ASSERT_TRUE(main.mblnLoggedIn);
    const QString code = edition() == 22 ? QStringLiteral("A01") : edition() == 24 ? QStringLiteral("V01") : QStringLiteral("101");
    frmHotel *board = open<frmHotel>(main, 1255);
    ASSERT_TRUE(board);
    ASSERT_TRUE(board->Seat(code));
    ASSERT_EQ(board->Seat(code)->State, 0);

    frmHotel::OpenOperation(*board->Seat(code), 1162);
    dlgOrder *w = deskWindow(1162);
    ASSERT_TRUE(w);
    w->ButtonClick(QStringLiteral("OK"));
    ASSERT_FALSE(w->isVisible()) << dialogs.lastMessage().toStdString();
    QCoreApplication::processEvents();
    ASSERT_TRUE(board->Seat(code));
    EXPECT_EQ(board->Seat(code)->State, 1);
    ASSERT_TRUE(board->ItemOf(code));
    EXPECT_EQ(board->ItemOf(code)->text().split(QLatin1Char('\n')).value(1), QStringLiteral("开单"));
    const QStringList shown = boardCells(*board);
    board->LoadMainRs();
    EXPECT_EQ(shown, boardCells(*board));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *order = qobject_cast<dlgOrder *>(top); order && order->isVisible())
            order->close();
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_TEST_SUITE_P(Editions, DeskEditions, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(21, 22, 24)),
                         ProgramTest::EngineAndEdition);
INSTANTIATE_TEST_SUITE_P(Editions, FrontDeskWindows, ::testing::Combine(::testing::Values(0, 1), ::testing::Values(21)),
                         ProgramTest::EngineAndEdition);

} // namespace
