#pragma once
// CSV files as RFC 4180 has them: fields separated by commas, records by CR LF, a field holding a
// comma, a quote, a line break or edge blanks quoted with its quotes doubled. Written in UTF-8
// with a byte-order mark (so spreadsheet programs take it as UTF-8); read as UTF-8 when the bytes
// are valid UTF-8, else as GB18030 (what older programs here wrote).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace CsvFile {

// The text a value gets in a file: dates as 2024-01-31 (with " hh:mm:ss" when a time is set),
// numbers in their shortest exact form, booleans as TRUE/FALSE.
QString FormatValue(const QVariant &value);
// One record as a line without its line end.
QString FormatRecord(const QVariantList &values);

// Writes the records, replacing the file only when all of it was written. False with a message.
bool Write(const QString &path, const std::vector<QVariantList> &records, QString *error);

// Parses text into records; false with a message naming the line of an unclosed quote.
using RecordHandler = std::function<bool(int line, const QStringList &fields)>;
bool Parse(const QString &text, const RecordHandler &onRecord, QString *error);
// Decodes a file's bytes (byte-order mark, UTF-8 or GB18030).
QString Decode(const QByteArray &bytes);
// Reads a file. A handler returning false stops early (not an error).
bool Read(const QString &path, const RecordHandler &onRecord, QString *error);

} // namespace CsvFile
