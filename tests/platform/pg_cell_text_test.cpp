// A server's number texts written straight into a grid row show what the numbers read from them
// show, over many texts of every form the server writes numbers in.

#include "platform/db/pg_cell_text.h"
#include "platform/db/pg_direct.h"
#include "platform/grid/cell_row.h"
#include "platform/sys/runtime.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A result of one column of type `oid` holding `texts`, as the server would send them.
Result numberColumn(unsigned oid, const std::vector<std::string> &texts)
{
    Result r(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK), &PQclear);
    PGresAttDesc column{};
    column.name = const_cast<char *>("n");
    column.typid = oid;
    column.typlen = -1;
    column.atttypmod = -1;
    if (!PQsetResultAttrs(r.get(), 1, &column))
        return Result(nullptr, &PQclear);
    for (int i = 0; i < int(texts.size()); ++i)
        if (!PQsetvalue(r.get(), i, 0, const_cast<char *>(texts[std::size_t(i)].c_str()), int(texts[std::size_t(i)].size())))
            return Result(nullptr, &PQclear);
    return r;
}

// What the cell showed before: the value read as the driver reads it, through the general text.
QString shownFromValue(const PGresult *r, int row)
{
    const QVariant v = PgDirect::Value(r, row, 0);
    return v.isNull() || !v.isValid() ? QString() : vb::NumText(v.toDouble());
}

// Texts of numbers in the forms the server writes: shortest round-trip texts of doubles and
// single-precision numbers across the whole range (with an exponent where the server uses one),
// fixed texts with 0 to 12 decimals as numeric columns of those scales give them (trailing zeros
// kept), long digit strings, and the special values.
std::vector<std::string> serverTexts(std::mt19937_64 &random, int count)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(count));
    std::uniform_int_distribution<int> form(0, 6), scale(0, 12), digits(1, 40), exponent(-30, 30);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    char buf[512];
    while (int(texts.size()) < count) {
        double d = 0;
        switch (form(random)) {
        case 0: { // any double at all
            const std::uint64_t b = bits(random);
            std::memcpy(&d, &b, sizeof d);
            break;
        }
        case 1: // money-like amounts: cents and fractions of them
            d = double(std::int64_t(bits(random) % 20000000001ULL) - 10000000000LL) / std::pow(10.0, scale(random) % 5);
            break;
        case 2: // magnitudes around the edges of the fixed form
            d = (unit(random) - 0.5) * std::pow(10.0, exponent(random));
            break;
        case 3: { // a numeric column's fixed text with its scale's trailing zeros
            const double v = (unit(random) - 0.5) * std::pow(10.0, exponent(random) / 2);
            const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, scale(random)).ptr;
            texts.emplace_back(buf, end);
            continue;
        }
        case 4: { // long digit strings, with and without a point, zeros at either end
            std::string t = random() % 4 == 0 ? "-" : "";
            const int n = digits(random);
            for (int i = 0; i < n; ++i)
                t += char('0' + (i == 0 && n > 1 && random() % 3 ? 0 : random() % 10));
            if (random() % 2) {
                t += '.';
                const int m = digits(random);
                for (int i = 0; i < m; ++i)
                    t += char('0' + (random() % 3 == 0 ? 0 : random() % 10));
            }
            texts.push_back(t);
            continue;
        }
        case 5: { // single-precision numbers, as their shortest texts
            const auto f = float((unit(random) - 0.5) * std::pow(10.0, exponent(random)));
            const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
            texts.emplace_back(buf, end);
            continue;
        }
        default: // whole numbers near and past 10^15
            d = std::trunc((unit(random) - 0.5) * std::pow(10.0, 12 + scale(random) % 6));
            break;
        }
        if (!std::isfinite(d))
            continue;
        // The server's float8 text: the shortest digits, with an exponent below 10^-4 and from
        // 10^15 up.
        const double a = std::fabs(d);
        const auto format = a != 0 && (a < 1e-4 || a >= 1e15) ? std::chars_format::scientific : std::chars_format::fixed;
        const auto end = std::to_chars(buf, buf + sizeof buf, d, format).ptr;
        texts.emplace_back(buf, end);
    }
    return texts;
}

} // namespace

TEST(PgCellText, NumberTextsShowWhatTheirNumbersShow)
{
    std::vector<std::string> fixed{
        "0", "-0", "0.0", "-0.000", "1", "-1", "10", "100000000000000", "999999999999999", "1000000000000000",
        "-999999999999999.0", "123456789012345", "1234567890123456", "12345678901234.5", "0.1", "0.0001", "0.00001",
        "0.000123456789012345", "0.00012345678901234", "-0.0001", "2.5", "1e+20", "1e-05", "1.5e-07", "3.4028235e+38",
        "1.7976931348623157e+308", "2.2250738585072014e-308", "4.9e-324", "1e-310", "1e400", "NaN", "Infinity",
        "-Infinity", "0.30000000000000004", "0.3", "1.10", "007", "5.", ".5", "-.5", "1e", "e5", "--1", "1.2.3",
        "12345678901234567890", "0.000000000000000000000000000001", "123456789012345678901234567890.123456789",
        std::string(400, '9'), "1" + std::string(399, '0'), "0." + std::string(400, '0') + "1"};
    std::mt19937_64 random(20241219);
    for (const unsigned oid : {701u, 1700u, 700u}) {
        SCOPED_TRACE(oid);
        std::vector<std::string> texts = fixed;
        const std::vector<std::string> many = serverTexts(random, 400000);
        texts.insert(texts.end(), many.begin(), many.end());
        const Result r = numberColumn(oid, texts);
        ASSERT_TRUE(r);
        PgCellText cells(r.get());
        int straight = 0;
        for (int row = 0; row < int(texts.size()); ++row) {
            cellrow::RowWriter out;
            if (!cells.Write(row, 0, out))
                continue;
            ++straight;
            ASSERT_EQ(cellrow::Cell(out.Take(1), 1, 0).toString(), shownFromValue(r.get(), row))
                << "text " << texts[std::size_t(row)];
        }
        // Nearly every text the server writes goes straight into the row.
        EXPECT_GT(straight, int(texts.size()) * 9 / 10);
    }
}
