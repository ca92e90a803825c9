#pragma once
// What the benchmarks over a generated account set share: the arguments that name the set
// ("--sqlite SET" or "--pg CONNINFO", the rest going to Google Benchmark), opening it, and the
// bare lower bound of a query, read to the end through a forward-only QSqlQuery.
#include "platform/db/dbtool.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace bench {

struct SetArgs {
    QString Sqlite, Pg;
    std::vector<char *> Rest; // argv[0] and the arguments for Google Benchmark
};

// False (after printing the usage) unless exactly one of --sqlite and --pg is given.
inline bool ParseSetArgs(int argc, char **argv, const char *program, SetArgs &out)
{
    out.Rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sqlite") == 0 && i + 1 < argc)
            out.Sqlite = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            out.Pg = QString::fromLocal8Bit(argv[++i]);
        else
            out.Rest.push_back(argv[i]);
    }
    if (out.Sqlite.isEmpty() == out.Pg.isEmpty()) {
        std::fprintf(stderr, "usage: %s (--sqlite SET | --pg CONNINFO) [benchmark options]\n", program);
        return false;
    }
    return true;
}

// The set the arguments name, opened; nullptr (after printing why) when it cannot be.
inline std::unique_ptr<DbTool> OpenSet(const SetArgs &args)
{
    auto db = std::make_unique<DbTool>();
    if (!args.Pg.isEmpty()) {
        db->DBType = DbTool::PostgreSQL;
        db->ApplyConnInfo(args.Pg);
    } else {
        db->Source = args.Sqlite;
    }
    if (!db->Open()) {
        std::fprintf(stderr, "cannot open the account set: %s\n", qPrintable(db->LastError()));
        return nullptr;
    }
    return db;
}

// Seconds to run the query bare and read every value of every row.
inline double BareRead(QSqlDatabase &database, const QString &sql, const QVariantList &params)
{
    const auto start = std::chrono::steady_clock::now();
    QSqlQuery q(database);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : params)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("bare read failed: %s", qPrintable(q.lastError().text()));
    int rows = 0;
    // The record (a field list built anew on every call) is asked for once, not once per row.
    const int n = q.record().count();
    while (q.next()) {
        for (int c = 0; c < n; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    benchmark::DoNotOptimize(rows);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The process's peak resident memory in MB (VmHWM): the whole life of the process, so a size
// compared with another runs alone in its own.
inline double PeakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace bench
