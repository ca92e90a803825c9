// Password hashes, the change-password dialog, the add-user dialog and the second-user check.

#include "rights_fixture.h"
#include "testkit/refuse_writes.h"

#include "core/text_utils.h"
#include "platform/ui/dialogs.h"
#include "users/dlg_add_user.h"
#include "users/dlg_pwd.h"
#include "users/password_hash.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Hashing needs no account set, so this is a plain TEST that runs once and not for each engine.
TEST(PasswordHash, IsSaltedArgon2idThatVerifiesOnlyItsPassword)
{
    const QString first = PasswordHash::Hash(QStringLiteral("Secret 1"));
    // The same password again: the two texts must differ through their salt, and yet each must
    // verify. Comparing stored hashes as text is therefore no way to check a password.
    const QString second = PasswordHash::Hash(QStringLiteral("Secret 1"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$argon2id$"))) << first.toStdString();
    EXPECT_NE(first, second); // a new salt every time
    EXPECT_FALSE(first.contains(QStringLiteral("Secret")));

    struct Case {
        const char *typed;
        bool matches;
    };
    // Verify takes the typed text exactly as it is. "Secret 1 " with a trailing blank fails, so a
    // caller that wants to forgive blanks has to trim before calling.
    for (const Case c : {Case{"Secret 1", true}, Case{"secret 1", false}, Case{"Secret 1 ", false},
                         Case{"Secret", false}, Case{"", false}}) {
        EXPECT_EQ(PasswordHash::Verify(first, QString::fromUtf8(c.typed)), c.matches) << c.typed;
        EXPECT_EQ(PasswordHash::Verify(second, QString::fromUtf8(c.typed)), c.matches) << c.typed;
    }
    // Chinese passwords are hashed as UTF-8.
    const QString chinese = PasswordHash::Hash(QStringLiteral("密码甲"));
    // Two passwords that differ in one Chinese character must stay different; a conversion that
    // lost such characters could make them equal.
    EXPECT_TRUE(PasswordHash::Verify(chinese, QStringLiteral("密码甲")));
    EXPECT_FALSE(PasswordHash::Verify(chinese, QStringLiteral("密码乙")));
}

TEST(PasswordHash, EmptyAndForeignStoredTexts)
{
    struct Case {
        QString stored;
        QString typed;
        bool matches;
    };
    const QString scrambled = mdlString::EnCodePwd(QStringLiteral("abc"));
    // A stored text that is empty or blank means "no password" and is matched by an empty input
    // only. Whatever is not a complete Argon2id hash matches nothing: neither the plain text
    // itself nor a text that merely starts like a hash.
    for (const Case &c : {Case{QString(), QString(), true}, Case{QStringLiteral("  "), QString(), true},
                          Case{QString(), QStringLiteral("x"), false},
                          // the reversible form of the past is not a password any more
                          Case{scrambled, QStringLiteral("abc"), false},
                          Case{QStringLiteral("abc"), QStringLiteral("abc"), false},
                          Case{QStringLiteral("$argon2id$v=19$broken"), QStringLiteral("abc"), false}}) {
        EXPECT_EQ(PasswordHash::Verify(c.stored, c.typed), c.matches) << c.stored.toStdString();
    }
    // A blank counts as empty here too, in step with Verify. The two must agree, or an account
    // could be without a password for one and have one for the other.
    EXPECT_TRUE(PasswordHash::IsEmpty(QStringLiteral(" ")));
    EXPECT_FALSE(PasswordHash::IsEmpty(PasswordHash::Hash(QStringLiteral("x"))));
}

// The change dialog and the add-user dialog both answer with this text, so it is kept in one
// place.
const QString kBlankEnds = QStringLiteral("密码的开头和结尾不能是空格！");

// Adds one user to the set, Tom with ID 10 and the password Old1, under row 2. The tests then work
// the two dialogs and the second-user check against that row.
class PasswordDialogs : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // Asserting or skipping in the base SetUp does not end this one, so the insert below must
        // be held back explicitly.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Users (ID, Name, Pwd, ParentID) VALUES (10, 'Tom', ?, 2)"),
                                 {PasswordHash::Hash(QStringLiteral("Old1"))}));
    }

    // Reads the database and not the dialog, so the tests see what was really written.
    QString storedPwd(const QString &name)
    {
        return db().Scalar(QStringLiteral("SELECT Pwd FROM Sys_Users WHERE Name = ?"), {name}).toString();
    }

    // Fills the change dialog for Tom and presses OK.
    int change(int permType, const QString &oldPwd, const QString &newPwd, const QString &check)
    {
        dlgPwd dialog;
        // The kind decides about the old password: 0 asks for it and checks it, 1 ignores what is
        // in its box, and 2 disables the box.
        dialog.Init(*gDbData, QStringLiteral("Tom"), permType);
        dialog.txtPwdOld->setText(oldPwd);
        dialog.txtPwdNew->setText(newPwd);
        dialog.txtPwdCheck->setText(check);
        dialog.cmdOK->click();
        // 1 after a successful change and 0 after a refusal. It is read before the local dialog
        // goes away.
        return dialog.ModalResult;
    }
};

TEST_P(PasswordDialogs, ChangeChecksOldPasswordConfirmationAndEmptiness)
{
    struct Case {
        int permType;
        QString oldPwd, newPwd, check;
        QString message;   // "" for none
        QString password;  // Tom's password afterwards
    };
    const QString ok = QStringLiteral("修改密码成功！");
    // The cases share one Tom and run in order. His password stays Old1 through the refusals,
    // becomes "New 2" in the seventh case and "Third" in the last, so a case put in between must
    // expect the password its predecessor left. The two blanks with an empty confirmation also
    // show that blank ends are reported before a mismatch.
    const std::vector<Case> cases{
        {0, QStringLiteral("old1"), QStringLiteral("N1"), QStringLiteral("N1"), QStringLiteral("原密码不正确！"), QStringLiteral("Old1")},
        {0, QStringLiteral("Old1"), QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("校验密码必须和新密码一致！"), QStringLiteral("Old1")},
        {0, QStringLiteral("Old1"), QString(), QString(), QStringLiteral("新密码不能为空！"), QStringLiteral("Old1")},
        // A new password is kept as typed: blanks at its ends are refused, not taken away (the
        // login takes them away from what is typed, as the old password box does here).
        {1, QString(), QStringLiteral("  "), QString(), kBlankEnds, QStringLiteral("Old1")},
        {0, QStringLiteral(" Old1 "), QStringLiteral("New 2 "), QStringLiteral("New 2 "), kBlankEnds, QStringLiteral("Old1")},
        {0, QStringLiteral("Old1"), QStringLiteral(" New 2"), QStringLiteral(" New 2"), kBlankEnds, QStringLiteral("Old1")},
        {0, QStringLiteral(" Old1 "), QStringLiteral("New 2"), QStringLiteral("New 2"), ok, QStringLiteral("New 2")},
        // type 1 does not look at the old password box
        {1, QStringLiteral("wrong"), QStringLiteral("Third"), QStringLiteral("Third"), ok, QStringLiteral("Third")},
    };
    for (const Case &c : cases) {
        const int shownBefore = int(dialogs.shown().size());
        const int result = change(c.permType, c.oldPwd, c.newPwd, c.check);
        EXPECT_EQ(result, c.message == ok ? 1 : 0) << c.message.toStdString();
        // Exactly one message for each attempt, success included; a refusal must not go on to
        // report a second fault.
        EXPECT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        const QString stored = storedPwd(QStringLiteral("Tom"));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
        // Checked after refusals as well: the previous password must still open the account, so a
        // refused change may not have touched the row.
        EXPECT_TRUE(PasswordHash::Verify(stored, c.password)) << c.password.toStdString();
    }
}

TEST_P(PasswordDialogs, ChangeShowsTheUserAndTheNoteOfItsKind)
{
    dlgPwd dialog;
    // One dialog is set up three times, with kinds 1, 0 and 2. Each Init must therefore undo what
    // the last one did: the note shown for 1 has to be hidden again for 0.
    dialog.Init(*gDbData, QStringLiteral("Tom"), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tom修改密码"));
    EXPECT_FALSE(dialog.lblNote2->isHidden());
    dialog.Init(*gDbData, QStringLiteral("Tom"), 0);
    EXPECT_TRUE(dialog.lblNote2->isHidden());
    EXPECT_TRUE(dialog.txtPwdOld->isEnabled());
    dialog.Init(*gDbData, QStringLiteral("Tom"), 2);
    EXPECT_TRUE(dialog.lblNote2->isHidden());
    EXPECT_FALSE(dialog.txtPwdOld->isEnabled());
}

TEST_P(PasswordDialogs, AddUserRefusesTakenNamesAndBadPasswords)
{
    struct Case {
        QString name, pwd, check;
        QString message;
    };
    // The name is trimmed before it is looked up, so "  Tom " is as much taken as "Tom". For Ann
    // the name is free and the password decides: a single blank is answered as a blank end even
    // though the confirmation is empty and does not match either.
    const std::vector<Case> cases{
        {QStringLiteral("Tom"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("用户名Tom已经存在，请重新输入！")},
        {QStringLiteral("  Tom "), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("用户名Tom已经存在，请重新输入！")},
        {QStringLiteral("Ann"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("校验密码必须和新密码一致！")},
        {QStringLiteral("Ann"), QStringLiteral("a "), QStringLiteral("a "), kBlankEnds},
        {QStringLiteral("Ann"), QStringLiteral(" "), QString(), kBlankEnds},
        {QStringLiteral("Ann"), QString(), QString(), QStringLiteral("密码不能为空！")},
    };
    // Taken before the loop and compared once at the end, so it covers the refused attempts and
    // the cancelled one together.
    const int rowsBefore = db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users")).toInt();
    for (const Case &c : cases) {
        dlgAddUser dialog;
        dialog.Init(2);
        dialog.txtUserName->setText(c.name);
        dialog.txtPwdNew->setText(c.pwd);
        dialog.txtPwdCheck->setText(c.check);
        dialog.cmdOK->click();
        EXPECT_EQ(dialog.ModalResult, 0) << c.message.toStdString();
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        // The password boxes keep what was typed.
        EXPECT_EQ(dialog.txtPwdNew->text(), c.pwd);
    }
    dlgAddUser cancelled;
    cancelled.txtUserName->setText(QStringLiteral("Ann"));
    cancelled.cmdCancel->click();
    // Cancel gives 2 and a refusal 0, so a caller can tell giving up from a dialog that has not
    // been finished.
    EXPECT_EQ(cancelled.ModalResult, 2);
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users")).toInt(), rowsBefore);
}

TEST_P(PasswordDialogs, AddUserThatCannotBeStoredStaysOpenAndSaysWhy)
{
    QString error;
    // Only an INSERT of the name Ann is refused, and by the database. The input is valid, so the
    // dialog's own checks let it pass and the failure comes from the write itself.
    ASSERT_TRUE(testkit::RefuseWrites(db(), engine(), QStringLiteral("refuse_user"), QStringLiteral("INSERT"),
                                      QStringLiteral("Sys_Users"), QStringLiteral("NEW.Name = 'Ann'"), &error))
        << error.toStdString();
    const int rowsBefore = db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users")).toInt();
    dlgAddUser dialog;
    dialog.Init(2);
    dialog.txtUserName->setText(QStringLiteral("Ann"));
    dialog.txtPwdNew->setText(QStringLiteral("pw"));
    dialog.txtPwdCheck->setText(QStringLiteral("pw"));
    dialog.cmdOK->click();
    // Not "added": the caller would list a user that does not exist.
    EXPECT_EQ(dialog.ModalResult, 0);
    // The ID and the name are what the caller would take over, so both must stay unset when no row
    // was written.
    EXPECT_EQ(dialog.mlngUserID, 0);
    EXPECT_TRUE(dialog.mstrUserName.isEmpty());
    // Only the beginning is compared; the reason after it is left open, so the test does not
    // depend on one engine's wording.
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败："))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Users")).toInt(), rowsBefore);
}

TEST_P(PasswordDialogs, AddUserWritesHashedRowsAndNoPasswordCanBeRecovered)
{
    // A new user gets the highest ID plus one. If 10 were the highest, the two cases below would
    // expect 11 and 12, which is why `id` is raised after each.
    const int nextID = db().Scalar(QStringLiteral("SELECT MAX(ID) FROM Sys_Users")).toInt() + 1;
    struct Case {
        QString typedName, name, pwd;
        int parent;
    };
    // A quote in a name is just a character.
    const std::vector<Case> cases{{QStringLiteral(" O'Neil "), QStringLiteral("O'Neil"), QStringLiteral("pa'ss"), 2},
                                  {QStringLiteral("销售部"), QStringLiteral("销售部"), QStringLiteral("组密码"), 0}};
    int id = nextID;
    for (const Case &c : cases) {
        dlgAddUser dialog;
        dialog.Init(c.parent);
        dialog.txtUserName->setText(c.typedName);
        dialog.txtPwdNew->setText(c.pwd);
        dialog.txtPwdCheck->setText(c.pwd);
        dialog.cmdOK->click();
        EXPECT_EQ(dialog.ModalResult, 1);
        EXPECT_EQ(dialog.mstrUserName, c.name);
        EXPECT_EQ(dialog.mlngUserID, id);
        // Looked up by the trimmed name as a parameter: " O'Neil " must have been stored without
        // its blanks and with its quote.
        auto rs = db().OpenRecordset(QStringLiteral("SELECT ID, ParentID, Pwd FROM Sys_Users WHERE Name = ?"), {c.name});
        ASSERT_TRUE(rs && rs->RecordCount() == 1) << c.name.toStdString();
        EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), id);
        EXPECT_EQ(rs->Value(QStringLiteral("ParentID")).toInt(), c.parent);
        EXPECT_TRUE(PasswordHash::Verify(rs->Text(QStringLiteral("Pwd")), c.pwd));
        ++id;
    }
    // Sends a password with a quote through the change dialog too, so the scan below covers hashes
    // written by both dialogs.
    ASSERT_EQ(change(0, QStringLiteral("Old1"), QStringLiteral("Tom's"), QStringLiteral("Tom's")), 1);

    // Every stored password is a hash: the scrambler gives nothing back, and the plain text is
    // nowhere in it.
    const QStringList plains{QStringLiteral("pa'ss"), QStringLiteral("组密码"), QStringLiteral("Tom's")};
    auto rs = db().OpenRecordset(QStringLiteral("SELECT Name, Pwd FROM Sys_Users"));
    ASSERT_TRUE(rs);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString stored = rs->Text(QStringLiteral("Pwd"));
        // Empty: no password yet; "!": the built-in group row, which no password opens.
        if (stored.isEmpty() || stored == QLatin1String("!"))
            continue;
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << rs->Text(QStringLiteral("Name")).toStdString();
        // DeCodePwd turns the reversible form back into plain text. On a hash it must give an
        // empty string, so no stored password can be read that way.
        EXPECT_EQ(mdlString::DeCodePwd(stored), QString());
        for (const QString &plain : plains)
            EXPECT_FALSE(stored.contains(plain));
    }
}

TEST_P(PasswordDialogs, SecondUserCheckNeedsTheExactPassword)
{
    // Gives Tom a right on command 1073. The checks below rely on it covering operation 1 but not
    // operation 2.
    grant(10, roleOf(1073), QStringLiteral("AXXXXXXXXX"));
    struct Case {
        QString name, pwd;
        bool ok;
        bool allowed;
    };
    // The successful case has to stay first. Its checks want no message recorded at all, and the
    // refusals after it leave theirs in `dialogs`. " Old1" is refused because this check does not
    // trim, unlike the login and the old password box.
    for (const Case &c : {Case{QStringLiteral("Tom"), QStringLiteral("Old1"), true, true},
                          Case{QStringLiteral("Tom"), QStringLiteral(" Old1"), false, false},
                          Case{QStringLiteral("Tom"), QStringLiteral("old1"), false, false},
                          Case{QStringLiteral("Nobody"), QString(), false, false}}) {
        bool allowed = false;
        // There are two answers: the return value says whether name and password are right, and
        // `allowed` whether that user may do operation 1 of command 1073. `allowed` starts as
        // false, so a true can only come from the call.
        EXPECT_EQ(mdlSystem::CheckUserPwd(c.name, c.pwd, 1073, 1, allowed), c.ok) << c.pwd.toStdString();
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(dialogs.lastMessage(),
                  c.ok ? QString() : QStringLiteral("用户") + c.name + QStringLiteral("不存在或者密码错误！请重新输入"));
        if (c.ok) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
    }
    // Without a command nothing is looked up, and `allowed` keeps its value.
    bool untouched = true;
    EXPECT_TRUE(mdlSystem::CheckUserPwd(QStringLiteral("Tom"), QStringLiteral("Old1"), 0, 1, untouched));
    EXPECT_TRUE(untouched);
    // Operation 2 is not among Tom's.
    bool add = true;
    // The password is right, so the call returns true, while the missing right shows in `add`
    // alone. A caller that looked only at the return value would let Tom through.
    EXPECT_TRUE(mdlSystem::CheckUserPwd(QStringLiteral("Tom"), QStringLiteral("Old1"), 1073, 2, add));
    EXPECT_FALSE(add);
}

// Applies to the tests of the fixture only; the PasswordHash tests above are not parameterized and
// run without it.
INSTANTIATE_ENGINES(PasswordDialogs);

} // namespace
