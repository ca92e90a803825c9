// A grid row written cell after cell holds what the row built from a list of texts holds.

#include "platform/grid/cell_row.h"

#include <gtest/gtest.h>

TEST(CellRowWriter, GivesTheRowBuildGives)
{
    const QString wide = QString(70000, QLatin1Char('x'));
    const struct
    {
        int cols;
        QStringList cells;
    } cases[] = {
        {3, {QStringLiteral("1"), QStringLiteral("苹果"), QStringLiteral("2.5")}},
        {3, {QString(), QString(), QString()}},
        {4, {QStringLiteral("a"), QString(), QStringLiteral("bc"), QString()}},
        {5, {QStringLiteral("甲乙"), QStringLiteral("x")}},
        {3, {wide, QStringLiteral("y"), QString()}},
        {2, {QString(), QStringLiteral("last")}},
    };
    // One writer for every row, as a loader keeps it.
    cellrow::RowWriter writer;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells.join(u'|').left(40).toStdString());
        writer.Clear();
        for (const QString &cell : c.cells) {
            if (cell == QStringLiteral("2.5"))
                writer.AddLatin1("2.5", 3);
            else
                writer.Add(cell);
        }
        const QString row = writer.Take(c.cols);
        EXPECT_EQ(row, cellrow::Build(c.cols, 0, c.cells));
        EXPECT_EQ(row.isNull(), cellrow::Build(c.cols, 0, c.cells).isNull());
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(cellrow::Cell(row, c.cols, col).toString(), c.cells.value(col)) << col;
    }
}

// Bytes decoded into the row give each cell what QString::fromUtf8 gives the same bytes, a cell
// broken at its end included: nothing of it is carried into the next cell.
TEST(CellRowWriter, Utf8CellsAreDecodedAsFromUtf8DecodesThem)
{
    const QByteArray longText = QString(40000, QChar(u'名')).toUtf8();
    const QList<QByteArray> cells{
        QByteArray("plain"),
        QStringLiteral("苹果 550ml").toUtf8(),
        QByteArray(),
        QByteArray("\xEF\xBB\xBF" "after a byte order mark"),
        QByteArray("in the middle \xEF\xBB\xBF" "too"),
        QByteArray("broken \xC3 here \xFF and \xED\xA0\x80"),
        QByteArray("cut at the end \xE4\xB8"),
        QByteArray("\x80" "starts with a continuation"),
        QStringLiteral("𠀀 beyond the first plane").toUtf8(),
        longText,
    };
    cellrow::RowWriter writer;
    for (const QByteArray &cell : cells)
        writer.AddUtf8(cell.constData(), cell.size());
    const int cols = int(cells.size());
    const QString row = writer.Take(cols);
    for (int col = 0; col < cols; ++col)
        EXPECT_EQ(cellrow::Cell(row, cols, col).toString(), QString::fromUtf8(cells.at(col))) << col;
}
