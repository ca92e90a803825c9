// The text order of the program against the collator it stands for (zh_CN, case-insensitive):
// in memory and inside SQLite, which compares the texts as it stores them.

#include "platform/db/text_collation.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Brings a comparison result down to -1, 0 or 1, because a collator promises only the sign.
// TextCollation::Compare is checked against these values directly, so it has to return exactly
// them.
int sign(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

int reference(const QString &a, const QString &b)
{
    // Built on the first call and kept, as the pairwise test below calls this function 360,000
    // times.
    static QCollator c = [] {
        QCollator x(QLocale(QLocale::Chinese, QLocale::China));
        x.setCaseSensitivity(Qt::CaseInsensitive);
        return x;
    }();
    return sign(c.compare(a, b));
}

// Texts from alphabets that mix what codes and names hold: letters of both cases, digits,
// blanks, punctuation, Chinese, accents given as combining marks, control characters.
std::vector<QString> drawTexts(std::size_t count)
{
    const QStringList alphabets = {
        QStringLiteral("aAbBzZ019"),
        QStringLiteral("SP0123456789-_. "),
        QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~aZ5"),
        QStringLiteral("aA1总仓商品甲乙-"),
        QStringLiteral("ae\u0301\u00e9E\u00c9"),
        QStringLiteral("ab\u0001\u0009\u007f\u00a0c"),
    };
    // The fixed seed makes each run draw the same texts, so a failure can be repeated. A smaller
    // count gives the first texts of a larger one.
    std::mt19937 random(20261214);
    std::vector<QString> texts;
    for (std::size_t i = 0; i < count; ++i) {
        // The alphabets take turns, so a text draws from one of them only: texts 0, 6 and 12 use
        // the first.
        const QString &alphabet = alphabets.at(qsizetype(i % std::size_t(alphabets.size())));
        // Lengths run from 0 to 6. Texts this short often share a beginning or differ only in
        // case, and the empty text can come up too.
        const int length = int(random() % 7);
        QString t;
        for (int k = 0; k < length; ++k)
            t += alphabet.at(qsizetype(random() % std::size_t(alphabet.size())));
        texts.push_back(t);
    }
    return texts;
}

struct Pair
{
    const char *a;
    const char *b;
    // The sign for a against b; the swapped pair has to give its negative.
    int expected;
};

TEST(TextCollation, ComparesAsTheCollator)
{
    // The order users see, stated outright.
    const Pair pairs[] = {
        {"SP9", "SP10", 1},     {"sp000010", "SP000010", 0}, {"A", "a", 0},   {"", "a", -1},
        {"a1", "a", 1},         {"9", "a", -1},              {"a-b", "ab", -1}, {"XSCK01", "xsck02", -1},
        {"总仓", "总仓", 0},     {"总仓", "W", -1}, // Chinese before Latin letters
    };
    for (const Pair &p : pairs) {
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        EXPECT_EQ(TextCollation::Compare(a, b), p.expected) << p.a << " / " << p.b;
        EXPECT_EQ(TextCollation::Compare(b, a), -p.expected) << p.b << " / " << p.a;
        // Holds the collator to the same table, so the stated order and the reference cannot drift
        // apart unnoticed.
        EXPECT_EQ(reference(a, b), p.expected) << p.a << " / " << p.b;
    }
    const std::vector<QString> texts = drawTexts(600);
    // Takes each pair in both orders, and each text with itself; the first difference ends the
    // test.
    for (const QString &a : texts)
        for (const QString &b : texts)
            ASSERT_EQ(TextCollation::Compare(a, b), reference(a, b)) << a.toStdString() << " / " << b.toStdString();
}

TEST(TextCollation, SqliteSortsAndMatchesAsTheCollator)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closer(db, sqlite3_close);
    // Has to come before the statements below: the index on Code is built with the column's
    // collation, zhci, and SQLite must know it by then.
    ASSERT_TRUE(TextCollation::RegisterSqlite(db));
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Code TEXT COLLATE zhci);"
                               "CREATE INDEX ix_T_Code ON T (Code)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::vector<QString> texts = drawTexts(400);
    sqlite3_stmt *insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO T (ID, Code) VALUES (?, ?)", -1, &insert, nullptr), SQLITE_OK);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QByteArray utf8 = texts[i].toUtf8();
        sqlite3_bind_int64(insert, 1, sqlite3_int64(i));
        // The length is passed in bytes, and SQLITE_TRANSIENT makes SQLite copy the text, because
        // utf8 is gone at the end of each round.
        sqlite3_bind_text(insert, 2, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    // The index order is the collator's order.
    std::vector<QString> stored;
    sqlite3_stmt *select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Code FROM T ORDER BY Code", -1, &select, nullptr), SQLITE_OK);
    while (sqlite3_step(select) == SQLITE_ROW)
        stored.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)),
                                           sqlite3_column_bytes(select, 0)));
    sqlite3_finalize(select);
    ASSERT_EQ(stored.size(), texts.size());
    // Comparing neighbours is enough to prove the whole order. Equal neighbours are allowed, since
    // "a" and "A" may come in either order.
    for (std::size_t i = 1; i < stored.size(); ++i)
        EXPECT_LE(reference(stored[i - 1], stored[i]), 0) << stored[i - 1].toStdString() << " / " << stored[i].toStdString();

    // A search by a bound text finds every text the collator holds equal to it.
    sqlite3_stmt *count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM T WHERE Code = ?", -1, &count, nullptr), SQLITE_OK);
    // A step of 7 moves on by one alphabet each time, as there are six, and switches between even
    // and odd positions; the odd ones are searched in upper case.
    for (std::size_t i = 0; i < texts.size(); i += 7) {
        const QString probe = i % 2 ? texts[i].toUpper() : texts[i];
        const QByteArray utf8 = probe.toUtf8();
        sqlite3_bind_text(count, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // The count is read before the reset, which ends the row it belongs to.
        const auto found = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        // The expected number comes from comparing the probe with all the texts in memory, so a
        // match the index misses or adds shows as a different count.
        const auto equal = std::count_if(texts.cbegin(), texts.cend(), [&](const QString &t) { return reference(t, probe) == 0; });
        EXPECT_EQ(found, equal) << probe.toStdString();
    }
    // sqlite3_close refuses a connection that still has open statements, so this comes before
    // closer runs.
    sqlite3_finalize(count);
}

} // namespace
