#pragma once
// How user passwords are kept in Sys_Users.Pwd: a salted Argon2id hash in libsodium's text form
// ("$argon2id$v=19$m=…,t=…,p=…$salt$hash"), which carries its own salt and cost, so nothing in
// the column can be turned back into the password. The reversible scrambler of mdlString stays
// for the secrets the program must send on; it is never used for these.

#include <QString>

namespace PasswordHash {

// The hash text of a password (its UTF-8 bytes), with the interactive cost limits; a new random
// salt on every call, so two hashes of one password differ. Throws VbError when the memory for
// the hash cannot be had.
QString Hash(const QString &password);

// Whether `password` is the one `stored` was made from. A stored text that is empty (or only
// blanks) stands for the empty password and matches only an empty password; any other text that
// is not a valid hash matches nothing.
bool Verify(const QString &stored, const QString &password);

// True when the stored text stands for the empty password (no password set).
bool IsEmpty(const QString &stored);

// Why a new password as typed cannot be set, "" when it can: the login takes away blanks around
// what is typed, so a password is kept as typed and one beginning or ending with a blank is
// refused rather than quietly changed.
QString NewPasswordRefusal(const QString &typed);

} // namespace PasswordHash

namespace mdlSystem {

// Lets a second user authorise an action: true when user `name` exists in the open account set
// and `password` is his (neither is trimmed); then, when msgID is not 0, `allowed` receives
// whether he holds operation `oper` of command `msgID`. Otherwise shows "用户" + name +
// "不存在或者密码错误！请重新输入" and gives false, leaving `allowed` as it was. A statement that
// fails throws VbError to the caller.
bool CheckUserPwd(const QString &name, const QString &password, int msgID, int oper, bool &allowed);

} // namespace mdlSystem
