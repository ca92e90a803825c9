// The rules of the scan box: splitting a scanned text into codes and quantities, the units of
// per-unit codes and the bill types that take lines from source bills.

#include "bills/sources/scan_codes.h"

#include <gtest/gtest.h>

using BillSources::ScanPiece;

// Checks the free functions of BillSources against tables of cases; no window and no database
// takes part. Each table row holds an input beside its expected results, and a loop feeds the rows
// to the functions, naming the input when a check fails. The rules build on one another: the
// length and leading digits of a code give its units, and the last digits of a 12-digit code tell
// a whole carton from a unit inside it, which the test of refused codes relies on.
TEST(BillSourcesScanRules, ScannedTextsSplitIntoCodesAndQuantities)
{
    struct Case
    {
        QString text;
        QChar sep;
        QStringList codes;
        QList<double> quantities;
        // A quantity that is no number keeps its piece: "c,abc" yields code c with quantity 0 and
        // ok false, so a caller can report it. A code without a quantity counts as 1, and the line
        // break that ends the text adds no empty piece.
        QList<bool> ok;
    } cases[] = {
        {QStringLiteral("6901"), QLatin1Char('\t'), {"6901"}, {1}, {true}},
        {QStringLiteral("6901,5"), QLatin1Char(','), {"6901"}, {5}, {true}},
        // With the Tab separator a comma is part of the code.
        {QStringLiteral("6901,5"), QLatin1Char('\t'), {"6901,5"}, {1}, {true}},
        {QStringLiteral("6901\t2.5"), QLatin1Char('\t'), {"6901"}, {2.5}, {true}},
        {QStringLiteral("a\r\nb,3\r\nc,abc\r\nd\r\n"), QLatin1Char(','), {"a", "b", "c", "d"}, {1, 3, 0, 1},
         {true, true, false, true}},
        {QString(), QLatin1Char(','), {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<ScanPiece> pieces = BillSources::SplitScanText(c.text, c.sep);
        QStringList codes;
        QList<double> quantities;
        QList<bool> ok;
        for (const ScanPiece &p : pieces) {
            codes << p.code;
            quantities << p.quantity;
            ok << p.ok;
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(quantities, c.quantities);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST(BillSourcesScanRules, PerUnitCodesStandForTheirPackSizes)
{
    struct Case
    {
        const char *code;
        // Length decides first: as an anti code 8 characters stand for 48 units, 9 for 96, and 10
        // or 11 for 12. As a carton code an 8-digit one drops from 48 to 20 when it starts with 9
        // on the way in, or with 8 on the way out. 0 means the code stands for no units of that
        // sort.
        int anti, cartonIn, cartonOut;
    } cases[] = {
        {"1234567", 0, 0, 0},
        {"12345678", 48, 48, 48},
        {"92345678", 48, 20, 48},
        {"82345678", 48, 48, 20},
        {"123456789", 96, 0, 0},
        {"1134567890", 12, 36, 36},
        {"2134567890", 12, 36, 36},
        {"1234567890", 12, 24, 24},
        {"3234567890", 12, 12, 12},
        {"12345678901", 12, 0, 0},
        {"923456789000", 0, 5, 5},
        {"323456789000", 0, 12, 12},
        {"323456789012", 0, 1, 1},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BillSources::AntiCodeUnits(code), c.anti);
        EXPECT_EQ(BillSources::CartonCodeUnits(code, true), c.cartonIn);
        EXPECT_EQ(BillSources::CartonCodeUnits(code, false), c.cartonOut);
    }
    // A unit's code leads to its carton by zeroing the last digits; a code that is already the
    // carton's gives an empty string.
    EXPECT_EQ(BillSources::CartonOf(QStringLiteral("323456789012")), QStringLiteral("323456789000"));
    EXPECT_EQ(BillSources::CartonOf(QStringLiteral("323456789000")), QString());
}

TEST(BillSourcesScanRules, BillTypesWithSourcesAndCaptionsThatNameTheSourceKind)
{
    for (const int t : {1, 31, 41, 71, 101, 4703})
        EXPECT_TRUE(BillSources::IsExistRelOrder(t)) << t;
    for (const int t : {3, 56, 57, 61, 4701})
        EXPECT_FALSE(BillSources::IsExistRelOrder(t)) << t;
    // The caption decides the kind even for type 4701, which takes no source bills in the check
    // above; a caption without a known kind gives 0.
    EXPECT_EQ(BillSources::RelKindByCaption(QStringLiteral("引用生产订单"), 4701), 6);
    EXPECT_EQ(BillSources::RelKindByCaption(QStringLiteral("引用领料申请单"), 0), 11);
    EXPECT_EQ(BillSources::RelKindByCaption(QStringLiteral("引用采购订单"), 0), 0);
}

TEST(BillSourcesScanRules, AnIssueRefusesCartonCodesItListsAlready)
{
    const QStringList listed{QStringLiteral("323456789000"), QStringLiteral("82345678")};
    struct Case
    {
        const char *code;
        bool taken;
    } cases[] = {
        {"323456789000", true},  // the carton itself again
        {"323456789012", true},  // a single unit of that carton
        {"323456789112", false}, // a unit of another carton
        {"8234567800", true},    // begins with an issued 8-character code
        {"823456780012", true},
        {"72345678", false},
        {"7234567890", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BillSources::CartonCodeTaken(listed, QString::fromLatin1(c.code)), c.taken) << c.code;
    EXPECT_FALSE(BillSources::CartonCodeTaken({}, QStringLiteral("12345678")));
}
