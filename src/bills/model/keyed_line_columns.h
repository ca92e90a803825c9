#pragma once
// The columns of a bill's keyed lines (fee, settlement and voucher lines) in a line grid: a column
// shows the line's value under its key (without regard to case) and an entry goes into that value,
// added to the line when it has none yet. The line grid of a fee or voucher bill binds it, so each
// row holds its line and the lines are read from the rows' records, never from their cells.

#include "bills/model/keyed_line.h"
#include "platform/grid/record_columns.h"

#include <memory>

class KeyedLineColumns : public RecordColumns
{
public:
    // The one map every keyed line grid binds: it knows every key.
    static std::shared_ptr<const KeyedLineColumns> Shared();

    int Field(QStringView key) const override;
    bool IsRecord(const QVariant &data) const override;
    QVariant NewRecord() const override;
    QString Text(const QVariant &record, int field) const override;
    bool SetText(const QVariant &record, int field, const QString &text) const override;

    // The line a row's data holds; null when it holds none.
    static std::shared_ptr<KeyedLine> LineOf(const QVariant &data);
    static QVariant RecordOf(KeyedLine line);

private:
    // The key of a field, as it was first asked for.
    static QString keyOf(int field);
};
