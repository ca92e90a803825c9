/*
 * Checks the texts and behaviour of the about box and the splash, run on the shared shell fixture.
 * The about box tests put contact values into globals, build a form and read its labels back;
 * mouse events are sent straight to the widgets, and what the form would open or say is read from
 * the fixture's recorded dialogs. The splash tests feed made-up text widths to the title layout,
 * then look at a real splash before and after an edition is in force. Globals have to be set
 * before a form is built, because the labels are read right after construction.
 */
#include "shell_fixture.h"

#include "core/sys_databases.h"
#include "shell/frm_about.h"
#include "shell/frm_splash.h"
#include "testkit/testkit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <map>

namespace {

using AboutSplash = ShellTest;

TEST_F(AboutSplash, AboutBoxBeforeAnAccountSet)
{
    gstrTelePhone = QStringLiteral("0755-1234567");
    gstrMobile = QStringLiteral("13800000000");
    gstrURL = QStringLiteral("https://example.com/virel");
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Virel进销存管理"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("版本：3.5.8 小版本号：0"));
    EXPECT_EQ(about.lblTelePhone->text(), QStringLiteral("技术支持电话：0755-1234567 手机：13800000000"));
    EXPECT_EQ(about.lblUrl->text(), QStringLiteral("https://example.com/virel"));
    EXPECT_EQ(about.cmdClose->text(), QStringLiteral("确定"));
}

// The fixed wording around the phone numbers stays when the values are empty, while the link label
// becomes entirely empty.
TEST_F(AboutSplash, EmptyContactValuesLeaveEmptyPlaces)
{
    gstrTelePhone.clear();
    gstrMobile.clear();
    gstrURL.clear();
    frmAbout about;
    EXPECT_EQ(about.lblTelePhone->text(), QStringLiteral("技术支持电话： 手机："));
    EXPECT_EQ(about.lblUrl->text(), QString());
}

TEST_F(AboutSplash, LinkLightsUpAndOpensTheAddress)
{
    // The blanks around the address must be gone from the URL that is opened further down.
    gstrURL = QStringLiteral("  https://example.com/virel ");
    frmAbout about;
    about.show();
    const QPointF inside(2, 2);
    QMouseEvent over(QEvent::MouseMove, inside, about.lblUrl->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(about.lblUrl, &over);
    EXPECT_TRUE(about.lblUrl->font().underline());
    EXPECT_EQ(about.lblUrl->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // This move goes to the form itself, not the label, which is how the form learns that the
    // pointer has left the link.
    QMouseEvent away(QEvent::MouseMove, inside, about.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&about, &away);
    EXPECT_FALSE(about.lblUrl->font().underline());
    EXPECT_EQ(about.lblUrl->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // A right-button press opens the address too, so the link is not limited to the left button.
    QMouseEvent press(QEvent::MouseButtonPress, inside, about.lblUrl->mapToGlobal(inside), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(about.lblUrl, &press);
    // Stops the test here if nothing was recorded, since last() must not be called on an empty
    // list.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Shell);
    EXPECT_EQ(dialogs.shown().last().url, QUrl(QStringLiteral("https://example.com/virel")));

    // With no address set, the press says so instead of opening nothing.
    gstrURL.clear();
    frmAbout bare;
    bare.show();
    QCoreApplication::sendEvent(bare.lblUrl, &press);
    // The record keeps growing through the test, so this message is the second entry after the
    // opened address.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("没有设置要打开的地址。"));
}

TEST_F(AboutSplash, CloseButtonEndsTheBox)
{
    frmAbout about;
    // Shown first, because a box never shown would be invisible anyway and the check below would
    // prove nothing.
    about.show();
    about.cmdClose->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutSplash, TitleLayoutFollowsItsWidth)
{
    // Widths in twips of the texts measured, chosen for each case.
    struct Case
    {
        int title;
        int corp;
        int caption;
        QString text;
        int pointSize;
    };
    const QString title = QStringLiteral("Virel进销存管理");
    const QString corp = QStringLiteral("Virel软件");
    const QString caption = QStringLiteral("进销存管理");
    // Up to 2000 the title keeps 24 points, and at 2500 it still has 20. At 2600 it drops to 16
    // and may split in two, with (corp - caption) / 360 blanks, rounded, before the caption. A
    // caption wider by 200 gives -0.56, which rounds to -1 and keeps one line.
    const std::vector<Case> cases{
        {1500, 900, 900, title, 24},
        {2000, 900, 900, title, 24},
        {2001, 900, 900, title, 20},
        {2500, 900, 900, title, 20},
        {2600, 1800, 1080, corp + QStringLiteral("\n  ") + caption, 16},      // 720 / 360 = 2 blanks
        {2600, 1080, 900, corp + QStringLiteral("\n") + caption, 16},         // 0.5 rounds to even 0
        {2600, 1440, 900, corp + QStringLiteral("\n  ") + caption, 16},       // 1.5 rounds to even 2
        {2600, 900, 1100, title, 16},                                         // caption wider: one line
        {2600, 900, 1000, corp + QStringLiteral("\n") + caption, 16},         // -0.28 rounds to 0
    };
    for (const Case &c : cases) {
        const std::map<QString, int> wide{{title, c.title}, {corp, c.corp}, {caption, c.caption}};
        const frmSplash::TitleLayout layout =
            frmSplash::LayoutTitle(title, corp, caption, [&wide](const QString &text) { return wide.at(text); });
        EXPECT_EQ(layout.text, c.text) << c.title << " " << c.corp << " " << c.caption;
        EXPECT_EQ(layout.pointSize, c.pointSize) << c.title;
    }
}

TEST_F(AboutSplash, SplashShowsTitleVersionAndStatus)
{
    frmSplash splash;
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmSplash"));
    // At 15 twips to the pixel this is 574.4 x 374.4, with the fractions dropped.
    EXPECT_EQ(splash.size(), QSize(574, 374)); // 8616 x 5616 twips
    EXPECT_EQ(splash.lblTilte->text(), QStringLiteral("Virel进销存管理")); // narrow enough for one line
    EXPECT_EQ(splash.lblTilte->font().pointSize(), 24);
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("版本：3.5.8"));
    EXPECT_EQ(splash.lblStatus->text(), QStringLiteral("系统正在初始化，请稍候..."));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

// The splash comes up before the system database is open; once the edition's row is read it shows
// that edition's caption.
TEST_F(AboutSplash, SplashTakesTheEditionCaptionOnceItsRowIsRead)
{
    testkit::ScratchDb sys(testkit::SQLite, QStringLiteral("sys"));
    ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
    // Declared after the database, so it is destroyed first, while the database still exists.
    testkit::GlobalConnection connection(gDbSys, sys.db());
    ASSERT_TRUE(connection.ok());
    frmSplash splash;
    ASSERT_EQ(splash.lblTilte->text(), QStringLiteral("Virel进销存管理"));

    // Starts only after the splash is built, so the splash has already taken the default title and
    // ShowTitle() has to replace it.
    testkit::EditionRun run(21);
    ASSERT_TRUE(run.ok());
    splash.ShowTitle();
    EXPECT_EQ(splash.lblTilte->text(), QStringLiteral("Virel酒店管理"));
}

} // namespace
