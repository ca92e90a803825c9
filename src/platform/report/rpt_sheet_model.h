#pragma once
// The table model the designer edits a report sheet through: texts (formulas as typed), fonts,
// alignment and colours of the cells. Column captions are the letters formulas use.

#include "platform/report/rpt_sheet.h"

#include <QAbstractTableModel>

namespace rpt {

class RptSheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RptSheetModel(RptSheet *sheet, QObject *parent = nullptr);

    RptSheet *Sheet() const { return mSheet; }
    // After any change of the sheet's shape or look made from outside the model.
    void Reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool Editable() const { return mEditable; }
    void SetEditable(bool on) { mEditable = on; }

signals:
    // A cell text was typed in.
    void SheetEdited();

private:
    RptSheet *mSheet;
    bool mEditable = true;
};

} // namespace rpt
