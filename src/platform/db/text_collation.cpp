#include "platform/db/text_collation.h"

#include <QCollator>
#include <QLocale>
#include <sqlite3.h>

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

int compareUtf16(void *, int len1, const void *s1, int len2, const void *s2)
{
    return Compare(QStringView(static_cast<const QChar *>(s1), len1 / 2),
                   QStringView(static_cast<const QChar *>(s2), len2 / 2));
}
} // namespace

int Compare(QStringView a, QStringView b)
{
    const int r = collator().compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool RegisterSqlite(sqlite3 *handle)
{
    return sqlite3_create_collation_v2(handle, "zhci", SQLITE_UTF16_ALIGNED, nullptr, compareUtf16, nullptr)
           == SQLITE_OK;
}

} // namespace TextCollation
