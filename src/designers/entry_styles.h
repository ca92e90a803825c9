#pragma once
// Entry-form styles: variants of a record type's (or bill kind's) entry form, each a row of the
// type's list table under its own number whose ParentID is the base type, with its own grid kind
// (GridList and GridDisp rows copied from the base) and its own fields and templates.

#include <QString>
#include <QVector>

class DbTool;

namespace mdlDesign {

// The number of the next style of `base`: the base padded with "0" to four digits, then a
// sequence number of at least two digits, starting after the styles the base already has and
// stepping over numbers in use. 0 when the base has more than four digits.
qint64 NextStyleNumber(DbTool &sys, const QString &listTable, qint64 base);

// A new style of `base` with the base's list row and grid kind copied under its number, in one
// transaction; `number` gets it. False with the reason, nothing stored.
bool AddStyle(DbTool &sys, const QString &listTable, qint64 base, qint64 &number, QString *error);

// Deletes styles with their fields, list rows, grid kinds and print templates (`rptTable`) in
// one transaction of the system database; then the groups of `groupTable` in the account set
// (`data`, may be null) that carry one of them go back to `base`. False with the reason.
bool DeleteStyles(DbTool &sys, const QString &listTable, const QString &fieldTable, const QString &rptTable,
                  const QVector<qint64> &styles, DbTool *data, const QString &groupTable, qint64 base, QString *error);

} // namespace mdlDesign
