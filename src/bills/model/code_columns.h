#pragma once
// The columns of the per-unit code rows beside a stock bill's goods lines: "CLCode" the goods,
// "BarCode" its barcode, "AntiCode" the scanned code and "Amount" the units it stands for. The
// detail grid binds it, so a row's cells show its code row and the rows are the bill's codes.
// An "Amount" entry is a number (blank is 0); any other entry is refused and the row keeps its
// quantity. Other columns of the grid ("BillCode") keep their own text.

#include "bills/model/anti_code_row.h"
#include "platform/grid/record_columns.h"

#include <memory>

class AntiCodeColumns : public RecordColumns
{
public:
    // The one map every code grid binds.
    static std::shared_ptr<const AntiCodeColumns> Shared();

    int Field(QStringView key) const override;
    bool IsRecord(const QVariant &data) const override;
    QVariant NewRecord() const override;
    QString Text(const QVariant &record, int field) const override;
    bool SetText(const QVariant &record, int field, const QString &text) const override;

    // The code row a row's data holds; null when it holds none.
    static std::shared_ptr<mdlJxc::AntiCodeRow> RowOf(const QVariant &data);
    static QVariant RecordOf(const mdlJxc::AntiCodeRow &code);
};
