// Opening a list row's attachment on the attachment server.

#include "core/globals.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/attachment_open.h"

#include <gtest/gtest.h>

namespace {

// Builds a grid with one fixed row, one fixed column and a single data row at index 1; the keys
// start at column 1, past the fixed one. Each data cell holds "f" plus its key, so FilePath reads
// "fFilePath", but FileExt reads "pdf". The expected addresses are joined from these values.
void layOut(FlexGrid &grid, const QStringList &keys)
{
    grid.SetCols(int(keys.size()) + 1);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetRows(2);
    for (int c = 0; c < keys.size(); ++c) {
        grid.SetColKey(c + 1, keys.at(c));
        grid.SetTextMatrix(1, c + 1, keys.at(c) == QLatin1String("FileExt") ? QStringLiteral("pdf")
                                                                             : QStringLiteral("f") + keys.at(c));
    }
}

TEST(AttachmentOpen, TheCurrentRowOpensOnTheServerWithHttpPutInFront)
{
    const QString saved = gstrServerHTTP;
    const QStringList keys{QStringLiteral("FilePath"), QStringLiteral("FileName"), QStringLiteral("FileExt")};
    struct Case {
        QString server, url;
    };
    for (const Case &c : {Case{QStringLiteral("files.example.com"), QStringLiteral("http://files.example.com/fFilePath/fFileName.pdf")},
                          Case{QStringLiteral("https://f.example.com"), QStringLiteral("https://f.example.com/fFilePath/fFileName.pdf")}}) {
        // A new recorder for each case, so the count of one covers this case alone.
        ui::ScriptedDialogs dialogs;
        gstrServerHTTP = c.server;
        FlexGrid grid;
        layOut(grid, keys);
        grid.SetRow(1);
        mdlSystem::GetFileURLParts(grid);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().kind, ui::DialogKind::Shell);
        EXPECT_EQ(dialogs.shown().first().prompt, c.url);
    }

    // No current data row, or a missing column: the caller hears of it and nothing opens.
    ui::ScriptedDialogs dialogs;
    FlexGrid grid;
    layOut(grid, keys);
    // Row 0 is the fixed heading row, so it does not count as a current data row.
    grid.SetRow(0);
    EXPECT_THROW(mdlSystem::GetFileURLParts(grid), VbError);
    // The row is valid here; only the FileExt column is absent.
    FlexGrid noExt;
    layOut(noExt, {QStringLiteral("FilePath"), QStringLiteral("FileName")});
    noExt.SetRow(1);
    EXPECT_THROW(mdlSystem::GetFileURLParts(noExt), VbError);
    // The recorder covers both failing calls, so an empty list shows that neither got as far as
    // the shell.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    gstrServerHTTP = saved;
}

} // namespace
