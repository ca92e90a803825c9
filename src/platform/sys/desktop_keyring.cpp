/*
 * Makes QtKeychain's asynchronous jobs look like plain blocking calls. Read, Write and Remove
 * first ask Unavailable, which probes the keyring once and remembers the answer, and then pass
 * their own job to run. That helper spins a local event loop until the job finishes or the time
 * limit passes, so other events of the thread may be handled during a call.
 */
#include "platform/sys/desktop_keyring.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("virel");
// A key no entry is written under: reading it tells whether a keyring answers at all.
const QString kProbeKey = QStringLiteral("keyring-probe");

// Starts out as an error, so a job that never finishes is reported as failed.
struct Outcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
    QString secret;
};

// Runs a job and waits for it; a keyring that does not answer in time counts as an error.
template <typename Job> Outcome run(Job &job)
{
    Outcome out;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack and must not delete itself when done.
    job.setAutoDelete(false);
    // Without a keyring the job has to fail rather than store the secret in plain text.
    job.setInsecureFallback(false);
    timer.start(DesktopKeyring::kTimeoutMs);
    job.start();
    // A job may finish inside start(); quitting a loop that isn't running yet has no effect, so
    // exec() would then wait for the timeout.
    if (!finished)
        loop.exec();
    if (!finished) {
        out.text = QStringLiteral("密钥环没有响应");
        return out;
    }
    out.error = job.error();
    out.text = job.errorString();
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
        out.secret = job.textData();
    return out;
}

} // namespace

QString DesktopKeyring::Unavailable()
{
    if (!mUnavailable) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(kProbeKey);
        const Outcome o = run(job);
        // A missing entry is the expected reply to the probe and proves that a keyring is there.
        const bool answered = o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound;
        mUnavailable = answered ? QString()
                                : QStringLiteral("没有可用的桌面密钥环（Secret Service），不能记住密码");
    }
    return *mUnavailable;
}

std::optional<QString> DesktopKeyring::Read(const QString &key)
{
    if (!Unavailable().isEmpty())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    const Outcome o = run(job);
    // A missing entry and a failed read look the same to the caller.
    if (o.error != QKeychain::NoError)
        return std::nullopt;
    return o.secret;
}

bool DesktopKeyring::Write(const QString &key, const QString &secret)
{
    if (!Unavailable().isEmpty())
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    return run(job).error == QKeychain::NoError;
}

bool DesktopKeyring::Remove(const QString &key)
{
    if (!Unavailable().isEmpty())
        return false;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    const Outcome o = run(job);
    // An entry that was already absent counts as removed.
    return o.error == QKeychain::NoError || o.error == QKeychain::EntryNotFound;
}
