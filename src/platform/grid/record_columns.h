#pragma once
// How a grid shows records kept as its rows' data. A column whose key the map knows shows the
// record's member, computed when it is read, and an entry in it goes into the record: the record
// is the line, the cell only shows it. Columns the map does not know and column 0 (the line
// number) keep their own text; so do rows without a record, unless the grid makes every row a
// record (FlexGridModel::BindRecords).

#include <QString>
#include <QStringView>
#include <QVariant>

class RecordColumns
{
public:
    virtual ~RecordColumns() = default;

    // The field behind a column key, -1 when the map does not know the key.
    virtual int Field(QStringView key) const = 0;
    // Whether a row's data is a record of this map.
    virtual bool IsRecord(const QVariant &data) const = 0;
    // A new, empty record for a row that gets its first entry in a known column.
    virtual QVariant NewRecord() const = 0;
    // The text a field shows.
    virtual QString Text(const QVariant &record, int field) const = 0;
    // Puts an entry into the record; false when the field cannot take one (a computed value),
    // and the entry is dropped.
    virtual bool SetText(const QVariant &record, int field, const QString &text) const = 0;
};
