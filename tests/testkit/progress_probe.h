#pragma once
// Records what the status bar's progress display is told: the texts it showed, the values of the
// last run and whether it is still shown.

#include "core/progress.h"

#include <QList>
#include <QStringList>

namespace testkit {

class ProgressProbe : public Progress::Display
{
public:
    ProgressProbe() { Progress::Register(this); }
    ~ProgressProbe() override { Progress::Unregister(this); }
    void SetProgressOn(const QString &text) override
    {
        shown = true;
        texts << text;
        values.clear();
    }
    void SetProgressValue(int value) override { values << value; }
    void SetProgressStep(int) override {}
    int GetProgressValue() const override { return values.isEmpty() ? 0 : values.last(); }
    void SetProgressOff(const QString &) override { shown = false; }

    bool shown = false;
    QStringList texts;
    QList<int> values;
};

} // namespace testkit
