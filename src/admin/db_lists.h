#pragma once
// A list of clsDbList entries in insertion order, keyed by identifier: the key of an entry is its
// ID followed by "K" (ID 12 gives "12K"). Entries are shared: a clone holds the same entries.

#include "admin/db_list.h"
#include "platform/sys/ordered_dict.h"

#include <memory>

class clsDbLists
{
public:
    using Entry = std::shared_ptr<clsDbList>;

    // Appends the entry under its key; throws VbError 457 when an entry with that ID is there.
    void Add(const Entry &cDbList);
    // The entry at a 1-based position, or under a full key ("12K"); throws VbError 5 when none.
    Entry Item(int position) const;
    Entry Item(const QString &key) const;
    int Count() const { return int(mCol.Count()); }
    // Removes the entry at a 1-based position or under a full key; throws VbError 5 when none.
    void Remove(int position);
    void Remove(const QString &key);
    void Clear() { mCol.Clear(); }
    // A new list holding the same entries in the same order.
    clsDbLists Clone() const;

    // Walks the entries in order (each with .key and .value).
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

private:
    vb::OrderedDict<Entry> mCol{Qt::CaseInsensitive};
};
