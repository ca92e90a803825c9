#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace vb {

// A keyed list that remembers insertion order: the dictionaries and keyed
// collections of the program (grid layouts by kind, parameters by name, print
// parameters). Keys compare exactly or without case, chosen at construction;
// an entry keeps the key as it was first given.
template<class T>
class OrderedDict
{
public:
    struct Entry
    {
        QString key;
        T value;
    };

    explicit OrderedDict(Qt::CaseSensitivity keyCase = Qt::CaseSensitive) : mCase(keyCase) {}

    // Adds a new entry at the end. A key that is already there is left alone
    // and false comes back: the caller decides whether that is an error.
    bool Add(const QString &key, T value)
    {
        const QString folded = Fold(key);
        if (mIndex.contains(folded))
            return false;
        mIndex.insert(folded, mEntries.size());
        mEntries.append(Entry{key, std::move(value)});
        return true;
    }

    // Replaces the value of an existing key in place, or adds it at the end.
    void Set(const QString &key, T value)
    {
        if (T *const item = Item(key))
            *item = std::move(value);
        else
            Add(key, std::move(value));
    }

    bool Exists(const QString &key) const { return mIndex.contains(Fold(key)); }

    // The value under `key`, or nullptr when there is none.
    T *Item(const QString &key)
    {
        const auto it = mIndex.constFind(Fold(key));
        return it == mIndex.cend() ? nullptr : &mEntries[*it].value;
    }
    const T *Item(const QString &key) const
    {
        const auto it = mIndex.constFind(Fold(key));
        return it == mIndex.cend() ? nullptr : &mEntries[*it].value;
    }

    // The value under `key`, or `fallback` when there is none.
    T value(const QString &key, const T &fallback = T()) const
    {
        const T *const item = Item(key);
        return item ? *item : fallback;
    }

    // Removes the entry; false when the key was not there.
    bool Remove(const QString &key)
    {
        const auto it = mIndex.constFind(Fold(key));
        if (it == mIndex.cend())
            return false;
        const qsizetype pos = *it;
        mEntries.removeAt(pos);
        mIndex.erase(it);
        for (auto &slot : mIndex) {
            if (slot > pos)
                --slot;
        }
        return true;
    }

    qsizetype Count() const { return mEntries.size(); }

    // 1-based position, as stored layouts and callers count; nullptr outside 1..Count().
    T *At(qsizetype pos) { return InRange(pos) ? &mEntries[pos - 1].value : nullptr; }
    const T *At(qsizetype pos) const { return InRange(pos) ? &mEntries[pos - 1].value : nullptr; }
    // The key at a 1-based position, "" outside 1..Count().
    QString KeyAt(qsizetype pos) const { return InRange(pos) ? mEntries[pos - 1].key : QString(); }

    void Clear()
    {
        mEntries.clear();
        mIndex.clear();
    }

    // Entries in insertion order (read-only, so keys stay in step with the index;
    // change values through Item() or At()).
    auto begin() const { return mEntries.cbegin(); }
    auto end() const { return mEntries.cend(); }

private:
    QString Fold(const QString &key) const { return mCase == Qt::CaseSensitive ? key : key.toCaseFolded(); }
    bool InRange(qsizetype pos) const { return pos >= 1 && pos <= mEntries.size(); }

    Qt::CaseSensitivity mCase;
    QList<Entry> mEntries;
    QHash<QString, qsizetype> mIndex; // folded key -> position in mEntries
};

} // namespace vb
