// A server's cells written straight from its texts into the grid's rows show what their values
// show.

#include "grid/grid_loading.h"
#include "grid_fixture.h"
#include "platform/db/stored_row.h"
#include "platform/grid/cell_row.h"

#include <QDateTime>
#include <QHash>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The process's local time zone set for a test and put back afterwards.
class LocalZone
{
public:
    explicit LocalZone(const char *zone) : mHad(qEnvironmentVariableIsSet("TZ")), mOld(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (mHad)
            qputenv("TZ", mOld);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    bool mHad;
    QByteArray mOld;
};

// Every kind the server writes, in many forms: numbers of every size (written with and without
// an exponent), numbers of many digits, single-precision numbers, moments over two centuries at
// quarter hours (midnight among them, the local clock's changes too), days, flags, whole numbers
// of every width, texts; then the forms read otherwise (not-a-number, infinities, numbers out of
// a double's range or too small for it, fractions of a second, moments in the hour a clock change
// skips or repeats, before the common era, unbounded, past year 9999).
const char *const ManyKinds = R"(
SELECT i AS ID,
       CAST((i * 7919 % 200003 - 100001) AS DOUBLE PRECISION) * power(CAST(10 AS DOUBLE PRECISION), i % 41 - 20) AS Amount,
       CAST(CAST(i AS BIGINT) * 104729 % 1000003 - 500001 AS NUMERIC) / power(CAST(10 AS NUMERIC), i % 13) AS Qty,
       CAST(i * 0.37 AS REAL) AS Single,
       TIMESTAMP '1900-01-01 00:00:00' + (i * 3617 % 7300000) * INTERVAL '15 minutes' AS Made,
       DATE '1950-01-01' + (i * 37 % 40000) AS Day,
       (i % 3 = 0) AS Flag,
       CAST(i % 65536 - 32768 AS SMALLINT) AS Small,
       CAST(i AS BIGINT) * 92233720368547 * (1 - 2 * (i % 2)) AS Big,
       CASE WHEN i % 11 = 0 THEN NULL WHEN i % 13 = 0 THEN U&'\FEFF' || i ELSE '名称' || i END AS Memo
FROM generate_series(1, 100000) AS s(i)
UNION ALL
SELECT 0, CAST(a AS DOUBLE PRECISION), CAST(q AS NUMERIC), CAST(f AS REAL), CAST(m AS TIMESTAMP), CAST(d AS DATE),
       NULL, NULL, NULL, NULL
FROM (VALUES ('NaN', 'NaN', 'NaN', '2024-03-31 02:30:00', '0044-03-15 BC'),
             ('Infinity', '1e400', 'Infinity', '2024-10-27 02:30:00', 'infinity'),
             ('-Infinity', '-1e400', '-Infinity', '2024-03-01 10:00:00.5', '10000-01-01'),
             ('-0', '1e-400', '-0', '0044-03-15 10:00:00 BC', '0001-01-01'),
             ('1e-310', '0.000000000000000000000000000001', '1e-40', 'infinity', '2024-02-29'),
             ('1.7976931348623157e308', '123456789012345678901234567890.123456789', '3.4028235e38',
              '10000-01-01 00:00:00', '9999-12-31'),
             ('2.2250738585072014e-308', '-0.0000', '1', '1999-12-31 23:59:59.999999', '1970-01-01'),
             ('0.1', '100000000000000000000', '0.1', '2024-03-31 03:00:00', '1900-02-28'),
             ('123456789012345.6', '999999999999999.9', '16777217', '2024-03-31 01:59:59', '2000-02-29'))
     AS v(a, q, f, m, d)
ORDER BY 1, 2)";

} // namespace

class GridServerCellsTest : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (gDbSys->DBType != DbTool::PostgreSQL)
            GTEST_SKIP() << "a server's texts";
    }

    static QList<QStringList> cells(const FlexGrid &grid)
    {
        QList<QStringList> all;
        for (int r = 0; r < grid.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.Cols(); ++c)
                row.append(grid.TextMatrix(r, c));
            all.append(row);
        }
        return all;
    }
};

// The loader writes most of a server's cells straight from its texts; the grid must show what it
// shows when it loads the row set of the same query, value by value, in zones whose clocks change
// (Apia's skipped a whole day once) and in UTC.
TEST_P(GridServerCellsTest, CellsWrittenStraightShowWhatTheirValuesShow)
{
    const QString sql = QString::fromUtf8(ManyKinds);
    const QStringList keys{QStringLiteral("ID"),   QStringLiteral("Amount"), QStringLiteral("Qty"),
                           QStringLiteral("Single"), QStringLiteral("Made"), QStringLiteral("Day"),
                           QStringLiteral("Flag"), QStringLiteral("Small"),  QStringLiteral("Big"),
                           QStringLiteral("Memo")};
    QHash<QByteArray, qsizetype> emptyMoments;
    for (const char *zone : {"Europe/Berlin", "Pacific/Apia", "UTC"}) {
        SCOPED_TRACE(zone);
        const LocalZone local(zone);
        FlexGrid bySql;
        layOutKeys(bySql, keys);
        mdlGridEx::LoadGridBySQL(bySql, *gDbSys, sql);
        ASSERT_EQ(bySql.Rows(), 1 + 100000 + 9) << logLines().join(u'\n').toStdString();
        const auto rs = gDbSys->OpenStored(sql);
        ASSERT_TRUE(rs) << gDbSys->LastError().toStdString();
        FlexGrid byRs;
        layOutKeys(byRs, keys);
        mdlGridEx::LoadGridByRs(byRs, *rs);
        const QList<QStringList> straight = cells(bySql);
        const QList<QStringList> fromValues = cells(byRs);
        ASSERT_EQ(straight.size(), fromValues.size());
        for (qsizetype r = 0; r < straight.size(); ++r)
            ASSERT_EQ(straight.at(r).join(u'|').toStdString(), fromValues.at(r).join(u'|').toStdString()) << "row " << r;
        qsizetype noMoment = 0;
        for (const QStringList &row : fromValues)
            noMoment += row.at(5).isEmpty() ? 1 : 0;
        emptyMoments[zone] = noMoment;
    }
    // A moment the local clock skips is no moment of the local time and shows empty: Berlin's
    // clock skips an hour every spring, UTC's never.
    EXPECT_GT(emptyMoments.value("Europe/Berlin"), emptyMoments.value("UTC"));
}

// The common forms of each kind go straight into the row; the rest are left to the values.
TEST_P(GridServerCellsTest, CommonFormsGoStraightIntoTheRow)
{
    const LocalZone local("Europe/Berlin");
    const QString sql = QStringLiteral(
        "SELECT CAST(2.5 AS DOUBLE PRECISION) AS A, CAST(-7 AS INTEGER) AS B, CAST('1e+20' AS DOUBLE PRECISION) AS C, "
        "CAST('0.125' AS NUMERIC) AS D, TIMESTAMP '2024-03-01 00:00:00' AS E, TIMESTAMP '2024-03-01 08:30:15' AS F, "
        "DATE '2024-03-02' AS G, TRUE AS H, CAST('苹果' AS VARCHAR(10)) AS I, CAST(NULL AS TIMESTAMP) AS J, "
        "CAST('NaN' AS DOUBLE PRECISION) AS K, TIMESTAMP '2024-03-31 02:30:00' AS L, "
        "TIMESTAMP '2024-03-01 08:30:15.5' AS M, CAST('1e400' AS NUMERIC) AS N");
    const QStringList straight{QStringLiteral("2.5"),        QStringLiteral("-7"),
                               QStringLiteral("1E+20"),      QStringLiteral("0.125"),
                               QStringLiteral("2024-03-01"), QStringLiteral("2024-03-01 08:30:15"),
                               QStringLiteral("2024-03-02"), QStringLiteral("True"),
                               QStringLiteral("苹果"),       QString()};
    int rows = 0;
    ASSERT_TRUE(gDbSys->ReadStoredRows(sql, {}, [](const QVector<Recordset::FieldInfo> &) {},
                                       [&](const StoredRow &row) {
                                           ++rows;
                                           ASSERT_EQ(row.Values(), nullptr);
                                           for (int f = 0; f < 14; ++f) {
                                               SCOPED_TRACE(f);
                                               cellrow::RowWriter out;
                                               const bool written = row.WriteShown(f, out);
                                               EXPECT_EQ(written, f < straight.size());
                                               if (written)
                                                   EXPECT_EQ(cellrow::Cell(out.Take(1), 1, 0), straight.at(f));
                                           }
                                       }))
        << gDbSys->LastError().toStdString();
    EXPECT_EQ(rows, 1);
}

INSTANTIATE_ENGINES(GridServerCellsTest);
