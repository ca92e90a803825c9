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
