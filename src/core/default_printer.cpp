/*
 * Asks Qt at each call, so no name is cached here.
 */
#include "core/default_printer.h"

#include <QPrinterInfo>

QString GetDftPrintName()
{
    return QPrinterInfo::defaultPrinterName();
}
