#include "platform/db/text_collation.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace TextCollation {

namespace {
QCollator &collator()
{
    static QCollator c = [] {
        QCollator x(QLocale(QLocale::Chinese, QLocale::China));
        x.setCaseSensitivity(Qt::CaseInsensitive);
        return x;
    }();
    return c;
}

// The place of each printable ASCII character in the collator's own order (a letter's two cases
// share theirs), 0 for every other character. Each of them weighs as one unit of its own and
// joins no neighbour, so two texts made only of them compare as their places do, one by one, the
// shorter first when one begins the other: codes, numbers and dates compare without the collator.
using Places = std::array<unsigned char, 128>;

const Places &places()
{
    static const Places table = [] {
        QString chars;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            chars += QChar(c);
        std::array<QChar, 0x7f - 0x20> sorted{};
        std::copy(chars.cbegin(), chars.cend(), sorted.begin());
        QCollator &c = collator();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&c](QChar a, QChar b) { return c.compare(QStringView(&a, 1), QStringView(&b, 1)) < 0; });
        Places p{};
        int place = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i == 0 || c.compare(QStringView(&sorted[i - 1], 1), QStringView(&sorted[i], 1)) != 0)
                ++place;
            p[sorted[i].unicode()] = static_cast<unsigned char>(place);
        }
        return p;
    }();
    return table;
}

template <typename Char>
bool allPlaced(const Char *s, qsizetype n, const Places &p)
{
    for (qsizetype i = 0; i < n; ++i) {
        const auto u = static_cast<char32_t>(s[i]);
        if (u >= 0x80 || p[u] == 0)
            return false;
    }
    return true;
}

// The comparison of two texts when both are made of placed characters only, in one walk over
// them: the places are compared while each character is checked, and after the first difference
// only the rest is checked. False when either holds another character: the collator decides.
template <typename Char>
bool comparePlaced(const Char *a, qsizetype na, const Char *b, qsizetype nb, const Places &p, int &result)
{
    const qsizetype n = std::min(na, nb);
    qsizetype i = 0;
    int order = 0;
    for (; i < n; ++i) {
        const auto ua = static_cast<char32_t>(a[i]);
        const auto ub = static_cast<char32_t>(b[i]);
        if (ua >= 0x80 || ub >= 0x80)
            return false;
        const int pa = p[ua];
        const int pb = p[ub];
        if (pa == 0 || pb == 0)
            return false;
        if (pa != pb) {
            order = pa < pb ? -1 : 1;
            ++i;
            break;
        }
    }
    if (!allPlaced(a + i, na - i, p) || !allPlaced(b + i, nb - i, p))
        return false;
    result = order != 0 ? order : (na == nb ? 0 : (na < nb ? -1 : 1));
    return true;
}

int collate(QStringView a, QStringView b)
{
    const int r = collator().compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int compareUtf16(void *, int len1, const void *s1, int len2, const void *s2)
{
    return Compare(QStringView(static_cast<const QChar *>(s1), len1 / 2),
                   QStringView(static_cast<const QChar *>(s2), len2 / 2));
}

// The database keeps its texts in UTF-8: compared as they are stored, without SQLite turning
// both sides into UTF-16 for every comparison of an index search.
int compareUtf8(void *, int len1, const void *s1, int len2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    // A text equals itself: an index search ends on the very text it looks for (a warehouse name
    // in Chinese among them), which the collator need not see.
    if (len1 == len2 && std::memcmp(a, b, std::size_t(len1)) == 0)
        return 0;
    if (int r = 0; comparePlaced(a, len1, b, len2, places(), r))
        return r;
    const QString ta = QString::fromUtf8(reinterpret_cast<const char *>(a), len1);
    const QString tb = QString::fromUtf8(reinterpret_cast<const char *>(b), len2);
    return collate(ta, tb);
}
} // namespace

int Compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    if (int r = 0; comparePlaced(a.utf16(), a.size(), b.utf16(), b.size(), places(), r))
        return r;
    return collate(a, b);
}

bool RegisterSqlite(sqlite3 *handle)
{
    return sqlite3_create_collation_v2(handle, "zhci", SQLITE_UTF8, nullptr, compareUtf8, nullptr) == SQLITE_OK
           && sqlite3_create_collation_v2(handle, "zhci", SQLITE_UTF16_ALIGNED, nullptr, compareUtf16, nullptr)
                  == SQLITE_OK;
}

} // namespace TextCollation
