// The interface options window, the skin at start-up, the command-bar themes and the interface
// font size on open windows.

#include "shell_fixture.h"

#include "core/sys_settings.h"
#include "testkit/latin_captions.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "shell/frm_option.h"
#include "shell/mdl_skin.h"
#include "shell/nav_registry.h"
#include "shell/shell_windows.h"
#include "shell/shell_globals.h"
#include "shell/skin_framework.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>

#include <memory>

namespace {

// The skin settings live in globals shared by the whole test program, so this fixture copies them
// before each test and puts them back afterwards. A test writes rows to the settings store if it
// needs them, calls loadSettings() to bring them into the globals, and only then builds a frmMain,
// which takes its skin and bar theme from those globals. Choices made through frmOption are
// checked on the live window, in the globals and, through stored(), in the store.
class InterfaceOptions : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        saved = {glngSkinType, glngSkinFile, glngVisualTheme, glngSkinSaveToolBar};
        savedTexts = {gstrSkinColor, gstrSkinFontSize, gstrSysFontSize};
    }
    // The globals are restored before the base class tears down, the reverse of SetUp.
    void TearDown() override
    {
        glngSkinType = saved[0];
        glngSkinFile = saved[1];
        glngVisualTheme = saved[2];
        glngSkinSaveToolBar = saved[3];
        gstrSkinColor = savedTexts[0];
        gstrSkinFontSize = savedTexts[1];
        gstrSysFontSize = savedTexts[2];
        ShellTest::TearDown();
    }
    // The program's settings as a fresh start reads them.
    void loadSettings() { mdlSystem::LoadSysSetting(); }
    // A key with no row comes back as "-", so a test can tell a setting that was never written
    // from one stored as 0 or as empty text.
    QString stored(const char *key) { return mdlReg::GetRegSetting(QString::fromLatin1(key), QStringLiteral("-")).toString(); }

    // The positions tie SetUp and TearDown together: skin kind, skin file, bar theme, then the
    // save-toolbars flag. A value added to one list needs the same index in the other.
    std::array<int, 4> saved{};
    std::array<QString, 3> savedTexts;
};

TEST_F(InterfaceOptions, AFreshStoreLoadsTheFirstOwnSkinInBlue)
{
    loadSettings();
    frmMain main;
    EXPECT_EQ(main.Skin()->SkinPath(), QStringLiteral("fusion-light"));
    EXPECT_EQ(main.Skin()->SkinIni(), QStringLiteral("Blue"));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    // The starting options with metrics added.
    EXPECT_EQ(main.Skin()->ApplyOptions(), 7);
    // The bars are built in the saved theme, 2 by default.
    EXPECT_EQ(main.CmdBars()->VisualTheme(), 2);
}

// Kind 5 is written, but loading turns it into 2, the kind that stands for no skin, so the window
// opens with that choice marked and an empty skin list.
TEST_F(InterfaceOptions, AnUnknownSkinKindMeansNoSkinAndTheWindowMarksIt)
{
    mdlReg::SaveRegSetting(QStringLiteral("SkinType"), 5);
    loadSettings();
    frmMain main;
    EXPECT_EQ(glngSkinType, 2);
    EXPECT_TRUE(main.Skin()->SkinPath().isEmpty());
    frmOption options(&main);
    EXPECT_TRUE(options.optSkinType->isChecked());
    EXPECT_EQ(options.lstSkins->count(), 0);
}

TEST_F(InterfaceOptions, SkinsThatDoNotMatchLeaveTheWindowWithoutASkin)
{
    // Each row fails to match in one way: a file number past the list, a colour the skin doesn't
    // have, a negative file number, and a skin of kind 1 asked for in Blue. Unlike an unknown
    // kind, these kinds are kept as loaded; only the skin path ends up empty.
    const struct {
        int kind, file;
        const char *colour;
    } cases[] = {{0, 7, "Blue"}, {0, 0, "Purple"}, {0, -1, "Blue"}, {1, 0, "Blue"}};
    for (const auto &c : cases) {
        mdlReg::SaveRegSetting(QStringLiteral("SkinType"), c.kind);
        mdlReg::SaveRegSetting(QStringLiteral("SkinFile"), c.file);
        mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), QString::fromLatin1(c.colour));
        loadSettings();
        frmMain main;
        EXPECT_TRUE(main.Skin()->SkinPath().isEmpty()) << c.kind << ' ' << c.file << ' ' << c.colour;
        EXPECT_EQ(glngSkinType, c.kind);
    }
}

TEST_F(InterfaceOptions, AppliedChoicesAreStoredAndComeBackAtTheNextStart)
{
    loadSettings();
    auto main = std::make_unique<frmMain>();
    {
        // The inner block ends the options window before main.reset() below, because it was built
        // on that main window and must not outlive it.
        frmOption options(main.get());
        EXPECT_TRUE(options.optLocalSkins->isChecked());
        ASSERT_EQ(options.lstSkins->currentRow(), 0);
        EXPECT_EQ(options.cboColorScheme->currentData().toString(), QStringLiteral("Blue"));
        EXPECT_EQ(options.cboColorScheme->currentText(), QStringLiteral("蓝色"));
        EXPECT_EQ(options.cmbFontSize->currentData().toString(), QStringLiteral("NormalSize"));
        EXPECT_TRUE(options.optCommandBarTheme[2]->isChecked());

        // The dark skin in black, the soft gradient theme, large text.
        options.lstSkins->setCurrentRow(1);
        // Changing the row in code sends no click, so the handler is called by hand; it refills
        // the colour list for the newly selected skin.
        options.lstSkins_Click();
        EXPECT_EQ(options.cboColorScheme->count(), 2);
        // Nothing shows until it is applied.
        EXPECT_EQ(main->Skin()->SkinPath(), QStringLiteral("fusion-light"));
        options.cboColorScheme->setCurrentIndex(1);
        options.cboColorScheme_Click();
        options.optCommandBarTheme[4]->click();
        options.cmbFontSize->setCurrentIndex(2);
        options.chkSaveToolBar->setChecked(true);
        options.cmdApply->click();
        EXPECT_EQ(main->Skin()->SkinPath(), QStringLiteral("fusion-dark"));
        EXPECT_EQ(main->Skin()->SkinIni(), QStringLiteral("Black"));
    }
    // Two font sizes are stored apart: cmbFontSize at index 2 writes LargeSize to SysFontSize,
    // while SkinFontSize keeps NormalSize. SkinFile holds the selected row, here 1.
    const struct {
        const char *key;
        const char *value;
    } rows[] = {{"SkinType", "0"},          {"SkinFile", "1"},      {"SkinColor", "Black"},
                {"SkinFontSize", "NormalSize"}, {"SysFontSize", "LargeSize"}, {"SkinOption0", "1"},
                {"SkinOption1", "1"},       {"SkinOption2", "1"},   {"SkinSaveToolBar", "1"},
                {"VisualTheme", "4"}};
    for (const auto &r : rows)
        EXPECT_EQ(stored(r.key), QString::fromLatin1(r.value)) << r.key;
    EXPECT_EQ(gstrSysFontSize, QStringLiteral("LargeSize"));

    // The next start.
    main.reset();
    // Reading the store again makes the second window depend on what was saved, not on what the
    // first window left in the globals.
    loadSettings();
    main = std::make_unique<frmMain>();
    EXPECT_EQ(main->Skin()->SkinPath(), QStringLiteral("fusion-dark"));
    EXPECT_EQ(main->Skin()->SkinIni(), QStringLiteral("Black"));
    EXPECT_EQ(main->CmdBars()->VisualTheme(), 4);
    // The skin's colours go into the application-wide palette, so they are read from QApplication
    // and not from the window.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    frmOption options(main.get());
    EXPECT_EQ(options.lstSkins->currentRow(), 1);
    EXPECT_TRUE(options.chkSaveToolBar->isChecked());
    EXPECT_EQ(options.cmbFontSize->currentData().toString(), QStringLiteral("LargeSize"));
    EXPECT_EQ(options.cmbFontSize->currentText(), QStringLiteral("大号"));
}

TEST_F(InterfaceOptions, NoSkinMarkedAppliesThePlatformLook)
{
    loadSettings();
    frmMain main;
    frmOption options(&main);
    // click() is used instead of setChecked() because it also sends the clicked signal, as a
    // user's press would.
    options.optSkinType->click();
    options.cmdOK->click();
    EXPECT_TRUE(main.Skin()->SkinPath().isEmpty());
    EXPECT_EQ(stored("SkinType"), QStringLiteral("2"));
    // The list still holds the own skins, and its selection is stored.
    EXPECT_EQ(stored("SkinFile"), QStringLiteral("0"));
    EXPECT_FALSE(options.isVisible());
}

TEST_F(InterfaceOptions, AThemeChosenThenCancelledStaysForTheRunButIsNotStored)
{
    loadSettings();
    frmMain main;
    frmOption options(&main);
    // Set to a value other than the expected 6, so that the check below proves the click wrote it.
    gCommandBarsColorTheme = 0;
    options.optCommandBarTheme[0]->click();
    EXPECT_EQ(main.CmdBars()->VisualTheme(), 0);
    EXPECT_EQ(gCommandBarsColorTheme, 6);
    EXPECT_EQ(gDockingPaneColorTheme, 6);
    EXPECT_FALSE(main.CmdBars()->MenuBar()->styleSheet().isEmpty());
    options.cmdCancel->click();
    EXPECT_EQ(main.CmdBars()->VisualTheme(), 0);
    EXPECT_EQ(glngVisualTheme, 0);
    // Cancel leaves the running theme at 0 in both the bars and the global, yet no row was
    // written.
    EXPECT_EQ(stored("VisualTheme"), QStringLiteral("-"));

    // A theme number outside 0 to 4 changes nothing.
    gCommandBarsColorTheme = 1;
    options.ApplyTheme(5);
    options.ApplyTheme(-1);
    EXPECT_EQ(main.CmdBars()->VisualTheme(), 0);
    EXPECT_EQ(gCommandBarsColorTheme, 1);
    // "Native WinXP" is the style's own look.
    options.ApplyTheme(3);
    EXPECT_TRUE(main.CmdBars()->MenuBar()->styleSheet().isEmpty());
}

TEST_F(InterfaceOptions, SkinOptionsActAtOnceAndOpenTickedAgain)
{
    loadSettings();
    frmMain main;
    {
        frmOption options(&main);
        // The box starts ticked, so one click clears it, and the option's bit leaves
        // ApplyOptions() without Apply being pressed. Cancelling further down does not bring it
        // back.
        options.chkApplyColors->click();
        EXPECT_EQ(main.Skin()->ApplyOptions() & SkinFramework::ApplyColors, 0);
        options.chkApplyMetrics->click();
        EXPECT_FALSE(options.cboFontSize->isEnabled());
        EXPECT_EQ(main.Skin()->ApplyOptions() & SkinFramework::ApplyMetrics, 0);
        options.cmdCancel->click();
    }
    frmOption again(&main);
    // The new window's box is ticked although the colours option is still off in the skin, so the
    // box does not tell the skin's current state.
    EXPECT_TRUE(again.chkApplyColors->isChecked());
    EXPECT_EQ(main.Skin()->ApplyOptions() & SkinFramework::ApplyColors, 0);
}

TEST_F(InterfaceOptions, AppliedFontSizeReachesOpenWindowsAndGoesBack)
{
    loadSettings();
    frmMain main;
    auto *work = new QDialog(&main);
    work->setObjectName(QStringLiteral("dlgWork"));
    auto *label = new QLabel(QStringLiteral("名称"), work);
    auto *edit = new QLineEdit(work);
    // The label's size and the edit's font are noted before any size is applied, as the reference
    // for both the change and the way back.
    const int design = label->font().pointSize();
    const QFont editFont = edit->font();
    work->show();

    frmOption options(&main);
    options.cmbFontSize->setCurrentIndex(options.cmbFontSize->findData(QStringLiteral("LargeSize")));
    options.cmdApply->click();
    EXPECT_EQ(label->font().pointSize(), 13);
    // Only the label grows to 13 points; the input field beside it keeps its font exactly.
    EXPECT_EQ(edit->font(), editFont);

    options.cmbFontSize->setCurrentIndex(options.cmbFontSize->findData(QStringLiteral("NormalSize")));
    options.cmdApply->click();
    EXPECT_EQ(label->font().pointSize(), design);
    // Matching the old point size is not enough: the label must hold no font of its own again, so
    // that it goes on inheriting from its parent. Setting an explicit font of the same size would
    // leave this attribute on.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
}

TEST_F(InterfaceOptions, TheViewCommandOpensTheOneOptionsWindow)
{
    loadSettings();
    // The window registry outlives a single test, so it is emptied before the shell windows are
    // registered and again at the end, leaving nothing for the next test.
    mdlNav::ClearRegistry();
    RegisterShellWindows();
    frmMain main;
    QAction *item = main.CmdBars()->FindControl(1093);
    ASSERT_TRUE(item);
    // The command's enabled state is worked out on this refresh, so it is called before the state
    // is checked and the command is triggered.
    main.CmdBars()->UpdateControls();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto *options = qobject_cast<frmOption *>(main.GetActiveFormByName(QStringLiteral("frmOption")));
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->windowTitle(), QStringLiteral("界面方案"));
    item->trigger();
    // Triggering the command a second time while the window is open must reuse it; a second
    // instance would make this count 2.
    EXPECT_EQ(main.findChildren<frmOption *>().size(), 1);
    mdlNav::ClearRegistry();
}

} // namespace

// Every caption of the dialog reads in Chinese, whichever kind of skin is listed.
TEST_F(InterfaceOptions, NoCaptionOfTheDialogIsInLatinLetters)
{
    loadSettings();
    frmMain main;
    frmOption options(&main);
    // Clicking a kind relists the skins, so the first row is selected anew and its handler run for
    // each kind before the captions are read. The count check makes sure that a skin was really
    // listed.
    for (QRadioButton *kind : {options.optLocalSkins, options.optSystemSkins}) {
        kind->click();
        options.lstSkins->setCurrentRow(0);
        options.lstSkins_Click();
        EXPECT_GT(options.lstSkins->count(), 0);
        EXPECT_EQ(testkit::LatinCaptions(options), QStringList()) << kind->text().toStdString();
    }
    // The picture is taken only when the variable names a folder, and shows the window as the last
    // pass of the loop left it, with the system skins listed.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        options.show();
        options.grab().save(dir + QStringLiteral("/interface_options.png"));
    }
}
