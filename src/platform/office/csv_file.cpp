#include "platform/office/csv_file.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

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

bool Parse(const QString &text, const RecordHandler &onRecord, QString *error)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool any = false; // the record has begun
    int line = 1;
    int recordLine = 1;
    int quoteLine = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
            quoteLine = line;
            any = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            if (any || !field.isEmpty()) {
                fields.append(field);
                if (!onRecord(recordLine, fields))
                    return true;
            }
            fields.clear();
            field.clear();
            any = false;
            recordLine = ++line;
        } else {
            // A quote inside an unquoted field is kept as it is.
            field += c;
            any = true;
        }
    }
    if (inQuotes) {
        *error = QStringLiteral("CSV文件第%1行的引号没有闭合，文件格式不正确，无法读取！").arg(quoteLine);
        return false;
    }
    if (any || !field.isEmpty()) {
        fields.append(field);
        onRecord(recordLine, fields);
    }
    return true;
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
    return Parse(Decode(file.readAll()), onRecord, error);
}

} // namespace CsvFile
