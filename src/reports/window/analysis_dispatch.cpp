/*
 * Keeps one table from grid kind to analysis builder, filled at registration and searched by
 * number.
 */
#include "reports/window/analysis_dispatch.h"

#include <QHash>

namespace mdlRpt {

namespace {

QHash<int, AnalysisBuilder> &builders()
{
    static QHash<int, AnalysisBuilder> all;
    return all;
}

} // namespace

void RegisterAnalysis(int gridType, AnalysisBuilder builder)
{
    builders().insert(gridType, std::move(builder));
}

const AnalysisBuilder *FindAnalysis(int gridType)
{
    const auto it = builders().constFind(gridType);
    // The pointer leads into the table itself, so it must not be kept across a registration or
    // ClearAnalyses.
    return it == builders().constEnd() ? nullptr : &it.value();
}

void ClearAnalyses()
{
    builders().clear();
}

} // namespace mdlRpt
