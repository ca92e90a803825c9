#include "testkit/testkit.h"

#include "core/template_data.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace testkit {

const char *EngineName(int engine)
{
    return engine == PostgreSQL ? "PostgreSQL" : "SQLite";
}

std::string EngineParamName(const ::testing::TestParamInfo<int> &info)
{
    return EngineName(info.param);
}

bool PgConfigured()
{
    return !qEnvironmentVariable("VIREL_TEST_PGHOST").isEmpty();
}

std::unique_ptr<DbTool> PgServer()
{
    auto db = std::make_unique<DbTool>();
    db->DBType = DbTool::PostgreSQL;
    db->Source = qEnvironmentVariable("VIREL_TEST_PGHOST");
    db->User = qEnvironmentVariable("VIREL_TEST_PGUSER");
    db->DatabaseName = QStringLiteral("postgres");
    if (!db->Open())
        return nullptr;
    return db;
}

ScratchDb::ScratchDb(int engine, const QString &kind)
    : mEngine(engine)
    , mDb(std::make_unique<DbTool>())
{
    if (engine == SQLite) {
        mLocation = QDir(mDir.path()).filePath(QStringLiteral("scratch.sys"));
        if (!kind.isEmpty()) {
            const QString tmpl = QDir(QStringLiteral(VIREL_TEMPLATE_DIR)).filePath(TemplateData::FileName(kind));
            if (!QFile::copy(tmpl, mLocation)) {
                mError = QStringLiteral("cannot copy ") + tmpl;
                return;
            }
        }
        mDb->Source = mLocation;
        mDb->CreateIfMissing = true;
        mOk = mDb->Open();
        if (!mOk)
            mError = mDb->LastError();
        return;
    }
    auto server = PgServer();
    if (!server) {
        mError = QStringLiteral("no PostgreSQL server");
        return;
    }
    mLocation = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    if (kind.isEmpty()) {
        mOk = server->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(mLocation));
    } else {
        // The test script makes one template database per kind: virel_tmpl_<kind>.
        mOk = server->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE virel_tmpl_%2").arg(mLocation, kind));
    }
    if (!mOk) {
        mError = server->LastError();
        return;
    }
    mDb->DBType = DbTool::PostgreSQL;
    mDb->Source = server->Source;
    mDb->User = server->User;
    mDb->DatabaseName = mLocation;
    mOk = mDb->Open();
    if (mOk && kind.isEmpty())
        mOk = Schema::PreparePostgres(*mDb, &mError);
    if (!mOk && mError.isEmpty())
        mError = mDb->LastError();
}

ScratchDb::~ScratchDb()
{
    mDb->Close();
    if (mEngine == PostgreSQL && !mLocation.isEmpty()) {
        if (auto server = PgServer())
            server->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(mLocation));
    }
}

void EngineTest::SetUp()
{
    if (GetParam() == PostgreSQL && !PgConfigured()) {
        if (qEnvironmentVariable("VIREL_TEST_PG_REQUIRED") == QLatin1String("1"))
            FAIL() << "PostgreSQL test server not configured";
        GTEST_SKIP() << "no PostgreSQL test server (run scripts/test.sh)";
    }
    mScratch = std::make_unique<ScratchDb>(GetParam(), templateKind());
    ASSERT_TRUE(mScratch->ok()) << mScratch->error().toStdString();
}

void EngineTest::TearDown()
{
    mScratch.reset();
}

} // namespace testkit
