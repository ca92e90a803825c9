#include "platform/db/pg_pipeline.h"

#include <libpq-fe.h>

namespace PgPipeline {

bool Run(pg_conn *conn, int commands, const std::function<bool()> &send, std::vector<Result> &results)
{
    results.clear();
    // A query the driver still reads row by row ends here, as it does when the driver itself runs
    // the next statement.
    while (PGresult *pending = PQgetResult(conn))
        PQclear(pending);
    if (PQenterPipelineMode(conn) != 1)
        return false;
    const bool sent = send() && PQpipelineSync(conn) == 1;
    bool synced = false;
    if (sent) {
        // An answer is one result, then none; a command whose connection failed may give none.
        for (int i = 0; i < commands; ++i) {
            Result last(nullptr, &PQclear);
            while (PGresult *next = PQgetResult(conn)) {
                if (PQresultStatus(next) == PGRES_PIPELINE_SYNC) {
                    // The connection failed before this command was answered.
                    PQclear(next);
                    synced = true;
                    break;
                }
                last.reset(next);
            }
            results.push_back(std::move(last));
            if (synced)
                break;
        }
        while (!synced && PQstatus(conn) == CONNECTION_OK) {
            PGresult *next = PQgetResult(conn);
            if (!next)
                break;
            synced = PQresultStatus(next) == PGRES_PIPELINE_SYNC;
            PQclear(next);
        }
    }
    while (results.size() < std::size_t(commands))
        results.emplace_back(nullptr, &PQclear);
    if (PQexitPipelineMode(conn) != 1) {
        while (PGresult *left = PQgetResult(conn))
            PQclear(left);
        PQexitPipelineMode(conn);
    }
    return sent && synced;
}

} // namespace PgPipeline
