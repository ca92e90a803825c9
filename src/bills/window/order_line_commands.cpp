// The bill window's line commands: the line toolbar, the pop-up menus of the line grid, the keys
// of the grid, and the commands they send by id (moving, renumbering, discounting lines, batch
// numbers, stocktaking, column settings, the goods window for the current line).

#include "bills/linegrid/goods_rows.h"
#include "bills/window/order_line_commands.h"

#include "bills/lines/line_command_state.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_kind.h"
#include "bills/window/order_cell_pickers.h"
#include "bills/window/order_printing.h"
#include "bills/window/order_sources.h"
#include "bills/window/order_front_desk.h"

#include "bills/window/line_grid_edit.h"
#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "export/grid_export.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "goods/bom.h"
#include "goods/goods_library.h"
#include "goods/stock_checks.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_key_enter.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_row_order.h"
#include "grid/keyed_toolbar.h"
#include "bills/window/grid_batch_edit_mtl.h"
#include "bills/window/line_sum_strip.h"
#include "import/grid_copy.h"
#include "import/import_entry.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace {

// Caption and pattern pairs split by "|", shared by the open and save dialogs of the price list.
const QString kPriceFiles = QStringLiteral("商品价格文件(*.mtl)|*.mtl|所有文件(*.*)|*.*");

// Hangs a drop-down menu on a toolbar button. Each entry carries its key as data, and the one
// triggered handler hands that key to clicked. The handler is captured by copy because the
// connection lives on after the caller's function object is gone. The parent owns the menu.
QMenu *buttonMenu(QWidget *parent, QAction *button, std::initializer_list<std::pair<const char16_t *, const char *>> items,
                  const std::function<void(const QString &)> &clicked)
{
    auto *menu = new QMenu(parent);
    for (const auto &[caption, key] : items) {
        QAction *a = menu->addAction(QString::fromUtf16(caption));
        a->setObjectName(QLatin1String(key));
        a->setData(QLatin1String(key));
    }
    QObject::connect(menu, &QMenu::triggered, parent, [clicked](QAction *a) { clicked(a->data().toString()); });
    button->setMenu(menu);
    return menu;
}

} // namespace

// Being a child of the window, this object goes with it, and so do the connections made here with
// it as context. The keyed toolbar has to exist before its buttons can be looked up for tool tips,
// visibility and menus.
OrderLineCommands::OrderLineCommands(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    // Toolbar buttons and drop-down entries share this handler, so a key must be unique across
    // both.
    const auto clicked = [this](const QString &key) { tbrProp_ButtonClick(key); };
    tbrProp = mdlGridEx::MakeKeyedToolBar(&mWin, QStringLiteral("tbrProp"),
                                          {{u"增加", "Add"}, {u"消费退单", "AddLike"}, {u"修改", "Edit"},
                                           {u"删除", "Delete"}, {u"导入", "Import"}, {u"导出", "Excel"}},
                                          clicked);
    tbrProp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto key = [this](const char *k) { return mdlGridEx::KeyedButton(tbrProp, k); };
    key("Add")->setToolTip(QStringLiteral("增加"));
    key("Edit")->setToolTip(QStringLiteral("修改"));
    key("Delete")->setToolTip(QStringLiteral("删除"));
    key("Excel")->setToolTip(QStringLiteral("导出到Excel"));
    // Hospitality only, and editing a line is typing into it.
    key("AddLike")->setVisible(false);
    key("Edit")->setVisible(false);
    buttonMenu(&mWin, key("Import"), {{u"导入单价", "ImpPrice"}, {u"导入卡号", "ImpBarCode"}}, clicked);
    buttonMenu(&mWin, key("Excel"), {{u"导出单价", "ExpPrice"}}, clicked);
    // In this popup mode only the arrow opens the menu; a click on the button itself still sends
    // "Import" or "Excel".
    for (const char *k : {"Import", "Excel"})
        if (auto *b = qobject_cast<QToolButton *>(tbrProp->widgetForAction(key(k))))
            b->setPopupMode(QToolButton::MenuButtonPopup);
    // Inserting at the grid's own index pushes the grid down one place, which puts the toolbar
    // directly above it.
    if (auto *main = qobject_cast<QVBoxLayout *>(mWin.layout()))
        main->insertWidget(main->indexOf(mWin.grdPage), tbrProp);

    connect(mWin.grdPage, &FlexGrid::KeyDown, this, [this](int &k, Qt::KeyboardModifiers shift) {
        // Backspace, or Delete alone, opens the cell's editor empty (where the cell may be edited).
        mdlSystem::GridKeyDownClear(mWin.grdPage, k, shift);
        // The key travels by reference through both handlers, so this one sees whatever the
        // clearing step left in it.
        grdPage_KeyDownEx(k);
    });
    connect(mWin.grdPage, &FlexGrid::KeyUp, this, [this](int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            mdlGridEx::GridKeyEnter(*mWin.grdPage, glngKeyEnter);
    });
    // The tip is a child of the grid's viewport, so cell rectangles can be used as its position
    // without conversion.
    lblTip = new QLabel(QStringLiteral("提示"), mWin.grdPage->viewport());
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setStyleSheet(QStringLiteral("background-color: #ffffe1; border: 1px solid gray; padding: 2px;"));
    lblTip->setWordWrap(true);
    lblTip->hide();
    connect(mWin.grdPage, &FlexGrid::AfterSelChange, this, [this](int, int, int newRow, int newCol) { grdPage_SelChange(newRow, newCol); });
    connect(mWin.grdPage, &FlexGrid::AfterRowColChange, this, &OrderLineCommands::grdPage_AfterRowColChange);
    connect(mWin.grdPage, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { grdPage_MouseDown(button); });
    // Keeps the sum strip's columns under those of the grid: a resized column passes its width
    // down, except column 0, and the strip's horizontal scrolling below moves the grid along.
    connect(mWin.grdPage, &FlexGrid::AfterUserResize, this, [this](int, int col) {
        if (col > 0 && col < mWin.grdSum->Cols())
            mWin.grdSum->SetColWidth(col, mWin.grdPage->ColWidth(col));
    });
    connect(mWin.grdSum, &FlexGrid::AfterScroll, this,
            [this](int, int, int, int newLeftCol) { mWin.grdPage->SetLeftCol(newLeftCol); });
}

// ---- keys and mouse ----

void OrderLineCommands::grdPage_SelChange(int row, int col)
{
    // Two columns have a tip: CLName shows the stock text of the line's goods to the right of the
    // cell, Remark shows its full text under the cell at the cell's width. Selecting a cell of
    // another column, or a header row, hides it.
    try {
        const QString key = col >= 0 ? mWin.grdPage->ColKey(col) : QString();
        const QRect cell = mWin.grdPage->CellRect(row, col);
        const int below = cell.bottom() + 1;
        // Puts the tip under the cell, or, where it would run past the viewport, raises it so that
        // its bottom edge meets the cell's. With below at 360, a tip 60 high and a viewport of
        // 400, 420 is too far and the top becomes 300. The size is adjusted first because the
        // height depends on the text just set.
        const auto place = [this, below](int left) {
            lblTip->adjustSize();
            const int top = below + lblTip->height() <= mWin.grdPage->viewport()->height() ? below : below - lblTip->height();
            lblTip->move(left, top);
            lblTip->show();
            lblTip->raise();
        };
        if (key == QLatin1String("CLName") && row >= mWin.grdPage->FixedRows() && !cell.isEmpty()) {
            const auto line = mWin.grdPage->RowObject<clsMtl>(row);
            if (!line || line->name.isEmpty())
                return;
            // The Remark branch fixes the label's width, which sets both limits. Both are released
            // here, or a goods tip shown after a remark would keep the remark's width.
            lblTip->setMinimumWidth(0);
            lblTip->setMaximumWidth(QWIDGETSIZE_MAX);
            lblTip->setText(mdlMtl::GetCKAmountTip(*line, true));
            place(cell.right() + 1);
        } else if (key == QLatin1String("Remark") && row >= mWin.grdPage->FixedRows() && !cell.isEmpty()) {
            const QString text = mWin.grdPage->TextMatrix(row, col);
            if (text.isEmpty())
                return;
            lblTip->setText(text);
            lblTip->setFixedWidth(cell.width());
            place(cell.left());
        } else {
            lblTip->hide();
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("grdPage_SelChange"), {}, 0, QString::fromUtf8(e.what()));
    }
}

void OrderLineCommands::grdPage_KeyDownEx(int &key)
{
    try {
        // Insert adds a line from any row; Down does so only from the last row, and only with
        // glngKeyDownAppend at 1. In a grid of 10 rows that is row 9.
        const bool add = key == Qt::Key_Insert
                         || (key == Qt::Key_Down && mWin.grdPage->Row() == mWin.grdPage->Rows() - 1 && glngKeyDownAppend == 1);
        if (!add || !mWin.LinesEditable())
            return;
        if (mHost.Kind().OrderType < 60)
            mWin.ProcAddDelMtl(2);
        else
            ProcAddDelFee(2);
        // Zeroed through the reference, so that code reading the key after this handler finds it
        // used up.
        key = 0;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("grdPage_KeyDownEx"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Modes 5 and 6 are the ids KeyCommand returns for F3 and F4: the first empties and focuses the
// bar code box, the second opens the current line's Amount cell for typing. Focus and selection
// come before EditCell, which is given no cell of its own. Without a current line or an Amount
// column mode 6 does nothing.
void OrderLineCommands::FocusInput(int lngMode)
{
    if (lngMode == 5) {
        mWin.Sources().txtBarCode->clear();
        mWin.Sources().txtBarCode->setFocus();
    } else if (lngMode == 6) {
        const int row = mWin.grdPage->Row();
        const int col = mWin.grdPage->ColIndex(u"Amount");
        if (row < mWin.grdPage->FixedRows() || col < 0)
            return;
        mWin.grdPage->setFocus();
        mWin.grdPage->Select(row, col);
        mWin.grdPage->EditCell();
    }
}

// Translates a key into an id for CmdExecute, with 0 for no command. Ctrl+P gives 8 and F10 gives
// 3, while Ctrl+F3 or Ctrl+Shift+P give 0 because the held modifiers must match exactly.
int OrderLineCommands::KeyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad flag, are masked out so that they cannot spoil the
    // comparisons.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (held == Qt::ControlModifier)
        return key == Qt::Key_P ? 8 : 0;
    if (held != Qt::NoModifier)
        return 0;
    switch (key) {
    case Qt::Key_F3: return 5;
    case Qt::Key_F4: return 6;
    case Qt::Key_F10: return 3;
    default: return 0;
    }
}

// The menu depends on the base kind of the line grid, which is looked up in the system database;
// without that database the bill kind's own ChildGridType serves directly.
int OrderLineCommands::lineMenuKind() const
{
    const int gridKind = gDbSys ? mdlLineEdit::LineGridBaseKind(*gDbSys, mHost.Kind().ChildGridType) : mHost.Kind().ChildGridType;
    return mdlLineEdit::LineMenuKind(mHost.State().msgID, gridKind);
}

// The items come with a first enabled state from PopupMenuItems; LineCommandEnabled then overrides
// it only for the ids on which it returns a value. Off the data rows the line is null, and both
// calls receive that null pointer.
QList<mdlLineEdit::PopupItem> OrderLineCommands::LinePopupItems() const
{
    const int row = mWin.grdPage->Row();
    const bool dataRow = row >= mWin.grdPage->FixedRows() && row < mWin.grdPage->Rows();
    const auto line = dataRow ? mWin.grdPage->RowObject<clsMtl>(row) : nullptr;
    QList<mdlLineEdit::PopupItem> items =
        mdlLineEdit::PopupMenuItems(lineMenuKind(), mHost.State().propType, mHost.Kind().OrderType, glngSoftFlag, line.get(), dataRow);
    const bool frontDesk = OrderFrontDesk::Of(mWin) != nullptr;
    for (mdlLineEdit::PopupItem &item : items)
        if (const auto enabled = mdlLineEdit::LineCommandEnabled(item.id, mHost.State().propType, frontDesk, line.get()))
            item.enabled = *enabled;
    return items;
}

void OrderLineCommands::grdPage_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol)
{
    FlexGrid &g = *mWin.grdPage;
    if ((oldRow == newRow && oldCol == newCol) || newRow >= g.Rows() || newRow < g.FixedRows())
        return;
    const auto line = g.RowObject<clsMtl>(newRow);
    // An empty result means there is no rule for that button, which then keeps its present state.
    // Moves within the same cell and into header rows have already returned above.
    for (const char *key : {"AddLike", "Delete"})
        if (const auto enabled = mdlLineEdit::ConsumeButtonEnabled(mHost.State().msgID, QLatin1String(key), line.get()))
            if (QAction *button = mdlGridEx::KeyedButton(tbrProp, key))
                button->setEnabled(*enabled);
}

void OrderLineCommands::grdPage_MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    ShowPopupMenu(LinePopupItems());
}

// Runs the menu at the mouse position and waits for the choice; dismissing it yields no action and
// no command. The caption goes along with the id because command 1057 reads its meaning from it.
void OrderLineCommands::ShowPopupMenu(const QList<mdlLineEdit::PopupItem> &items)
{
    if (items.isEmpty())
        return;
    QMenu menu(&mWin);
    menu.setObjectName(QStringLiteral("Popup"));
    for (const mdlLineEdit::PopupItem &item : items) {
        // A group opens with a separator, except at the top of the menu, where there is nothing
        // yet to separate.
        if (item.group && !menu.isEmpty())
            menu.addSeparator();
        QAction *a = menu.addAction(item.caption);
        a->setData(item.id);
        a->setEnabled(item.enabled);
    }
    if (QAction *chosen = menu.exec(QCursor::pos()))
        CmdExecute(chosen->data().toInt(), chosen->text());
}

// ---- the line toolbar ----

void OrderLineCommands::tbrProp_ButtonClick(const QString &key)
{
    // Keys are compared in lower case, so "ImpPrice" arrives as "impprice"; a new branch needs a
    // lower-case literal or it never matches.
    const QString k = key.toLower();
    // Kinds 60 to 2000 have fee lines, all others goods lines: 58 and 4702 go to ProcAddDelMtl, 60
    // and 2000 to ProcAddDelFee.
    const bool goodsLines = mHost.Kind().OrderType < 60 || mHost.Kind().OrderType > 2000;
    try {
        if (k == QLatin1String("add")) {
            goodsLines ? mWin.ProcAddDelMtl(2) : ProcAddDelFee(2);
        } else if (k == QLatin1String("addlike")) {
            ProcXFTD();
        } else if (k == QLatin1String("printnew")) {
            mWin.Printing().ProcPrintPreview(0, 0, 0, 1);
        } else if (k == QLatin1String("delete")) {
            goodsLines ? mWin.ProcAddDelMtl(4) : ProcAddDelFee(4);
        } else if (k == QLatin1String("excel")) {
            mdlIO::ProcExport(&mWin, *mWin.grdPage, mWin.windowTitle());
        } else if (k == QLatin1String("import")) {
            // The dialog stays open and may outlive the window: the rows reach the editor only
            // while the window is there.
            const QPointer<dlgOrder> win(&mWin);
            // The callback captures this as well as the guarded window pointer. This object is a
            // child of the window, so the one check on win covers both.
            mdlIO::GridImportMtl(&mWin, mWin.grdPage, mHost.Kind().ChildGridType, mHost.State().tableProp,
                                 mWin.Order() ? mWin.Order()->ID : 0,
                                 [this, win](const mdlIO::LineBatches &rows, bool byCode, int insertMode, bool checkDup) {
                                     if (win)
                                         takeImportedLines(rows, byCode, insertMode, checkDup);
                                 });
            mWin.CalcOrderMtlPrice();
            mHost.State().changed = true;
        } else if (k == QLatin1String("expprice")) {
            ProcImpExpPrice(false);
        } else if (k == QLatin1String("impprice")) {
            ProcImpExpPrice(true);
        } else if (k == QLatin1String("impbarcode")) {
            mWin.Sources().ProcImpBarCodeList();
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("tbrProp_ButtonClick"), key, 0, QString::fromUtf8(e.what()));
    }
}

// Receives the rows chosen in the import dialog and lets the editor place them in the bill. It has
// its own try block because it can run long after the click that opened the dialog, outside the
// handler's.
void OrderLineCommands::takeImportedLines(const mdlIO::LineBatches &rows, bool byCode, int insertMode, bool checkDup)
{
    try {
        BillEditor &editor = mWin.Editor();
        if (!editor.HasBill())
            return;
        const FlexGrid &grid = *mWin.grdPage;
        // New lines go after the current one: with one fixed row and row 3 current, 3 - 1 + 1
        // gives line index 3, just behind the line at index 2. An insertMode below 1, or no
        // current line, passes -1, meaning no position.
        const int index = insertMode < 1 || grid.Row() < grid.FixedRows() ? -1 : grid.Row() - grid.FixedRows() + 1;
        ui::BusyScope busy;
        // Each batch's rows by key; the rows the editor leaves out are marked in their grid.
        const BillEditor::ImportedBatches batches = [&](const BillEditor::ImportedBatchFn &take, QString *error) {
            // Control passes back and forth here: the editor calls batches with its own take
            // function, rows then supplies one source grid at a time, and take's answer is
            // returned to rows to say whether to go on.
            return rows([&](FlexGrid &src) {
                QList<int> gridRows;
                // gridRows runs parallel to cells and maps a position back to its grid row. With
                // rows 2, 5 and 9 selected, a missing position of 1 marks row 5.
                const BillEditor::ImportedRows cells = mdlSystem::SelectedRowsByKey(src, gridRows);
                QList<int> missing;
                const bool goOn = take(cells, &missing);
                for (const int i : std::as_const(missing))
                    mdlSystem::MarkRowRefused(src, gridRows.at(i));
                return goOn;
            }, error);
        };
        const BillEditResult result = editor.TakeImportedLines(batches, byCode, checkDup, index);
        // Nothing taken and nothing to say ends silently. A refusal with a notice still shows the
        // lines again before the message, but leaves the price and the changed mark alone.
        if (!result.Done && result.Notice.Text.isEmpty())
            return;
        mHost.ShowLines();
        if (result.Done) {
            mWin.CalcOrderMtlPrice();
            mHost.State().changed = true;
        }
        mHost.Tell(result);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("takeImportedLines"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Collects the line objects themselves, not copies, so prices read from a file land in the lines
// the grid holds. Lines without a goods code are left out of both directions.
void OrderLineCommands::ProcImpExpPrice(bool import)
{
    QVector<std::shared_ptr<clsMtl>> lines;
    for (int r = mWin.grdPage->FixedRows(); r < mWin.grdPage->Rows(); ++r)
        if (auto line = mWin.grdPage->RowObject<clsMtl>(r); line && !line->Code.isEmpty())
            lines << line;
    QString message;
    if (import) {
        // A cancelled dialog gives an empty list, for which value(0) is an empty path and the
        // import ends.
        const QString path = ui::Say().OpenFileNames(QStringLiteral("商品价格文件"), kPriceFiles, gstrDftPathOutput,
                                                      QStringLiteral("mtl"), false)
                                 .value(0);
        if (path.isEmpty())
            return;
        ui::BusyScope busy;
        if (mdlMtl::ImportPriceList(lines, path, message)) {
            // Each row with a goods object is marked unsaved and written to the grid again,
            // including those that had no code and so took no part in the import.
            for (int r = mWin.grdPage->FixedRows(); r < mWin.grdPage->Rows(); ++r)
                if (auto line = mWin.grdPage->RowObject<clsMtl>(r)) {
                    line->IsSaved = false;
                    mdlMtl::UpdateMtlToGrid(mWin.grdPage->Model(), line, r, true);
                }
            mWin.CalcOrderMtlPrice();
            mHost.State().changed = true;
        }
    } else {
        const QString path = ui::Say().SaveFileName(QStringLiteral("导出单价"), kPriceFiles, gstrDftPathOutput,
                                                     QStringLiteral("商品单价.mtl"), QStringLiteral("mtl"));
        if (path.isEmpty())
            return;
        ui::BusyScope busy;
        mdlMtl::ExportPriceList(lines, path, QDir(mdlSystem::DataFolder()).filePath(QStringLiteral("qxMtl.mtl")),
                                message);
    }
    // Import and export both report through message, so its text is shown whether or not the
    // import succeeded.
    if (!message.isEmpty())
        ui::Tell(message, ui::vbExclamation);
}

// ---- commands by id ----

void OrderLineCommands::CmdExecute(int id, const QString &caption)
{
    Q_UNUSED(caption);
    // Menu choices arrive here by id. Anything thrown by a command ends in the log with that id
    // instead of leaving the event handler.
    try {
        const auto gridSet = [this](FlexGrid *grid, int gridType, FlexGrid *sum) {
            dlgGridSet dialog(&mWin);
            dialog.Init(grid, gridType, 0, sum);
            dialog.exec();
        };
        switch (id) {
        case 1:
        case 1166:
            mWin.ProcOK();
            break;
        // mRet becomes 1 only after a successful save, and unlike command 7 this one does not
        // close the window.
        case 2:
            if (mWin.ProcSaveOrder(false))
                mWin.mRet = 1;
            break;
        case 7:
            mWin.close();
            break;
        // Only a changed order whose CheckFlag is 0 raises the question; others print at once.
        // Declining, or a save that fails, leaves the switch without printing.
        case 3:
            // A changed bill is printed as stored, once the user agrees to save it.
            if (mWin.Order() && mWin.Order()->CheckFlag == 0 && mHost.State().changed) {
                if (ui::MsgBox(QStringLiteral("单据已经改变，需先保存修改才能打印，是否保存当前单据?"), ui::vbYesNo | ui::vbQuestion)
                        != ui::vbYes
                    || !mWin.ProcSaveOrder(false))
                    break;
            }
            mWin.Printing().ProcPrintPreview(0, mWin.Printing().chkPriintDirect->isChecked() ? 1 : 0,
                                             mWin.Printing().chkMergeCode->isChecked() ? 1 : 0, 0);
            break;
        // The direct counterpart of command 3: it ignores the two check boxes and does not ask
        // about unsaved changes. The "PrintNew" toolbar key makes the same call.
        case 8:
            mWin.Printing().ProcPrintPreview(0, 0, 0, 1);
            break;
        case 5:
        case 6:
            FocusInput(id);
            break;
        case 11:
            // The fee-line menu offers "增加" under the id of the consumption return.
            if (mHost.State().propType == 2)
                ProcAddDelFee(2);
            else
                ProcXFTD();
            break;
        case 4:
            ProcXFZD();
            break;
        // The menu caption selects the direction: "重新计时" passes 0, any other text 1. Rewording
        // that menu entry means changing this comparison too.
        case 1057:
            ProcStopJS(caption == QStringLiteral("重新计时") ? 0 : 1);
            break;
        case 12:
            ProcAddDelFee(4);
            break;
        case 13: {
            int relKind = 0;
            mWin.Sources().ProcRelOrder(relKind);
            break;
        }
        // The components are written straight into the grid's model, so the sum strip has to be
        // refreshed here by hand.
        case 14:
            if (gDbData) {
                mdlMtl::ExpandBOM(*gDbData, mWin.grdPage->Model());
                mdlLineEdit::ShowSumRow(*mWin.grdPage, *mWin.grdSum);
            }
            break;
        case 15:
            ProcAutoPiHao();
            break;
        case 20:
            ProcBacthEdit();
            break;
        case 31:
            mdlGridEx::GridGotoPosEx(*mWin.grdPage, QStringLiteral("pre"));
            break;
        case 32:
            mdlGridEx::GridGotoPosEx(*mWin.grdPage, QStringLiteral("next"));
            break;
        case 33:
        case 34:
            ProcStocktake(id == 33);
            break;
        // The lines are loaded again only when UpdateOrderByField reports success; otherwise the
        // grid stays as it is.
        case 38:
            if (mWin.Order() && mdlGridEx::UpdateOrderByField(mWin.grdPage, mHost.State().tableProp, QStringLiteral("CLCode")))
                mHost.ReloadLines();
            break;
        case 1060:
            mWin.ProcAddDelMtl(2);
            break;
        // The dialog only supplies a field key and a text; the change itself is made by the editor
        // on the selected lines and shown by showEdited. Leaving the dialog without a result
        // changes nothing.
        case 1061: {
            QString key, text;
            if (mdlGridEx::GridBatchEditMtl(*mWin.grdPage, mHost.Kind().ChildGridType, key, text))
                showEdited(mWin.Editor().EditLines(selectedLines(), key, text));
            break;
        }
        case 1062:
            mWin.ProcAddDelMtl(4);
            break;
        case 1261:
            gridSet(mWin.grdPage, mHost.Kind().ChildGridType, mWin.grdSum);
            break;
        case 1262:
            ProcSelMtl();
            break;
        default:
            // 9, 35 and the ids of the hospitality and review commands do nothing here.
            break;
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("CmdBars_Execute"), QString::number(id), 0, QString::fromUtf8(e.what()));
    }
}

// Operation 2 inserts a fee line and 4 removes the selected ones, the same codes ProcAddDelMtl
// receives for goods lines. Any other value returns without effect.
void OrderLineCommands::ProcAddDelFee(int operation)
{
    // The editor adds and removes the keyed lines by its rules; the grid then shows them again.
    try {
        BillEditor &editor = mWin.Editor();
        if (!editor.HasBill())
            return;
        FlexGrid &grid = *mWin.grdPage;
        const int fixed = grid.FixedRows();
        const int current = grid.Row();
        BillEditResult result;
        int shown = current;
        if (operation == 2) {
            // After the current line, or first when there is none.
            const int at = current >= fixed && current < grid.Rows() ? current - fixed + 1 : 0;
            // The position counts lines, the shown row counts grid rows. With one fixed row and
            // row 3 current, the new line gets index 3 and appears in row 4; without a current
            // line it gets index 0 and row 1.
            result = editor.InsertFeeLine(at);
            shown = fixed + at;
        } else if (operation == 4) {
            const QList<int> indexes = selectedLines();
            // The question to the user is handed over as a function, so the editor decides whether
            // and when to ask. An empty answer from GridAskDeleteRows counts as a no.
            result = editor.RemoveFeeLines(indexes, [&grid] { return !mdlSystem::GridAskDeleteRows(grid, QString(), 0).isEmpty(); });
            if (result.Done && indexes.isEmpty())
                return;
        } else {
            return;
        }
        if (!result.Done) {
            mHost.Tell(result);
            return;
        }
        mHost.ShowLines();
        // After a removal the old row may no longer exist: with one fixed row, deleting the last
        // of rows 1 to 4 moves the current row from 4 to 3. The check for data rows is needed
        // because std::clamp requires its lower bound not to exceed the upper, which an empty grid
        // would break.
        if (grid.Rows() > fixed)
            grid.SetRow(std::clamp(shown, fixed, grid.Rows() - 1));
        // Only a removal recomputes the fee total and marks the bill changed here; an insertion
        // does neither.
        if (operation == 4) {
            mWin.CalcOrderFeePrice(QString());
            mHost.State().changed = true;
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcAddDelFee"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// With count true the editor takes a stocktake and the bill counts as changed; with false it
// refreshes the book stock and the changed mark stays as it was. Both need a bill and an InCK
// field in the header, and the warehouse must reach the order before the editor works with it.
void OrderLineCommands::ProcStocktake(bool count)
{
    BillEditor &editor = mWin.Editor();
    ControlItem *ck = mWin.CtrlItems() ? mWin.CtrlItems()->GetItem(QStringLiteral("InCK")) : nullptr;
    if (!ck || !editor.HasBill())
        return;
    // The warehouse as picked in the header, taken by the header or not yet.
    if (editor.Header()->InCK != ck->Text())
        editor.EditHeader([ck](clsOrder &order) { order.InCK = ck->Text(); });
    const BillEditResult result = count ? editor.TakeStocktake() : editor.RefreshBookStock();
    if (!result.Done) {
        mHost.Tell(result);
        return;
    }
    mHost.ShowLines();
    mWin.CalcOrderMtlPrice();
    if (count)
        mHost.State().changed = true;
}

// Turns selected grid rows into the zero-based line indexes the editor expects: with one fixed
// row, rows 1 and 3 become 0 and 2. Fixed rows and rows beyond the end are dropped, so the list
// may be empty.
QList<int> OrderLineCommands::selectedLines() const
{
    const FlexGrid &grid = *mWin.grdPage;
    QList<int> indexes;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (const int row = grid.SelectedRow(i); row >= grid.FixedRows() && row < grid.Rows())
            indexes << row - grid.FixedRows();
    return indexes;
}

// Common ending for edits made by the bill editor. A refusal is reported and leaves grid, price
// and changed mark untouched; a success redraws the lines first and then recomputes the price.
bool OrderLineCommands::showEdited(const BillEditResult &result)
{
    if (!result.Done) {
        mHost.Tell(result);
        return false;
    }
    mHost.ShowLines();
    mWin.CalcOrderMtlPrice();
    mHost.State().changed = true;
    return true;
}

// Discounts the selected lines through the editor if it has a bill, otherwise through the front
// desk's own lines. In both cases the grid gets the focus back after a refusal with a notice.
void OrderLineCommands::ProcBacthEdit()
{
    if (mWin.Editor().HasBill()) {
        const BillEditResult result = mWin.Editor().DiscountLines(selectedLines());
        if (!showEdited(result) && !result.Notice.Text.isEmpty())
            mWin.grdPage->setFocus();
        return;
    }
    // A front-desk seat keeps its lines beside the editor: they take the discount there.
    OrderFrontDesk *desk = OrderFrontDesk::Of(mWin);
    if (!desk)
        return;
    // The desk takes over the lines as shown before the discount is applied, and they must be
    // shown again through the desk below. That is why this path does not end in showEdited, which
    // redraws through the host.
    desk->TakeShownLines();
    const BillEditResult result = desk->Lines().DiscountLines(selectedLines());
    if (!result.Done) {
        mHost.Tell(result);
        if (!result.Notice.Text.isEmpty())
            mWin.grdPage->setFocus();
        return;
    }
    desk->ShowLines();
    mWin.CalcOrderMtlPrice();
    mHost.State().changed = true;
}

// showEdited is called only on success, since on a refusal it would put the notice in front of the
// user.
void OrderLineCommands::ProcAutoPiHao()
{
    const BillEditResult result = mWin.Editor().NumberBatches();
    if (result.Done) {
        showEdited(result);
        return;
    }
    // Nothing to say to the user: why the numbers could not be given goes to the log.
    if (!result.Notice.Text.isEmpty())
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcAutoPiHao"), {}, 0, result.Notice.Text);
}

// Opens the goods window for the current line, or with a null line when no data row is current.
// The shared pointer is held here so that the line stays alive during the call.
void OrderLineCommands::ProcSelMtl()
{
    const int row = mWin.grdPage->Row();
    std::shared_ptr<clsMtl> line;
    if (row >= mWin.grdPage->FixedRows() && row < mWin.grdPage->Rows())
        line = mWin.grdPage->RowObject<clsMtl>(row);
    mHost.ShowGoodsChooser(line.get(), false);
}
