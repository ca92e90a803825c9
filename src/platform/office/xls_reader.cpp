/*
 * Reads .xls workbooks by running a separate worker program and decoding its standard output.
 * open() checks the file, asks a worker for the sheet names and keeps them with the path;
 * readSheet() starts another worker for one sheet and passes its rows to the handler. Both go
 * through runWorker(), which turns a failed start, a timeout, a crash or a nonzero exit code into
 * a message in mError.
 */
#include "platform/office/xls_reader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>

namespace Office {
namespace {

// Exit codes of the worker (see src/xls_worker/xls_dump.h).
constexpr int kWorkerCorrupt = 3;
constexpr int kWorkerPassword = 4;
constexpr int kWorkerNoSheet = 5;

QString gWorkerOverride;
// A sound .xls of the largest size reads in a few seconds; a worker still busy after this is stuck.
int gTimeoutMs = 120000;

// Qt needs an application object to tell the directory; without one the link /proc/self/exe, which
// Linux provides, is followed instead.
QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

} // namespace

// An override is returned without checking that it exists. Otherwise the program's own directory
// is tried before its parent, and the result is empty when neither holds an executable.
QString XlsReader::WorkerPath()
{
    if (!gWorkerOverride.isEmpty())
        return gWorkerOverride;
    const QDir dir(ProgramDir());
    for (const QString &candidate : {dir.filePath(QStringLiteral("virel-xls")), dir.filePath(QStringLiteral("../virel-xls"))})
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    return {};
}

// The setting holds for the whole process. An empty path brings back the search in WorkerPath(),
// and a timeout of 0 or less brings back 120000 ms.
void XlsReader::SetWorker(const QString &path, int timeoutMs)
{
    gWorkerOverride = path;
    gTimeoutMs = timeoutMs > 0 ? timeoutMs : 120000;
}

// With the names dropped, a later readSheet() fails with this message and starts no worker.
bool XlsReader::fail(const QString &message)
{
    mError = message;
    mSheetNames.clear();
    return false;
}

bool XlsReader::runWorker(const QStringList &args, QByteArray *answer)
{
    const QString worker = WorkerPath();
    if (worker.isEmpty()) {
        mError = QStringLiteral("无法读取Excel文件“%1”：找不到读取程序virel-xls，请重新安装本系统！")
                     .arg(QDir::toNativeSeparators(mPath));
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The answer is binary data on standard output; the worker's error output is discarded so that
    // it cannot mix with it.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(worker, args, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        mError = QStringLiteral("无法读取Excel文件“%1”：读取程序无法启动！").arg(QDir::toNativeSeparators(mPath));
        return false;
    }
    // The answer is read while it comes, so a large sheet never fills the pipe.
    answer->clear();
    QDeadlineTimer deadline(gTimeoutMs);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            mError = CorruptFileMessage(mPath);
            return false;
        }
        // Waits a second at most, or less near the deadline (300 ms left gives 300 ms), so that
        // the state and the deadline are looked at again.
        process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 1000)));
        answer->append(process.readAllStandardOutput());
    }
    // Takes what arrived between the last read and the end of the process.
    answer->append(process.readAllStandardOutput());
    // After a crash the exit code means nothing, so the status is looked at first.
    if (process.exitStatus() != QProcess::NormalExit) {
        mError = CorruptFileMessage(mPath);
        return false;
    }
    switch (process.exitCode()) {
    case 0: return true;
    case kWorkerPassword:
        mError = QStringLiteral("文件“%1”设有密码保护，无法读取！").arg(QDir::toNativeSeparators(mPath));
        return false;
    case kWorkerNoSheet:
        // For "--sheet" the second argument is the 0-based index: "2" is reported as sheet 3.
        mError = QStringLiteral("Excel文件中没有第%1张工作表！").arg(args.value(1).toInt() + 1);
        return false;
    case kWorkerCorrupt:
    default: mError = CorruptFileMessage(mPath); return false;
    }
}

bool XlsReader::open(const QString &path)
{
    mSheetNames.clear();
    mError.clear();
    mPath = path;
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("文件“%1”不存在！").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("无法打开文件“%1”！").arg(QDir::toNativeSeparators(path)));
    // Every .xls file is a compound document; anything else (a text or HTML file named .xls) is refused
    // before the worker is started.
    if (file.read(8) != QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return fail(CorruptFileMessage(path));
    file.close();

    QByteArray answer;
    if (!runWorker({QStringLiteral("--names"), path}, &answer))
        return fail(mError);
    QDataStream stream(answer);
    // The format version has to match the one the worker writes with, or the values may be decoded
    // wrongly.
    stream.setVersion(QDataStream::Qt_6_0);
    QStringList names;
    stream >> names;
    if (stream.status() != QDataStream::Ok || names.isEmpty())
        return fail(CorruptFileMessage(path));
    mSheetNames = names;
    return true;
}

bool XlsReader::readSheet(int index, const XlsxReader::RowHandler &onRow)
{
    if (mSheetNames.isEmpty())
        return fail(mError.isEmpty() ? QStringLiteral("没有打开Excel文件！") : mError);
    if (index < 0 || index >= mSheetNames.size()) {
        mError = QStringLiteral("Excel文件中没有第%1张工作表！").arg(index + 1);
        return false;
    }
    QByteArray answer;
    // The names are kept on this failure, so other sheets can still be asked for.
    if (!runWorker({QStringLiteral("--sheet"), QString::number(index), mPath}, &answer))
        return false;
    QDataStream stream(answer);
    stream.setVersion(QDataStream::Qt_6_0);
    // The answer is a run of row numbers, each followed by its values, and ends with row 0; data
    // that stops before that 0 is an error, not a short sheet. The whole answer is already in
    // memory, so a handler that stops early saves only decoding. Rows handed over before an error
    // are not taken back.
    for (;;) {
        qint32 row = 0;
        stream >> row;
        if (stream.status() != QDataStream::Ok) {
            mError = CorruptFileMessage(mPath);
            return false;
        }
        if (row == 0)
            return true;
        QVariantList values;
        stream >> values;
        if (stream.status() != QDataStream::Ok) {
            mError = CorruptFileMessage(mPath);
            return false;
        }
        if (!onRow(row, values))
            return true;
    }
}

} // namespace Office
