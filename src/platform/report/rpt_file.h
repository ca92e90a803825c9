#pragma once
// Reading and writing report templates in the program's own ".tab" format (UTF-8 JSON, described
// in tab_format.md beside this file), to files and to memory.

#include "platform/report/rpt_sheet.h"

#include <QByteArray>
#include <QString>

namespace rpt {

QByteArray ToBytes(const RptSheet &sheet);
// False (sheet untouched, *error set) when the bytes are not a template of this format.
bool FromBytes(const QByteArray &bytes, RptSheet &sheet, QString *error = nullptr);

// Writes the whole file or nothing (a temporary file is renamed over the old one).
bool SaveTab(const RptSheet &sheet, const QString &path, QString *error = nullptr);
bool LoadTab(const QString &path, RptSheet &sheet, QString *error = nullptr);

} // namespace rpt
