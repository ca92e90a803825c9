#include "platform/db/sqlite_wal_gather.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The log's frame header: page number, then the database size in pages, which only a
// transaction's last (commit) frame carries.
constexpr int kFrameHeader = 24;
// The system's layer writes at most 128 KiB - 1 bytes a call (it cuts longer writes short and
// reports the disk full), so a new frame of the largest page size (64 KiB) starts a new write
// once kMostBeforeFrame bytes are gathered.
constexpr std::size_t kMostWrite = 0x1ffff;
constexpr std::size_t kMostBeforeFrame = kMostWrite - kFrameHeader - 65536;

std::atomic<std::uint64_t> gLogWrites{0};
sqlite3_vfs *gSystem = nullptr;
sqlite3_vfs gLayer;

struct DbFile;

// A log file opened through the layer; the system's own file object follows it in memory.
struct LogFile
{
    sqlite3_file base;
    sqlite3_file *real;
    DbFile *db;                  // its database file; without one nothing is gathered
    std::vector<char> *gathered; // the frames not yet written, starting at `start`
    sqlite3_int64 start;
    bool headerLast;  // the last gathered write was a frame header whose page comes next
    bool commitFrame; // that header is the commit frame's
    // The write after a sync of the log goes straight through: a padding frame cut at a sector
    // boundary (with the fullest sync setting) is written in two pieces with a sync between, and
    // its last piece may look like a frame header while nothing follows it before the commit is
    // published.
    bool synced;
};

// A database file opened through the layer, the system's own object following it. Its calls go
// straight through; the layer only watches the connection give up the log's write lock.
struct DbFile
{
    sqlite3_file base;
    sqlite3_file *real;
    LogFile *log;
};

// Where the system's object starts behind either kind of file.
constexpr std::size_t kHead = (std::max(sizeof(LogFile), sizeof(DbFile)) + 7) / 8 * 8;

int writeReal(LogFile *f, const void *data, int amount, sqlite3_int64 offset)
{
    gLogWrites.fetch_add(1, std::memory_order_relaxed);
    return f->real->pMethods->xWrite(f->real, data, amount, offset);
}

void forget(LogFile *f)
{
    f->gathered->clear();
    f->headerLast = false;
    f->commitFrame = false;
}

// Writes what is gathered. A failure is an I/O error whatever the write said, so SQLite fails the
// whole transaction: the frames were its own, and some may already be counted in the log's index
// (pages moved out of a full cache), so it must not go on as if only the last statement failed.
int flush(LogFile *f)
{
    if (f->gathered->empty())
        return SQLITE_OK;
    const int rc = writeReal(f, f->gathered->data(), int(f->gathered->size()), f->start);
    forget(f);
    return rc == SQLITE_OK ? SQLITE_OK : SQLITE_IOERR_WRITE;
}

// The connection gave up the log's write lock. A commit has written its frames before it became
// visible, so whatever is still gathered belongs to a transaction that did not commit (pages
// moved out of a full cache, then rolled back); it must never reach the file, where another
// connection may now write its own frames at the same places.
void release(DbFile *d)
{
    if (LogFile *f = d->log)
        forget(f);
}

std::uint32_t bigEndian32(const unsigned char *p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

LogFile *logFile(sqlite3_file *file) { return reinterpret_cast<LogFile *>(file); }

int logWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    LogFile *f = logFile(file);
    if (!f->db || f->synced) {
        f->synced = false;
        if (const int rc = flush(f); rc != SQLITE_OK)
            return rc;
        return writeReal(f, data, amount, offset);
    }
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
    if (f->db)
        f->db->log = nullptr;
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
    logFile(file)->synced = true;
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

DbFile *dbFile(sqlite3_file *file) { return reinterpret_cast<DbFile *>(file); }
sqlite3_file *dbReal(sqlite3_file *file) { return dbFile(file)->real; }

int dbClose(sqlite3_file *file)
{
    DbFile *d = dbFile(file);
    if (d->log)
        d->log->db = nullptr;
    return d->real->pMethods->xClose(d->real);
}
int dbRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xRead(r, data, amount, offset);
}
int dbWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xWrite(r, data, amount, offset);
}
int dbTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xTruncate(r, size);
}
int dbSync(sqlite3_file *file, int flags)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xSync(r, flags);
}
int dbFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xFileSize(r, size);
}
int dbLock(sqlite3_file *file, int level)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xLock(r, level);
}
// With the locking mode exclusive the log's locks live in memory; the file's lock ends writing.
int dbUnlock(sqlite3_file *file, int level)
{
    release(dbFile(file));
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xUnlock(r, level);
}
int dbCheckReservedLock(sqlite3_file *file, int *out)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xCheckReservedLock(r, out);
}
int dbFileControl(sqlite3_file *file, int op, void *arg)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xFileControl(r, op, arg);
}
int dbSectorSize(sqlite3_file *file)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xSectorSize(r);
}
int dbDeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xDeviceCharacteristics(r);
}
int dbShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **pp)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xShmMap(r, region, size, extend, pp);
}
// Slot 0 of the shared locks is the log's write lock: taken, a write transaction starts with
// nothing gathered; given up, what is left is dropped (see release).
int dbShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    if (offset == 0 && (flags & SQLITE_SHM_EXCLUSIVE))
        release(dbFile(file));
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xShmLock(r, offset, n, flags);
}
void dbShmBarrier(sqlite3_file *file)
{
    sqlite3_file *r = dbReal(file);
    r->pMethods->xShmBarrier(r);
}
int dbShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xShmUnmap(r, deleteFlag);
}
int dbFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pp)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xFetch(r, offset, amount, pp);
}
int dbUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *p)
{
    sqlite3_file *r = dbReal(file);
    return r->pMethods->xUnfetch(r, offset, p);
}

const sqlite3_io_methods kDbMethods = {
    3,
    dbClose,
    dbRead,
    dbWrite,
    dbTruncate,
    dbSync,
    dbFileSize,
    dbLock,
    dbUnlock,
    dbCheckReservedLock,
    dbFileControl,
    dbSectorSize,
    dbDeviceCharacteristics,
    dbShmMap,
    dbShmLock,
    dbShmBarrier,
    dbShmUnmap,
    dbFetch,
    dbUnfetch,
};

// Opens the system's file behind `file` at kHead; false (with the system's object closed) when
// that failed.
int openBehind(sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags, sqlite3_file **real)
{
    file->pMethods = nullptr;
    *real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kHead);
    const int rc = gSystem->xOpen(gSystem, name, *real, flags, outFlags);
    // SQLite closes a file whose open failed only when it has methods: the system's own object
    // closes itself through them.
    if (rc != SQLITE_OK && (*real)->pMethods)
        (*real)->pMethods->xClose(*real);
    return rc;
}

int layerOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    // Database files are wrapped to watch their locks, log files to gather their frames; every
    // other file is the system's own object, unchanged.
    if (flags & SQLITE_OPEN_MAIN_DB) {
        DbFile *d = dbFile(file);
        if (const int rc = openBehind(name, file, flags, outFlags, &d->real); rc != SQLITE_OK)
            return rc;
        d->log = nullptr;
        // A system file without all the calls of the third version cannot be forwarded by these
        // methods: it is opened again as the system's own object, and its logs are not gathered.
        if (d->real->pMethods->iVersion < 3) {
            d->real->pMethods->xClose(d->real);
            return gSystem->xOpen(gSystem, name, file, flags, outFlags);
        }
        d->base.pMethods = &kDbMethods;
        return SQLITE_OK;
    }
    if (!(flags & SQLITE_OPEN_WAL))
        return gSystem->xOpen(gSystem, name, file, flags, outFlags);
    LogFile *f = logFile(file);
    if (const int rc = openBehind(name, file, flags, outFlags, &f->real); rc != SQLITE_OK)
        return rc;
    try {
        // Reserved whole, so gathering never allocates. Freed by logClose: SQLite owns the file
        // object, which holds the buffer by a plain pointer.
        auto gathered = std::make_unique<std::vector<char>>();
        gathered->reserve(kMostWrite);
        f->gathered = gathered.release();
    } catch (const std::bad_alloc &) {
        f->real->pMethods->xClose(f->real);
        return SQLITE_NOMEM;
    }
    f->start = 0;
    f->headerLast = false;
    f->commitFrame = false;
    f->synced = false;
    // The log's frames are gathered only when its database file is watched: that is what tells
    // when gathered frames must be dropped.
    f->db = nullptr;
    if (sqlite3_file *db = sqlite3_database_file_object(name); db && db->pMethods == &kDbMethods) {
        f->db = dbFile(db);
        f->db->log = f;
    }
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
    gLayer.szOsFile = int(kHead) + gSystem->szOsFile;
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
