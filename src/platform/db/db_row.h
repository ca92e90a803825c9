#pragma once
// One row of a query as DbTool::ReadValues hands it over: the values the Qt driver would give for
// its columns, whether they were read through the driver or straight from the engine.

#include <QList>
#include <QVariant>

class DbRow
{
public:
    explicit DbRow(const QList<QVariant> &values)
        : mValues(values)
    {
    }

    int count() const { return int(mValues.size()); }
    // An invalid value for a column the row does not have, as QSqlQuery::value gives.
    QVariant value(int i) const { return i >= 0 && i < mValues.size() ? mValues.at(i) : QVariant(); }
    bool isNull(int i) const { return i < 0 || i >= mValues.size() || mValues.at(i).isNull(); }
    const QList<QVariant> &values() const { return mValues; }

private:
    const QList<QVariant> &mValues;
};
