#pragma once
// A scratch SQLite file for row-exchange tests: each test declares the table it needs, with the
// columns in the order its case depends on.

#include "platform/db/dbtool.h"
#include "testkit/testkit.h"

#include <gtest/gtest.h>

#include <memory>

class ScratchTableTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(scratch.ok()) << scratch.error().toStdString(); }

    DbTool &db() { return scratch.db(); }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
    // The row set of `sql`, positioned on its first row.
    std::unique_ptr<Recordset> open(const QString &sql)
    {
        auto rs = db().OpenRecordset(sql);
        EXPECT_TRUE(rs) << db().LastError().toStdString();
        return rs;
    }

    testkit::ScratchDb scratch{testkit::SQLite};
};
