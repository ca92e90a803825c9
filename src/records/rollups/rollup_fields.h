#pragma once
// The field texts of the form a record was saved from, as the roll-ups after the save read them:
// by field name, any letter case. The record dialog fills one from its field controls; a deletion
// from a list tab has no form and passes none.

#include <QHash>
#include <QString>

namespace mdlControl {

class RollupFields
{
public:
    void Set(const QString &field, const QString &text) { mTexts.insert(field.toLower(), text); }
    bool Has(const QString &field) const { return mTexts.contains(field.toLower()); }
    // "" for a field the form does not have.
    QString Text(const QString &field) const { return mTexts.value(field.toLower()); }

private:
    QHash<QString, QString> mTexts;
};

} // namespace mdlControl
