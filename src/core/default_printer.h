#pragma once
// The name of the system's default printer, the default of the printer settings.

#include <QString>

// "" when the system has no default printer.
QString GetDftPrintName();
