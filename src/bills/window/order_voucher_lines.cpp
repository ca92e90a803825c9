// The cell buttons of voucher lines: the chart of accounts behind the account cells and the memo
// dictionary behind the memo cell. The choice goes into the bill's line through the editor, and
// the row shows the line.

#include "bills/window/order_line_commands.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"

#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_kind.h"
#include "bills/engine/order_tables.h"
#include "bills/lines/voucher_lines.h"
#include "bills/linegrid/keyed_line_grid.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "fields/field_clicks.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"

bool OrderLineCommands::ProcVoucherChooser(int row, int col)
{
    const QString key = mWin.grdPage->ColKey(col).toLower();
    const bool account = key == QLatin1String("subcode") || key == QLatin1String("subname");
    if (!account && key != QLatin1String("certmemo"))
        return false;
    const auto &show = mdlControl::Pickers().ShowTypeSet;
    if (mdlJxc::GetOrderTable(mHost.Kind().OrderType).isEmpty() || !show || row < mWin.grdPage->FixedRows() || row >= mWin.grdPage->Rows())
        return false;
    mdlControl::DictionaryRequest request;
    request.form = &mWin;
    if (account) {
        request.selector = QStringLiteral("191K");
        request.detailTable = QStringLiteral("CW_SubjectNew");
        request.asTree = true;
    } else {
        request.selector = QStringLiteral("193K");
        request.detailTable = QStringLiteral("Pub_TypeDetail");
    }
    const mdlControl::DictionaryChoice choice = show(request);
    if (!choice.accepted)
        return false;
    mdlLineEdit::VoucherAccount chosen;
    if (account) {
        if (!choice.hasNode)
            return false;
        chosen = mdlLineEdit::AccountOfNode(gDbData.get(), choice.nodeID, choice.nodeText);
        if (!chosen.Found) {
            mdlFile::WriteErrLog(&mWin, QStringLiteral("grdPage_CellButtonClick"), choice.nodeText, 0,
                                 QStringLiteral("所选节点不是会计科目"));
            return false;
        }
    }
    const int index = row - mWin.grdPage->FixedRows();
    const BillEditResult edited = mWin.Editor().EditFeeLine(index, [&](KeyedLine &line) {
        if (account)
            mdlLineEdit::SetVoucherAccount(line, chosen);
        else
            mdlLineEdit::SetVoucherMemo(line, choice.name);
    });
    if (!edited.Done) {
        mHost.Tell(edited);
        return false;
    }
    mdlLineGrid::WriteLine(mWin.grdPage->Model(), row, mWin.Editor().Document().FeeLines().at(std::size_t(index)));
    // A chosen account or memo is an edit of the bill like a typed one: closing asks to save it.
    mHost.State().changed = true;
    return true;
}
