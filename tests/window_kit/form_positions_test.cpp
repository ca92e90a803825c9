/*
 * Checks how mdlReg stores a window's place, size and state and gives them back, first through the
 * per-user store, then through table RegPostion once SetPosDB has been called. Most tests save one
 * form and load another with the same object name, because the stored values are found by that
 * name plus, for the Ex calls, a variant suffix. Geometry is compared in pixels and stored values
 * in twips. StoreGuard gives a test its own store file and resets mdlReg around it, since both
 * keep state between calls. Further tests cover screen limits, combo box lists, the interface font
 * size and windows really closed and reopened.
 */
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/sys/user_store.h"
#include "testkit/testkit.h"
#include "window_kit/form_pos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using mdlReg::RegRoot;

// Each form has its own subkey below this one, named after its object name, for example
// ...\Postion\dlgTest. The spelling is part of the stored key, so correcting it here would make
// the lookups miss.
const QString kPostion = QStringLiteral("SOFTWARE\\QXSoft\\virel\\Postion");

// Twips to pixels is 15:1, so these designed geometries are whole twips.
std::unique_ptr<QWidget> MakeForm(const QString &name, const QRect &pixels = QRect(10, 20, 300, 200))
{
    auto form = std::make_unique<QWidget>();
    // The object name decides which stored entry a form uses. Two forms made with the same name
    // share one entry, which is how the tests reopen a window.
    form->setObjectName(name);
    form->setWindowTitle(QStringLiteral("窗口"));
    form->setGeometry(pixels);
    return form;
}

// Takes twips and returns pixels. The division drops any remainder, so 10500 x 7500 gives exactly
// 700 x 500, while 500 gives 33.
QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Points the per-user store at a file in a fresh temporary directory for as long as it lives, then
// puts mdlReg and the store path back.
class StoreGuard
{
public:
    StoreGuard()
    {
        UserStore::SetPath(dir.filePath(QStringLiteral("registry.ini")));
        mdlReg::Reset();
    }
    // The body of the destructor runs before the member dir is destroyed, so the store is already
    // turned away from the directory when that is deleted.
    ~StoreGuard()
    {
        mdlReg::Reset();
        UserStore::SetPath(QString());
    }
    // Members are built before the constructor's body runs, so the directory exists by the time
    // its path is handed to UserStore.
    QTemporaryDir dir;
};

// GoogleTest builds a new fixture object for each test, so a test starts with an empty store and
// cannot see what another one saved.
class FormPositions : public ::testing::Test
{
protected:
    StoreGuard store;
};

TEST_F(FormPositions, WindowComesBackWhereItWasClosed)
{
    auto form = MakeForm(QStringLiteral("dlgTest"), QRect(100, 50, 400, 300));
    mdlReg::SaveFormPos(form.get());
    const QString key = kPostion + QStringLiteral("\\dlgTest");
    // 100 pixels x 15 = 1500 twips, and 400 x 15 = 6000. The fallback -1 is none of the expected
    // values, so a missing entry fails the check.
    EXPECT_EQ(mdlReg::GetRegLong(key, QStringLiteral("Left"), -1), 1500);
    EXPECT_EQ(mdlReg::GetRegLong(key, QStringLiteral("Width"), -1), 6000);
    EXPECT_EQ(mdlReg::GetRegLong(key, QStringLiteral("State"), -1), 0);

    // The second form starts at MakeForm's default 10, 20, 300 x 200, so the expected geometry can
    // come only from the store.
    auto again = MakeForm(QStringLiteral("dlgTest"));
    mdlReg::LoadFormPos(again.get());
    EXPECT_EQ(again->geometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(again->windowState() & Qt::WindowMaximized, Qt::WindowNoState);
}

TEST_F(FormPositions, WithoutAStoredPositionTheDefaultsApply)
{
    auto form = MakeForm(QStringLiteral("frmMain"));
    // The defaults are twips as well: 1500 becomes 100 pixels, 10500 becomes 700 and 7500 becomes
    // 500. The closing 2 is the state value for maximised.
    mdlReg::LoadFormPos(form.get(), false, 1500, 1500, 10500, 7500, 2);
    EXPECT_EQ(form->geometry(), TwipsRect(1500, 1500, 10500, 7500));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);

    // 0 takes the window's own value.
    auto other = MakeForm(QStringLiteral("dlgOther"), QRect(10, 20, 300, 200));
    // Only the top is given, and 1500 / 15 = 100 replaces the form's 20. Left, width and height
    // are 0 and stay at 10, 300 and 200.
    mdlReg::LoadFormPos(other.get(), false, 0, 1500, 0, 0, 0);
    EXPECT_EQ(other->geometry(), QRect(10, 100, 300, 200));
}

// Saving a maximised window may change the stored state but not the stored place. Otherwise the
// window would have no normal place to return to when it is restored.
TEST_F(FormPositions, AMaximisedWindowKeepsItsLastNormalPlace)
{
    auto form = MakeForm(QStringLiteral("frmMain"), QRect(30, 40, 600, 450));
    mdlReg::SaveFormPos(form.get());
    // This geometry differs from the one just saved. If the second save wrote it, the reload below
    // would give 0, 0, 900 x 700.
    form->setGeometry(0, 0, 900, 700);
    form->setWindowState(Qt::WindowMaximized);
    mdlReg::SaveFormPos(form.get());

    auto again = MakeForm(QStringLiteral("frmMain"));
    mdlReg::LoadFormPos(again.get());
    EXPECT_EQ(again->geometry(), QRect(30, 40, 600, 450));
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
}

TEST_F(FormPositions, AStoredMinimisedStateComesBackNormal)
{
    const QString key = kPostion + QStringLiteral("\\dlgMin");
    // State 1 stands for minimised. No other value is stored, so the same load also shows what
    // happens to missing geometry.
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("State"), 1);
    auto form = MakeForm(QStringLiteral("dlgMin"));
    // Starting maximised proves that the load actively clears the state. A form that was normal
    // from the start would pass even if the load did nothing.
    form->setWindowState(Qt::WindowMaximized);
    mdlReg::LoadFormPos(form.get());
    EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
    // Values that are not stored keep the window's own.
    EXPECT_EQ(form->geometry(), QRect(10, 20, 300, 200));
}

// The suffix keeps two entries for forms that share one object name, and the third argument of
// LoadFormPosEx limits a load to the size.
TEST_F(FormPositions, VariantsAndSizeOnly)
{
    auto one = MakeForm(QStringLiteral("dlgOrder"), QRect(15, 15, 300, 300));
    auto two = MakeForm(QStringLiteral("dlgOrder"), QRect(60, 60, 450, 150));
    mdlReg::SaveFormPosEx(one.get(), QStringLiteral("1"));
    mdlReg::SaveFormPosEx(two.get(), QStringLiteral("2"));

    auto form = MakeForm(QStringLiteral("dlgOrder"), QRect(5, 6, 100, 100));
    mdlReg::LoadFormPosEx(form.get(), QStringLiteral("1"));
    EXPECT_EQ(form->geometry(), QRect(15, 15, 300, 300));
    // Only the 450 x 150 of variant 2 is taken. The corner 15, 15 left by the load of variant 1
    // stays, although variant 2 was saved at 60, 60.
    mdlReg::LoadFormPosEx(form.get(), QStringLiteral("2"), true);
    EXPECT_EQ(form->geometry(), QRect(15, 15, 450, 150));
}

TEST(FramePlace, TheFrameLiesOnTheAvailableAreaWithItsTitleBarReachable)
{
    // A panel takes the top 24 pixels of a 1280 x 800 screen.
    const QRect avail(0, 24, 1280, 776);
    // The last row of the area is 24 + 776 - 1 = 799, so a 30 pixel title bar can start at 769 at
    // the lowest and a 40 pixel one at 759. An unknown height of 0 is treated like 30. Sideways
    // the limits are 1279 - 120 = 1159 on the right and 120 - 400 = -280 on the left. A frame
    // starting at 1100 still shows 180 pixels and is left alone.
    const struct {
        const char *name;
        QRect frame;
        int title;
        QRect placed;
    } cases[] = {
        {"inside stays", QRect(100, 200, 400, 330), 30, QRect(100, 200, 400, 330)},
        {"top at the area's top stays", QRect(100, 24, 400, 330), 30, QRect(100, 24, 400, 330)},
        {"at the screen's top, under the panel", QRect(100, 0, 400, 330), 30, QRect(100, 24, 400, 330)},
        {"title bar above the screen", QRect(100, -200, 400, 330), 30, QRect(100, 24, 400, 330)},
        {"title bar below the bottom", QRect(100, 900, 400, 330), 30, QRect(100, 769, 400, 330)},
        {"a taller title bar stays whole", QRect(100, 900, 400, 330), 40, QRect(100, 759, 400, 330)},
        {"unknown title bar keeps a grip", QRect(100, 900, 400, 330), 0, QRect(100, 769, 400, 330)},
        {"partly off the right stays", QRect(1100, 200, 400, 330), 30, QRect(1100, 200, 400, 330)},
        {"off the right", QRect(2000, 200, 400, 330), 30, QRect(1159, 200, 400, 330)},
        {"off the left", QRect(-1000, 200, 400, 330), 30, QRect(-280, 200, 400, 330)},
        {"larger than the area", QRect(0, 0, 2000, 1000), 30, QRect(0, 24, 1280, 776)},
    };
    // The row's name is added to a failure, because the loop goes on after a mismatch and the
    // rectangles alone would not tell which case it was.
    for (const auto &c : cases)
        EXPECT_EQ(mdlReg::FrameOnScreen(c.frame, c.title, avail), c.placed) << c.name;
    // On a second screen beside the first.
    EXPECT_EQ(mdlReg::FrameOnScreen(QRect(1500, -50, 400, 300), 30, QRect(1280, 0, 1920, 1080)), QRect(1500, 0, 400, 300));
}

TEST_F(FormPositions, AStoredPlaceAboveTheScreenComesBackOnIt)
{
    // The real screen is asked, since the place of its available area differs from one desktop to
    // another.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QString key = kPostion + QStringLiteral("\\dlgHigh");
    // In pixels the stored place is left 100, top -200 and size 300 x 200, so the title bar would
    // lie above the screen.
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("State"), 0);
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("Left"), 1500);
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("Top"), -3000);
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("Width"), 4500);
    mdlReg::SetKeyValue(RegRoot::CurrentUser, key, QStringLiteral("Height"), 3000);
    // The window is owned by the main window, whose frame tells what the window's will be.
    QWidget main;
    main.setGeometry(200, 200, 300, 200);
    // The main window has to be on screen, with its events handled, before its frame can be
    // measured.
    main.show();
    QCoreApplication::processEvents();
    // The form is declared after main and so is destroyed before it, which takes it out of main's
    // children. In the opposite order main would delete the form and the unique_ptr would delete
    // it again.
    auto form = MakeForm(QStringLiteral("dlgHigh"));
    form->setParent(&main, Qt::Window);
    // Reparenting can move a widget, so the starting geometry is set after setParent.
    form->setGeometry(10, 20, 300, 200);
    mdlReg::LoadFormPos(form.get());
    form->show();
    // Left as stored; the title bar just below the screen's top.
    EXPECT_EQ(form->geometry().left(), 100);
    // The frame is compared with the screen here, not the client area, which begins lower by the
    // height of the title bar.
    EXPECT_EQ(form->frameGeometry().top(), avail.top());
    EXPECT_EQ(form->size(), QSize(300, 200));
    // What is stored again is the client area's place, which comes back as it was.
    mdlReg::SaveFormPos(form.get());
    EXPECT_EQ(mdlReg::GetRegLong(key, QStringLiteral("Top"), -1), form->geometry().top() * 15);
}

TEST_F(FormPositions, ComboEntriesAreStoredWithCarriageReturnsAndAppended)
{
    auto form = MakeForm(QStringLiteral("dlgLogin"));
    // The combo boxes are children of the form but live on the stack. They are declared after it,
    // so they are gone before the form deletes its children.
    QComboBox combo(form.get());
    combo.setObjectName(QStringLiteral("cmbUser"));

    // The list is found by the names of form and combo box, so a second box called cmbUser reads
    // what the first one saved.
    QComboBox fresh(form.get());
    fresh.setObjectName(QStringLiteral("cmbUser"));
    mdlReg::LoadComboList(form.get(), &fresh); // never stored: nothing
    EXPECT_EQ(fresh.count(), 0);

    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    mdlReg::SaveComboList(form.get(), &combo);
    EXPECT_EQ(mdlReg::GetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\dlgLogin"),
                                  QStringLiteral("cmbUser"), {}, true),
              QVariant(QStringLiteral("a\rb\r")));

    // Loading adds to what the box already holds: x keeps index 0 and the stored entries follow
    // it.
    fresh.addItem(QStringLiteral("x"));
    mdlReg::LoadComboList(form.get(), &fresh);
    ASSERT_EQ(fresh.count(), 3);
    EXPECT_EQ(fresh.itemText(0), QStringLiteral("x"));
    EXPECT_EQ(fresh.itemText(1), QStringLiteral("a"));
    EXPECT_EQ(fresh.itemText(2), QStringLiteral("b"));

    // An empty segment is an empty entry; text after the last carriage return is not an entry.
    mdlReg::SetKeyValue(RegRoot::CurrentUser, kPostion + QStringLiteral("\\dlgLogin"), QStringLiteral("cmbUser"),
                        QStringLiteral("p\r\rq\rtail"), true);
    QComboBox third(form.get());
    third.setObjectName(QStringLiteral("cmbUser"));
    mdlReg::LoadComboList(form.get(), &third);
    // p, an empty entry and q make three; tail is dropped. The count is asserted first because
    // itemText also returns an empty string for an index that does not exist.
    ASSERT_EQ(third.count(), 3);
    EXPECT_EQ(third.itemText(1), QString());
    EXPECT_EQ(third.itemText(2), QStringLiteral("q"));

    // Clearing goes by the names too, so the entries are gone for another box of the same name as
    // well.
    mdlReg::ClearComboList(form.get(), &combo);
    QComboBox cleared(form.get());
    cleared.setObjectName(QStringLiteral("cmbUser"));
    mdlReg::LoadComboList(form.get(), &cleared);
    EXPECT_EQ(cleared.count(), 0);
}

TEST_F(FormPositions, ComboEntriesStayInTheUserStoreInIniMode)
{
    QTemporaryDir program;
    // From here on mdlReg has an INI file for its settings. Combo box lists must still go to the
    // per-user store, so this file must not even come into being.
    mdlReg::SetIniFile(program.filePath(QStringLiteral("Config.ini")));
    auto form = MakeForm(QStringLiteral("dlgExport"));
    QComboBox combo(form.get());
    combo.setObjectName(QStringLiteral("cmbPath"));
    // The entry has a character outside ASCII, so the round trip also checks that such text
    // survives the store file.
    combo.addItem(QStringLiteral("/tmp/一"));
    mdlReg::SaveComboList(form.get(), &combo);
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("Config.ini"))));
    QComboBox back(form.get());
    back.setObjectName(QStringLiteral("cmbPath"));
    mdlReg::LoadComboList(form.get(), &back);
    ASSERT_EQ(back.count(), 1);
    EXPECT_EQ(back.itemText(0), QStringLiteral("/tmp/一"));
}

TEST(FormFont, LoadCtrlFontFollowsTheInterfaceFontSize)
{
    const struct {
        const char *setting;
        int points; // 0: unchanged
    } cases[] = {{"NormalSize", 0}, {"MiddleSize", 11}, {"LargeSize", 13}, {"", 0}};
    // gstrSysFontSize is a global that other tests read too, so its value is kept and put back
    // after the loop.
    const QString saved = gstrSysFontSize;
    for (const auto &c : cases) {
        // A new form for each setting keeps the size set by one case from being taken for the
        // result of the next.
        QWidget form;
        auto *label = new QLabel(QStringLiteral("名称"), &form);
        QFont f = label->font();
        // A fixed 9 points makes the unchanged cases independent of the platform's default font.
        f.setPointSize(9);
        label->setFont(f);
        gstrSysFontSize = QString::fromLatin1(c.setting);
        mdlReg::LoadCtrlFont(&form);
        EXPECT_EQ(label->font().pointSize(), c.points ? c.points : 9) << c.setting;
    }
    gstrSysFontSize = saved;
}

// ---- positions in table RegPostion ----

class FormPositionsDb : public testkit::EngineTest
{
protected:
    // The tests use RegPostion without creating it, so the template named here has to bring the
    // table along.
    QString templateKind() const override { return QStringLiteral("sys"); }
    void SetUp() override
    {
        testkit::EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        mdlReg::SetPosDB(&db());
    }
    void TearDown() override
    {
        // mdlReg was handed the address of the fixture's database, so it is reset before the base
        // class takes its fixture down.
        mdlReg::Reset();
        testkit::EngineTest::TearDown();
    }
    // Stores one row as given, in twips. Left is quoted because it is a reserved word in SQL.
    void storeRow(const QString &name, int state, int left, int top, int width, int height)
    {
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO RegPostion (Name, State, \"Left\", Top, Width, Height) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 {name, state, left, top, width, height}))
            << db().LastError().toStdString();
    }
    QVariantList row(const QString &name)
    {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {name});
        // Two rows for one name give an empty list, just as none does, so a save that inserts
        // where it should update fails the comparison.
        if (!rs || rs->RecordCount() != 1)
            return {};
        return {rs->Number(QStringLiteral("State")), rs->Number(QStringLiteral("Left")),
                rs->Number(QStringLiteral("Top")), rs->Number(QStringLiteral("Width")),
                rs->Number(QStringLiteral("Height"))};
    }
    StoreGuard store; // nothing may reach the per-user store in this mode
};

TEST_P(FormPositionsDb, FirstLoadMakesTheRowFromTheDesignedPlace)
{
    // The row should hold 20 x 15 = 300, 30 x 15 = 450, 400 x 15 = 6000 and 300 x 15 = 4500, with
    // state 2 for maximised.
    auto form = MakeForm(QStringLiteral("dlgFirst"), QRect(20, 30, 400, 300));
    form->setWindowState(Qt::WindowMaximized);
    // The caller's defaults are not used in this mode.
    mdlReg::LoadFormPos(form.get(), false, 1500, 1500, 9000, 9000, 0);
    // The place and size kept are the client area's.
    EXPECT_EQ(row(QStringLiteral("dlgFirst")), (QVariantList{2.0, 300.0, 450.0, 6000.0, 4500.0}));
    // Had the caller's defaults been used, the form would now be at 100, 100 with a size of 600 x
    // 600 and not maximised.
    EXPECT_EQ(form->geometry(), QRect(20, 30, 400, 300));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(QFile::exists(UserStore::Path()));
}

TEST_P(FormPositionsDb, SaveAndLoadRoundTripKeepingTheLastNormalPlace)
{
    auto form = MakeForm(QStringLiteral("frmMain"), QRect(30, 40, 600, 450));
    mdlReg::SaveFormPos(form.get());
    EXPECT_EQ(row(QStringLiteral("frmMain")), (QVariantList{0.0, 450.0, 600.0, 9000.0, 6750.0}));
    form->setGeometry(0, 0, 900, 700);
    form->setWindowState(Qt::WindowMaximized);
    // This save updates the row: State goes from 0 to 2 while the four twips values of the normal
    // place stay.
    mdlReg::SaveFormPos(form.get());
    EXPECT_EQ(row(QStringLiteral("frmMain")), (QVariantList{2.0, 450.0, 600.0, 9000.0, 6750.0}));

    auto again = MakeForm(QStringLiteral("frmMain"));
    mdlReg::LoadFormPos(again.get());
    EXPECT_EQ(again->geometry(), QRect(30, 40, 600, 450));
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
}

// A stored width or height below 500 twips is replaced by 3000, which is 200 pixels. Each is
// judged by itself: 499 is corrected, 500 is kept, and dlgC gets a new width but keeps its height
// of 4500.
TEST_P(FormPositionsDb, SmallSizesAndMinimisedStateAreCorrected)
{
    const struct {
        const char *name;
        int state, width, height;
        int expectWidth, expectHeight;
    } cases[] = {
        {"dlgA", 1, 300, 499, 3000, 3000},
        {"dlgB", 0, 500, 500, 500, 500},
        {"dlgC", 0, 0, 4500, 3000, 4500},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        storeRow(name, c.state, 1500, 750, c.width, c.height);
        auto form = MakeForm(name);
        form->setWindowState(Qt::WindowMinimized);
        mdlReg::LoadFormPos(form.get());
        const QRect expected = TwipsRect(1500, 750, c.expectWidth, c.expectHeight);
        EXPECT_EQ(form->geometry(), expected) << c.name;
        EXPECT_EQ(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState) << c.name;
    }
}

// The suffix is joined to the object name to form the row's name, so the plain name dlgOrder gets
// no row.
TEST_P(FormPositionsDb, VariantsKeepSeparateRows)
{
    auto one = MakeForm(QStringLiteral("dlgOrder"), QRect(15, 15, 300, 300));
    auto two = MakeForm(QStringLiteral("dlgOrder"), QRect(60, 60, 450, 150));
    mdlReg::SaveFormPosEx(one.get(), QStringLiteral("1"));
    mdlReg::SaveFormPosEx(two.get(), QStringLiteral("2"));
    EXPECT_EQ(row(QStringLiteral("dlgOrder1")), (QVariantList{0.0, 225.0, 225.0, 4500.0, 4500.0}));
    EXPECT_EQ(row(QStringLiteral("dlgOrder2")), (QVariantList{0.0, 900.0, 900.0, 6750.0, 2250.0}));
    EXPECT_TRUE(row(QStringLiteral("dlgOrder")).isEmpty());

    auto form = MakeForm(QStringLiteral("dlgOrder"));
    mdlReg::LoadFormPosEx(form.get(), QStringLiteral("2"));
    EXPECT_EQ(form->geometry(), QRect(60, 60, 450, 150));
}

// LoadFormPos sets the fonts of the form's controls along with its place; LargeSize means 13
// points.
TEST_P(FormPositionsDb, LoadAppliesTheInterfaceFontSize)
{
    const QString saved = gstrSysFontSize;
    gstrSysFontSize = QStringLiteral("LargeSize");
    auto form = MakeForm(QStringLiteral("dlgFont"));
    auto *label = new QLabel(QStringLiteral("名称"), form.get());
    mdlReg::LoadFormPos(form.get());
    gstrSysFontSize = saved;
    EXPECT_EQ(label->font().pointSize(), 13);
}

INSTANTIATE_ENGINES(FormPositionsDb);

// A null database still selects the table mode. The width of 20 pixels is 300 twips, below the
// limit of 500, and becomes 200 pixels; the height of 400 is kept.
TEST(FormPositionsNoDb, WithoutADatabaseTheWindowKeepsItsPlaceButNotATinySize)
{
    StoreGuard store;
    mdlReg::SetPosDB(nullptr);
    auto form = MakeForm(QStringLiteral("dlgTiny"), QRect(20, 30, 20, 400));
    mdlReg::LoadFormPos(form.get());
    EXPECT_EQ(form->geometry(), QRect(20, 30, 200, 400));
    mdlReg::SaveFormPos(form.get()); // nothing to write to, nothing raised
    EXPECT_FALSE(QFile::exists(UserStore::Path()));
}

} // namespace

namespace {

// A window that takes its place when it is first shown and stores it when it closes, as the bill
// and report windows do.
class PlacedWindow : public QWidget
{
public:
    PlacedWindow() { setObjectName(QStringLiteral("dlgPlaced")); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!loaded) {
            // The flag is set before the load, so a show event raised while the place is being
            // applied cannot start a second load.
            loaded = true;
            mdlReg::LoadFormPosEx(this, QStringLiteral("1"));
        }
    }
    void closeEvent(QCloseEvent *event) override
    {
        // The place is saved while the close event is being handled, when the window still has the
        // geometry the user left.
        mdlReg::SaveFormPosEx(this, QStringLiteral("1"));
        QWidget::closeEvent(event);
    }

private:
    bool loaded = false;
};

} // namespace

TEST_F(FormPositions, AWindowReopenedTenTimesStaysWhereItWasLeft)
{
    const QString key = kPostion + QStringLiteral("\\dlgPlaced1");
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // Both rounds use the same stored key. The second one therefore starts from what the first
    // left behind, and its reference place is measured after the first show.
    for (bool inArea : {false, true}) {
        SCOPED_TRACE(inArea ? "in a work area" : "a window of its own");
        QPoint first;
        QSize firstSize;
        for (int i = 0; i < 10; ++i) {
            auto w = std::make_unique<PlacedWindow>();
            QWidget *frame = w.get();
            std::unique_ptr<QMdiSubWindow> sub;
            if (inArea) {
                // addSubWindow wraps the widget in a QMdiSubWindow and makes it the widget's
                // parent. From here the outer window is the one to place and measure.
                sub.reset(area.addSubWindow(w.get()));
                frame = sub.get();
            }
            if (i == 0)
                frame->setGeometry(120, 90, 420, 300);
            frame->show();
            QCoreApplication::processEvents();
            const QPoint at = frame->frameGeometry().topLeft();
            if (i == 0) {
                first = at;
                firstSize = frame->size();
                // The frame and what it holds differ, or there is nothing to mix up.
                ASSERT_NE(at, w->mapToGlobal(QPoint(0, 0)));
            }
            // Each reopening is compared with the first one, not with the one before, so a shift
            // of one pixel a time would exceed the tolerance by the third reopening.
            EXPECT_LE((at - first).manhattanLength(), 2) << "reopened " << i << " times: " << at.x() << "," << at.y();
            EXPECT_LE(std::abs(frame->width() - firstSize.width()) + std::abs(frame->height() - firstSize.height()), 2)
                << "reopened " << i << " times";
            // Taken before close, because closing is what stores the place. In a work area this is
            // the geometry of the sub window, otherwise that of the widget itself.
            const QRect kept = frame->geometry();
            w->close();
            // A window of its own is kept by its client area, which the window manager's frame
            // (known only after the window has taken its place) cannot shift.
            EXPECT_EQ(QRect(mdlReg::GetRegLong(key, QStringLiteral("Left"), -1) / 15, mdlReg::GetRegLong(key, QStringLiteral("Top"), -1) / 15,
                            mdlReg::GetRegLong(key, QStringLiteral("Width"), -1) / 15, mdlReg::GetRegLong(key, QStringLiteral("Height"), -1) / 15),
                      kept);
            // Takes the widget out of the sub window before both unique_ptrs are destroyed.
            // Otherwise the sub window would delete its child and w would delete it a second time.
            if (sub)
                sub->setWidget(nullptr);
        }
    }
}
