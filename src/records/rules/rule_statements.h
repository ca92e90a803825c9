#pragma once
// Statements of the equipment rules: each failure throws VbError with the database's reason, so
// the save around them rolls back whole.

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>

#include <memory>

namespace mdlRecords::rulesql {

inline void Exec(DbTool &db, const QString &sql, const QVariantList &values)
{
    if (!db.Execute(sql, values))
        throw VbError(VbErr::DbFailure, db.LastError());
}

inline std::unique_ptr<Recordset> Open(DbTool &db, const QString &sql, const QVariantList &values)
{
    auto rs = db.OpenRecordset(sql, values);
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    return rs;
}

// The row set on its first row; null when the query gives none.
inline std::unique_ptr<Recordset> FirstRow(DbTool &db, const QString &sql, const QVariantList &values)
{
    auto rs = Open(db, sql, values);
    if (rs->RecordCount() == 0)
        return nullptr;
    rs->MoveFirst();
    return rs;
}

// The first column of the first row as a number; 0 for no row or an empty value.
inline double Number(DbTool &db, const QString &sql, const QVariantList &values)
{
    auto rs = FirstRow(db, sql, values);
    return rs ? vb::Val(rs->Field(0).toString()) : 0;
}

// A date value as the engine gives it (a date or its text); invalid when it holds none.
inline QDateTime DateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return vb::CDate(v.toString());
}

inline QDateTime DateOf(const Recordset &rs, const QString &column)
{
    return DateOf(rs.Value(column));
}

} // namespace mdlRecords::rulesql
