/*
 * Runs the test binary a second time for the current test and holds a line-by-line conversation
 * with it over its standard streams. The starting side passes role and databases in the
 * environment, then uses send and waitFor; the started side reads the variables and uses Tell and
 * Hear. A mark before each told line separates it from the test framework's output on the same
 * stream.
 */
#include "testkit/second_program.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace testkit {

namespace {

const char *const kRoleVariable = "VIREL_SECOND_PROGRAM";
const char *const kDatabasesVariable = "VIREL_SECOND_DATABASES";
// Marks the lines of the conversation among the test framework's own output.
const QByteArray kMark = "@@second@@ ";

} // namespace

SecondProgram::SecondProgram(const QString &role, const QStringList &databases)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The full name picks a single case, parameter included: Engines/Suite.Case/SQLite, say. A
    // test must be running, since current_test_info() is null otherwise.
    const QString filter = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoleVariable), role);
    env.insert(QString::fromLatin1(kDatabasesVariable), databases.join(QLatin1Char('\n')));
    mProcess.setProcessEnvironment(env);
    mProcess.setProcessChannelMode(QProcess::MergedChannels);
    mProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

SecondProgram::~SecondProgram()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(30000);
    }
}

// Lines that do not match are passed over for good, so calls must follow the order in which the
// lines are told. With the prefix "RESULT ", the told line "RESULT ok" gives "ok". `msecs` limits
// each wait for new output, not the whole call.
std::optional<QString> SecondProgram::waitFor(const QString &prefix, int msecs)
{
    const QByteArray wanted = kMark + prefix.toUtf8();
    for (;;) {
        // Whole lines not looked at yet.
        for (qsizetype end = mOutput.indexOf('\n', mScanned); end >= 0; end = mOutput.indexOf('\n', mScanned)) {
            const QByteArray line = mOutput.mid(mScanned, end - mScanned);
            mScanned = end + 1;
            if (line.startsWith(wanted))
                return QString::fromUtf8(line.mid(wanted.size()));
        }
        if (mProcess.state() == QProcess::NotRunning && mProcess.bytesAvailable() == 0)
            return std::nullopt;
        // Output may already be buffered when the wait reports failure, as when the run has just
        // ended; it is still read and searched.
        if (!mProcess.waitForReadyRead(msecs) && mProcess.bytesAvailable() == 0)
            return std::nullopt;
        mOutput += mProcess.readAll();
    }
}

void SecondProgram::send(const QString &line)
{
    mProcess.write(line.toUtf8() + '\n');
    mProcess.waitForBytesWritten(30000);
}

bool SecondProgram::finish(int msecs)
{
    const bool ended = mProcess.waitForFinished(msecs);
    mOutput += mProcess.readAll();
    return ended && mProcess.exitStatus() == QProcess::NormalExit && mProcess.exitCode() == 0;
}

QString SecondProgramRole()
{
    return qEnvironmentVariable(kRoleVariable);
}

QStringList SecondProgramDatabases()
{
    return qEnvironmentVariable(kDatabasesVariable).split(QLatin1Char('\n'));
}

void Tell(const QString &line)
{
    std::fwrite(kMark.constData(), 1, size_t(kMark.size()), stdout);
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // Standard output to a pipe is buffered in blocks; unflushed, the line could stay here while
    // both sides wait.
    std::fflush(stdout);
}

QString Hear()
{
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line);
}

std::unique_ptr<DbTool> ConnectTo(const DbTool &like, const QString &location)
{
    auto db = std::make_unique<DbTool>();
    db->DBType = like.DBType;
    db->Source = like.DBType == DbTool::PostgreSQL ? like.Source : location;
    db->DatabaseName = like.DBType == DbTool::PostgreSQL ? location : like.DatabaseName;
    db->User = like.User;
    db->Password = like.Password;
    return db->Open() ? std::move(db) : nullptr;
}

} // namespace testkit
