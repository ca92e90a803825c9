#include "platform/office/csv_file.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace CsvFile {

QString FormatValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString FormatRecord(const QVariantList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QVariant &v : values) {
        QString f = FormatValue(v);
        const bool quote = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r')
                           || (!f.isEmpty() && (f.front().isSpace() || f.back().isSpace()));
        if (quote)
            f = u'"' + f.replace(u'"', QStringLiteral("\"\"")) + u'"';
        fields.append(f);
    }
    return fields.join(u',');
}

bool Write(const QString &path, const std::vector<QVariantList> &records, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("无法写入文件“%1”！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    file.write("\xEF\xBB\xBF");
    for (const auto &r : records)
        file.write((FormatRecord(r) + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit()) {
        *error = QStringLiteral("无法写入文件“%1”！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

namespace {

// The records of a text that arrives in pieces: each character is taken as it comes, so a quote,
// a doubled quote or a CR LF split between two pieces reads as if the text were whole.
class RecordParser
{
public:
    RecordParser(const RecordHandler &onRecord, QString *error) : mOnRecord(onRecord), mError(error) {}

    // False when the handler stopped (mStopped) or the text broke a limit (the message set).
    bool feed(QStringView text)
    {
        for (const QChar c : text)
            if (!take(c))
                return false;
        return true;
    }
    // After the last piece: the last record, or the message of a quote never closed.
    bool finish()
    {
        if (mQuoteEnd)
            mQuoteEnd = mInQuotes = false;
        if (mInQuotes) {
            *mError = QStringLiteral("CSV文件第%1行的引号没有闭合，文件格式不正确，无法读取！").arg(mQuoteLine);
            return false;
        }
        if (mAny || !mField.isEmpty())
            endRecord();
        return true;
    }
    bool stopped() const { return mStopped; }

private:
    bool take(QChar c)
    {
        if (mAfterCr) {
            mAfterCr = false;
            if (c == u'\n')
                return true;
        }
        if (mQuoteEnd) {
            // A quote inside quotes: doubled it is one quote, else it closed the field.
            mQuoteEnd = false;
            if (c == u'"')
                return append(c);
            mInQuotes = false;
        }
        if (++mRecordChars > kMaxRecordChars)
            return refuse(QStringLiteral("CSV文件第%1行超过%2个字符，无法读取！").arg(mRecordLine).arg(kMaxRecordChars));
        if (mInQuotes) {
            if (c == u'"') {
                mQuoteEnd = true;
                return true;
            }
            if (c == u'\n')
                ++mLine;
            return append(c);
        }
        if (c == u'"' && mField.isEmpty()) {
            mInQuotes = true;
            mQuoteLine = mLine;
            mAny = true;
        } else if (c == u',') {
            mFields.append(mField);
            mField.clear();
            mAny = true;
            // The comma opens one more field.
            if (mFields.size() >= kMaxColumns)
                return refuse(QStringLiteral("CSV文件第%1行超过%2列，无法读取！").arg(mRecordLine).arg(kMaxColumns));
        } else if (c == u'\r' || c == u'\n') {
            mAfterCr = c == u'\r';
            if (mAny || !mField.isEmpty())
                return endRecord();
            mRecordLine = ++mLine;
            mRecordChars = 0;
        } else {
            // A quote inside an unquoted field is kept as it is.
            mAny = true;
            return append(c);
        }
        return true;
    }
    bool append(QChar c)
    {
        if (mField.size() >= kMaxCellChars)
            return refuse(QStringLiteral("CSV文件第%1行有超过%2个字符的单元格，无法读取！").arg(mRecordLine).arg(kMaxCellChars));
        mField += c;
        return true;
    }
    bool endRecord()
    {
        mFields.append(mField);
        const bool goOn = mOnRecord(mRecordLine, mFields);
        mFields.clear();
        mField.clear();
        mAny = false;
        mRecordLine = ++mLine;
        mRecordChars = 0;
        mStopped = !goOn;
        return goOn;
    }
    bool refuse(const QString &message)
    {
        *mError = message;
        return false;
    }

    const RecordHandler &mOnRecord;
    QString *mError;
    QStringList mFields;
    QString mField;
    bool mInQuotes = false;
    bool mQuoteEnd = false; // a quote met inside quotes, the next character not yet seen
    bool mAfterCr = false;  // a record ended at CR: a LF right after it belongs to that end
    bool mAny = false;      // the record has begun
    bool mStopped = false;
    int mLine = 1;
    int mRecordLine = 1;
    int mQuoteLine = 0;
    int mRecordChars = 0;
};

} // namespace

bool Parse(const QString &text, const RecordHandler &onRecord, QString *error)
{
    RecordParser parser(onRecord, error);
    if (!parser.feed(text))
        return parser.stopped();
    return parser.finish();
}

QString Decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb.decode(bytes);
    return text;
}

bool Read(const QString &path, const RecordHandler &onRecord, QString *error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("无法打开文件“%1”！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The encoding as Decode finds it: a byte-order mark, else a first pass that only checks
    // whether every byte is valid UTF-8.
    const bool bom = file.peek(3) == QByteArray("\xEF\xBB\xBF");
    bool isUtf8 = true;
    if (!bom) {
        QStringDecoder check(QStringDecoder::Utf8);
        std::vector<QChar> scratch;
        while (isUtf8 && !file.atEnd()) {
            const QByteArray chunk = file.read(kReadChunkBytes);
            scratch.resize(size_t(check.requiredSpace(chunk.size())));
            check.appendToBuffer(scratch.data(), chunk);
            isUtf8 = !check.hasError();
        }
        file.seek(0);
    } else {
        file.seek(3);
    }
    QStringDecoder decoder = isUtf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("GB18030");
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    RecordParser parser(onRecord, error);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kReadChunkBytes);
        if (chunk.isEmpty())
            break;
        const QString text = decoder.decode(chunk);
        if (!parser.feed(text))
            return parser.stopped();
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("无法读取文件“%1”！").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return parser.finish();
}

} // namespace CsvFile
