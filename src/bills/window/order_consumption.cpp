// The consumption-line commands of the bill window: return, gift and the time charging of a line.
// The rules are the bill editing's; here the window asks, shows and puts the lines back in its grid.

#include "bills/editing/consumption_lines.h"
#include "bills/editing/hotel_bills.h"
#include "bills/linegrid/line_grid.h"
#include "bills/model/cls_order.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/window/order_line_commands.h"
#include "bills/window/order_front_desk.h"
#include "bills/window/line_sum_strip.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/dlg_input.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "users/password_hash.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QLineEdit>

#include <exception>

namespace {

// The current data row of the grid and its line; null when the cursor is on no line.
std::shared_ptr<clsMtl> currentLine(FlexGrid &grid, int &row)
{
    row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows())
        return nullptr;
    return grid.RowObject<clsMtl>(row);
}

// Refuses the line with its message (and clears its row's mark) or asks for the reason a room
// line of another room is given up; true when the line goes on.
bool goesOn(FlexGrid &grid, int row, clsMtl &line, const mdlConsumption::LineCheck &check)
{
    if (!check.Allowed()) {
        ui::MsgBox(check.Refusal, ui::vbExclamation);
        grid.SetIsSelected(row, false);
        return false;
    }
    if (!check.ReasonPrompt.isEmpty())
        mdlConsumption::StopForReason(line, ui::InputBox(check.ReasonPrompt, QString(), check.ReasonDefault));
    return true;
}

// The room the bill is open on: the front desk's seat, else the bill header's code.
QString ownRoomCode(dlgOrder &w)
{
    const OrderFrontDesk *desk = OrderFrontDesk::Of(w);
    const QString header = w.Order() ? w.Order()->Code : QString();
    return mdlConsumption::OwnRoomCode(desk ? &desk->Caller().Code : nullptr, header);
}

} // namespace

void OrderLineCommands::ProcXFTD()
{
    try {
        const QString own = ownRoomCode(mWin);
        if (mdlSystem::IsOperDeniedMsg(mHost.State().msgID, 2))
            return;
        int row = 0;
        const auto line = currentLine(*mWin.grdPage, row);
        if (!line) {
            ui::MsgBox(mdlConsumption::NoReturnLineText(), ui::vbExclamation);
            return;
        }
        if (!goesOn(*mWin.grdPage, row, *line, mdlConsumption::CheckReturn(*line, own)))
            return;
        const auto twin = std::make_shared<clsMtl>(mdlConsumption::ReturnLine(*line, mWin.Order() ? mWin.Order()->Agio : 1));
        if (OrderFrontDesk *desk = OrderFrontDesk::Of(mWin)) {
            // A seat's lines are the desk's: the twin goes in below the line there.
            desk->InsertShownLine(twin, true);
        } else {
            mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), line, row, true);
            const int twinRow = mdlSystem::GridInsertRow(mWin.grdPage, true);
            mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), twin, twinRow, true);
            mdlGridEx::GridSetRowNum(*mWin.grdPage);
        }
        mWin.CalcOrderMtlPrice();
        mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        mHost.State().changed = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcXFTD"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderLineCommands::ProcXFZD()
{
    try {
        const QString own = ownRoomCode(mWin);
        dlgInput dialog(&mWin);
        dialog.Init(11, gstrUserName);
        dialog.exec();
        if (dialog.mRet != 1)
            return;
        bool allowed = false;
        if (!mdlSystem::CheckUserPwd(dialog.cmbField->currentText(), dialog.txtEdit->text(), 1073, 1, allowed) || !allowed)
            return;
        int row = 0;
        const auto line = currentLine(*mWin.grdPage, row);
        if (!line) {
            ui::MsgBox(mdlConsumption::NoGiftLineText(), ui::vbExclamation);
            return;
        }
        if (!goesOn(*mWin.grdPage, row, *line, mdlConsumption::CheckGift(*line, own)))
            return;
        mdlConsumption::GiftLine(*line);
        mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), line, row, true);
        mdlGridEx::GridSetRowNum(*mWin.grdPage);
        mWin.CalcOrderMtlPrice();
        mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
        mHost.State().changed = true;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcXFZD"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderLineCommands::ProcStopJS(int stop)
{
    int row = 0;
    const auto line = currentLine(*mWin.grdPage, row);
    if (!line || !gDbData)
        return;
    const mdlHotel::StopResult check = mdlHotel::CheckStopJS(*line);
    if (check == mdlHotel::StopResult::NotSaved) {
        ui::MsgBox(mdlHotel::StopNotSavedText(), ui::vbExclamation);
        return;
    }
    if (check != mdlHotel::StopResult::Changed)
        return;
    if (ui::MsgBox(mdlHotel::StopQuestion(stop), ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
        return;
    if (mdlHotel::ProcEditStopJS(*gDbData, *line, stop) == mdlHotel::StopResult::Changed)
        ui::MsgBox(mdlHotel::StopChangedText(), ui::vbInformation);
}
