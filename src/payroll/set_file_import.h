#pragma once
// Importing a file account set from the payroll window: the chosen file is copied into the folder
// of the account files under a new name (the program's name followed by a number) and listed in
// the account-set list (DBList of the manager database, gDbMng). Only file account sets are
// imported; the file must pass the product test first, so a refused file leaves no copy.

#include <QString>

namespace mdlPayroll {

struct ImportedSetFile
{
    QString Code;    // the set's name in DBList; "" when nothing was imported
    QString Path;    // where the file was copied
    QString Refusal; // why nothing was imported, for the user
};

// The name: the first number n for which DBList has no program name followed by n; from n + 1
// on, the first number whose file is not in the account-file folder. Nothing is copied or listed
// when the file is no account set of this program, the name is listed already, or the copy or
// the list row fails (a copy made is removed again).
ImportedSetFile ImportSetFile(const QString &chosen);

} // namespace mdlPayroll
