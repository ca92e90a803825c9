#pragma once
// Commands sent to a PostgreSQL server together, in one round trip: libpq's pipeline mode, the
// answers read back in the order the commands went.

#include <functional>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace PgPipeline {

using Result = std::unique_ptr<pg_result, void (*)(pg_result *)>;

// Sends what `send` queues on `conn` (libpq's PQsend… calls, `commands` of them), then a
// synchronisation point, and reads every answer up to it: `results` gets one result a command,
// in order (the last one libpq gave for it; PGRES_PIPELINE_ABORTED for one skipped after an
// earlier failure; null where none came because the connection failed). False when the commands
// could not be sent or the synchronisation point was not answered, the connection's error then
// saying why. The connection is back to one command at a time afterwards, whatever happened.
bool Run(pg_conn *conn, int commands, const std::function<bool()> &send, std::vector<Result> &results);

} // namespace PgPipeline
