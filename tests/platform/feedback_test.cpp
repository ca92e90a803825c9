/*
 * Checks the feedback that answers without a user and the registration that makes it the program's
 * current one. The quiet feedback is first asked directly, and gives a refusing or cancelling
 * answer wherever the buttons offer one, while keeping a record of each message. A counting
 * subclass is then registered for a scope, so that free calls and busy scopes reach it, and the
 * count of switches shows that nesting collapses into one pair.
 */
#include "platform/sys/feedback.h"

#include <gtest/gtest.h>

namespace {

// Counts the busy switches a routine asks for.
class CountingFeedback : public ui::QuietFeedback
{
public:
    void Busy(bool on) override { (on ? ons : offs)++; }
    int ons = 0;
    int offs = 0;
};

// Registers a feedback for the test and puts the program's back afterwards.
class Registered
{
public:
    // The current feedback is taken in the initializer, before the body replaces it; read
    // afterwards, it would be the test's own one.
    explicit Registered(ui::Feedback &f) : mBefore(&ui::Say()) { ui::SetFeedback(&f); }
    ~Registered() { ui::SetFeedback(mBefore); }
    Registered(const Registered &) = delete;
    Registered &operator=(const Registered &) = delete;

private:
    ui::Feedback *mBefore;
};

TEST(QuietFeedback, RecordsAndAnswersEveryQuestionCautiously)
{
    ui::QuietFeedback quiet;
    const struct {
        int style;
        int answer;
    } cases[] = {
        {ui::vbOKOnly | ui::vbExclamation, ui::vbOK},
        {ui::vbOKCancel | ui::vbQuestion, ui::vbCancel},
        {ui::vbYesNo | ui::vbQuestion, ui::vbNo},
        {ui::vbYesNo | ui::vbDefaultButton2, ui::vbNo},
        {ui::vbYesNoCancel, ui::vbCancel},
        {ui::vbRetryCancel, ui::vbCancel},
        {ui::vbAbortRetryIgnore, ui::vbAbort},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quiet.Message(QStringLiteral("是否继续？"), c.style, QStringLiteral("标题")), c.answer) << c.style;
    ASSERT_EQ(quiet.Notices().size(), int(std::size(cases)));
    EXPECT_EQ(quiet.Notices().first().Text, QStringLiteral("是否继续？"));
    EXPECT_EQ(quiet.Notices().first().Style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(quiet.Notices().first().Title, QStringLiteral("标题"));

    // Starts false, so the later check proves that Input set it; the suggested text "abc" is not
    // handed back either.
    bool cancelled = false;
    EXPECT_TRUE(quiet.Input(QStringLiteral("代号"), {}, QStringLiteral("abc"), &cancelled).isEmpty());
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(quiet.SaveFileName({}, {}, {}, QStringLiteral("a.xlsx"), {}).isEmpty());
    EXPECT_TRUE(quiet.OpenFileNames({}, {}, {}, {}, true).isEmpty());
    EXPECT_TRUE(quiet.FolderName({}, {}).isEmpty());
    EXPECT_FALSE(quiet.Launch(QStringLiteral("https://example.org")));
    EXPECT_FALSE(quiet.Start(QStringLiteral("/bin/true"), {}, {}));
}

TEST(QuietFeedback, RegisteredFeedbackHearsTellAndNestedBusyScopesSwitchOnce)
{
    CountingFeedback counting;
    {
        const Registered reg(counting);
        EXPECT_EQ(ui::Tell(QStringLiteral("已经成功压缩数据库了！"), ui::vbInformation), ui::vbOK);
        {
            const ui::BusyScope outer;
            {
                const ui::BusyScope inner;
                // The outer scope has already switched busy on, so the count stays at 1.
                EXPECT_EQ(counting.ons, 1);
            }
            EXPECT_EQ(counting.offs, 0);
        }
        EXPECT_EQ(counting.offs, 1);
    }
    // The record outlives the registration because the feedback is declared outside that scope.
    ASSERT_EQ(counting.Notices().size(), 1);
    EXPECT_EQ(counting.Notices().first().Style, int(ui::vbInformation));
    EXPECT_NE(&ui::Say(), static_cast<ui::Feedback *>(&counting));
}

} // namespace
