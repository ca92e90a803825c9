/*
 * Starts a private PostgreSQL server in a scratch folder through a shell script, and stops it on
 * destruction. Crash kills one server process and waits for the other sessions to end;
 * WaitUntilBack then polls with new connections until recovery is over. Connection only fills in
 * the settings, so the caller opens the result.
 */
#include "testkit/own_server.h"

#include "platform/db/dbtool.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace testkit {

OwnServer::OwnServer()
{
    if (!mDir.isValid()) {
        mError = QStringLiteral("no scratch folder");
        return;
    }
    // The server runs as another user when the tests run as root: it must reach the folder.
    QFile::setPermissions(mDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    mOk = run(QStringLiteral("start"));
}

OwnServer::~OwnServer()
{
    // Runs before the members are destroyed, so the folder path is still there for the script. A
    // failed start leaves nothing to stop.
    if (mOk)
        run(QStringLiteral("stop"));
}

bool OwnServer::run(const QString &action)
{
    QProcess script;
    // Committed work must outlive the crash.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIREL_PG_DURABLE"), QStringLiteral("1"));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), {QStringLiteral(VIREL_PG_SERVER_SCRIPT), action, mDir.path() + QStringLiteral("/pg")});
    // The wait also fails when bash cannot start or two minutes pass, and standard error may then
    // be empty, hence the fallback text.
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        mError = QString::fromLocal8Bit(script.readAllStandardError()).trimmed();
        if (mError.isEmpty())
            mError = QStringLiteral("pg-server.sh %1 failed").arg(action);
        return false;
    }
    return true;
}

std::unique_ptr<DbTool> OwnServer::Connection() const
{
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::PostgreSQL;
    db->Source = mDir.path() + QStringLiteral("/pg");
    db->User = QStringLiteral("postgres");
    db->DatabaseName = QStringLiteral("postgres");
    return db;
}

bool OwnServer::Crash()
{
    const auto victim = Connection();
    const auto watcher = Connection();
    if (!victim->Open() || !watcher->Open())
        return false;
    const qint64 pid = victim->Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    // An invalid result converts to 0, and kill with 0 would signal the test's own process group.
    // PostgreSQL answers a backend's SIGKILL by ending every other session and recovering.
    if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0)
        return false;
    // Done once the server has ended the other sessions, the watcher's among them.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (!watcher->Scalar(QStringLiteral("SELECT 1")).isValid())
            return true;
        QThread::msleep(10);
    }
    return false;
}

bool OwnServer::WaitUntilBack() const
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // Each round needs a fresh connection, since sessions from before the crash are gone.
        QThread::msleep(50);
        const auto probe = Connection();
        if (probe->Open() && probe->Scalar(QStringLiteral("SELECT 1")).toInt() == 1)
            return true;
    }
    return false;
}

} // namespace testkit
