/*
 * Checks a string-keyed dictionary that keeps its entries in insertion order and can be read by
 * key, by position or by iteration. Each test builds its own dictionary and changes it step by
 * step, so later expectations depend on the earlier calls. The cases cover exact and
 * case-insensitive keys, then replacing, removing and clearing.
 */
#include "platform/sys/ordered_dict.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList Keys(const vb::OrderedDict<int> &dict)
{
    QStringList keys;
    for (const auto &entry : dict)
        keys << entry.key;
    return keys;
}

TEST(RuntimeOrderedDict, KeepsInsertionOrderAndRejectsDuplicates)
{
    vb::OrderedDict<int> dict;
    EXPECT_TRUE(dict.Add(u"b"_s, 1));
    EXPECT_TRUE(dict.Add(u"a"_s, 2));
    EXPECT_TRUE(dict.Add(u"c"_s, 3));
    EXPECT_FALSE(dict.Add(u"a"_s, 99));
    EXPECT_EQ(*dict.Item(u"a"_s), 2); // the duplicate did not replace
    EXPECT_EQ(Keys(dict), (QStringList{u"b"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(dict.Count(), 3);

    // Exact keys: another letter case is another key.
    EXPECT_FALSE(dict.Exists(u"A"_s));
    EXPECT_EQ(dict.Item(u"A"_s), nullptr);
    EXPECT_TRUE(dict.Add(u"A"_s, 4));
    EXPECT_EQ(dict.value(u"A"_s), 4);
    EXPECT_EQ(dict.value(u"zz"_s, -1), -1);
}

TEST(RuntimeOrderedDict, CaseInsensitiveKeysKeepTheirFirstSpelling)
{
    vb::OrderedDict<QString> dict(Qt::CaseInsensitive);
    EXPECT_TRUE(dict.Add(u"K1084"_s, u"x"_s));
    EXPECT_FALSE(dict.Add(u"k1084"_s, u"y"_s));
    EXPECT_TRUE(dict.Exists(u"k1084"_s));
    EXPECT_EQ(dict.value(u"K1084"_s), u"x");
    dict.Set(u"k1084"_s, u"z"_s); // replaces in place
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(dict.KeyAt(1), u"K1084");
    EXPECT_EQ(*dict.At(1), u"z");
}

TEST(RuntimeOrderedDict, SetRemoveAndPositions)
{
    vb::OrderedDict<int> dict;
    // Count() is read before the insertion, so the values match the 1-based positions: a=1, b=2,
    // c=3, d=4.
    for (const auto &key : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        dict.Set(key, int(dict.Count()) + 1);
    dict.Set(u"b"_s, 20); // replace keeps the place
    EXPECT_EQ(Keys(dict), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));

    EXPECT_TRUE(dict.Remove(u"b"_s));
    EXPECT_FALSE(dict.Remove(u"b"_s));
    EXPECT_EQ(Keys(dict), (QStringList{u"a"_s, u"c"_s, u"d"_s}));
    // Entries after the removed one are still found by key and by position.
    EXPECT_EQ(*dict.Item(u"d"_s), 4);
    // After b is gone, c moves from position 3 to 2 but keeps its value 3.
    EXPECT_EQ(*dict.At(2), 3);
    EXPECT_EQ(dict.KeyAt(3), u"d");
    // Positions run from 1 to Count(); with three entries left, 0 and 4 fall just outside.
    EXPECT_EQ(dict.At(0), nullptr);
    EXPECT_EQ(dict.At(4), nullptr);
    EXPECT_EQ(dict.KeyAt(4), QString());

    *dict.At(1) = 10;
    // The write through At's pointer must show up in a lookup by key.
    EXPECT_EQ(dict.value(u"a"_s), 10);

    EXPECT_TRUE(dict.Add(u"b"_s, 5)); // a removed key can come back, at the end
    EXPECT_EQ(dict.KeyAt(4), u"b");

    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.Exists(u"a"_s));
    EXPECT_TRUE(dict.Add(u"a"_s, 1));
}

} // namespace
