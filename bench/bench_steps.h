#pragma once
// The small steps the windowless benchmarks share: a time span in milliseconds, a failure
// printed, and a statement run on the open account set that prints why it failed.
#include "core/globals.h"
#include "platform/db/dbtool.h"

#include <QString>
#include <QVariantList>

#include <chrono>
#include <cstdio>

namespace bench {

inline double ms(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Prints `what` and gives false, so a step can end with `return fail(…)`.
inline bool fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

inline bool exec(const QString &sql, const QVariantList &params = {})
{
    return gDbData->Execute(sql, params) || fail(sql.left(300) + QStringLiteral(": ") + gDbData->LastError());
}

} // namespace bench
