/*
 * Tests whether a PostgreSQL server accepts a connection, without blocking the caller. The
 * constructor starts the connect and repeated Step calls carry it on until the state is Reached or
 * Failed. mConn is held only while the state is Connecting; each way out closes it. ConnectWait
 * keeps the one program-wide waiter for slow connections.
 */
#include "platform/db/server_probe.h"

#include <QDateTime>
#include <QVector>

#include <libpq-fe.h>
#include <sys/select.h>

void ServerProbe::ConnCloser::operator()(pg_conn *c) const
{
    PQfinish(c);
}

ServerProbe::ServerProbe(const Target &target)
{
    const QByteArray host = target.Host.toUtf8();
    const QByteArray port = target.Port > 0 ? QByteArray::number(target.Port) : QByteArray();
    const QByteArray db = target.DatabaseName.toUtf8();
    const QByteArray user = target.User.toUtf8();
    const QByteArray pwd = target.Password.toUtf8();
    const QByteArray timeout = QByteArray::number(target.TimeoutSeconds);
    // The arrays hold bare pointers into the byte arrays above, which must therefore live until
    // PQconnectStartParams returns. Empty values are left out so that libpq uses its own defaults.
    QVector<const char *> keys, values;
    const auto add = [&](const char *key, const QByteArray &value) {
        if (!value.isEmpty()) {
            keys.append(key);
            values.append(value.constData());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", db);
    add("user", user);
    add("password", pwd);
    add("connect_timeout", timeout);
    keys.append(nullptr);
    values.append(nullptr);
    mConn.reset(PQconnectStartParams(keys.constData(), values.constData(), 0));
    // libpq does not apply connect_timeout to a connect that is polled, so Step checks this
    // deadline itself.
    mDeadlineMs = QDateTime::currentMSecsSinceEpoch() + qint64(target.TimeoutSeconds) * 1000;
    if (!mConn || PQstatus(mConn.get()) == CONNECTION_BAD) {
        mState = State::Failed;
        mError = mConn ? QString::fromUtf8(PQerrorMessage(mConn.get())).trimmed() : QStringLiteral("无法连接数据库");
        mConn.reset();
    }
}

ServerProbe::~ServerProbe() = default;

ServerProbe::State ServerProbe::Step()
{
    // libpq may only be polled once the socket is ready for what it last asked for (writing,
    // before the first poll); polling early would take an unfinished connect for a made one.
    while (mState == State::Connecting) {
        // Asked anew on each round, since libpq may change sockets between polls. FD_SET has no
        // room for a descriptor of FD_SETSIZE or more.
        const int sock = PQsocket(mConn.get());
        if (sock < 0 || sock >= FD_SETSIZE) {
            mState = State::Failed;
            mError = QStringLiteral("无法连接数据库");
            mConn.reset();
            break;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(sock, &set);
        timeval none{0, 0};
        const bool ready = mWantsRead ? select(sock + 1, &set, nullptr, nullptr, &none) > 0
                                      : select(sock + 1, nullptr, &set, nullptr, &none) > 0;
        if (!ready) {
            // The deadline counts only while the socket is idle; a ready one is still polled.
            if (QDateTime::currentMSecsSinceEpoch() >= mDeadlineMs) {
                mState = State::Failed;
                mError = QStringLiteral("连接服务器超时：服务器没有应答");
                mConn.reset();
            }
            break;
        }
        const PostgresPollingStatusType status = PQconnectPoll(mConn.get());
        if (status == PGRES_POLLING_OK) {
            mState = State::Reached;
            mConn.reset();
        } else if (status == PGRES_POLLING_FAILED) {
            mState = State::Failed;
            // The message belongs to the connection, so it is copied before the reset.
            mError = QString::fromUtf8(PQerrorMessage(mConn.get())).trimmed();
            mConn.reset();
        } else {
            mWantsRead = status == PGRES_POLLING_READING;
        }
    }
    return mState;
}

namespace ConnectWait {
namespace {
Waiter &waiter()
{
    // Built on first use, so a waiter can be set even during static initialisation.
    static Waiter w;
    return w;
}
} // namespace

void SetWaiter(Waiter w)
{
    waiter() = std::move(w);
}

const Waiter &CurrentWaiter()
{
    return waiter();
}
} // namespace ConnectWait
