// virel-xls: reads one .xls file for the program, in a process of its own.
//   virel-xls --names FILE        the sheet names
//   virel-xls --sheet N FILE      the rows of sheet N (0-based)
// The answer goes to standard output (see xls_dump.h); the exit code says what went wrong.

#include "xls_worker/xls_dump.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return XlsDump::Usage;
    if (args.size() == 2 && args[0] == QLatin1String("--names"))
        return XlsDump::WriteSheetNames(args[1], out);
    bool ok = false;
    const int index = args.size() == 3 && args[0] == QLatin1String("--sheet") ? args[1].toInt(&ok) : -1;
    if (!ok)
        return XlsDump::Usage;
    return XlsDump::WriteSheet(args[2], index, out);
}
