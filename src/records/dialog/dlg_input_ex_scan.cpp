// Scanning into the detail grid of the record dialog (goods lines by barcode or code, assets by
// barcode with a counted quantity), the automatic asset stocktake and the grid's pop-up menu.

#include "records/dialog/dlg_input_ex.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "goods/goods_lookups.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/rules/asset_scan.h"

#include <QLineEdit>
#include <QMenu>

// Pressing Enter in the scan box books the scan, and the grid's context menu is built afresh at
// each request, so its entries follow the current grid type. Each action carries its command
// number as data for DetailMenuCommand.
void dlgInputEx::connectScanning()
{
    connect(txtBarCode, &QLineEdit::returnPressed, this, &dlgInputEx::ProcBarCode);
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &FlexGrid::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuDetail"));
        for (const auto &[caption, id] : DetailMenuItems())
            menu.addAction(caption)->setData(id);
        // exec returns null when the menu is closed without a choice.
        if (QAction *chosen = menu.exec(grdPage->viewport()->mapToGlobal(at)))
            DetailMenuCommand(chosen->data().toInt());
    });
}

void dlgInputEx::ProcBarCode()
{
    // An empty scan adds nothing.
    if (txtBarCode->text().isEmpty())
        return;
    // Only detail types 1 (goods) and 6 (assets) take scans; for others the text stays in the box.
    if (mlngPropType == 1)
        InsertMtlByCode();
    else if (mlngPropType == 6)
        InsertSBByBarCode();
}

// A barcode already in the grid raises the amount of its line by 1, so a line with 3 goes to 4.
// Otherwise the goods are looked up and added as a new line.
void dlgInputEx::InsertMtlByCode()
{
    const QString text = txtBarCode->text();
    try {
        const int barCol = grdPage->ColIndex(u"BarCode");
        // Without a usable column the result is -1, which is below the fixed rows and so counts as
        // not found.
        const int row = barCol > 0 ? grdPage->FindRow(text, grdPage->FixedRows(), barCol, false, true) : -1;
        if (row >= grdPage->FixedRows()) {
            if (auto line = grdPage->RowObject<clsMtl>(row)) {
                line->SetAmount(line->Amount() + 1);
                mdlMtl::UpdateMtlToGrid(grdPage->Model(), line, row, true);
            }
        } else {
            clsMtl line = mdlMtl::GetMtlFromDBByCode(text, 2, {}, QStringLiteral("BarCode"));
            if (line.Code.isEmpty()) {
                // Not a barcode: perhaps the goods code itself. Neither leaves the text to correct.
                line = mdlMtl::GetMtlFromDBByCode(text, 2, {}, QStringLiteral("Code"));
                if (line.Code.isEmpty())
                    return;
            } else {
                line.SetAmount(1);
            }
            InsertMtl(line, true);
        }
        // Reached only when the scan was handled; an unknown code or an exception leaves the text
        // in the box.
        txtBarCode->clear();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InsertMtlByCode"), {}, e.Number, e.Text);
    }
}

// Books the pieces that SplitAssetScan could read, even if a later one is faulty. Entering the
// same text again is harmless for assets already listed with their barcode, because their count is
// replaced rather than added to.
void dlgInputEx::InsertSBByBarCode()
{
    QVector<mdlRecords::AssetScanPiece> pieces;
    const bool whole = mdlRecords::SplitAssetScan(txtBarCode->text(), pieces);
    for (mdlRecords::AssetScanPiece &piece : pieces)
        InsertSBBarCodeEx(piece.BarCode, piece.Amount);
    if (!whole) {
        // The pieces after one without a counted number wait in the box.
        mdlFile::WriteErrLog(this, QStringLiteral("InsertSBByBarCode"), {}, 13, QStringLiteral("数量不是数字"));
        return;
    }
    txtBarCode->clear();
}

// dAmount enters as the counted quantity and may be changed: for an asset already in the grid it
// leaves as the difference to the book quantity.
void dlgInputEx::InsertSBBarCodeEx(const QString &sBarCode, double &dAmount)
{
    const int barCol = grdPage->ColIndex(u"BarCode");
    auto inGrid = [&] { return barCol > 0 ? grdPage->FindRow(sBarCode, grdPage->FixedRows(), barCol, false, true) : -1; };
    const int row = inGrid();
    if (row >= grdPage->FixedRows()) {
        // The count replaces the one counted before.
        setCell(row, QStringLiteral("AmountEx"), vb::NumText(dAmount));
        // Counted minus book: with 8 counted and an Amount of 10, AmountEx becomes 8 and
        // AmountDiff -2. Without an Amount column the count itself is written as the difference.
        if (grdPage->ColIndex(u"Amount") > 0)
            dAmount -= vb::Val(cell(row, QStringLiteral("Amount")));
        setCell(row, QStringLiteral("AmountDiff"), vb::NumText(dAmount));
        CalcEquipAmount(row);
        CalcPropTotal();
        return;
    }
    auto rs = dataDb().OpenRecordset(QStringLiteral("SELECT * FROM EquipMent WHERE BarCode = ?"), {sBarCode});
    // A barcode unknown to the table adds no line and shows no message.
    if (!rs || rs->RecordCount() == 0 || inGrid() >= grdPage->FixedRows())
        return;
    rs->MoveFirst();
    InsertRelObjByRs(*rs, dAmount);
    // The new row is found again by its barcode, since its position is not returned here. Amounts
    // and totals are recalculated only if it is there.
    const int added = barCol > 0 ? inGrid() : -1;
    if (added >= grdPage->FixedRows()) {
        CalcEquipAmount(added);
        CalcPropTotal();
    }
}

// Replaces the detail grid with the assets whose UseDepartMent equals the department in the form,
// then prepares them for counting.
void dlgInputEx::AutoEquipPD()
{
    if (!Field(QStringLiteral("DepartMent"))) {
        ui::MsgBox(QStringLiteral("无部门设置字段，无法自动盘点！"), ui::vbOKOnly);
        return;
    }
    if (grdPage->Rows() > grdPage->FixedRows()
        && ui::MsgBox(QStringLiteral("自动盘点将替换明细中已有的资产，是否继续？"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // ID is selected a second time as ObjID, so the row set offers the asset's key under the name
    // a detail line uses for its object.
    auto rs = dataDb().OpenRecordset(QStringLiteral("SELECT *, ID AS ObjID FROM EquipMent WHERE UseDepartMent = ?"),
                                     {FieldText(QStringLiteral("DepartMent")).trimmed()});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("AutoEquipPD"), {}, 0, dataDb().LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs, true, 0, true);
    // Nothing is counted yet: each asset starts with the count 0, its whole book quantity short.
    for (int row = grdPage->FixedRows(); row < grdPage->Rows(); ++row) {
        // Only a blank count is set to 0; a value that came with the load is kept.
        if (cell(row, QStringLiteral("AmountEx")).trimmed().isEmpty())
            setCell(row, QStringLiteral("AmountEx"), QStringLiteral("0"));
        CalcEquipAmount(row);
    }
    // The total is needed once, after each row has its own amounts.
    CalcPropTotal();
}

// The numbers are the commands that DetailMenuCommand switches on, so a new entry needs a case
// there as well. Only grid type 5036 offers the automatic stocktake.
QList<QPair<QString, int>> dlgInputEx::DetailMenuItems() const
{
    QList<QPair<QString, int>> items = {{QStringLiteral("插入"), 1124}, {QStringLiteral("删除"), 1126}, {QStringLiteral("显示隐藏列"), 3}};
    if (mlngGridType == 5036)
        items.append({QStringLiteral("自动盘点资产"), -4});
    return items;
}

void dlgInputEx::DetailMenuCommand(int id)
{
    switch (id) {
    case 1124: mdlSystem::GridInsertRow(grdPage, true); break;
    case 1126: DelProp(); break;
    case 3:
        // The column settings are stored per detail grid type, so without one there is nothing to
        // open.
        if (mlngGridTypeC > 0) {
            dlgGridSet set(this);
            set.Init(grdPage, mlngGridTypeC, 0, nullptr);
            set.exec();
        }
        break;
    case -4: AutoEquipPD(); break;
    default: break;
    }
}
