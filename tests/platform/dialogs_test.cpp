/*
 * Checks filter conversion, dialogs, program start, wait cursor and event pumping in ui, for the
 * most part without opening a window. Constructing a ui::ScriptedDialogs makes it the current
 * script; a test then queues answers, calls the ordinary ui functions, and compares both their
 * results and the requests logged in shown(). A call that finds no queued answer gets a fixed
 * outcome: the default button for a message box, cancel for input, file and folder requests,
 * success for shell and program starts. The current script, the application title and the override
 * cursor are shared by the whole process, so tests that touch them restore them. A QApplication
 * must exist, because a QFileDialog is built and events are posted.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QCoreApplication>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Sets the application title for one scope and puts the earlier one back on destruction, also when
// a failed ASSERT leaves the test early. The old title is read in the initializer list, before the
// body overwrites it.
struct TitleScope
{
    explicit TitleScope(const QString &title) : previous(ui::AppTitle()) { ui::SetAppTitle(title); }
    ~TitleScope() { ui::SetAppTitle(previous); }
    QString previous;
};

TEST(ConvertFilter, Table)
{
    // Input is a flat list of description|pattern pairs. A pattern list in brackets at the end of
    // a description gives way to the one built from the pattern part, and *.* becomes *. In "数据|
    // *.mdb ; *.sys ;|孤立的说明" the blanks are trimmed, the empty entry after the last semicolon is
    // dropped, and the final description disappears because no pattern follows it. An empty
    // pattern, as in "任意|", matches everything.
    const struct
    {
        const char *original;
        const char *qt;
    } cases[] = {
        {"Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|所有文件(*.*)|*.*", "Excel文件 (*.xls *.xlsx);;所有文件 (*)"},
        {"Word 文档(*.doc)|*.doc|RTF 格式(*.rtf)|*.rtf|TXT 格式(*.txt)|*.txt|所有文件(*.*)|*.*",
         "Word 文档 (*.doc);;RTF 格式 (*.rtf);;TXT 格式 (*.txt);;所有文件 (*)"},
        {"系统文件|*.sys", "系统文件 (*.sys)"},
        {"备份(含日期)|*.bak", "备份(含日期) (*.bak)"}, // a remark in brackets is no pattern list
        {"数据| *.mdb ; *.sys ;|孤立的说明", "数据 (*.mdb *.sys)"},
        {"任意|", "任意 (*)"},
        {"(*.csv)|*.csv", "(*.csv)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ui::ConvertFilter(QString::fromUtf8(c.original)), QString::fromUtf8(c.qt)) << c.original;
}

TEST(ConvertFilter, QtFileDialogReadsThePatterns)
{
    // A dialog that is never shown: only its file model's filters are read.
    QFileDialog dialog;
    // Qt's own widget dialog is the one that holds a QFileSystemModel child; with a native dialog
    // the lookup below could find none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(ui::ConvertFilter(QStringLiteral("Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|所有文件(*.*)|*.*")));
    const auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(dialog.nameFilters().size(), 2);
    // Selecting a filter makes Qt parse the brackets and hand the patterns to the model, so this
    // proves that blanks, not semicolons, separate them.
    dialog.selectNameFilter(dialog.nameFilters().at(0));
    EXPECT_EQ(model->nameFilters(), (QStringList{QStringLiteral("*.xls"), QStringLiteral("*.xlsx")}));
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    EXPECT_EQ(model->nameFilters(), QStringList{QStringLiteral("*")});
}

TEST(ScriptedDialogs, GuardSwitchesScriptOnAndRestoresTheOuterOne)
{
    // A script left active by another test would make the final null check meaningless, so the
    // test stops here in that case.
    ASSERT_EQ(ui::TestScript::current(), nullptr);
    {
        ui::ScriptedDialogs outer;
        EXPECT_EQ(ui::TestScript::current(), &outer);
        {
            ui::ScriptedDialogs inner;
            EXPECT_EQ(ui::TestScript::current(), &inner);
            // The call goes to the innermost script only, which is why the outer log is still
            // empty afterwards.
            ui::MsgBox(QStringLiteral("里面"));
        }
        EXPECT_EQ(ui::TestScript::current(), &outer);
        EXPECT_TRUE(outer.shown().isEmpty());
    }
    EXPECT_EQ(ui::TestScript::current(), nullptr);
}

TEST(ScriptedDialogs, MessageBoxWithoutAnswerPressesTheDefaultButton)
{
    using namespace ui;
    // Each row gives the style passed in, the button expected back, and the button set and icon
    // expected in the log. For example, vbYesNoCancel with vbDefaultButton2 has No as its second
    // button, so vbNo comes back. The second row asks for button 2 where only OK exists: the
    // result is still vbOK.
    const struct
    {
        int style;
        int result;
        int buttons;
        int icon;
    } cases[] = {
        {vbOKOnly, vbOK, vbOKOnly, 0},
        {vbOKOnly | vbDefaultButton2 | vbInformation, vbOK, vbOKOnly, vbInformation},
        {vbOKCancel | vbQuestion, vbOK, vbOKCancel, vbQuestion},
        {vbOKCancel | vbQuestion | vbDefaultButton2, vbCancel, vbOKCancel, vbQuestion},
        {vbAbortRetryIgnore | vbCritical, vbAbort, vbAbortRetryIgnore, vbCritical},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry, vbAbortRetryIgnore, 0},
        {vbYesNoCancel | vbExclamation | vbDefaultButton2, vbNo, vbYesNoCancel, vbExclamation},
        {vbYesNo | vbQuestion, vbYes, vbYesNo, vbQuestion},
        {vbYesNo | vbQuestion | vbDefaultButton2, vbNo, vbYesNo, vbQuestion},
        {vbRetryCancel | vbCritical | vbDefaultButton2, vbCancel, vbRetryCancel, vbCritical},
    };
    for (const auto &c : cases) {
        // A fresh script per row keeps the log at exactly one entry, so front() belongs to this
        // row.
        ScriptedDialogs script;
        EXPECT_EQ(MsgBox(QStringLiteral("问题"), c.style), c.result) << c.style;
        ASSERT_EQ(script.shown().size(), 1);
        const ShownDialog &d = script.shown().front();
        EXPECT_EQ(d.kind, DialogKind::Message);
        EXPECT_EQ(d.buttons, c.buttons) << c.style;
        EXPECT_EQ(d.icon, c.icon) << c.style;
        // The log keeps the requested number, even 2 for the box that has just an OK button.
        EXPECT_EQ(d.defaultButton, (c.style & vbDefaultButton2) ? 2 : 1);
    }
}

TEST(ScriptedDialogs, MessageBoxesTakeQueuedAnswersAndRecordTitles)
{
    const TitleScope app(QStringLiteral("Virel进销存管理"));
    ui::ScriptedDialogs script;
    // Answers are used in the order they were queued: the first box gets No, the second Cancel,
    // and the third falls back to its default button.
    script.answerMessage(ui::vbNo);
    script.answerMessage(ui::vbCancel);
    EXPECT_EQ(script.unanswered(), 2);

    EXPECT_EQ(ui::MsgBox(QStringLiteral("是否删除？"), ui::vbYesNo | ui::vbQuestion), ui::vbNo);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("继续？"), ui::vbOKCancel, QStringLiteral("导入")), ui::vbCancel);
    EXPECT_EQ(ui::MsgBox(QStringLiteral("完成！"), ui::vbInformation), ui::vbOK); // queue is empty again
    EXPECT_EQ(script.unanswered(), 0);

    ASSERT_EQ(script.shown().size(), 3);
    // This box was opened without a title, so the application title stands in; the second box
    // shows that an explicit title wins.
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Virel进销存管理"));
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("导入"));
    EXPECT_EQ(script.shown().at(2).icon, ui::vbInformation);
    EXPECT_EQ(script.messages(),
              (QStringList{QStringLiteral("是否删除？"), QStringLiteral("继续？"), QStringLiteral("完成！")}));
    EXPECT_EQ(script.lastMessage(), QStringLiteral("完成！"));
}

TEST(ScriptedDialogs, LastMessageSkipsOtherKinds)
{
    ui::ScriptedDialogs script;
    // With nothing shown yet the result is an empty string rather than a failure.
    EXPECT_EQ(script.lastMessage(), QString());
    ui::MsgBox(QStringLiteral("第一"));
    ui::InputBox(QStringLiteral("输入"));
    EXPECT_EQ(script.lastMessage(), QStringLiteral("第一"));
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("第一")});
}

TEST(ScriptedDialogs, InputBoxAnswersTextOrCancel)
{
    const TitleScope app(QStringLiteral("Virel进销存管理"));
    ui::ScriptedDialogs script;
    script.answerInput(QStringLiteral("0.9"));
    script.cancelInput();
    script.answerInput(QString()); // OK on an empty box is no cancel

    // Starts as true so that the first call has to write false. QString compares null and empty as
    // equal, so this flag alone tells a cancel from OK on an empty box.
    bool cancelled = true;
    EXPECT_EQ(ui::InputBox(QStringLiteral("请输入打折比例！"), {}, QStringLiteral("1"), &cancelled),
              QStringLiteral("0.9"));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(ui::InputBox(QStringLiteral("名称"), QStringLiteral("重命名"), {}, &cancelled), QString());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ui::InputBox(QStringLiteral("名称"), {}, QStringLiteral("旧"), &cancelled), QString());
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(ui::InputBox(QStringLiteral("空队列")), QString()); // nothing queued: cancel, no pointer needed
    // The preceding call passed no pointer, so the flag is still false here and must be set again.
    // The preset text "x" is not returned on a cancel.
    EXPECT_EQ(ui::InputBox(QStringLiteral("空队列"), {}, QStringLiteral("x"), &cancelled), QString());
    EXPECT_TRUE(cancelled);

    ASSERT_EQ(script.shown().size(), 5);
    const ui::ShownDialog &first = script.shown().at(0);
    EXPECT_EQ(first.kind, ui::DialogKind::Input);
    EXPECT_EQ(first.prompt, QStringLiteral("请输入打折比例！"));
    EXPECT_EQ(first.title, QStringLiteral("Virel进销存管理"));
    // For an input box, text holds the preset value offered to the user, not the "0.9" that was
    // answered.
    EXPECT_EQ(first.text, QStringLiteral("1"));
    EXPECT_EQ(script.shown().at(1).title, QStringLiteral("重命名"));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST(ScriptedDialogs, OpenDialogsAnswerFilesOrCancelAndRecordTheRequest)
{
    ui::ScriptedDialogs script;
    const QString filter = QStringLiteral("系统文件(*.sys)|*.sys|所有文件(*.*)|*.*");
    script.answerFile(QStringLiteral("/data/qxcfg.sys"));
    script.cancelFile();
    script.answerFiles({QStringLiteral("/in/a.xls"), QStringLiteral("/in/b.xls")});

    // The three calls that follow consume the queue in order: one file, a cancel, then two files.
    // The last two calls find it empty and count as cancelled.
    EXPECT_EQ(ui::GetOpenFile(QStringLiteral("打开"), filter, QStringLiteral("/data"), QStringLiteral("x.sys"),
                              QStringLiteral("sys")),
              QStringLiteral("/data/qxcfg.sys"));
    EXPECT_EQ(ui::GetOpenFile(QStringLiteral("打开"), filter), QString());
    EXPECT_EQ(ui::GetOpenFiles(QStringLiteral("导入"), filter),
              (QStringList{QStringLiteral("/in/a.xls"), QStringLiteral("/in/b.xls")}));
    EXPECT_EQ(ui::GetOpenFiles(QStringLiteral("导入"), filter), QStringList()); // empty queue: cancel
    EXPECT_EQ(ui::GetOpenFile(QStringLiteral("打开")), QString());

    ASSERT_EQ(script.shown().size(), 5);
    const ui::ShownDialog &d = script.shown().at(0);
    EXPECT_EQ(d.kind, ui::DialogKind::OpenFile);
    EXPECT_EQ(d.title, QStringLiteral("打开"));
    // The log keeps the filter as the caller wrote it, before any conversion to Qt's form.
    EXPECT_EQ(d.filter, filter);
    EXPECT_EQ(d.dir, QStringLiteral("/data"));
    EXPECT_EQ(d.text, QStringLiteral("x.sys"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("sys"));
    EXPECT_EQ(script.shown().at(2).kind, ui::DialogKind::OpenFiles);
}

TEST(ScriptedDialogs, SaveDialogAppendsTheDefaultExtensionToANameWithoutOne)
{
    // The extension may be given with or without its dot: "xls" and ".mtl" both add exactly one. A
    // name that already has an extension keeps it, so 报表.xlsx does not turn into 报表.xlsx.xls. An
    // empty extension adds nothing, and a cancel stays an empty string instead of becoming ".xls".
    const struct
    {
        const char *answer; // nullptr: the user cancels
        const char *ext;
        const char *result;
    } cases[] = {
        {"/out/报表", "xls", "/out/报表.xls"},
        {"/out/报表", ".mtl", "/out/报表.mtl"},
        {"/out/报表.xlsx", "xls", "/out/报表.xlsx"},
        {"/out/v1.2/报表", "xls", "/out/v1.2/报表.xls"}, // a dot in the folder does not count
        {"/out/报表", "", "/out/报表"},
        {nullptr, "xls", ""},
    };
    for (const auto &c : cases) {
        ui::ScriptedDialogs script;
        if (c.answer)
            script.answerFile(QString::fromUtf8(c.answer));
        else
            script.cancelFile();
        EXPECT_EQ(ui::GetSaveFile(QStringLiteral("保存"), QStringLiteral("电子表格文件(*.xls)|*.xls"), {}, {},
                                  QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.result))
            << (c.answer ? c.answer : "cancel") << " " << c.ext;
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().front().kind, ui::DialogKind::SaveFile);
    }
}

TEST(ScriptedDialogs, FolderPickerAnswersFolderOrCancel)
{
    ui::ScriptedDialogs script;
    script.answerFolder(QStringLiteral("/backup"));
    EXPECT_EQ(ui::BrowseFolder(QStringLiteral("浏览其他文件夹："), QStringLiteral("/home")),
              QStringLiteral("/backup"));
    // The single queued answer is used up, so this second request is a cancel.
    EXPECT_EQ(ui::BrowseFolder(QStringLiteral("浏览其他文件夹：")), QString());
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(0).kind, ui::DialogKind::Folder);
    // The folder picker's prompt is logged as title, not as prompt.
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("浏览其他文件夹："));
    EXPECT_EQ(script.shown().at(0).dir, QStringLiteral("/home"));
}

TEST(ScriptedDialogs, ShellOpenRecordsTheUrlAndAnswersTrueUnlessTold)
{
    // Plain paths are expected as file URLs, with a relative one resolved against the current
    // directory; targets that carry a scheme such as https or mailto keep it. The expected URL for
    // 说明.txt is computed at run time, so the test may start in any directory.
    const struct
    {
        QString target;
        QUrl url;
    } cases[] = {
        {QStringLiteral("/srv/附件/合同.pdf"), QUrl::fromLocalFile(QStringLiteral("/srv/附件/合同.pdf"))},
        {QStringLiteral("说明.txt"), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("说明.txt")))},
        {QStringLiteral("https://example.com/help"), QUrl(QStringLiteral("https://example.com/help"))},
        {QStringLiteral("mailto:service@example.com"), QUrl(QStringLiteral("mailto:service@example.com"))},
    };
    // One script serves all rows, so the log grows and back() is the newest entry.
    ui::ScriptedDialogs script;
    for (const auto &c : cases) {
        EXPECT_TRUE(ui::ShellOpen(c.target));
        ASSERT_FALSE(script.shown().isEmpty());
        EXPECT_EQ(script.shown().back().kind, ui::DialogKind::Shell);
        EXPECT_EQ(script.shown().back().prompt, c.target);
        EXPECT_EQ(script.shown().back().url, c.url) << c.target.toStdString();
    }
    // Without this the call would succeed, as the loop above showed with nothing queued.
    script.answerShell(false);
    EXPECT_FALSE(ui::ShellOpen(QStringLiteral("/nowhere")));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST(ScriptedDialogs, StartProgramIsRecordedAndNotStarted)
{
    ui::ScriptedDialogs script;
    // Covers one call only; the second start finds no answer and reports success.
    script.answerStart(false);
    EXPECT_FALSE(ui::StartProgram(QStringLiteral("/opt/tool"), {QStringLiteral("-a")}));
    // A program that does not exist proves nothing was started: unscripted it would fail.
    EXPECT_TRUE(ui::StartProgram(QStringLiteral("/no/such/update"), {QStringLiteral("a b"), QStringLiteral("c")},
                                 QStringLiteral("/work")));
    ASSERT_EQ(script.shown().size(), 2);
    const ui::ShownDialog &d = script.shown().at(1);
    EXPECT_EQ(d.kind, ui::DialogKind::Program);
    EXPECT_EQ(d.prompt, QStringLiteral("/no/such/update"));
    // Arguments stay a list, so "a b" with its blank remains one argument.
    EXPECT_EQ(d.args, (QStringList{QStringLiteral("a b"), QStringLiteral("c")}));
    EXPECT_EQ(d.dir, QStringLiteral("/work"));
}

TEST(StartProgram, MissingProgramFails)
{
    // An active script would answer the calls below with true, so the real start path needs none.
    ASSERT_EQ(ui::TestScript::current(), nullptr);
    EXPECT_FALSE(ui::StartProgram(QStringLiteral("/no/such/program-virel")));
    EXPECT_FALSE(ui::StartProgram(QStringLiteral("no-such-program-virel"), {QStringLiteral("x")}));
    EXPECT_FALSE(ui::StartProgram(QString()));
}

TEST(WaitCursor, GuardsNestAndRestoreThePreviousCursor)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A shape other than the wait cursor lies beneath the guards, so the end of the test can show
    // that they removed only their own entries.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        const ui::WaitCursor outer;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const ui::WaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Qt keeps override cursors on one stack for the whole process; leaving this entry there would
    // fail the next test's opening check.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, HourglassSwitchIsNotCounted)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Switching on twice needs just one switch off: if calls were counted, a cursor would remain
    // after the guard ends. Guards and the switch are independent, so switching off inside the
    // guard's scope leaves the guard's cursor in place.
    ui::SetHourglass(true);
    ui::SetHourglass(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        const ui::WaitCursor guard;
        ui::SetHourglass(false);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr); // the guard still holds it
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Switching off when already off must change nothing.
    ui::SetHourglass(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DoEvents, RunsPendingEvents)
{
    // The lambda shares ownership of the flag, so it would still write to live memory if it ran
    // only after the test had returned.
    const auto ran = std::make_shared<bool>(false);
    // The queued connection is essential: a direct call on this same thread would set the flag at
    // once, and the test would pass without DoEvents doing anything.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    ui::DoEvents();
    EXPECT_TRUE(*ran);
}

} // namespace
