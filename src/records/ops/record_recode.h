#pragma once
// Giving records regular new codes in one pass: a prefix and a zero-padded running number, the
// code taken from the second code (CodeEx), or the second code taken from the code. One
// transaction with bound values: a new code that another record already has, or a goods code
// that bill lines or stock rows still name, refuses the whole run.

#include <QString>
#include <QVector>

class DbTool;

namespace mdlDoc {

struct ReCodeOptions
{
    int Type = 0;         // rule 1's column: 0 Code, otherwise BarCode
    int ReCodeType = 0;   // 0 prefix and number, 1 Code = CodeEx, 2 CodeEx = Code
    bool OnlyEmpty = false; // only records whose column to be written is empty
    QString PreCode = QStringLiteral("A");
    int CodeLen = 6;
    bool AddID0 = false;  // rule 2: append "_" and the ID
    bool AddID1 = false;  // rule 3: append "_" and the ID
    bool UseStartNo = false;
    double StartNo = 0;
};

// One record that got a new value.
struct ReCodeChange
{
    qint64 ID = 0;
    QString Column;   // Code, BarCode or CodeEx
    QString OldValue;
    QString NewValue;
    QString OldCode;  // the record's Code before the run
};

// The column a rule writes.
QString ReCodeColumn(const ReCodeOptions &options);
// Rule 1's value for a running number: prefix A, length 6 and 12 give A000012.
QString ReCodeValue(const QString &prefix, int length, qint64 number);

// Re-codes the records `ids` of `table` in that order; the changes made come back in `changes`.
// False with the reason in `message` when refused or failed; then nothing has changed.
bool ObjectReCodeRecords(DbTool &data, const QString &table, const ReCodeOptions &options, const QVector<qint64> &ids,
                         QVector<ReCodeChange> &changes, QString &message);

} // namespace mdlDoc
