// "引用" on the detail toolbar: the picker that brings detail rows, chosen by the record type and
// its detail kind. Goods-based records take goods from the goods window, which hands each pick to
// InsertMtl; the asset and employee lists answer through SetControlText; the source-record
// picker lists the rows of the record type's related table and hands the chosen ones back to
// InsertRelOrderInfo.

#include "records/dialog/dlg_input_ex.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "fields/field_clicks.h"
#include "platform/grid/flexgrid.h"
#include "shell/frm_main.h"
#include "shell/goods_target.h"
#include "shell/nav_registry.h"
#include "shell/rel_order_picker_target.h"
#include "shell/rel_order_target.h"

#include <utility>

namespace {

// The source-record picker hands its list to the record dialog; the bill-line calls it makes for
// a bill window mean nothing to a record and are ignored.
class DetailSourceTarget : public RelOrderTarget
{
public:
    explicit DetailSourceTarget(dlgInputEx &dialog)
        : mDialog(dialog)
    {
    }
    bool InsertRelOrderInfo(FlexGrid &grdSrc) override { return mDialog.InsertRelOrderInfo(grdSrc); }
    bool InsertMtlByRelOrder(const QString &, int, const QString &, qint64) override { return false; }
    bool InsertFeeBySQD(const QString &, int) override { return false; }

private:
    dlgInputEx &mDialog;
};

bool isGoodsType(int type)
{
    return type == 5003 || type == 5073 || type == 6003 || type == 6112;
}

bool isAssetType(int type)
{
    return type == 5106 || type == 6026 || type == 6027 || type == 6038 || type == 6053 || type == 6073
        || type == 6074;
}

} // namespace

void dlgInputEx::PickDetails()
{
    try {
        const mdlControl::FieldPickers &pickers = mdlControl::Pickers();
        if (isGoodsType(mlngGridType)) {
            ShowMtlPick();
            return;
        }
        if (isAssetType(mlngGridType) || mlngPropType == 6) {
            if (!pickers.ShowCustomerPick6)
                return;
            SqlCondition condition;
            if (mlngGridType == 5106) {
                condition.Add(QStringLiteral("ID <> ? And (IsMain=0 Or IsMain Is Null)"), {mlngID});
            } else if (mlngGridType == 6053) {
                const QString department = FieldText(QStringLiteral("OldDepartMent"));
                if (!department.isEmpty())
                    condition.Add(QStringLiteral("UseDepartMent = ?"), {department});
            }
            pickers.ShowCustomerPick6(this, 1, condition);
            return;
        }
        if (mlngPropType == 7) {
            if (pickers.ShowCustomerPick7)
                pickers.ShowCustomerPick7(this, 1);
            return;
        }
        DetailSourceTarget target(*this);
        const std::unique_ptr<QWidget> picker(mdlNav::NewWindow(QStringLiteral("dlgRelOrder"), frmMain::instance()));
        if (auto *rel = mdlNav::As<RelOrderPickerTarget>(picker.get())) {
            rel->InitRel(mstrTableRel, mstrDateCode, mlngGridTypeC + 1, &target);
            mdlNav::ShowWindow(picker.get(), true);
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("tbrProp_ButtonClick"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void dlgInputEx::ShowMtlPick()
{
    // The current line's goods (the row's own line), for the picker to start on.
    std::shared_ptr<clsMtl> current;
    const int row = grdPage->Row();
    if (row >= grdPage->FixedRows() && row < grdPage->Rows())
        current = grdPage->RowObject<clsMtl>(row);
    const std::unique_ptr<QWidget> picker(mdlNav::NewWindow(QStringLiteral("frmGoods"), frmMain::instance()));
    if (auto *goods = mdlNav::As<GoodsTarget>(picker.get())) {
        goods->Init(1, this, current.get());
        mdlNav::ShowWindow(picker.get(), true);
    }
}

void dlgInputEx::InsertMtl(clsMtl &line)
{
    InsertMtl(std::as_const(line), false);
}
