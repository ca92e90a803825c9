/*
 * Turns passwords into self-describing hash texts, checks typed passwords against them and lets a
 * second user confirm an action. Hash and Verify both go through EnsureSodium before they use
 * libsodium; an empty stored text is settled before that, without hashing. CheckUserPwd finds the
 * user's row, hands its Pwd to Verify and only then asks IsValidUserOper about the right.
 */
#include "users/password_hash.h"

#include "platform/db/dbtool.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "users/user_names.h"
#include "users/users_db.h"

#include <QByteArray>
#include <sodium.h>

#include <mutex>

namespace PasswordHash {

namespace {

void EnsureSodium()
{
    static std::once_flag once;
    // call_once counts a run that throws as not done, so after a failed initialisation the next
    // call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw VbError(7, QStringLiteral("密码库初始化失败"));
    });
}

} // namespace

QString Hash(const QString &password)
{
    EnsureSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw VbError(7, QStringLiteral("内存不足，无法生成密码"));
    return QString::fromLatin1(out);
}

bool IsEmpty(const QString &stored)
{
    return stored.trimmed().isEmpty();
}

bool Verify(const QString &stored, const QString &password)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return password.isEmpty();
    EnsureSodium();
    const QByteArray hash = text.toLatin1();
    // crypto_pwhash_STRBYTES includes the terminating zero, so a text of that length or more
    // cannot be a hash libsodium wrote.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size()))
           == 0;
}

QString NewPasswordRefusal(const QString &typed)
{
    if (!typed.isEmpty() && (typed.front().isSpace() || typed.back().isSpace()))
        return QStringLiteral("密码的开头和结尾不能是空格！");
    return {};
}

} // namespace PasswordHash

namespace mdlSystem {

bool CheckUserPwd(const QString &name, const QString &password, int msgID, int oper, bool &allowed)
{
    const std::optional<UserNames::UserRow> user = UserNames::FindUser(UsersDb::Data(), name);
    if (user && PasswordHash::Verify(user->Pwd, password)) {
        // True tells only that the password matched; the caller must still read `allowed`, which
        // stays untouched for msgID 0.
        if (msgID != 0)
            allowed = IsValidUserOper(int(user->ID), msgID, oper);
        return true;
    }
    ui::MsgBox(QStringLiteral("用户") + name + QStringLiteral("不存在或者密码错误！请重新输入"), ui::vbExclamation);
    return false;
}

} // namespace mdlSystem
