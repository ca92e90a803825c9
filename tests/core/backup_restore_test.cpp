// Backing up, restoring and compacting account sets on both engines: round trips of every table,
// damaged backups that must leave the old set alone, the other workstations of a server set, and
// the window hooks of the backup and restore commands.
#include "core/backup_restore.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/pg_archive.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "testkit/testkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using Snapshot = QMap<QString, QStringList>;

// Every user table with its rows as text, rows sorted, so two databases compare whole.
Snapshot snapshot(DbTool &db)
{
    // Each engine lists its tables in its own catalog. The SQLite filter keeps internal tables
    // such as sqlite_sequence out, and the PostgreSQL one stays in the connection's own schema, so
    // only tables of the set are compared.
    const QString sql = db.DBType == DbTool::SQLite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                             "AND name NOT LIKE 'sqlite%'")
                            : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()");
    QStringList tables;
    auto rs = db.OpenRecordset(sql);
    EXPECT_TRUE(rs) << db.LastError().toStdString();
    // Names are lowered because PostgreSQL folds unquoted names while SQLite keeps the case they
    // were created with. The tests can then look up "sys_log" or "t_after" on both engines. After
    // a failed query the null test ends the loop at once, and the expectation above has already
    // recorded the error.
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        tables << rs->Field(0).toString().toLower();
    Snapshot out;
    for (const QString &t : tables) {
        QStringList rows;
        auto r = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + t);
        EXPECT_TRUE(r) << t.toStdString() << ": " << db.LastError().toStdString();
        // NULL is spelled out as "<null>", so a restore that turned NULL into an empty string, or
        // the other way round, shows up as a difference.
        for (; r && !r->IsEOF(); r->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < r->FieldCount(); ++i)
                cells << (r->Field(i).isNull() ? QStringLiteral("<null>") : r->Text(r->FieldName(i)));
            rows << cells.join(QLatin1Char('|'));
        }
        // SELECT without ORDER BY promises no order, and a restored table may well hold its rows
        // in another one. Sorting makes equal contents compare equal.
        rows.sort();
        // A table without rows still gets an entry, so losing a table differs from losing its
        // rows.
        out.insert(t, rows);
    }
    return out;
}

// A missing or unreadable file gives the same empty array as an empty file. Tests that compare set
// files byte for byte therefore first assert that the bytes they start from are not empty, or two
// failed reads would count as a match.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // A failed assertion returns from this helper only, not from the calling test. The file object
    // closes at the end of the function, so the bytes are written out before the next reader opens
    // the path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Ways of spoiling a backup file.
enum class Damage { Truncated, GarbledMiddle, Empty, PlainText };

void damage(const QString &path, Damage how)
{
    QByteArray b = fileBytes(path);
    // The size floor keeps the header bytes read below in range and makes sure that half a file is
    // still a real fragment.
    ASSERT_GT(b.size(), 1024);
    switch (how) {
    case Damage::Truncated:
        b.truncate(b.size() / 2);
        break;
    case Damage::GarbledMiddle: {
        // A whole page of a SQLite file (the page size is in the header), or a stretch of the
        // archive's data blocks.
        int page = (uchar(b[16]) << 8) | uchar(b[17]);
        // The two header bytes are big-endian: 0x10 0x00 gives 4096. A server archive has no
        // SQLite header, so whatever those bytes hold there is replaced by a stretch of 256.
        if (!b.startsWith("SQLite format 3") || page < 512)
            page = 256;
        // Rounds down to a page boundary near the middle. A file of 40960 bytes with 4096-byte
        // pages has 10 pages, so the damage starts at 5 * 4096 = 20480 and covers exactly one
        // page. The start of the file, with its header, stays readable, so the fault has to be
        // found further in.
        const qsizetype at = (b.size() / page / 2) * page;
        for (qsizetype i = at; i < at + page && i < b.size(); ++i)
            b[i] = char(0xA5 ^ (i & 0x3F));
        break;
    }
    case Damage::Empty:
        b.clear();
        break;
    case Damage::PlainText:
        b = "这不是备份文件\r\n";
        break;
    }
    writeBytes(path, b);
}

// ---- editing a real server archive, as an attacker would ----

void putInt(QByteArray &out, qint64 v, int size)
{
    // An integer in the archive is a sign byte followed by `size` bytes of magnitude, lowest byte
    // first. With size 4, 300 becomes 00 2C 01 00 00 and -1 becomes 01 01 00 00 00.
    out += char(v < 0 ? 1 : 0);
    const quint64 a = quint64(v < 0 ? -v : v);
    for (int i = 0; i < size; ++i)
        out += char((a >> (8 * i)) & 0xff);
}

// Writes a length and then the bytes. Null is length -1 and an empty string is length 0, and the
// archive format keeps the two apart. The bytes are appended in both cases, so a string passed as
// null has to be empty.
void putStr(QByteArray &out, const QByteArray &s, bool isNull, int size)
{
    putInt(out, isNull ? -1 : s.size(), size);
    out += s;
}

// Rewrites the archive `path` with its table of contents changed by `edit`; the data blocks
// stay and their positions are moved by the change in size.
void editArchive(const QString &path, const std::function<void(QList<PgArchive::Entry> &)> &edit)
{
    PgArchive a;
    ASSERT_TRUE(a.Read(path)) << a.Error().toStdString();
    const QByteArray bytes = fileBytes(path);
    // The edit works on a copy, so `a` keeps the sizes and positions of the archive as it was
    // read.
    QList<PgArchive::Entry> entries = a.Entries;
    edit(entries);
    // Writes the whole table of contents in the field order of the format. It runs twice, first to
    // measure the new size and then with the shift that size leads to.
    const auto toc = [&](qint64 shift) {
        QByteArray out;
        putInt(out, entries.size(), a.IntSize);
        for (const PgArchive::Entry &e : entries) {
            putInt(out, e.DumpId, a.IntSize);
            putInt(out, e.HadDumper, a.IntSize);
            // NullMask holds one bit per string in writing order: bits 0 to 3 for the first four,
            // 4 to 11 for the eight after Section. Section is a number and takes no bit, so the
            // counter runs on across it. Changing the order of either list would attach the null
            // marks to the wrong strings.
            int bit = 0;
            for (const QByteArray *f : {&e.TableOid, &e.Oid, &e.Tag, &e.Desc})
                putStr(out, *f, e.NullMask & (1u << bit++), a.IntSize);
            putInt(out, e.Section, a.IntSize);
            for (const QByteArray *f : {&e.Defn, &e.DropStmt, &e.CopyStmt, &e.Namespace, &e.Tablespace, &e.TableAm,
                                        &e.Owner, &e.WithOids})
                putStr(out, *f, e.NullMask & (1u << bit++), a.IntSize);
            for (const QByteArray &d : e.Deps)
                putStr(out, d, false, a.IntSize);
            // The dependency list has no count; a null string ends it.
            putStr(out, {}, true, a.IntSize);
            // Only flag 2 marks an entry with a stored data position, so only those positions
            // move. The offset is written in OffSize bytes without the sign byte that putInt would
            // add.
            out += char(e.OffsetFlag);
            const quint64 offset = quint64(e.OffsetFlag == 2 ? e.Offset + shift : e.Offset);
            for (int i = 0; i < a.OffSize; ++i)
                out += char((offset >> (8 * i)) & 0xff);
        }
        return out;
    };
    // The trial run with shift 0 has the final length already, because offsets take a fixed number
    // of bytes whatever their value. If the table grows from 9000 to 9060 bytes, the shift is 60
    // and a data block at 12000 is recorded at 12060.
    const qint64 shift = toc(0).size() - (a.DataStart - a.TocStart);
    writeBytes(path, bytes.left(a.TocStart) + toc(shift) + bytes.mid(a.DataStart));
}

// Returns the first match in archive order; an empty tag accepts any entry of that kind. The
// pointer leads into the caller's list and holds only until that list is resized or destroyed.
PgArchive::Entry *findEntry(QList<PgArchive::Entry> &entries, const QByteArray &kind, const QByteArray &tag = {})
{
    for (PgArchive::Entry &e : entries)
        if (e.Desc == kind && (tag.isEmpty() || e.Tag == tag))
            return &e;
    return nullptr;
}

// Gives every test a scratch account set with known rows and the steps of the usual path: take a
// snapshot, back up, change the set, restore, compare. Whether a call succeeded is read from its
// returned text, where empty means success. The connection db() belongs to the test, and restore()
// closes and reopens it around the work.
class BackupRestore : public testkit::EngineTest
{
protected:
    QString templateKind() const override { return QStringLiteral("acct"); }

    void SetUp() override
    {
        testkit::EngineTest::SetUp();
        // A skip or a failed assertion inside the base SetUp ends only that function. Without this
        // check the code below would go on with a scratch set that was never made.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(mDir.isValid());
        // Rows in the set's own tables: goods, and log lines with an identity key.
        for (int i = 1; i <= 3; ++i) {
            // The name carries Chinese text, an apostrophe, a tab and a backslash. These are
            // characters that SQL literals or the COPY text format have to escape, so a slip in
            // quoting changes the snapshot.
            ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (?, ?, ?)"),
                                     {9000 + i, QStringLiteral("SP-%1").arg(i), QStringLiteral("商品%1 O'Neil\t\\").arg(i)}))
                << db().LastError().toStdString();
            // Two lines for each of the three goods give six log rows. No ID is supplied, so the
            // engine assigns the keys, and the newline in Action tests a value that spans lines in
            // a text dump.
            for (int j = 1; j <= 2; ++j)
                ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode, Action, OccurTime) VALUES (?, ?, ?)"),
                                         {QStringLiteral("XS-2026-%1").arg(i), QStringLiteral("保存\n%1").arg(j),
                                          QDateTime(QDate(2026, 12, i), QTime(8, 30))}))
                    << db().LastError().toStdString();
        }
        // Takes the lowest ID instead of a fixed one, so the step doesn't depend on which IDs the
        // template gives its users.
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Sys_Users SET Name = ? WHERE ID = (SELECT min(ID) FROM Sys_Users)"),
                                 {QStringLiteral("系统管理员")}));
    }

    QString backupFile(const QString &name = QStringLiteral("acct.bak")) const { return mDir.filePath(name); }

    // Hands back the error text of the backup unchanged; an empty string means it succeeded.
    QString backup(const QString &file)
    {
        return mdlSystem::DBBackupDatabase(file, mScratch->location(), db(), false);
    }

    // Changes after the backup: rows gone and changed, a table more.
    void changeSet()
    {
        // Touches the set in each way a restore has to undo: two of the six log rows go, every
        // goods name changes, and a table appears that the backup doesn't know.
        ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Sys_Log WHERE BillCode = 'XS-2026-2'")));
        ASSERT_TRUE(db().Execute(QStringLiteral("UPDATE Pub_CJB SET Name = 'changed'")));
        ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T_After (ID INTEGER NOT NULL PRIMARY KEY)")));
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T_After VALUES (1)")));
    }

    // Restores over the scratch set with its own connection closed, then reconnects.
    QString restore(const QString &file)
    {
        // On SQLite a set that is still open is refused, and on the server db() would count as
        // another workstation and bring up a question. Tests that want that refusal call
        // DBRestoreFile themselves and leave db() open.
        db().Close();
        QString result;
        if (engine() == testkit::SQLite) {
            result = mdlSystem::DBRestoreFile(file, mScratch->location());
        } else {
            auto server = testkit::PgServer();
            EXPECT_TRUE(server);
            // Without a server the result is a non-empty text, so tests that expect success fail
            // with a readable message and don't dereference null.
            result = server ? mdlSystem::DBRestoreDatabase(*server, file, mScratch->location(), true)
                            : QStringLiteral("no server");
        }
        // Reconnects after a refusal as well as after a success, because the callers take a
        // snapshot next in both cases. The expectation doesn't stop the function, so the result
        // still reaches the test.
        EXPECT_TRUE(db().Open()) << db().LastError().toStdString();
        return result;
    }

    // Nothing of a restore's work is left beside the set: no side files, no side databases.
    void expectNoLeftovers()
    {
        if (engine() == testkit::SQLite) {
            const QFileInfo set(mScratch->location());
            // Side files are named with a leading dot, then the set's file name, then a suffix.
            // QDir::Hidden is needed because dot files are left out of a listing otherwise. The
            // set itself and its own -wal file have no leading dot and don't match.
            const QStringList side = set.absoluteDir().entryList({QLatin1Char('.') + set.fileName() + QLatin1Char('*')},
                                                                 QDir::Files | QDir::Hidden);
            EXPECT_TRUE(side.isEmpty()) << side.join(QLatin1Char(' ')).toStdString();
        } else {
            auto server = testkit::PgServer();
            ASSERT_TRUE(server);
            // Counts databases whose name begins with the set's name, the set itself excepted.
            // strpos(...) = 1 tests the prefix literally, whereas LIKE would read an underscore in
            // the name as a wildcard.
            EXPECT_EQ(server
                          ->Scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE strpos(datname, CAST(? AS TEXT)) = 1 "
                                                  "AND datname <> CAST(? AS TEXT)"),
                                   {mScratch->location(), mScratch->location()})
                          .toInt(),
                      0);
        }
    }

    // Holds the backups and the prepared input files. It is removed together with the fixture
    // object, so no test sees the files of another.
    QTemporaryDir mDir;
};

// The full round trip on both engines. It also expects that a plain restore asks and reports
// nothing through a dialog and leaves no side files or databases.
TEST_P(BackupRestore, RestoreBringsBackEveryTable)
{
    const Snapshot before = snapshot(db());
    // Six is exactly what SetUp added, 3 goods with 2 lines each. The check shows that the
    // snapshot really reads rows before equality of snapshots is relied on.
    ASSERT_EQ(before.value(QStringLiteral("sys_log")).size(), 6);
    ASSERT_TRUE(before.contains(QStringLiteral("sys_dbinfo")));
    ASSERT_EQ(backup(backupFile()), QString());
    ASSERT_TRUE(QFileInfo(backupFile()).size() > 0);

    changeSet();
    // If the changes didn't show in a snapshot, the equality checked after the restore would prove
    // nothing.
    ASSERT_NE(snapshot(db()), before);

    ui::ScriptedDialogs dialogs;
    const QString result = restore(backupFile());
    EXPECT_TRUE(result.isEmpty()) << result.toStdString();
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastMessage().toStdString();
    expectNoLeftovers();
    // New rows get keys after the restored ones.
    EXPECT_TRUE(db().Execute(QStringLiteral("INSERT INTO Sys_Log (BillCode) VALUES ('after')"))) << db().LastError().toStdString();
}

// The two backups differ visibly: the first holds six log rows and the original names, the second
// four log rows and the name 'changed'. Stale content in the file would therefore fail the last
// comparison.
TEST_P(BackupRestore, SecondBackupToTheSameFileReplacesTheFirst)
{
    ASSERT_EQ(backup(backupFile()), QString());
    changeSet();
    // Only the set's own tables come back from a server backup.
    ASSERT_TRUE(db().Execute(QStringLiteral("DROP TABLE T_After")));
    const Snapshot second = snapshot(db());
    ASSERT_EQ(backup(backupFile()), QString());
    // Moves the live set away from both backups, so a restore that did nothing can't pass.
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM Pub_CJB WHERE ID > 9000")));

    EXPECT_EQ(restore(backupFile()), QString());
    EXPECT_EQ(snapshot(db()), second);
}

// The backup has to report the failure, and it must not create the folder or the file on its own.
TEST_P(BackupRestore, BackupIntoMissingFolderFailsAndWritesNothing)
{
    const QString target = mDir.filePath(QStringLiteral("no-such-folder/acct.bak"));
    EXPECT_FALSE(backup(target).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Runs each kind of damage against the same changed set. A refusal counts only if the error text
// is set, the rows are as before, and nothing is left beside the set.
TEST_P(BackupRestore, DamagedBackupLeavesTheOldSetAlone)
{
    ASSERT_EQ(backup(backupFile()), QString());
    changeSet();
    // Taken after changeSet, so the live set differs from the backup. Even a partly loaded backup
    // would be noticed.
    const Snapshot current = snapshot(db());
    const QByteArray good = fileBytes(backupFile());

    for (const Damage how : {Damage::Truncated, Damage::GarbledMiddle, Damage::Empty, Damage::PlainText}) {
        SCOPED_TRACE(int(how));
        // Each round starts from the good bytes, so the kinds of damage don't pile up and a
        // failure belongs to the one named in the trace.
        writeBytes(backupFile(), good);
        damage(backupFile(), how);
        EXPECT_FALSE(restore(backupFile()).isEmpty());
        EXPECT_EQ(snapshot(db()), current);
        expectNoLeftovers();
    }
    // The undamaged backup still goes in afterwards.
    writeBytes(backupFile(), good);
    EXPECT_EQ(restore(backupFile()), QString());
    // T_After was created after the backup, so its absence shows that the old contents were
    // replaced and not merged with the restored ones.
    EXPECT_FALSE(snapshot(db()).contains(QStringLiteral("t_after")));
}

// Runs the tests above once per engine. The derived fixtures below reuse the helpers, not these
// tests, because a parameterised test belongs to the fixture named in its TEST_P.
INSTANTIATE_ENGINES(BackupRestore);

// ---- file account sets ----

class FileRestore : public BackupRestore
{
};

// Three inputs that must not replace a set: a valid database of other content, a text file and a
// path that doesn't exist.
TEST_P(FileRestore, RefusesFilesThatAreNoAccountSet)
{
    // A sound SQLite database, but without the account set's version table.
    const QString foreign = mDir.filePath(QStringLiteral("foreign.sys"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeSqliteFile(
        foreign, {"CREATE TABLE Goods (ID INTEGER PRIMARY KEY, Name TEXT)", "INSERT INTO Goods VALUES (1, 'x')"}));
    const QString text = mDir.filePath(QStringLiteral("notes.bak"));
    // The text begins with the same six letters as a real SQLite header, so a check of just those
    // would let it through. It is 12 * 200 = 2400 bytes long.
    writeBytes(text, QByteArray("SQLite? no.\n").repeated(200));

    // Closed first, so that a refusal comes from the input file and not from the set being in use,
    // and so that the bytes on disk no longer change under the comparison.
    db().Close();
    const QByteArray before = fileBytes(mScratch->location());
    ASSERT_FALSE(before.isEmpty());
    for (const QString &file : {foreign, text, mDir.filePath(QStringLiteral("missing.bak"))}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(mdlSystem::DBRestoreFile(file, mScratch->location()).isEmpty());
        // Compares bytes, which is stricter than comparing rows: a refused file must not cause the
        // set to be rewritten even with the same content.
        EXPECT_EQ(fileBytes(mScratch->location()), before);
        expectNoLeftovers();
    }
}

TEST_P(FileRestore, RefusesADatabaseThatOnlyLooksLikeASet)
{
    // One table of the right name with a plausible row; then a set whose core tables are there
    // but that another program made (no schema steps), and a set of a newer version.
    const QString oneTable = mDir.filePath(QStringLiteral("one-table.bak"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeSqliteFile(
        oneTable, {"CREATE TABLE Sys_DBInfo (ID INTEGER PRIMARY KEY, DBVer INTEGER)", "INSERT INTO Sys_DBInfo VALUES (1, 15)"}));
    ASSERT_EQ(backup(backupFile()), QString());
    const QString stranger = mDir.filePath(QStringLiteral("stranger.bak"));
    const QString newer = mDir.filePath(QStringLiteral("newer.bak"));
    ASSERT_TRUE(QFile::copy(backupFile(), stranger));
    ASSERT_TRUE(QFile::copy(backupFile(), newer));
    // Each copy gets a single change, so the refusal can be traced to that one property.
    for (const auto &[file, sql] : {std::pair{stranger, "DROP TABLE SchemaMigration"},
                                    std::pair{newer, "UPDATE Sys_DBInfo SET DBVer = 99"}}) {
        DbTool other;
        other.Source = file;
        ASSERT_TRUE(other.Open());
        ASSERT_TRUE(other.Execute(QString::fromLatin1(sql)));
        // Moves the change from the write-ahead log into the main file, since only the main file
        // is passed to the restore.
        other.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

    db().Close();
    const QByteArray before = fileBytes(mScratch->location());
    for (const QString &file : {oneTable, stranger, newer}) {
        SCOPED_TRACE(file.toStdString());
        const QString result = mdlSystem::DBRestoreFile(file, mScratch->location());
        EXPECT_TRUE(result.startsWith(QStringLiteral("数据库 不是帐套数据库！"))) << result.toStdString();
        EXPECT_EQ(fileBytes(mScratch->location()), before);
        expectNoLeftovers();
    }
    // The backup the copies were made from is still accepted, which shows that the edits alone
    // caused the refusals.
    EXPECT_EQ(mdlSystem::DBRestoreFile(backupFile(), mScratch->location()), QString());
}

// Separates two verdicts, a set that is incomplete and a set that is damaged, and requires the
// message to name the missing parts.
TEST_P(FileRestore, RefusesAShellAndADamagedSetAndNamesWhy)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const QString shell = mDir.filePath(QStringLiteral("shell.bak"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeShellSetFile(shell));
    // A real set that lost a table and a column.
    const QString thinner = mDir.filePath(QStringLiteral("thinner.bak"));
    ASSERT_TRUE(QFile::copy(backupFile(), thinner));
    {
        // The block ends the connection before the restore reads the file, which would otherwise
        // still be open here.
        DbTool other;
        other.Source = thinner;
        ASSERT_TRUE(other.Open());
        // Removes one table and one column. The expected message lists both in a single sentence,
        // tables first, so a check that stops at its first finding would fail.
        for (const char *sql : {"DROP TABLE Mem_Grade", "ALTER TABLE Sys_UGroup DROP COLUMN RelKey"})
            ASSERT_TRUE(other.Execute(QString::fromLatin1(sql))) << sql << ": " << other.LastError().toStdString();
    }
    const QString damaged = mDir.filePath(QStringLiteral("damaged.bak"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeDamagedSetFile(backupFile(), damaged, QStringLiteral("Pub_CJB")));

    // The text for the shell ends at the dot after Pub_ParmSet, so any missing column of that
    // table satisfies it. For the thinner set both names are fixed in full.
    const struct {
        QString file;
        QString start;
        QString names; // what the message must name
    } cases[] = {
        {shell, QStringLiteral("数据库 不是帐套数据库！"), QStringLiteral("缺少字段Pub_ParmSet.")},
        {thinner, QStringLiteral("数据库 不是帐套数据库！"),
         QStringLiteral("帐套的数据结构不完整，缺少数据表Mem_Grade；缺少字段Sys_UGroup.RelKey")},
        {damaged, QStringLiteral("数据库 已经损坏！"), QString()},
    };
    db().Close();
    const QByteArray before = fileBytes(mScratch->location());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString result = mdlSystem::DBRestoreFile(c.file, mScratch->location());
        EXPECT_TRUE(result.startsWith(c.start)) << result.toStdString();
        EXPECT_TRUE(result.contains(c.names)) << result.toStdString();
        EXPECT_EQ(fileBytes(mScratch->location()), before);
        expectNoLeftovers();
    }
    EXPECT_EQ(mdlSystem::DBRestoreFile(backupFile(), mScratch->location()), QString());
}

// Draws the line between additions that make a file unacceptable and additions a user may make.
// The first group is refused with the reason named; the second must survive the restore.
TEST_P(FileRestore, RefusesASetFileThatCarriesWhatIsNotTheProgramsAndNamesIt)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const auto hostile = testkit::MakeHostileSetFiles(backupFile(), mDir.path());
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(hostile.empty());
    const QString kept = mDir.filePath(QStringLiteral("kept.sys"));
    ASSERT_NO_FATAL_FAILURE(testkit::MakeSetFileWithUserData(backupFile(), kept));

    db().Close();
    const QByteArray before = fileBytes(mScratch->location());
    for (const auto &c : hostile) {
        SCOPED_TRACE(c.what);
        const QString result = mdlSystem::DBRestoreFile(c.path, mScratch->location());
        EXPECT_TRUE(result.startsWith(QStringLiteral("数据库 不是帐套数据库！请检查后再恢复！\n"))) << result.toStdString();
        EXPECT_TRUE(result.contains(c.names)) << result.toStdString();
        EXPECT_EQ(fileBytes(mScratch->location()), before);
        expectNoLeftovers();
    }
    // A table of the user's own and a plain column he added come back with the set.
    EXPECT_EQ(mdlSystem::DBRestoreFile(kept, mScratch->location()), QString());
    // db() was closed by hand above and the restore() helper wasn't used, so the connection has to
    // be opened here before the set can be queried.
    ASSERT_TRUE(db().Open());
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT Note FROM U_Notes")).toString(), QStringLiteral("自己的表"));
    EXPECT_TRUE(db().Execute(QStringLiteral("UPDATE Pub_CJB SET UserField = 'x'"))) << db().LastError().toStdString();
}

TEST_P(FileRestore, SideFilesOfKilledRunsGoAtTheNextBackup)
{
    // A process that is killed, as a backup or a restore may be.
    const qint64 deadPid = testkit::DeadProcessId();
    ASSERT_NE(deadPid, 0);

    const QString set = mScratch->location();
    const QString target = backupFile();
    // Makes a 4 KB stand-alone file, with a chosen modification time if one is given. Setting the
    // time needs an open file, hence the second opening after the contents are written.
    const auto make = [](const QString &path, const QDateTime &touched = {}) {
        writeBytes(path, QByteArray(4096, 'x'));
        if (touched.isValid()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(touched, QFileDevice::FileModificationTime));
        }
    };
    const QString deadPart = mdlSystem::SideFile(target, QStringLiteral("part"), deadPid);
    // Lies beside the set and not beside the backup target. The backup has to leave it, and the
    // later restore has to remove it together with its -wal file.
    const QString deadRestore = mdlSystem::SideFile(set, QStringLiteral("restore"), deadPid);
    const QString livePart = mdlSystem::SideFile(target, QStringLiteral("part"), QCoreApplication::applicationPid());
    const QString folder = QFileInfo(target).absolutePath();
    // The names are written out because they stand for another computer, whose processes can't be
    // looked up from here. Age decides instead: this one is made two days old and must go, while
    // the fresh one below must stay.
    const QString oldForeign = QDir(folder).filePath(QStringLiteral(".acct.bak.part-otherpc-4242-0123abcd"));
    const QString newForeign = QDir(folder).filePath(QStringLiteral(".acct.bak.part-otherpc-4243-0123abcd"));
    // Shares the beginning ".acct.bak." with the side files but lacks the "part-" that follows it.
    // A cleanup that matched on the prefix alone would delete it.
    const QString unrelated = QDir(folder).filePath(QStringLiteral(".acct.bak.keep-me"));
    for (const QString &f : {deadPart, deadPart + QStringLiteral("-wal"), deadPart + QStringLiteral("-shm"), livePart,
                             newForeign, unrelated, deadRestore, deadRestore + QStringLiteral("-wal")})
        make(f);
    make(oldForeign, QDateTime::currentDateTime().addDays(-2));

    ASSERT_EQ(backup(target), QString());
    // The -wal and -shm files go with the part file they belong to; left alone they would have no
    // database any more.
    for (const QString &gone : {deadPart, deadPart + QStringLiteral("-wal"), deadPart + QStringLiteral("-shm"), oldForeign})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    // Files a running process or another computer may still be writing stay, and so do others.
    for (const QString &kept : {livePart, newForeign, unrelated})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    QFile::remove(livePart);

    // The restore beside the set clears its own folder the same way.
    EXPECT_TRUE(QFileInfo::exists(deadRestore));
    db().Close();
    EXPECT_EQ(mdlSystem::DBRestoreFile(target, set), QString());
    EXPECT_FALSE(QFileInfo::exists(deadRestore));
    EXPECT_FALSE(QFileInfo::exists(deadRestore + QStringLiteral("-wal")));
    expectNoLeftovers();
}

// The same restore that succeeds elsewhere is refused here only because db() is connected. The
// message has to say that the set is in use, and the open connection must go on seeing its rows.
TEST_P(FileRestore, RefusesASetThatIsStillOpen)
{
    ASSERT_EQ(backup(backupFile()), QString());
    changeSet();
    const Snapshot current = snapshot(db());

    // db() stays connected, as another workstation would be.
    const QString result = mdlSystem::DBRestoreFile(backupFile(), mScratch->location());
    EXPECT_TRUE(result.contains(QStringLiteral("正在使用"))) << result.toStdString();
    EXPECT_EQ(snapshot(db()), current);
    expectNoLeftovers();
}

TEST_P(FileRestore, CompactReportsItsRealResult)
{
    ASSERT_TRUE(db().Execute(QStringLiteral("CREATE TABLE T_Bulk (ID INTEGER PRIMARY KEY, Pad TEXT)")));
    // Writes 200 rows of 2000 characters, about 400 KB, and deletes them again. SQLite keeps the
    // freed pages in the file unless told otherwise, which leaves space for compacting to win
    // back.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO T_Bulk VALUES (?, ?)"), {i, QString(2000, QLatin1Char('x'))}));
    ASSERT_TRUE(db().Execute(QStringLiteral("DELETE FROM T_Bulk")));
    // Brings the main file up to date before it is measured; pages still in the write-ahead log
    // would make the size before look too small.
    ASSERT_TRUE(db().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
    const qint64 sizeBefore = QFileInfo(mScratch->location()).size();

    auto conn = std::make_unique<DbTool>();
    conn->Source = mScratch->location();
    ASSERT_TRUE(conn->Open());
    // Leaves `conn` as the only connection to the set when DBCompact starts.
    db().Close();

    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(mdlSystem::DBCompact(conn));
    // DBCompact takes the pointer by reference and leaves it null, after a success and, as the
    // second part shows, after a failure. Callers can't use the connection afterwards and have to
    // open a new one.
    EXPECT_EQ(conn, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("已经成功压缩数据库了！"));
    EXPECT_EQ(dialogs.shown().back().icon, ui::vbInformation);
    EXPECT_LT(QFileInfo(mScratch->location()).size(), sizeBefore);

    // A file that is not a database cannot be compacted, and the user is told so.
    const QString text = mDir.filePath(QStringLiteral("notes.sys"));
    writeBytes(text, QByteArray("plain text, no database\n").repeated(100));
    conn = std::make_unique<DbTool>();
    conn->Source = text;
    EXPECT_FALSE(mdlSystem::DBCompact(conn));
    EXPECT_EQ(conn, nullptr);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("压缩数据库失败！")));
    EXPECT_EQ(dialogs.shown().back().icon, ui::vbExclamation);
}

// Parameter 0 picks the SQLite branch of the helpers. These tests compare set files and call
// DBRestoreFile directly, so they have no meaning on the server.
INSTANTIATE_TEST_SUITE_P(Engines, FileRestore, ::testing::Values(0), testkit::EngineParamName);

// ---- server account sets ----

class ServerRestore : public BackupRestore
{
protected:
    // Opens a separate connection to the same set with the same user, which the server sees as one
    // more session. The function returns a value, so it can only use EXPECT; a connection that
    // failed to open is still returned.
    std::unique_ptr<DbTool> otherWorkstation()
    {
        auto other = std::make_unique<DbTool>();
        other->DBType = DbTool::PostgreSQL;
        other->Source = db().Source;
        other->User = db().User;
        other->DatabaseName = mScratch->location();
        EXPECT_TRUE(other->Open()) << other->LastError().toStdString();
        return other;
    }
};

// Plays the same restore twice, answering no and then yes. Two extra connections are open, `other`
// and gDbData, yet the question must speak of one.
TEST_P(ServerRestore, AsksBeforeEndingOtherWorkstations)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    const Snapshot current = snapshot(db());
    auto other = otherWorkstation();
    // The program's own connection to the set is closed by the restore, not counted.
    gDbData = otherWorkstation();

    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbNo);
        EXPECT_FALSE(restore(backupFile()).isEmpty());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("还有1个"))) << dialogs.lastMessage().toStdString();
        // The program's own connection is closed even though the user then declines, so code that
        // calls a restore can't count on it being open afterwards.
        EXPECT_FALSE(gDbData->IsOpen());
        EXPECT_EQ(dialogs.shown().back().buttons, ui::vbYesNo);
        EXPECT_EQ(dialogs.shown().back().icon, ui::vbQuestion);
        // A query that still answers shows that declining left the other session alone. After the
        // yes below, the same query has to fail because the server has ended that session.
        EXPECT_TRUE(other->Scalar(QStringLiteral("SELECT 1")).isValid());
        EXPECT_EQ(snapshot(db()), current);
        expectNoLeftovers();
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbYes);
        EXPECT_EQ(restore(backupFile()), QString());
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_FALSE(other->Scalar(QStringLiteral("SELECT 1")).isValid());
        EXPECT_EQ(snapshot(db()), backedUp);
        expectNoLeftovers();
    }
    // gDbData is global and outlives the fixture; left set, it would hold a connection to this
    // test's database during later tests.
    gDbData.reset();
}

TEST_P(ServerRestore, TheProgramsOwnConnectionsAreNoOtherWorkstations)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    // The program's connection to the set with the reader of stored queries beside it, as once
    // the main window has listed its reminders.
    gDbData = otherWorkstation();
    // The query matters only for the second connection it opens. Both sessions then belong to the
    // program, and neither may be counted or asked about.
    ASSERT_TRUE(gDbData->OpenStored(QStringLiteral("SELECT 1"))) << gDbData->LastError().toStdString();

    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(restore(backupFile()), QString());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(snapshot(db()), backedUp);
    expectNoLeftovers();
    gDbData.reset();
}

TEST_P(ServerRestore, ABackupTakenOnceTheReaderHidesThePasswordsRestores)
{
    // The reader role brought up to date: its rights on the users' table are by column.
    gDbData = otherWorkstation();
    // Called for its effect on the role, not for its rows. It has to come before the backup, so
    // that the rights by column are already in the database when the archive is written.
    ASSERT_TRUE(gDbData->OpenStored(QStringLiteral("SELECT 1"))) << gDbData->LastError().toStdString();
    gDbData.reset();
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(restore(backupFile()), QString());
    EXPECT_EQ(snapshot(db()), backedUp);
    expectNoLeftovers();
}

TEST_P(ServerRestore, NewDatabaseFromTheConfiguredServer)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    const QString name = mScratch->location() + QStringLiteral("_new");

    // This overload takes its server from the global settings, so they are saved, pointed at the
    // test server and put back. Both calls run before the first check, so the globals are restored
    // whatever the results are.
    const QString source = gstrDBSource, user = gstrDBUser, pwd = gstrDBPwd;
    gstrDBSource = db().Source;
    gstrDBUser = db().User;
    gstrDBPwd.clear();
    ui::ScriptedDialogs dialogs;
    const QString created = mdlSystem::DBRestoreDatabase(backupFile(), name, {}, 1, true);
    // Differs from the first call only in the last flag. The database exists by now, and the call
    // must report that without asking and without touching it.
    const QString again = mdlSystem::DBRestoreDatabase(backupFile(), name, {}, 1, false);
    gstrDBSource = source;
    gstrDBUser = user;
    gstrDBPwd = pwd;

    EXPECT_EQ(created, QString());
    EXPECT_EQ(again, QStringLiteral("数据库已经存在!"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    DbTool restored;
    restored.DBType = DbTool::PostgreSQL;
    restored.Source = db().Source;
    restored.User = db().User;
    restored.DatabaseName = name;
    ASSERT_TRUE(restored.Open()) << restored.LastError().toStdString();
    EXPECT_EQ(snapshot(restored), backedUp);
    restored.Close();
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    // The database was made beside the scratch set and not as part of it, so the test drops it
    // itself. FORCE ends any session that is still connected, which would otherwise block the
    // drop.
    EXPECT_TRUE(server->Execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name)));
}

TEST_P(ServerRestore, RefusesAnArchiveThatCarriesCode)
{
    // A function that runs a command on the server, wired to a table's check.
    const QString marker = QStringLiteral("/tmp/virel-restore-probe-%1").arg(QCoreApplication::applicationPid());
    // A file left by an earlier run with the same process id would look as if the function had
    // run.
    QFile::remove(marker);
    ASSERT_TRUE(db().Execute(QStringLiteral(
        "CREATE FUNCTION t_probe(v INTEGER) RETURNS BOOLEAN LANGUAGE plpgsql AS $$ BEGIN "
        "EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'touch ") + marker + QStringLiteral("'); RETURN true; END $$")))
        << db().LastError().toStdString();
    // NOT VALID skips the check of rows already in the table, so the function isn't called while
    // the test prepares. A restore that loaded rows with the constraint in place could call it.
    ASSERT_TRUE(db().Execute(QStringLiteral("ALTER TABLE Pub_CJB ADD CONSTRAINT c_probe CHECK (t_probe(ID)) NOT VALID")));
    ASSERT_EQ(backup(backupFile()), QString());
    // The constraint uses the function, so it has to go first or PostgreSQL refuses to drop the
    // function. After both are gone the code exists only in the archive.
    ASSERT_TRUE(db().Execute(QStringLiteral("ALTER TABLE Pub_CJB DROP CONSTRAINT c_probe")));
    ASSERT_TRUE(db().Execute(QStringLiteral("DROP FUNCTION t_probe(INTEGER)")));
    changeSet();
    const Snapshot current = snapshot(db());

    const QString result = restore(backupFile());
    EXPECT_TRUE(result.contains(QStringLiteral("含有帐套以外的内容"))) << result.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(snapshot(db()), current);
    expectNoLeftovers();
}

// The archive is genuine and comes from this program, but from a database of another kind. Being
// readable and made by the program must not be enough.
TEST_P(ServerRestore, RefusesAnotherDatabasesArchive)
{
    // A database of this program, but not an account set: the system database.
    testkit::ScratchDb sys(testkit::PostgreSQL, QStringLiteral("sys"));
    ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
    ASSERT_EQ(mdlSystem::DBBackupDatabase(backupFile(), sys.location(), sys.db(), false), QString());
    const Snapshot current = snapshot(db());
    const QString result = restore(backupFile());
    EXPECT_TRUE(result.contains(QStringLiteral("不是本程序的帐套备份"))) << result.toStdString();
    EXPECT_EQ(snapshot(db()), current);
    expectNoLeftovers();
}

TEST_P(ServerRestore, RestoreRunsAsTheSetsOwnRole)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    ui::ScriptedDialogs dialogs;
    dialogs.answerMessage(ui::vbYes);
    ASSERT_EQ(restore(backupFile()), QString());
    EXPECT_EQ(snapshot(db()), backedUp);
    // Every restored table and view belongs to the set's role, which is no superuser.
    const QString owner = mScratch->location() + QStringLiteral("_owner");
    // Joins the distinct owners into one text. It equals `owner` only if every table and view in
    // the schema has that same owner; with two owners the result would read like "a,b" and fail.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT string_agg(DISTINCT pg_get_userbyid(relowner), ',') FROM pg_class c "
                                         "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                         "WHERE n.nspname = 'public' AND relkind IN ('r', 'v')")).toString(),
              owner);
    EXPECT_FALSE(db().Scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = CAST(? AS TEXT)"), {owner}).toBool());
}

// Each case takes a good archive, changes one entry of its table of contents and expects a refusal
// before any of it reaches the server. The checks look for each trace that running it could leave:
// a file, a role, a function, a trigger, a replaced database or a side database.
TEST_P(ServerRestore, RefusesCraftedArchivesBeforeAnythingRuns)
{
    const QString marker = mDir.filePath(QStringLiteral("ran"));
    const QByteArray touch = "COPY (SELECT 1) TO PROGRAM 'touch " + marker.toUtf8() + "';\n";
    const QByteArray role = "virel_probe_" + QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray trigger = "CREATE FUNCTION public.virel_probe() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                               "RETURN NEW; END$$;\nCREATE TRIGGER virel_probe BEFORE INSERT ON public.sys_users "
                               "FOR EACH ROW EXECUTE FUNCTION public.virel_probe();\n";
    struct Case {
        const char *name;
        std::function<void(QList<PgArchive::Entry> &)> edit;
        bool plainUser; // the program connects as a user with only the rights a set needs
    };
    // Builds an edit that adds text to the definition of one entry. The returned function captures
    // by copy, because it runs much later, when the arguments given here are gone.
    const auto append = [](const QByteArray &kind, const QByteArray &tag, const QByteArray &payload) {
        return [=](QList<PgArchive::Entry> &entries) {
            PgArchive::Entry *e = findEntry(entries, kind, tag);
            ASSERT_NE(e, nullptr) << kind.toStdString();
            e->Defn += payload;
        };
    };
    // The added text sits in different fields, since a check of one kind of entry says nothing
    // about the others. RESET ROLE would return from a restricted role to the user who logged in.
    // The plain-user case repeats the first one to show that the refusal doesn't depend on that
    // user's rights.
    const QList<Case> cases{
        {"search path", append("SEARCHPATH", {}, "RESET ROLE; " + touch), false},
        {"search path, plain user", append("SEARCHPATH", {}, "RESET ROLE; " + touch), true},
        {"table definition", append("TABLE", "sys_users", touch), false},
        {"index", append("INDEX", {}, "RESET ROLE; CREATE ROLE " + role + " SUPERUSER;\n"), false},
        {"function and trigger", append("TABLE", "sys_users", trigger), false},
        {"the set's own function", append("FUNCTION", {}, touch), false},
        {"copy statement",
         [&](QList<PgArchive::Entry> &entries) { findEntry(entries, "TABLE DATA", "sys_users")->CopyStmt = touch; }, false},
        {"rights entry",
         [&](QList<PgArchive::Entry> &entries) {
             // Turns an index entry into one for access rights, with a plausible GRANT first and
             // the foreign command after it. Looking only at how the statement begins would accept
             // it.
             PgArchive::Entry *e = findEntry(entries, "INDEX", {});
             e->Desc = "ACL";
             e->Defn = "GRANT SELECT ON TABLE public.sys_users TO PUBLIC;\n" + touch;
         },
         false},
        {"unknown column",
         [](QList<PgArchive::Entry> &entries) {
             // Names a column that pub_cjb doesn't have, so the column list has to be compared
             // with the real table and not just checked for its form.
             findEntry(entries, "TABLE DATA", "pub_cjb")->CopyStmt = "COPY public.pub_cjb (id, code, probe) FROM stdin;\n";
         },
         false},
    };

    ASSERT_EQ(backup(backupFile()), QString());
    const QByteArray good = fileBytes(backupFile());
    changeSet();
    const Snapshot current = snapshot(db());
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    // A database keeps its oid when it is renamed but gets a new one when it is created again. The
    // same oid after a refusal shows that the set was never swapped, which equal rows alone could
    // not show.
    const auto oid = [&] {
        return server->Scalar(QStringLiteral("SELECT oid FROM pg_database WHERE datname = CAST(? AS TEXT)"),
                              {mScratch->location()}).toLongLong();
    };
    const qint64 oidBefore = oid();
    const QString plainUser = QStringLiteral("virel_plain_%1").arg(QCoreApplication::applicationPid());
    // Roles belong to the whole server and not to one database, so the process id in the name
    // keeps parallel runs apart.
    ASSERT_TRUE(server->Execute(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE").arg(plainUser)));

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(backupFile(), good);
        // The assertions inside editArchive end only that function. The wrapper stops the test,
        // which would otherwise go on with an unedited archive.
        ASSERT_NO_FATAL_FAILURE(editArchive(backupFile(), c.edit));
        // Never opened: it only carries the server and the user that the restore is to connect
        // with.
        DbTool props;
        props.DBType = DbTool::PostgreSQL;
        props.Source = db().Source;
        props.User = c.plainUser ? plainUser : db().User;
        ui::ScriptedDialogs dialogs;
        db().Close();
        const QString result = mdlSystem::DBRestoreDatabase(props, backupFile(), mScratch->location(), true);
        ASSERT_TRUE(db().Open());
        EXPECT_TRUE(result.startsWith(QStringLiteral("备份文件不是本程序的帐套备份"))) << result.toStdString();
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(marker));
        // Roles are looked up through the server connection because they are shared by all
        // databases, while functions and triggers are looked up in the set itself.
        EXPECT_EQ(server->Scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = CAST(? AS TEXT)"),
                                 {QString::fromUtf8(role)}).toInt(), 0);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM pg_proc WHERE proname = 'virel_probe'")).toInt(), 0);
        EXPECT_EQ(db().Scalar(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'virel_probe'")).toInt(), 0);
        EXPECT_EQ(oid(), oidBefore);
        EXPECT_EQ(snapshot(db()), current);
        expectNoLeftovers();
    }
    server->Execute(QStringLiteral("DROP ROLE %1").arg(plainUser));

    // The archive as the program wrote it, rewritten without a change, still goes in.
    writeBytes(backupFile(), good);
    // Rewriting without a change must give an archive that is accepted. This shows that the
    // refusals above come from the edits and not from the way editArchive writes the file.
    ASSERT_NO_FATAL_FAILURE(editArchive(backupFile(), [](QList<PgArchive::Entry> &) {}));
    EXPECT_EQ(restore(backupFile()), QString());
    // A successful restore puts a newly created database in the set's place, so here the oid has
    // to differ.
    EXPECT_NE(oid(), oidBefore);
}

TEST_P(ServerRestore, RefusesABackupOfASetWithForeignObjectsOrNobodyToLogInAndNamesWhy)
{
    const Snapshot current = snapshot(db());
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    const auto oid = [&] {
        return server->Scalar(QStringLiteral("SELECT oid FROM pg_database WHERE datname = CAST(? AS TEXT)"), {mScratch->location()})
            .toLongLong();
    };
    // As in the test before, an unchanged oid proves that no round of the loop replaced the set.
    const qint64 oidBefore = oid();
    for (const auto &c : testkit::HostileServerSetChanges()) {
        SCOPED_TRACE(c.what);
        testkit::ScratchDb other(testkit::PostgreSQL, QStringLiteral("acct"));
        ASSERT_TRUE(other.ok()) << other.error().toStdString();
        // The changes are made in a second, real account set, so each archive is one the program
        // wrote itself and not one edited afterwards.
        for (const QString &sql : c.statements)
            ASSERT_TRUE(other.db().Execute(sql)) << sql.toStdString() << ": " << other.db().LastError().toStdString();
        ASSERT_EQ(mdlSystem::DBBackupDatabase(backupFile(), other.location(), other.db(), false), QString());
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(ui::vbYes); // it is another set's backup
        const QString result = restore(backupFile());
        EXPECT_TRUE(result.startsWith(QStringLiteral("备份文件不是本程序的帐套备份，不能恢复："))) << result.toStdString();
        // Case is ignored because PostgreSQL folds unquoted names to lower case, so a name may
        // come back in another spelling than the one in the list.
        EXPECT_TRUE(result.contains(c.names, Qt::CaseInsensitive)) << result.toStdString();
        EXPECT_EQ(oid(), oidBefore);
        EXPECT_EQ(snapshot(db()), current);
        expectNoLeftovers();
    }
}

TEST_P(ServerRestore, AsksBeforeRestoringAnotherSetsBackup)
{
    testkit::ScratchDb other(testkit::PostgreSQL, QStringLiteral("acct"));
    ASSERT_TRUE(other.ok()) << other.error().toStdString();
    ASSERT_EQ(mdlSystem::DBBackupDatabase(backupFile(), other.location(), other.db(), false), QString());
    const Snapshot otherRows = snapshot(other.db());
    const Snapshot current = snapshot(db());
    // The refusal has to come first: it leaves the set as it was, which the comparison with
    // `current` needs. After the yes the set holds the rows of the other one.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        ui::ScriptedDialogs dialogs;
        dialogs.answerMessage(answer);
        const QString result = restore(backupFile());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.lastMessage().contains(QLatin1Char('[') + other.location() + QLatin1Char(']')));
        EXPECT_TRUE(dialogs.lastMessage().contains(QLatin1Char('[') + mScratch->location() + QLatin1Char(']')));
        EXPECT_EQ(result.isEmpty(), answer == ui::vbYes) << result.toStdString();
        EXPECT_EQ(snapshot(db()), answer == ui::vbYes ? otherRows : current);
    }
}

// Stops a restore at a chosen step through the step hook, then checks that the repair brings the
// old set back with its rows and removes what the broken run left.
TEST_P(ServerRestore, AKilledRestoreIsMendedAtTheNextStart)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    const Snapshot current = snapshot(db());
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);

    // Killed after the old set was renamed away: no database has the set's name.
    for (const mdlSystem::RestoreStep stop : {mdlSystem::RestoreStep::OldSetMoved, mdlSystem::RestoreStep::DataLoaded}) {
        // The hook returns false at the chosen step, which makes the restore stop there and report
        // an error. It is global, so it is cleared right after the call; a later restore would
        // stop at the same step.
        mdlSystem::SetRestoreStepHook([stop](mdlSystem::RestoreStep step) { return step != stop; });
        db().Close();
        EXPECT_FALSE(mdlSystem::DBRestoreDatabase(*server, backupFile(), mScratch->location(), true).isEmpty());
        mdlSystem::SetRestoreStepHook({});
        // Shows where each stop lies. After OldSetMoved no database has the set's name, while at
        // DataLoaded the old set still has it and only the side database is extra.
        EXPECT_EQ(server->DatabaseExists(mScratch->location()), stop != mdlSystem::RestoreStep::OldSetMoved);

        // The next start mends it: the set opens with its old rows.
        mdlSystem::RepairSetDatabase(*server, mScratch->location());
        ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
        EXPECT_EQ(snapshot(db()), current);
        expectNoLeftovers();
    }
    // A side database a killed restore left is gone after the next restore too.
    mdlSystem::SetRestoreStepHook([](mdlSystem::RestoreStep step) { return step != mdlSystem::RestoreStep::DataLoaded; });
    db().Close();
    // No repair follows this time. The next restore has to deal with the leftover side database on
    // its own and then succeed.
    EXPECT_FALSE(mdlSystem::DBRestoreDatabase(*server, backupFile(), mScratch->location(), true).isEmpty());
    mdlSystem::SetRestoreStepHook({});
    ASSERT_TRUE(db().Open());
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(restore(backupFile()), QString());
    EXPECT_EQ(snapshot(db()), backedUp);
    expectNoLeftovers();
}

// Leaves several copies of one set behind and checks that the repair picks the one with the newest
// work, not just any copy that opens.
TEST_P(ServerRestore, TwoRestoresKilledAtTheTwoRenamesAreMendedToTheLatestData)
{
    ASSERT_EQ(backup(backupFile()), QString());
    const Snapshot backedUp = snapshot(db());
    changeSet();
    auto server = testkit::PgServer();
    ASSERT_TRUE(server);
    // Runs one restore up to `stop` and clears the hook again. db() is closed first and stays
    // closed, so the caller has to open it before the next query.
    const auto killedAt = [&](mdlSystem::RestoreStep stop) {
        mdlSystem::SetRestoreStepHook([stop](mdlSystem::RestoreStep step) { return step != stop; });
        db().Close();
        const QString result = mdlSystem::DBRestoreDatabase(*server, backupFile(), mScratch->location(), true);
        mdlSystem::SetRestoreStepHook({});
        EXPECT_FALSE(result.isEmpty());
    };

    // Killed after the second rename: the restored set is in place, its old copy still beside it.
    killedAt(mdlSystem::RestoreStep::NewSetPlaced);
    ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
    EXPECT_EQ(snapshot(db()), backedUp);
    // Work goes on in the restored set; then a restore is killed after its first rename.
    ASSERT_TRUE(db().Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name) VALUES (9100, 'SP-latest', '最新')")));
    // These rows are in the set that the second restore renames away. Beside it lie the copy from
    // before the first restore and a new database without them, so choosing either would lose the
    // row just added.
    const Snapshot latest = snapshot(db());
    killedAt(mdlSystem::RestoreStep::OldSetMoved);
    EXPECT_FALSE(server->DatabaseExists(mScratch->location()));
    // An older copy beside it, left by the earlier version of the program, whose copies had a
    // random tag that sorts after a time.
    ASSERT_TRUE(server->Execute(QStringLiteral("CREATE DATABASE %1_old_ffffffff").arg(mScratch->location())))
        << server->LastError().toStdString();

    mdlSystem::RepairSetDatabase(*server, mScratch->location());
    ASSERT_TRUE(db().Open()) << db().LastError().toStdString();
    EXPECT_EQ(snapshot(db()), latest);
    // The leftover check covers every database that begins with the set's name, so the copies that
    // weren't chosen have to be gone as well.
    expectNoLeftovers();
}

// Parameter 1 picks the PostgreSQL branch of the helpers, which these tests need for sessions,
// roles and renamed databases.
INSTANTIATE_TEST_SUITE_P(Engines, ServerRestore, ::testing::Values(1), testkit::EngineParamName);

// ---- the backup and restore commands ----

struct HookCalls {
    // The last value is taken during the call. RestoreDB may open the connection again before it
    // returns, so asking afterwards would not show what the window was given.
    QList<std::tuple<DbTool *, int, int, bool>> shown; // connection, operation, show mode, still open
    int closedDocs = 0;
};

// Tests only the command around the window, so it needs no engine parameter. A small SQLite file
// stands for the open set, and the hooks record the calls instead of showing anything.
class RestoreCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        gDbData = std::make_unique<DbTool>();
        gDbData->Source = mDir.filePath(QStringLiteral("set.sys"));
        // The folder is new and holds no such file, so opening has to create it.
        gDbData->CreateIfMissing = true;
        ASSERT_TRUE(gDbData->Open());
        mdlSystem::SetBackRestoreHooks({[this](DbTool *db, int op, int mode) {
                                            calls.shown.append({db, op, mode, db && db->IsOpen()});
                                        },
                                        [this] { ++calls.closedDocs; }});
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture. They are removed before it is destroyed, or a
        // later command would call into an object that is gone.
        mdlSystem::SetBackRestoreHooks({});
        gDbData.reset();
    }
    QTemporaryDir mDir;
    HookCalls calls;
};

// A backup works on the open set, so there is no question, no documents are closed, and the window
// receives the connection while it is still open.
TEST_F(RestoreCommand, BackupOpensTheWindowAtOnce)
{
    ui::ScriptedDialogs dialogs;
    mdlSystem::RestoreDB(0, 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(calls.shown.size(), 1);
    EXPECT_EQ(calls.shown[0], std::make_tuple(gDbData.get(), 0, 1, true));
    EXPECT_EQ(calls.closedDocs, 0);
}

// The order matters: the question comes first, and only a yes closes the documents and the set
// before the window is shown. A no has to leave the connection open and the window unopened.
TEST_F(RestoreCommand, RestoreClosesTheSetOnlyWhenTheUserAgrees)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answerMessage(ui::vbNo);
    mdlSystem::RestoreDB(1, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("恢复必须关掉当前窗口,是否继续恢复？"));
    EXPECT_EQ(dialogs.shown().back().buttons, ui::vbYesNo);
    EXPECT_EQ(dialogs.shown().back().icon, 0);
    EXPECT_TRUE(calls.shown.isEmpty());
    EXPECT_TRUE(gDbData->IsOpen());

    dialogs.answerMessage(ui::vbYes);
    mdlSystem::RestoreDB(1, 0);
    ASSERT_EQ(calls.shown.size(), 1);
    // The window gets the same connection object but already closed, since a restore can't replace
    // a set that is in use.
    EXPECT_EQ(calls.shown[0], std::make_tuple(gDbData.get(), 1, 0, false));
    EXPECT_EQ(calls.closedDocs, 1);
    // The window came back without restoring: the user goes on in the same set.
    EXPECT_TRUE(gDbData->IsOpen());
    // Writing a table goes further than IsOpen and shows that the reopened connection can really
    // be worked with.
    EXPECT_TRUE(gDbData->Execute(QStringLiteral("CREATE TABLE StillWritable (ID INTEGER)")));
}

} // namespace
