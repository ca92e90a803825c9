#pragma once
// The product test of a file that is to become a file account set of this program: the chooser's
// import and the payroll window's import make it before anything is copied.

#include <QString>

namespace mdlSystem {

// Made on a private copy, so the chosen file is never written: 0 an account set of this program,
// 1 not a database that opens with the account-set password, 2 a database that is not an account
// set of this program or lacks tables or columns of one, 3 a database with damaged pages
// (CheckSetFile); *why says what was found.
int CheckImportFile(const QString &path, QString *why);
// The same test answered for the user: "" for an account set of this program, otherwise why the
// file cannot be imported.
QString ImportFileRefusal(const QString &path);

} // namespace mdlSystem
