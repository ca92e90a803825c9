#include "platform/db/sqlite_wal_gather.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The log's frame header: page number, then the database size in pages, which only a
// transaction's last (commit) frame carries.
constexpr int kFrameHeader = 24;
// The system's layer writes at most 128 KiB - 1 bytes a call (it cuts longer writes short and
// reports the disk full), so a new frame of the largest page size (64 KiB) starts a new write
// once this much is gathered.
constexpr std::size_t kMostBeforeFrame = 0x1ffff - kFrameHeader - 65536;

std::atomic<std::uint64_t> gLogWrites{0};
sqlite3_vfs *gSystem = nullptr;
sqlite3_vfs gLayer;

// A log file opened through the layer; the system's own file object follows it in memory.
struct LogFile
{
    sqlite3_file base;
    sqlite3_file *real;
    std::vector<char> *gathered; // the frames not yet written, starting at `start`
    sqlite3_int64 start;
    bool headerLast;  // the last gathered write was a frame header whose page comes next
    bool commitFrame; // that header is the commit frame's
};

int writeReal(LogFile *f, const void *data, int amount, sqlite3_int64 offset)
{
    gLogWrites.fetch_add(1, std::memory_order_relaxed);
    return f->real->pMethods->xWrite(f->real, data, amount, offset);
}

// Writes what is gathered. On failure the gathered frames are dropped with the error: they
// belong to the transaction the error fails, whose frames SQLite never counts.
int flush(LogFile *f)
{
    if (f->gathered->empty())
        return SQLITE_OK;
    const int rc = writeReal(f, f->gathered->data(), int(f->gathered->size()), f->start);
    f->gathered->clear();
    f->headerLast = false;
    f->commitFrame = false;
    return rc;
}

std::uint32_t bigEndian32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

LogFile *logFile(sqlite3_file *file) { return reinterpret_cast<LogFile *>(file); }

int logWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    LogFile *f = logFile(file);
    std::vector<char> &g = *f->gathered;
    const bool follows = !g.empty() && offset == f->start + sqlite3_int64(g.size());
    const auto append = [&] {
        if (g.empty())
            f->start = offset;
        const char *p = static_cast<const char *>(data);
        g.insert(g.end(), p, p + amount);
    };
    // The page of a gathered frame header: the commit's page sends the transaction's frames.
    if (f->headerLast && follows) {
        append();
        f->headerLast = false;
        return f->commitFrame ? flush(f) : SQLITE_OK;
    }
    // A new frame's header. A commit header opening an empty buffer is a one-page commit or
    // the rewrite of a header already written (checksums recomputed after a spill): either way
    // nothing else would send it before SQLite publishes the commit, so it goes at once.
    if (amount == kFrameHeader && (follows || g.empty())) {
        const bool commit = bigEndian32(static_cast<const unsigned char *>(data) + 4) != 0;
        if (!(commit && g.empty())) {
            if (g.size() > kMostBeforeFrame) {
                if (const int rc = flush(f); rc != SQLITE_OK)
                    return rc;
            }
            append();
            f->headerLast = true;
            f->commitFrame = commit;
            return SQLITE_OK;
        }
    }
    // Anything else (the log's own header, a page rewritten in place) goes after what is gathered.
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return writeReal(f, data, amount, offset);
}

// Every other call sees the file as SQLite wrote it: what is gathered goes first.
int logClose(sqlite3_file *file)
{
    LogFile *f = logFile(file);
    const int flushed = flush(f);
    const int rc = f->real->pMethods->xClose(f->real);
    delete f->gathered;
    f->gathered = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

// Runs `call` on the system's file once what is gathered is written.
template <class Call>
int afterFlush(sqlite3_file *file, Call &&call)
{
    LogFile *f = logFile(file);
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return call(f->real);
}

int logRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xRead(r, data, amount, offset); });
}
int logTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xTruncate(r, size); });
}
int logSync(sqlite3_file *file, int flags)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xSync(r, flags); });
}
int logFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xFileSize(r, size); });
}
int logLock(sqlite3_file *file, int level)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xLock(r, level); });
}
int logUnlock(sqlite3_file *file, int level)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xUnlock(r, level); });
}
int logFileControl(sqlite3_file *file, int op, void *arg)
{
    return afterFlush(file, [&](sqlite3_file *r) { return r->pMethods->xFileControl(r, op, arg); });
}

int logCheckReservedLock(sqlite3_file *file, int *out)
{
    LogFile *f = logFile(file);
    return f->real->pMethods->xCheckReservedLock(f->real, out);
}

int logSectorSize(sqlite3_file *file)
{
    LogFile *f = logFile(file);
    return f->real->pMethods->xSectorSize(f->real);
}

int logDeviceCharacteristics(sqlite3_file *file)
{
    LogFile *f = logFile(file);
    return f->real->pMethods->xDeviceCharacteristics(f->real);
}

// A log file has no shared memory or memory map of its own; these answer as for a file without.
int logShmMap(sqlite3_file *, int, int, int, void volatile **pp)
{
    *pp = nullptr;
    return SQLITE_IOERR_SHMMAP;
}
int logShmLock(sqlite3_file *, int, int, int) { return SQLITE_IOERR_SHMLOCK; }
void logShmBarrier(sqlite3_file *) {}
int logShmUnmap(sqlite3_file *, int) { return SQLITE_OK; }
int logFetch(sqlite3_file *, sqlite3_int64, int, void **pp)
{
    *pp = nullptr;
    return SQLITE_OK;
}
int logUnfetch(sqlite3_file *, sqlite3_int64, void *) { return SQLITE_OK; }

const sqlite3_io_methods kLogMethods = {
    3,
    logClose,
    logRead,
    logWrite,
    logTruncate,
    logSync,
    logFileSize,
    logLock,
    logUnlock,
    logCheckReservedLock,
    logFileControl,
    logSectorSize,
    logDeviceCharacteristics,
    logShmMap,
    logShmLock,
    logShmBarrier,
    logShmUnmap,
    logFetch,
    logUnfetch,
};

int layerOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    // Only log files are wrapped; every other file is the system's own object, unchanged.
    if (!(flags & SQLITE_OPEN_WAL))
        return gSystem->xOpen(gSystem, name, file, flags, outFlags);
    LogFile *f = logFile(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(LogFile));
    const int rc = gSystem->xOpen(gSystem, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite closes a file whose open failed only when it has methods: the system's own
        // object closes itself through them.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        return rc;
    }
    f->gathered = new std::vector<char>(); // freed by logClose; SQLite owns the file object
    f->start = 0;
    f->headerLast = false;
    f->commitFrame = false;
    f->base.pMethods = &kLogMethods;
    return SQLITE_OK;
}

int layerDelete(sqlite3_vfs *, const char *name, int syncDir) { return gSystem->xDelete(gSystem, name, syncDir); }
int layerAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return gSystem->xAccess(gSystem, name, flags, out); }
int layerFullPathname(sqlite3_vfs *, const char *name, int n, char *out) { return gSystem->xFullPathname(gSystem, name, n, out); }
void *layerDlOpen(sqlite3_vfs *, const char *name) { return gSystem->xDlOpen(gSystem, name); }
void layerDlError(sqlite3_vfs *, int n, char *out) { gSystem->xDlError(gSystem, n, out); }
void (*layerDlSym(sqlite3_vfs *, void *h, const char *sym))(void) { return gSystem->xDlSym(gSystem, h, sym); }
void layerDlClose(sqlite3_vfs *, void *h) { gSystem->xDlClose(gSystem, h); }
int layerRandomness(sqlite3_vfs *, int n, char *out) { return gSystem->xRandomness(gSystem, n, out); }
int layerSleep(sqlite3_vfs *, int us) { return gSystem->xSleep(gSystem, us); }
int layerCurrentTime(sqlite3_vfs *, double *out) { return gSystem->xCurrentTime(gSystem, out); }
int layerGetLastError(sqlite3_vfs *, int n, char *out) { return gSystem->xGetLastError(gSystem, n, out); }
int layerCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return gSystem->xCurrentTimeInt64(gSystem, out); }

bool install()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    gSystem = sqlite3_vfs_find(nullptr);
    // The layer forwards calls of the second version of the interface; an older system layer
    // (or none) is left alone.
    if (!gSystem || gSystem->iVersion < 2 || !gSystem->xCurrentTimeInt64)
        return false;
    gLayer = sqlite3_vfs{};
    gLayer.iVersion = 2;
    gLayer.szOsFile = int(sizeof(LogFile)) + gSystem->szOsFile;
    gLayer.mxPathname = gSystem->mxPathname;
    gLayer.zName = "virel-log-gather";
    gLayer.xOpen = layerOpen;
    gLayer.xDelete = layerDelete;
    gLayer.xAccess = layerAccess;
    gLayer.xFullPathname = layerFullPathname;
    gLayer.xDlOpen = layerDlOpen;
    gLayer.xDlError = layerDlError;
    gLayer.xDlSym = layerDlSym;
    gLayer.xDlClose = layerDlClose;
    gLayer.xRandomness = layerRandomness;
    gLayer.xSleep = layerSleep;
    gLayer.xCurrentTime = layerCurrentTime;
    gLayer.xGetLastError = layerGetLastError;
    gLayer.xCurrentTimeInt64 = layerCurrentTimeInt64;
    return sqlite3_vfs_register(&gLayer, 1) == SQLITE_OK;
}

} // namespace

bool SqliteWalGather::Install()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] { installed = install(); });
    return installed;
}

std::uint64_t SqliteWalGather::LogWrites() { return gLogWrites.load(std::memory_order_relaxed); }
