#pragma once
// The settings window (dlgSysSet), opened on one of its pages.

#include <QString>

class PageTarget
{
public:
    virtual ~PageTarget() = default;
    // The key of the page to open on ("01K").
    virtual void Init(const QString &pageKey) = 0;
};
