#pragma once
// The memory of the test program itself, for tests that a reader or an import keeps its memory
// flat: the resident size and its peak since ResetPeakMemory (kB from /proc/self/status); -1, and
// false, where the system does not tell.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

namespace testkit {

inline qint64 MemoryKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline bool ResetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace testkit
