#pragma once
// CSV files as RFC 4180 has them: fields separated by commas, records by CR LF, a field holding a
// comma, a quote, a line break or edge blanks quoted with its quotes doubled. Written in UTF-8
// with a byte-order mark (so spreadsheet programs take it as UTF-8); read as UTF-8 when the bytes
// are valid UTF-8, else as GB18030 (what older programs here wrote).
//
// A file is read in chunks and handed over record by record, so reading takes the same memory for
// any length. A record holds no more columns than a worksheet (16,384), a cell no more characters
// than a worksheet cell (32,767), and a record no more than a sheet's row (kMaxRowChars); a file
// that passes one of them is refused with a message naming the line, as soon as it is met.

#include "platform/office/cell_rect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace CsvFile {

constexpr int kMaxColumns = Office::kMaxCols;
constexpr int kMaxCellChars = 32767;
constexpr int kMaxRecordChars = Office::kMaxRowChars;
// The bytes a file is read in at a time.
constexpr qint64 kReadChunkBytes = 1024 * 1024;

// The text a value gets in a file: dates as 2024-01-31 (with " hh:mm:ss" when a time is set),
// numbers in their shortest exact form, booleans as TRUE/FALSE.
QString FormatValue(const QVariant &value);
// One record as a line without its line end.
QString FormatRecord(const QVariantList &values);

// Writes the records, replacing the file only when all of it was written. False with a message.
bool Write(const QString &path, const std::vector<QVariantList> &records, QString *error);

// Parses text into records; false with a message naming the line of an unclosed quote or of a
// record beyond the limits above.
using RecordHandler = std::function<bool(int line, const QStringList &fields)>;
bool Parse(const QString &text, const RecordHandler &onRecord, QString *error);
// Decodes a file's bytes (byte-order mark, UTF-8 or GB18030).
QString Decode(const QByteArray &bytes);
// Reads a file, decoded as Decode does, chunk by chunk. A handler returning false stops early
// (not an error).
bool Read(const QString &path, const RecordHandler &onRecord, QString *error);

} // namespace CsvFile
