#pragma once
// Shared test fixtures: scratch databases on both engines.
//
// PostgreSQL tests run against the throwaway server that scripts/test.sh starts; it exports
// VIREL_TEST_PGHOST (socket folder or host[:port]) and VIREL_TEST_PGUSER, and sets
// VIREL_TEST_PG_REQUIRED=1 so that a missing server fails the tests instead of skipping them.

#include "platform/db/dbtool.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testkit {

enum Engine { SQLite = 0, PostgreSQL = 1 };
const char *EngineName(int engine);

bool PgConfigured();
// A connection to the server's maintenance database.
std::unique_ptr<DbTool> PgServer();

// A scratch database on one engine, removed again when the object goes.
class ScratchDb
{
public:
    // kind "" gives an empty database; a template kind ("acct", "sys", ...) a copy of that template.
    ScratchDb(int engine, const QString &kind = {});
    ~ScratchDb();
    bool ok() const { return mOk; }
    QString error() const { return mError; }
    DbTool &db() { return *mDb; }
    // For SQLite the file path, for PostgreSQL the database name.
    QString location() const { return mLocation; }

private:
    int mEngine;
    bool mOk = false;
    QString mError;
    QString mLocation;
    QTemporaryDir mDir;
    std::unique_ptr<DbTool> mDb;
};

// Base of tests that run once per engine: TEST_P(Name, Case) with INSTANTIATE_ENGINES(Name).
class EngineTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Kind of template to start from; "" for an empty database.
    virtual QString templateKind() const { return {}; }
    DbTool &db() { return mScratch->db(); }
    int engine() const { return GetParam(); }
    std::unique_ptr<ScratchDb> mScratch;
};

std::string EngineParamName(const ::testing::TestParamInfo<int> &info);

} // namespace testkit

#define INSTANTIATE_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(0, 1), testkit::EngineParamName)
