#pragma once
// A second program on the same databases, for tests of two workstations: this test program run
// again for the current test only, told by its environment which part to play and where the
// databases are. The two talk over the second one's standard input and output, a line at a time,
// so that each step waits for the other's line, never for a time.
//
//   first:   testkit::SecondProgram b("stale-save", {acct.location()});
//            b.waitFor("OPENED");  ...  b.send("SAVE");  const auto said = b.waitFor("RESULT ");
//   second:  if (testkit::SecondProgramRole() == "stale-save") { ...; testkit::Tell("OPENED");
//            testkit::Hear(); ...; testkit::Tell("RESULT " + text); return; }

#include "platform/db/dbtool.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace testkit {

class SecondProgram
{
public:
    // Starts the run of the current test with `role` and the `databases` (PostgreSQL names or
    // SQLite paths) the second program is to work on.
    SecondProgram(const QString &role, const QStringList &databases);
    // Ends a run still going.
    ~SecondProgram();
    SecondProgram(const SecondProgram &) = delete;
    SecondProgram &operator=(const SecondProgram &) = delete;

    // The rest of the next line the run tells that starts with `prefix`; nothing when the run
    // ends first or says nothing for `msecs`.
    std::optional<QString> waitFor(const QString &prefix, int msecs = 120000);
    // Sends a line to the run.
    void send(const QString &line);
    // True when the run ends by itself with exit code 0 within `msecs`.
    bool finish(int msecs = 120000);
    // Everything the run wrote so far (for failure messages).
    QString output() const { return QString::fromUtf8(mOutput); }

private:
    QProcess mProcess;
    QByteArray mOutput;
    qsizetype mScanned = 0;
};

// In a run SecondProgram started: the part it plays; "" in the first program.
QString SecondProgramRole();
// In such a run: the databases it was given.
QStringList SecondProgramDatabases();
// In such a run: a line for the first program / the next line the first program sends.
void Tell(const QString &line);
QString Hear();

// A connection of its own, opened, to the database at `location` (a PostgreSQL name or an
// SQLite path) on the engine and server of `like`; null when it fails.
std::unique_ptr<DbTool> ConnectTo(const DbTool &like, const QString &location);

} // namespace testkit
