#include "platform/office/xlsx_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>
#include <cmath>
#include <zip.h>

namespace Office {

namespace {

// One member of the zip container as a sequential device, so the XML reader pulls it in chunks.
class ZipEntryDevice : public QIODevice
{
public:
    explicit ZipEntryDevice(zip_file_t *file) : mFile(file) { open(QIODevice::ReadOnly); }
    ~ZipEntryDevice() override
    {
        if (mFile)
            zip_fclose(mFile);
    }
    bool isSequential() const override { return true; }
    bool failed() const { return mFailed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!mFile || mFailed)
            return -1;
        const zip_int64_t n = zip_fread(mFile, data, static_cast<zip_uint64_t>(maxSize));
        if (n < 0)
            mFailed = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *mFile;
    bool mFailed = false;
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
// false to stop. False when the member is missing (and not optional) or damaged.
enum class Member { Required, Optional };
bool ReadXml(zip_t *z, const QString &name, Member member,
             const std::function<bool(QXmlStreamReader &)> &onToken, bool *damaged)
{
    *damaged = false;
    zip_file_t *f = zip_fopen(z, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (!f) {
        *damaged = member == Member::Required;
        return member == Member::Optional;
    }
    ZipEntryDevice device(f);
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !onToken(xml))
            return true;
    }
    if (xml.hasError() || device.failed()) {
        *damaged = true;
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
    bool damaged = false;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    ReadXml(mZip.get(), QStringLiteral("_rels/.rels"), Member::Optional, [&](QXmlStreamReader &xml) {
        if (xml.name() == u"Relationship" && xml.attributes().value(QLatin1StringView("Type")).endsWith(u"/officeDocument"))
            workbookPart = JoinPart(QString(), xml.attributes().value(QLatin1StringView("Target")).toString());
        return true;
    }, &damaged);
    if (damaged)
        return fail(CorruptFileMessage(mPath));

    std::vector<std::pair<QString, QString>> sheetIds; // name, relationship id
    if (!ReadXml(mZip.get(), workbookPart, Member::Required, [&](QXmlStreamReader &xml) {
            if (xml.name() == u"workbookPr") {
                const QString v = xml.attributes().value(QLatin1StringView("date1904")).toString();
                mDate1904 = v == u"1" || v == u"true";
            } else if (xml.name() == u"sheet") {
                sheetIds.emplace_back(xml.attributes().value(QLatin1StringView("name")).toString(),
                                      xml.attributes().value(QLatin1StringView("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QLatin1StringView("id")).toString());
            }
            return true;
        }, &damaged))
        return fail(CorruptFileMessage(mPath));

    const QString relsPart = QFileInfo(workbookPart).path() + QStringLiteral("/_rels/") + QFileInfo(workbookPart).fileName() + QStringLiteral(".rels");
    std::map<QString, QString> targets;
    if (!ReadXml(mZip.get(), relsPart, Member::Required, [&](QXmlStreamReader &xml) {
            if (xml.name() == u"Relationship")
                targets[xml.attributes().value(QLatin1StringView("Id")).toString()] = JoinPart(workbookPart, xml.attributes().value(QLatin1StringView("Target")).toString());
            return true;
        }, &damaged))
        return fail(CorruptFileMessage(mPath));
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
    bool damaged = false;
    ReadXml(mZip.get(), QStringLiteral("xl/sharedStrings.xml"), Member::Optional, [&](QXmlStreamReader &xml) {
        if (xml.name() == u"si")
            mSharedStrings.append(RichText(xml));
        return true;
    }, &damaged);
    return damaged ? fail(CorruptFileMessage(mPath)) : true;
}

bool XlsxReader::readStyles()
{
    bool damaged = false;
    std::map<int, bool> customDate;
    bool inCellXfs = false;
    ReadXml(mZip.get(), QStringLiteral("xl/styles.xml"), Member::Optional, [&](QXmlStreamReader &xml) {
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
    }, &damaged);
    return damaged ? fail(CorruptFileMessage(mPath)) : true;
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
    bool stopped = false;
    bool damaged = false;
    auto flush = [&] {
        if (!values.isEmpty() && !onRow(row, values))
            stopped = true;
        values.clear();
    };
    ReadXml(mZip.get(), mSheets[index].part, Member::Required, [&](QXmlStreamReader &xml) {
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
    }, &damaged);
    if (damaged)
        return fail(CorruptFileMessage(mPath));
    if (!stopped)
        flush();
    return true;
}

} // namespace Office
