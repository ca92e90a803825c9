#pragma once
// Matching the fields of a row set to a record's own columns by name, once per layout of row sets.

#include <QHash>
#include <QString>
#include <QVector>

#include "platform/db/recordset.h"

namespace OrderValues {

// What `make` works out of the fields of `rs` (a QVector<T>), kept per layout of row sets: every
// line of a bill is saved through one, and a connection saves every bill of a kind through the
// same one. Each call site (each `make`) keeps its own results, on each thread.
template <typename T, typename Make>
QVector<T> PerLayout(const Recordset &rs, Make make)
{
    thread_local QHash<quint64, QVector<T>> byLayout;
    const quint64 layout = rs.LayoutId();
    const auto it = byLayout.constFind(layout);
    if (it != byLayout.constEnd())
        return *it;
    // Row sets read once leave their layouts behind: the results are kept for a few at a time.
    if (byLayout.size() >= 64)
        byLayout.clear();
    return *byLayout.insert(layout, make(rs));
}

// The column of `columns` (keyed by lower-case name) of each field of `rs`, null for a field that
// is none, matched once per layout of row sets. `columns` must be one map that lives as long as
// the program (each kind of column keeps its own matches).
template <typename Column>
QVector<const Column *> FieldColumns(const Recordset &rs, const QHash<QString, Column> &columns)
{
    return PerLayout<const Column *>(rs, [&columns](const Recordset &r) {
        QVector<const Column *> found(r.FieldCount(), nullptr);
        for (int i = 0; i < r.FieldCount(); ++i) {
            const auto c = columns.constFind(r.FieldName(i).toLower());
            if (c != columns.constEnd())
                found[i] = &*c;
        }
        return found;
    });
}

} // namespace OrderValues
