/*
 * Wraps an ordered dictionary and turns its null or false results into VbError, 5 for a missing
 * entry and 457 for a duplicate key.
 */
#include "admin/db_lists.h"

#include "core/error_log.h"
#include "platform/sys/vb_error.h"

namespace {

[[noreturn]] void fail(int number)
{
    throw VbError(number, mdlFile::ErrorDescription(number));
}

} // namespace

void clsDbLists::Add(const Entry &cDbList)
{
    if (!cDbList)
        fail(5);
    if (!mCol.Add(QString::number(cDbList->ID) + QLatin1Char('K'), cDbList))
        fail(457);
}

clsDbLists::Entry clsDbLists::Item(int position) const
{
    const Entry *entry = mCol.At(position);
    if (!entry)
        fail(5);
    return *entry;
}

clsDbLists::Entry clsDbLists::Item(const QString &key) const
{
    const Entry *entry = mCol.Item(key);
    if (!entry)
        fail(5);
    return *entry;
}

void clsDbLists::Remove(int position)
{
    const QString key = mCol.KeyAt(position);
    if (key.isEmpty() || !mCol.Remove(key))
        fail(5);
}

void clsDbLists::Remove(const QString &key)
{
    if (!mCol.Remove(key))
        fail(5);
}

clsDbLists clsDbLists::Clone() const
{
    clsDbLists copy;
    // Add builds the key from the entry's present ID. An entry added as 12 and since changed to 15
    // is under "12K" here but "15K" in the copy.
    for (const auto &entry : mCol)
        copy.Add(entry.value);
    return copy;
}
