#pragma once
// The report window (frmReport).

#include <QString>

class ReportTarget
{
public:
    virtual ~ReportTarget() = default;
    // Report type, "AnlyList" or "AnlyListEx", the report index, whether the report tree shows.
    virtual void Init(int reportType, const QString &definitionTable, const QString &reportIndex, bool showNav) = 0;
    // The show-debug flag (glngShowDebug).
    virtual void SetParm(int showDebug) = 0;
    // Reports run on a click (the equipment-plan report groups).
    virtual void SetClickSql() = 0;
};
