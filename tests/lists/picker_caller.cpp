/*
 * Appends each picked row to `received`, joined with bars for easy comparison.
 */
#include "picker_caller.h"

void PickerCaller::SetControlText(const QString &code, const QString &text, qint64 id)
{
    received << code + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(id);
}
