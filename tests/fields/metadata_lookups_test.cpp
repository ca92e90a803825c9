// Metadata lookups: dictionary texts, grid-kind columns, named values, table columns and the
// grid kind kept with a record.
#include "fields/sys_fields_fixture.h"

#include "fields/metadata_lookups.h"

namespace {

using MetadataLookups = SysFieldsTest;

TEST_P(MetadataLookups, DictionaryTexts)
{
    // Type 900 gets detail rows; 901 exists without any, which must read the same as a code that
    // does not exist.
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code) VALUES (900, 'tst'), (901, 'empty')"));
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES"
                        " (9001, 900, 'A', 1), (9002, 900, '', 2), (9003, 900, 'B', 3), (9004, 900, NULL, 4)"));
    struct Case
    {
        const char *code;
        const char *table;
        QString text;
    };
    // The text starts with a bar, and each name adds a bar and itself: "|", "|A" and "|B" give
    // "||A|B". Empty and NULL names are left out. Without a code the names come from the given
    // table, and a table name that cannot be read gives an empty text, not a lone bar.
    const std::vector<Case> cases{{"tst", "", QStringLiteral("||A|B")},
                                  {"nothing", "", QStringLiteral("|")},
                                  {"empty", "", QStringLiteral("|")},
                                  {"", "Mem_CardType", QStringLiteral("||折扣卡|储值卡|计次卡")},
                                  {"", "NoSuchTable", QString()},
                                  {"", "Pub_TypeList; --", QString()}};
    for (const Case &c : cases)
        EXPECT_EQ(mdlSystem::GetTypeDetailListStr(QString::fromLatin1(c.code), QString::fromLatin1(c.table)), c.text)
            << c.code << c.table;
}

TEST_P(MetadataLookups, GridColumnsAndNamedValues)
{
    // The third column has a caption but an empty key.
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption) VALUES"
                                               " (9201, 1, 'c', 'Code'), (9201, 2, 'n', 'Name'), (9201, 3, '', 'NoKey')")));
    vb::OrderedDict<clsCalcParm> dic;
    EXPECT_EQ(mdlSystem::LoadGridDispList(9201, dic, QStringLiteral("Caption")), QStringLiteral("|Code|Name|NoKey"));
    // The column without a key appears in the text but gets no dictionary entry.
    EXPECT_EQ(dic.Count(), 2);
    // The empty key still adds its bar at the end. Loading into the same dictionary again leaves
    // two entries, not four.
    EXPECT_EQ(mdlSystem::LoadGridDispList(9201, dic, QStringLiteral("Key")), QStringLiteral("|c|n|"));
    EXPECT_EQ(dic.Count(), 2);
    EXPECT_EQ(mdlSystem::LoadGridDispList(9202, dic, QStringLiteral("Key")), QStringLiteral("|"));

    clsCalcParm twin;
    twin.Key = QStringLiteral("x");
    twin.name = QStringLiteral("Code");
    // Two entries now bear the name Code. The search returns the key of the earlier one, is
    // case-sensitive and finds nothing for an empty name.
    dic.Add(twin.Key, twin);
    EXPECT_EQ(mdlSystem::FindCalcParm(dic, QStringLiteral("Code")), QStringLiteral("c"));
    EXPECT_EQ(mdlSystem::FindCalcParm(dic, QString()), QString());
    EXPECT_EQ(mdlSystem::FindCalcParm(dic, QStringLiteral("code")), QString());

    vb::OrderedDict<clsCalcParm> cards;
    mdlSystem::LoadListByTable(QStringLiteral("Mem_CardType"), cards);
    // The second load must not double the three entries. Keys here are the ID followed by K, and
    // At() counts from one.
    mdlSystem::LoadListByTable(QStringLiteral("Mem_CardType"), cards);
    ASSERT_EQ(cards.Count(), 3);
    EXPECT_EQ(cards.At(1)->Key, QStringLiteral("1K"));
    EXPECT_EQ(cards.At(3)->name, QStringLiteral("计次卡"));
}

TEST_P(MetadataLookups, TableColumnsLeaveBinaryOutAndGridKindsOfRecords)
{
    // The engines name their binary type differently; the column must be missing from the field
    // list under both.
    exec(QStringLiteral("CREATE TABLE T_Pic (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(20), Pic ") +
         (engine() == testkit::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA")) + QStringLiteral(", GridType INTEGER)"));
    // PostgreSQL folds unquoted names to lower case, so the case is levelled before comparing.
    EXPECT_EQ(mdlSystem::GetTableFields(QStringLiteral("T_Pic")).toLower(), QStringLiteral("id,name,gridtype"));
    EXPECT_EQ(mdlSystem::GetTableFields(QString()), QString());

    exec(QStringLiteral("INSERT INTO T_Pic (ID, GridType) VALUES (1, 5), (2, NULL)"));
    EXPECT_EQ(mdlSystem::GetGridTypeByID(QStringLiteral("T_Pic"), 1).toInt(), 5);
    // A NULL kind and a missing record both read as 0, while a failed read gives an invalid
    // variant.
    EXPECT_EQ(mdlSystem::GetGridTypeByID(QStringLiteral("T_Pic"), 2), QVariant(qint64(0)));
    EXPECT_EQ(mdlSystem::GetGridTypeByID(QStringLiteral("T_Pic"), 3), QVariant(0));
    EXPECT_FALSE(mdlSystem::GetGridTypeByID(QStringLiteral("NoSuchTable"), 1).isValid());
    EXPECT_FALSE(dialogs.lastMessage().isEmpty());
}

INSTANTIATE_ENGINES(MetadataLookups);

} // namespace
