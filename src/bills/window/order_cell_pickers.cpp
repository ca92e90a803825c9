// The bill window's pickers inside the line grid: the date picker over date cells, and the
// dictionary behind the entry "编辑..." of a dictionary column's list.

#include "bills/window/order_cell_pickers.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"

#include "bills/linegrid/line_grid.h"
#include "bills/window/grid_date_picker.h"
#include "core/globals.h"
#include "fields/field_clicks.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"

OrderCellPickers::OrderCellPickers(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    dtPick = new GridDatePicker(*mWin.grdPage, [this](int row, int col) { dtPick_Change(row, col); });
    connect(mWin.grdPage, &FlexGrid::StartEdit, this, [this](int row, int col, bool &cancel) { grdPage_StartEdit(row, col, cancel); });
}

void OrderCellPickers::grdPage_StartEdit(int row, int col, bool &cancel)
{
    if (row < mWin.grdPage->FixedRows() || mWin.grdPage->ColDataType(col) != flex::TypeDate)
        return;
    cancel = true;
    dtPick->Open(row, col);
}

void OrderCellPickers::dtPick_Change(int row, int /*col*/)
{
    if (mHost.State().propType == 1) {
        if (const auto line = mWin.grdPage->RowObject<clsMtl>(row))
            line->IsSaved = false;
    }
    // A date picked is an edit of the bill like a typed one: closing asks to save it.
    mHost.State().changed = true;
}

QString OrderCellPickers::ChooseFromDictionary(const QString &columnKey)
{
    const auto &show = mdlControl::Pickers().ShowTypeSet;
    if (!show || !gDbData)
        return {};
    const qint64 id =
        gDbData->Scalar(QStringLiteral("SELECT ID FROM Pub_TypeList WHERE Code = ?"), {columnKey}).toLongLong();
    mdlControl::DictionaryRequest request;
    request.selector = QString::number(id) + QLatin1Char('K');
    request.detailTable = QStringLiteral("Pub_TypeDetail");
    request.form = &mWin;
    const mdlControl::DictionaryChoice choice = show(request);
    return choice.accepted ? choice.name : QString();
}
