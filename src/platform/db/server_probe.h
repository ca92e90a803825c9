#pragma once
// Reaching a PostgreSQL server without freezing the window. The driver's connect blocks until the
// server answers or the connect timeout runs out; the probe instead starts the connection
// without blocking and is stepped by whoever waits, so a window can keep painting and let the
// user give up on a server that does not answer.

#include <QString>

#include <functional>
#include <memory>

struct pg_conn;

class ServerProbe
{
public:
    enum class State { Connecting, Reached, Failed };

    struct Target {
        QString Host; // host name, IP address or Unix socket folder; "" for the libpq default
        int Port = -1;
        QString DatabaseName, User, Password;
        int TimeoutSeconds = 10;
    };

    explicit ServerProbe(const Target &target);
    ~ServerProbe();
    ServerProbe(const ServerProbe &) = delete;
    ServerProbe &operator=(const ServerProbe &) = delete;

    // Advances the connection as far as it can go without waiting; call it again until the
    // state is no longer Connecting. Gives up with Failed when the timeout has passed.
    State Step();
    State Current() const { return mState; }
    // Why it failed ("" while connecting or once reached).
    QString Error() const { return mError; }

private:
    struct ConnCloser {
        void operator()(pg_conn *c) const;
    };
    std::unique_ptr<pg_conn, ConnCloser> mConn;
    State mState = State::Connecting;
    QString mError;
    qint64 mDeadlineMs = 0;
    bool mWantsRead = false;
};

// Who waits for a slow connection. A program with windows registers a waiter that shows the
// progress display with a cancel button and calls `step` until it answers true (finished); the
// waiter answers false when the user cancelled. Without a waiter connections are made as before,
// blocking until the server answers or the timeout runs out.
namespace ConnectWait {
using Step = std::function<bool()>;
using Waiter = std::function<bool(const QString &text, const Step &step)>;
void SetWaiter(Waiter waiter);
const Waiter &CurrentWaiter();
} // namespace ConnectWait
