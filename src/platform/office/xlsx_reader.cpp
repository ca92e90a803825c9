#include "platform/office/xlsx_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <zip.h>
#include <zlib.h>

namespace Office {

namespace {

// What one member of the container may expand to. The shared strings are kept whole while a
// workbook is open, so a member that inflates without bound would take the machine's memory; a
// real workbook's members stay far below both limits.
constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;
// Deflated XML of real workbooks shrinks to a tenth or so; a member that expands to more than this
// many times its compressed bytes is built to do harm.
constexpr qint64 kMaxPartRatio = 200;
// Below this a member is harmless whatever its ratio (a few repeated tags compress very well).
constexpr qint64 kRatioFreeBytes = 1024 * 1024;

bool ExpandsTooFar(qint64 inflated, qint64 compressed)
{
    return inflated > kMaxPartBytes || (inflated > kRatioFreeBytes && inflated > compressed * kMaxPartRatio);
}

// One member of the zip container as a sequential device, so the XML reader pulls it in chunks.
// A deflated member is inflated here, not by libzip, so the bytes that come out are counted
// against the compressed bytes that went in as it goes: a member that expands too far stops after
// a few megabytes, whatever sizes the container declares. A stored member is read as
// it is; one in another method is inflated by libzip and held to the size cap.
class ZipEntryDevice : public QIODevice
{
public:
    ZipEntryDevice(zip_t *z, zip_uint64_t index, const zip_stat_t &stat) : mStat(stat)
    {
        mOwnInflate = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_DEFLATE;
        mFile = zip_fopen_index(z, index, mOwnInflate ? ZIP_FL_COMPRESSED : 0);
        if (mOwnInflate && mFile)
            mInflating = inflateInit2(&mStream, -MAX_WBITS) == Z_OK;
        open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        if (mInflating)
            inflateEnd(&mStream);
        if (mFile)
            zip_fclose(mFile);
    }
    bool opened() const { return mFile && (!mOwnInflate || mInflating); }
    bool isSequential() const override { return true; }
    bool failed() const { return mFailed; }
    bool tooLarge() const { return mTooLarge; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!opened() || mFailed)
            return -1;
        const qint64 n = mOwnInflate ? inflateSome(data, maxSize) : readSome(data, maxSize);
        if (n < 0) {
            mFailed = true;
            return -1;
        }
        mOut += n;
        if (ExpandsTooFar(mOut, mOwnInflate ? mIn : mOut)) {
            mFailed = mTooLarge = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 readSome(char *data, qint64 maxSize)
    {
        // One byte past the cap tells a member that ends exactly there from one that goes on.
        const qint64 room = kMaxPartBytes + 1 - mOut;
        return zip_fread(mFile, data, static_cast<zip_uint64_t>(std::min(maxSize, room)));
    }
    qint64 inflateSome(char *data, qint64 maxSize)
    {
        if (mEnded)
            return 0;
        mStream.next_out = reinterpret_cast<Bytef *>(data);
        mStream.avail_out = static_cast<uInt>(std::min<qint64>(maxSize, 1 << 20));
        while (mStream.avail_out > 0) {
            if (mStream.avail_in == 0) {
                const zip_int64_t got = zip_fread(mFile, mInput, sizeof mInput);
                if (got < 0)
                    return -1;
                if (got == 0) // the compressed data ends before the stream does
                    return -1;
                mIn += got;
                mStream.next_in = reinterpret_cast<Bytef *>(mInput);
                mStream.avail_in = static_cast<uInt>(got);
            }
            const int rc = inflate(&mStream, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                mEnded = true;
                break;
            }
            if (rc != Z_OK)
                return -1;
        }
        const qint64 n = reinterpret_cast<char *>(mStream.next_out) - data;
        mCrc = crc32(mCrc, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(n));
        // What libzip checks when it inflates: the sum and the size the directory gives.
        if (mEnded && (((mStat.valid & ZIP_STAT_CRC) && mCrc != mStat.crc)
                       || ((mStat.valid & ZIP_STAT_SIZE) && zip_uint64_t(mOut + n) != mStat.size)))
            return -1;
        return n;
    }

    zip_stat_t mStat;
    zip_file_t *mFile = nullptr;
    bool mOwnInflate = false;
    bool mInflating = false;
    z_stream mStream{};
    char mInput[16 * 1024]; // small, so a bomb is caught after little output
    uLong mCrc = crc32(0L, Z_NULL, 0);
    qint64 mIn = 0;  // compressed bytes taken
    qint64 mOut = 0; // bytes handed on
    bool mEnded = false;
    bool mFailed = false;
    bool mTooLarge = false;
};

// Built-in number formats that show a date or a time.
bool IsBuiltinDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// A custom format shows a date when it holds y, m, d, h or s outside quotes, brackets and escapes.
bool IsDateFormatCode(const QString &code)
{
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QString inner = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s" || inner == u"ss")
                return true; // elapsed time
            if (end < 0)
                return false;
            i = end;
        } else if (QStringLiteral("ymdhsYMDHS").contains(c)) {
            return true;
        }
    }
    return false;
}

// "B7" gives row 7 and column 2; 0 for what cannot be read.
std::pair<int, int> CellPosition(QStringView ref)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i].isLetter() && i < 3)
        col = col * 26 + (ref[i++].toUpper().unicode() - u'A' + 1);
    const int row = ref.mid(i).toInt();
    return {row, col};
}

QString JoinPart(const QString &base, const QString &target)
{
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    if (base.isEmpty())
        return QDir::cleanPath(target);
    return QDir::cleanPath(QFileInfo(base).path() + u'/' + target);
}

// Reads one member as XML; `onToken` sees the reader positioned on each start element and returns
// false to stop. False when the member is missing (and not optional), damaged or larger than a
// member may be (ExpandsTooFar), with *fault saying which.
enum class Member { Required, Optional };
enum class PartFault { None, Damaged, TooLarge };
bool ReadXml(zip_t *z, const QString &name, Member member,
             const std::function<bool(QXmlStreamReader &)> &onToken, PartFault *fault)
{
    *fault = PartFault::None;
    const zip_int64_t index = zip_name_locate(z, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        if (member == Member::Optional)
            return true;
        *fault = PartFault::Damaged;
        return false;
    }
    // What the directory declares is refused at once; the count while inflating catches a lie.
    if ((stat.valid & ZIP_STAT_SIZE) && (stat.valid & ZIP_STAT_COMP_SIZE)
        && ExpandsTooFar(static_cast<qint64>(std::min<zip_uint64_t>(stat.size, kMaxPartBytes + 1)),
                         static_cast<qint64>(stat.comp_size))) {
        *fault = PartFault::TooLarge;
        return false;
    }
    ZipEntryDevice device(z, static_cast<zip_uint64_t>(index), stat);
    if (!device.opened()) {
        *fault = PartFault::Damaged;
        return false;
    }
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !onToken(xml))
            return true;
    }
    if (device.tooLarge()) {
        *fault = PartFault::TooLarge;
        return false;
    }
    if (xml.hasError() || device.failed()) {
        *fault = PartFault::Damaged;
        return false;
    }
    return true;
}

// The text of an element holding <t> runs (a shared string or an inline string), without the
// phonetic guides; the reader ends on the element's end.
QString RichText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0) {
                text += xml.readElementText();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == u"rPh")
                --phonetic;
        }
    }
    return text;
}

} // namespace

QString CorruptFileMessage(const QString &path)
{
    return QStringLiteral("文件“%1”已损坏或不是有效的Excel文件，无法读取！").arg(QDir::toNativeSeparators(path));
}

QString TooLargeFileMessage()
{
    return QStringLiteral("文件过大或者已损坏，无法导入！");
}

void XlsxReader::ZipCloser::operator()(zip *z) const
{
    zip_discard(z);
}

XlsxReader::XlsxReader() = default;
XlsxReader::~XlsxReader() = default;

bool XlsxReader::fail(const QString &message)
{
    mError = message;
    return false;
}

bool XlsxReader::readPart(const QString &name, bool required, const std::function<bool(QXmlStreamReader &)> &onToken)
{
    PartFault fault = PartFault::None;
    if (ReadXml(mZip.get(), name, required ? Member::Required : Member::Optional, onToken, &fault))
        return true;
    return fail(fault == PartFault::TooLarge ? TooLargeFileMessage() : CorruptFileMessage(mPath));
}

bool XlsxReader::open(const QString &path)
{
    mZip.reset();
    mSheets.clear();
    mSharedStrings.clear();
    mDateStyles.clear();
    mDate1904 = false;
    mError.clear();
    mPath = path;
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path)));
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
            return fail(QStringLiteral("无法打开文件“%1”！").arg(QDir::toNativeSeparators(path)));
        return fail(CorruptFileMessage(path));
    }
    mZip.reset(z);
    if (!readWorkbook() || !readSharedStrings() || !readStyles()) {
        mZip.reset();
        mSheets.clear();
        mSharedStrings.clear();
        return false;
    }
    return true;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const auto &s : mSheets)
        names.append(s.name);
    return names;
}

bool XlsxReader::readWorkbook()
{
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (!readPart(QStringLiteral("_rels/.rels"), false, [&](QXmlStreamReader &xml) {
            if (xml.name() == u"Relationship" && xml.attributes().value(QLatin1StringView("Type")).endsWith(u"/officeDocument"))
                workbookPart = JoinPart(QString(), xml.attributes().value(QLatin1StringView("Target")).toString());
            return true;
        }))
        return false;

    std::vector<std::pair<QString, QString>> sheetIds; // name, relationship id
    if (!readPart(workbookPart, true, [&](QXmlStreamReader &xml) {
            if (xml.name() == u"workbookPr") {
                const QString v = xml.attributes().value(QLatin1StringView("date1904")).toString();
                mDate1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"sheet") {
                sheetIds.emplace_back(xml.attributes().value(QLatin1StringView("name")).toString(),
                                      xml.attributes().value(QLatin1StringView("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QLatin1StringView("id")).toString());
            }
            return true;
        }))
        return false;

    const QString relsPart = QFileInfo(workbookPart).path() + QStringLiteral("/_rels/") + QFileInfo(workbookPart).fileName() + QStringLiteral(".rels");
    std::map<QString, QString> targets;
    if (!readPart(relsPart, true, [&](QXmlStreamReader &xml) {
            if (xml.name() == u"Relationship")
                targets[xml.attributes().value(QLatin1StringView("Id")).toString()] = JoinPart(workbookPart, xml.attributes().value(QLatin1StringView("Target")).toString());
            return true;
        }))
        return false;
    for (const auto &[name, id] : sheetIds) {
        const auto it = targets.find(id);
        if (it != targets.end())
            mSheets.push_back({name, it->second});
    }
    if (mSheets.empty())
        return fail(CorruptFileMessage(mPath));
    return true;
}

bool XlsxReader::readSharedStrings()
{
    bool kept = true;
    const bool read = readPart(QStringLiteral("xl/sharedStrings.xml"), false, [&](QXmlStreamReader &xml) {
        if (xml.name() == u"si")
            kept = mSharedStrings.append(RichText(xml));
        return kept;
    });
    if (read && !kept)
        return fail(QStringLiteral("临时文件无法写入，无法读取该文件！"));
    return read;
}

bool XlsxReader::readStyles()
{
    std::map<int, bool> customDate;
    bool inCellXfs = false;
    return readPart(QStringLiteral("xl/styles.xml"), false, [&](QXmlStreamReader &xml) {
        const auto name = xml.name();
        if (name == u"numFmt") {
            customDate[xml.attributes().value(QLatin1StringView("numFmtId")).toInt()] =
                IsDateFormatCode(xml.attributes().value(QLatin1StringView("formatCode")).toString());
        } else if (name == u"cellStyleXfs" || name == u"dxfs") {
            inCellXfs = false;
        } else if (name == u"cellXfs") {
            inCellXfs = true;
        } else if (name == u"xf" && inCellXfs) {
            const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
            const auto it = customDate.find(id);
            mDateStyles.push_back(it != customDate.end() ? it->second : IsBuiltinDateFormat(id));
        }
        return true;
    });
}

QVariant XlsxReader::DateFromSerial(double serial, bool date1904)
{
    // Day 0 of the 1900 system is 1899-12-30 for every serial after the phantom 29 February 1900.
    QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!date1904 && serial < 61)
        epoch = QDate(1899, 12, 31);
    const double days = std::floor(serial);
    const qint64 ms = std::llround((serial - days) * 86400000.0);
    const QDate date = epoch.addDays(static_cast<qint64>(days));
    if (ms == 0)
        return date;
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

bool XlsxReader::readSheet(int index, const RowHandler &onRow)
{
    return streamSheet(index, onRow, nullptr);
}

bool XlsxReader::readSheet(int index, Worksheet *sheet)
{
    return streamSheet(index, [sheet](int row, const QVariantList &values) {
        for (int c = 0; c < values.size(); ++c)
            if (!values.at(c).isNull())
                sheet->setValue(row, c + 1, values.at(c));
        return true;
    }, sheet);
}

bool XlsxReader::streamSheet(int index, const RowHandler &onRow, Worksheet *sheet)
{
    if (!mZip)
        return fail(mError.isEmpty() ? QStringLiteral("没有打开Excel文件！") : mError);
    if (index < 0 || index >= static_cast<int>(mSheets.size()))
        return fail(QStringLiteral("Excel文件中没有第%1张工作表！").arg(index + 1));
    if (sheet)
        sheet->name = mSheets[index].name;

    int row = 0;
    int col = 0;
    QVariantList values;
    qsizetype rowChars = 0;
    bool stopped = false;
    bool tooLong = false;
    auto flush = [&] {
        if (!values.isEmpty() && !onRow(row, values))
            stopped = true;
        values.clear();
        rowChars = 0;
    };
    const bool read = readPart(mSheets[index].part, true, [&](QXmlStreamReader &xml) {
        const auto name = xml.name();
        const auto attrs = xml.attributes();
        if (name == u"row") {
            flush();
            const int r = attrs.value(QLatin1StringView("r")).toInt();
            row = r > 0 ? r : row + 1;
            col = 0;
            if (sheet && attrs.value(QLatin1StringView("customHeight")) == u"1")
                sheet->rowHeights[row] = attrs.value(QLatin1StringView("ht")).toDouble();
        } else if (name == u"c") {
            const auto pos = CellPosition(attrs.value(QLatin1StringView("r")));
            col = pos.second > 0 ? pos.second : col + 1;
            if (col > kMaxCols)
                return true;
            const auto type = attrs.value(QLatin1StringView("t"));
            const int style = attrs.value(QLatin1StringView("s")).toInt();
            QVariant value;
            QString raw;
            bool hasRaw = false;
            // The cell's children: <v>, <f>, <is>.
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (token != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v") {
                    raw = xml.readElementText();
                    hasRaw = true;
                } else if (xml.name() == u"is") {
                    value = RichText(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (hasRaw) {
                if (type == u"s") {
                    bool ok = false;
                    const int i = raw.toInt(&ok);
                    value = ok && i >= 0 && i < mSharedStrings.size() ? mSharedStrings.at(i) : QString();
                } else if (type == u"b") {
                    value = raw.trimmed() == u"1";
                } else if (type == u"str" || type == u"e" || type == u"inlineStr") {
                    value = raw;
                } else if (type == u"d") {
                    const QDateTime dt = QDateTime::fromString(raw, Qt::ISODate);
                    value = dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
                } else {
                    bool ok = false;
                    const double d = raw.toDouble(&ok);
                    if (!ok)
                        value = raw;
                    else if (style >= 0 && style < static_cast<int>(mDateStyles.size()) && mDateStyles[style])
                        value = DateFromSerial(d, mDate1904);
                    else
                        value = d;
                }
            }
            if (!value.isNull()) {
                if (row == 0)
                    row = pos.first > 0 ? pos.first : 1;
                // Each cell of a shared text is a copy of its own: a row of long ones stops here.
                if (value.typeId() == QMetaType::QString && (rowChars += value.toString().size()) > kMaxRowChars) {
                    tooLong = true;
                    return false;
                }
                while (values.size() < col - 1)
                    values.append(QVariant());
                if (values.size() < col)
                    values.append(value);
                else
                    values[col - 1] = value;
            }
        } else if (sheet && name == u"col") {
            if (attrs.hasAttribute(QLatin1StringView("width"))) {
                // The file holds the width with its padding: back to characters of the default font.
                const double pixels = std::round(attrs.value(QLatin1StringView("width")).toDouble() * 7);
                const double width = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
                for (int c = attrs.value(QLatin1StringView("min")).toInt(); c > 0 && c <= std::min(attrs.value(QLatin1StringView("max")).toInt(), 256); ++c)
                    sheet->columnWidths[c] = width;
            }
        } else if (sheet && name == u"mergeCell") {
            if (const auto rect = ParseAddress(attrs.value(QLatin1StringView("ref")).toString()))
                sheet->merges.push_back(*rect);
        } else if (sheet && name == u"pageMargins") {
            const char *const keys[] = {"header", "footer", "top", "bottom", "left", "right"};
            for (int m = 0; m < MarginCount; ++m)
                if (attrs.hasAttribute(QLatin1StringView(keys[m])))
                    sheet->margins[m] = attrs.value(QLatin1StringView(keys[m])).toDouble() * 72.0;
        }
        return !stopped;
    });
    if (!read)
        return false;
    if (tooLong)
        return fail(QStringLiteral("Excel文件第%1行超过%2个字符，无法读取！").arg(row).arg(kMaxRowChars));
    if (!stopped)
        flush();
    return true;
}

} // namespace Office
