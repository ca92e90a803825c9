#pragma once

#include <cstdint>

// Sends the frames a SQLite commit appends to its write-ahead log to the file system in one
// write instead of two per page.
//
// A save changes some tens of pages. SQLite writes each page to the log as a 24-byte frame
// header and the page, so a commit costs two system calls a page; on the machines we run on the
// calls, not the bytes, were a quarter of a save's time. Install() registers, as the default
// file layer of the process, a thin layer over the system's own that keeps the frames a
// transaction appends in memory and writes them out together when the commit's own frame is
// written, before SQLite makes the commit visible to other connections. Everything else (reads,
// syncs, rewrites of frames already written) goes straight through, after the gathered frames, so
// the order of writes in the file is the order SQLite asked for. The database file is wrapped
// only to see the connection give up the log's write lock: frames still gathered then belong to a
// transaction that rolled back, and are dropped before another connection writes where they were.
// Other files are the system's own objects.
class SqliteWalGather
{
public:
    // Registers the layer once; later calls do nothing. False when SQLite refused it (the
    // system's layer then stays the default and everything still works, one write a call).
    static bool Install();
    // Writes handed to the file system for log files since the process started, for checking
    // that a commit is gathered.
    static std::uint64_t LogWrites();
};
