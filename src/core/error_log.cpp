/*
 * Builds one line of text per error and appends it to the log. Both WriteErrLog forms only settle
 * the source prefix and pass the rest to Append, which completes the record in memory before it
 * opens the file. Append turns to ErrorDescription when the caller gave no text. Nothing is kept
 * between calls: the path, the time and the file handle are taken anew each time.
 */
#include "core/error_log.h"

#include "core/globals.h"
#include "platform/sys/clock.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QObject>

namespace mdlFile {

namespace {

// Built from the program folder, not the working directory, so a changed current directory does
// not move the log.
QString LogPath()
{
    return QDir(App::Path()).filePath(QStringLiteral("Log/ErrorOper.log"));
}

void Append(const QString &source, const QString &proc, const QString &context, int errNumber,
            const QString &errText)
{
    // The date and time as a Chinese desktop showed them (short date yyyy-M-d, long time H:mm:ss),
    // so records read alike whatever the locale of the machine.
    const QDateTime now = vb::Clock::Now();
    // Each arg() binds to its own literal only, so a percent sign in the title, source or context
    // is never taken for a placeholder.
    QString line = gstrAppTitle + QStringLiteral(".Ver:%1.%2.%3 ").arg(App::Major).arg(App::Minor).arg(App::Revision)
                   + now.date().toString(QStringLiteral("yyyy-M-d")) + QLatin1Char(' ')
                   + now.time().toString(QStringLiteral("H:mm:ss")) + QLatin1Char(' ') + source + proc
                   + QLatin1Char('(') + context + QLatin1Char(')') + QStringLiteral(" Err(%1):").arg(errNumber);
    // With source "mdlMain.", procedure "Load", context "x", number 53 and no text, the record
    // ends in "mdlMain.Load(x) Err(53): : 文件未找到".
    line += errText.isEmpty() ? QStringLiteral(" : ") + ErrorDescription(errNumber) : errText;

    // The folder is not made here: without "Log" the open fails and nothing is written.
    // One unbuffered write per record, so programs sharing the folder never interleave records.
    QFile file(LogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    file.write(QByteArray(1, '"') + line.toUtf8() + QByteArrayLiteral("\"\r\n"));
}

} // namespace

void WriteErrLog(const QObject *obj, const QString &proc, const QString &context, int errNumber,
                 const QString &errText)
{
    QString className;
    // A null object leaves the name empty, so the source is just ".". The meta-object's name is
    // the fallback for an unnamed object.
    if (obj) {
        className = obj->objectName();
        if (className.isEmpty())
            className = QString::fromLatin1(obj->metaObject()->className());
    }
    Append(className + QLatin1Char('.'), proc, context, errNumber, errText);
}

void WriteErrLog(const QString &module, const QString &proc, const QString &context, int errNumber,
                 const QString &errText)
{
    Append(module, proc, context, errNumber, errText);
}

QString ErrorDescription(int errNumber)
{
    // A number without a case of its own gets the general wording, so only 0 gives an empty text.
    switch (errNumber) {
    case 0: return {};
    case 5: return QStringLiteral("无效的过程调用或参数");
    case 6: return QStringLiteral("溢出");
    case 7: return QStringLiteral("内存不足");
    case 9: return QStringLiteral("下标越界");
    case 11: return QStringLiteral("除数为零");
    case 13: return QStringLiteral("类型不匹配");
    case 52: return QStringLiteral("文件名或文件号错误");
    case 53: return QStringLiteral("文件未找到");
    case 55: return QStringLiteral("文件已打开");
    case 57: return QStringLiteral("设备 I/O 错误");
    case 58: return QStringLiteral("文件已存在");
    case 61: return QStringLiteral("磁盘已满");
    case 62: return QStringLiteral("输入超出文件尾");
    case 70: return QStringLiteral("拒绝的权限");
    case 71: return QStringLiteral("磁盘未准备好");
    case 75: return QStringLiteral("路径/文件访问错误");
    case 76: return QStringLiteral("路径未找到");
    case 91: return QStringLiteral("对象变量或 With 块变量未设置");
    case 94: return QStringLiteral("无效使用 Null");
    case 381: return QStringLiteral("无效的属性数组索引");
    case 424: return QStringLiteral("要求对象");
    case 438: return QStringLiteral("对象不支持该属性或方法");
    case 457: return QStringLiteral("此键已经与该集合的一个元素相关联");
    case 3021: return QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所要求的操作要求一个当前的记录。");
    case 3265: return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。");
    default: return QStringLiteral("应用程序定义的错误或对象定义的错误");
    }
}

} // namespace mdlFile
