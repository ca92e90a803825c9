// Storing a file in a binary field and the toolbar services of the working windows.

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/shell_services.h"
#include "testkit/testkit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Works on a table with a single row whose picture starts as "old". That value shows whether a
// call replaced the field or left it.
class SavePicTest : public testkit::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or failed assertion in the base class ends just the base's SetUp. Without this
        // check the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Log")));
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE Pics (ID INTEGER NOT NULL PRIMARY KEY, Pic BYTEA)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pics (ID, Pic) VALUES (1, ?)"), {QByteArray("old")}));
    }
    // The file object closes when the function returns, so the bytes are on disk before the caller
    // uses the path. EXPECT is used because gtest's ASSERT macros cannot stand in a function that
    // returns a value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Asks the database again and does not look at the open recordset, so it shows what was really
    // written.
    QByteArray stored() { return db().Scalar(QStringLiteral("SELECT Pic FROM Pics WHERE ID = 1")).toByteArray(); }

    testkit::ProgramFolder home;
    QTemporaryDir files;
    ui::ScriptedDialogs dialogs;
};

TEST_P(SavePicTest, TheFieldHoldsExactlyTheFilesBytes)
{
    // Since 7 is odd, i * 7 cut to one byte runs through all 256 values before it repeats. Zero
    // bytes occur throughout, so storing that stops at a zero or converts text would be noticed.
    QByteArray bytes(2500, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    // 1024 is a round block size and 2500 is not a multiple of it. The second, longer file must
    // replace the first and not be added to it.
    for (const int size : {1024, 2500}) {
        SCOPED_TRACE(size);
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Pics WHERE ID = 1"));
        ASSERT_TRUE(rs);
        EXPECT_TRUE(mdlSystem::SavePicToField(*rs, QStringLiteral("Pic"), writeFile(QStringLiteral("p.bin"), bytes.left(size))));
        ASSERT_TRUE(rs->Update()) << db().LastError().toStdString();
        EXPECT_EQ(stored(), bytes.left(size));
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(SavePicTest, AnEmptyOrMissingFileLeavesTheFieldAndAMissingColumnIsLogged)
{
    auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM Pics WHERE ID = 1"));
    ASSERT_TRUE(rs);
    const QString empty = writeFile(QStringLiteral("empty.bin"), {});
    // An empty file is answered with a message but still returns true, as a missing file does
    // below; false is kept for the real failure further down.
    EXPECT_TRUE(mdlSystem::SavePicToField(*rs, QStringLiteral("Pic"), empty));
    EXPECT_EQ(dialogs.lastMessage(), empty + QStringLiteral(" 无 内 容 或 不 存 在 !"));
    const QString missing = files.filePath(QStringLiteral("none.bin"));
    EXPECT_TRUE(mdlSystem::SavePicToField(*rs, QStringLiteral("Pic"), missing));
    EXPECT_EQ(dialogs.lastMessage(), missing + QStringLiteral(" 无 内 容 或 不 存 在 !"));
    EXPECT_EQ(stored(), QByteArray("old"));
    EXPECT_EQ(home.log(), QString());

    EXPECT_FALSE(mdlSystem::SavePicToField(*rs, QStringLiteral("Photo"), writeFile(QStringLiteral("p.bin"), "abc")));
    EXPECT_TRUE(home.log().contains(QStringLiteral("mdlSystemSavePicToField"))) << home.log().toStdString();
    // Still the two messages about the empty and the missing file: the missing column went to the
    // log without a dialog.
    EXPECT_EQ(dialogs.shown().size(), 2);
}

INSTANTIATE_ENGINES(SavePicTest);

TEST(DlgToolbars, AssetListGetsItsButtonFirstAndOtherListsStayAsTheyAre)
{
    // 5076 is the kind that gets the button; its neighbour 5075 and 0 show that the number has to
    // match exactly.
    for (const int kind : {5076, 5075, 0}) {
        SCOPED_TRACE(kind);
        QToolBar bar;
        bar.addAction(QStringLiteral("增加"))->setObjectName(QStringLiteral("Add"));
        bar.addAction(QStringLiteral("保存"))->setObjectName(QStringLiteral("Save"));
        mdlSystem::InitZCJTButtons(kind, &bar);
        QStringList keys, captions;
        for (const QAction *a : bar.actions()) {
            keys.append(a->objectName());
            captions.append(a->text());
        }
        if (kind == 5076) {
            // The new button takes the place of "Add", which is gone, so the toolbar still has two
            // buttons.
            EXPECT_EQ(keys, (QStringList{QStringLiteral("ZCJT"), QStringLiteral("Save")}));
            EXPECT_EQ(captions.first(), QStringLiteral("资产计提"));
        } else {
            EXPECT_EQ(keys, (QStringList{QStringLiteral("Add"), QStringLiteral("Save")}));
        }
    }
    mdlSystem::InitZCJTButtons(5076, nullptr); // no toolbar: nothing happens
}

TEST(DlgToolbars, KnownKeysGetTheSharedPictureOthersKeepTheirs)
{
    QPixmap own(8, 8);
    own.fill(Qt::red);
    QToolBar bar;
    QAction *save = bar.addAction(QIcon(own), QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("Save"));
    QAction *separator = bar.addSeparator();
    QAction *unknown = bar.addAction(QIcon(own), QStringLiteral("记账"));
    unknown->setObjectName(QStringLiteral("JZ"));
    QAction *noKey = bar.addAction(QIcon(own), QStringLiteral("无键"));
    // Taken before the call because the actions are changed in place. A cache key changes when an
    // icon is replaced, so an equal key afterwards means the same picture.
    const qint64 before[] = {save->icon().cacheKey(), unknown->icon().cacheKey(), noKey->icon().cacheKey()};

    mdlSystem::InitDlgIcons(&bar);

    EXPECT_TRUE(separator->isSeparator());
    EXPECT_TRUE(separator->icon().isNull());
    EXPECT_EQ(unknown->icon().cacheKey(), before[1]);
    EXPECT_EQ(noKey->icon().cacheKey(), before[2]);
    // "Save" takes the desktop theme's picture when the theme has one.
    if (QIcon::hasThemeIcon(QStringLiteral("document-save")))
        EXPECT_NE(save->icon().cacheKey(), before[0]);
    else
        EXPECT_EQ(save->icon().cacheKey(), before[0]);
    // Three buttons and the separator: setting the pictures adds and removes nothing.
    EXPECT_EQ(bar.actions().size(), 4);
}

} // namespace
