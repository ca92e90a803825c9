#pragma once
// The sheet on screen in design mode: a table view over the sheet model that shows merges,
// column widths, row heights and border lines, and reports the selected block.

#include "platform/report/rpt_sheet_model.h"

#include <QTableView>

namespace rpt {

class RptDesignView : public QTableView
{
    Q_OBJECT
public:
    explicit RptDesignView(RptSheet *sheet, QWidget *parent = nullptr);

    RptSheetModel &Model() { return *mModel; }
    // Takes the sheet's shape, merges, widths and heights again.
    void Reload();
    // The selected block (the current cell when nothing is selected); rows and columns from 1.
    RptRange Selection() const;
    int CurrentRow() const { return currentIndex().row() + 1; }
    int CurrentCol() const { return currentIndex().column() + 1; }
    // Selects a block and makes its first cell current.
    void Select(const RptRange &range);

signals:
    // The current cell moved.
    void CellChanged();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void sectionResized(Qt::Orientation orientation, int logical, int newSize);

    RptSheetModel *mModel;
    bool mReloading = false;
};

} // namespace rpt
