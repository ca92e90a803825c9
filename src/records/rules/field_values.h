#pragma once
// The fields of an open record as the record rules see them: texts by field name, case ignored.
// The record dialog hands its field controls through it; tests hand a plain map.

#include <QString>

namespace mdlRecords {

class FieldValues
{
public:
    virtual ~FieldValues() = default;
    // Whether the record type has the field.
    virtual bool Has(const QString &field) const = 0;
    // The field's text ("" for a field the type lacks).
    virtual QString Text(const QString &field) const = 0;
    // Writes the field as typing would, so that its own rules run in turn; nothing for a field
    // the type lacks.
    virtual void SetText(const QString &field, const QString &text) = 0;
};

} // namespace mdlRecords
