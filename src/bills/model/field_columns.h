#pragma once
// Matching the fields of a row set to a record's own columns by name, once per layout of row sets.

#include <QHash>
#include <QString>
#include <QVector>

#include "platform/db/recordset.h"

namespace OrderValues {

// The column of `columns` (keyed by lower-case name) of each field of `rs`, null for a field that
// is none. Matched once per layout of row sets: a bill's lines are all saved through one, and a
// connection saves every bill of a kind through the same one. `columns` must be one map that
// lives as long as the program (each kind of column keeps its own matches).
template <typename Column>
QVector<const Column *> FieldColumns(const Recordset &rs, const QHash<QString, Column> &columns)
{
    thread_local QHash<quint64, QVector<const Column *>> byLayout;
    const quint64 layout = rs.LayoutId();
    const auto it = byLayout.constFind(layout);
    if (it != byLayout.constEnd())
        return *it;
    // Row sets read once leave their layouts behind: the matches are kept for a few at a time.
    if (byLayout.size() >= 64)
        byLayout.clear();
    QVector<const Column *> found(rs.FieldCount(), nullptr);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const auto c = columns.constFind(rs.FieldName(i).toLower());
        if (c != columns.constEnd())
            found[i] = &*c;
    }
    return *byLayout.insert(layout, std::move(found));
}

} // namespace OrderValues
