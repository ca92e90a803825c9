/*
 * Adds the approval side to the bill window: a button that submits a bill to a flow or records its
 * step, and a menu and double click for review opinions. Init chooses between submitting and
 * approving, and header changes run showState, which sets the button and reads the bill's step.
 * SaveAuthInfo uses that step later, when the user acts, and closes the window on success.
 * Opinions go to the database through ProcAuth first, and then into the detail grid.
 */
#include "bills/window/order_approval.h"
#include "bills/window/order_toolbar.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_code_detail.h"

#include "bills/editing/bill_editor.h"
#include "bills/editing/bill_kind.h"
#include "bills/model/bill_document.h"
#include "bills/engine/order_store.h"
#include "bills/engine/order_tables.h"
#include "core/globals.h"
#include "fields/dlg_input.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/approval_list.h"
#include "records/ops/flow_checks.h"
#include "shell/frm_main.h"
#include "users/right_check.h"
#include "workflow/order_review.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>

namespace {

// The status is compared with this exact text, so it must match what the bills store.
const QString kFinished = QStringLiteral("办理审结");

QWidget *dialogOwner(dlgOrder &window)
{
    QWidget *main = frmMain::instance();
    return main ? main : static_cast<QWidget *>(&window);
}

// The opinion typed or chosen in the input dialog; false when it was cancelled.
bool askOpinion(dlgOrder &window, QString &text)
{
    // On true the text is trimmed and may be empty; on a cancel the caller's text stays as it was.
    dlgInput dlg(dialogOwner(window));
    dlg.Init(16, QString());
    dlg.exec();
    if (dlg.mRet != 1)
        return false;
    text = dlg.cmbEdit->currentText().trimmed();
    return true;
}

void setCell(FlexGrid &grid, int row, const char16_t *key, const QString &text)
{
    // A column the grid does not have is passed over, so layouts may leave some out.
    if (const int col = grid.ColIndex(QStringView(key)); col >= 0)
        grid.SetTextMatrix(row, col, text);
}

} // namespace

OrderApproval::OrderApproval(dlgOrder &window)
    : QObject(&window), mWin(window)
{
    // Of finds this object by this name among the window's direct children, so the two must stay
    // the same.
    setObjectName(QStringLiteral("OrderApproval"));
    QToolBar *bar = mWin.Toolbar().tbrTop;
    QAction *audit = mWin.Button(QStringLiteral("Audit"));
    mAuth = new QAction(QStringLiteral("提交"), bar);
    mAuth->setObjectName(QStringLiteral("Auth"));
    mAuth->setData(QStringLiteral("Auth"));
    const QList<QAction *> actions = bar->actions();
    const int at = int(actions.indexOf(audit));
    // The button goes right after Audit: with Audit at index 3 it is inserted before the action at
    // 4. When Audit is last or absent, the null pointer makes the toolbar append it.
    bar->insertAction(at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr, mAuth);
    mAuth->setVisible(false);
    connect(mAuth, &QAction::triggered, this, [this] { SaveAuthInfo(); });

    mAuditMenu = new QMenu(&mWin);
    mAuditMenu->setObjectName(QStringLiteral("mnuAudit"));
    QAction *review = mAuditMenu->addAction(QStringLiteral("评审"));
    review->setObjectName(QStringLiteral("auth"));
    review->setData(QStringLiteral("auth"));
    connect(review, &QAction::triggered, this, [this] { ProcAuth(2); });

    // A double click on an opinion changes it, as its menu entry "修改" does.
    connect(mWin.Codes().grdDetail, &FlexGrid::DblClick, this, [this] { grdDetail_DblClick(); });
    connect(&mWin.Editor(), &BillEditor::headerChanged, this, [this] { showState(); });
}

void OrderApproval::grdDetail_DblClick()
{
    // Only bills of kind 9 take opinions; on others a double click in the detail grid does nothing
    // here.
    if (mWin.Editor().Kind().OrderType == 9)
        ProcAuth(3);
}

OrderApproval *OrderApproval::Of(const dlgOrder &window)
{
    // The result is null when the window has no approval object.
    return window.findChild<OrderApproval *>(QStringLiteral("OrderApproval"), Qt::FindDirectChildrenOnly);
}

void OrderApproval::Init(int operType)
{
    // Operation 5 opens the bill for its approval step; any other value means submitting.
    mAuthMode = operType == 5 ? 1 : 0;
    // Forgetting the shown ID makes readStep query again even when the same bill is opened once
    // more.
    mShownID = 0;
    mShownStep = -1;
    showState();
}

void OrderApproval::readStep()
{
    const clsOrder *order = mWin.Editor().Header();
    const qint64 id = order ? order->ID : 0;
    // Header changes come often, so the step is read only when the bill's ID changes. It therefore
    // stays the step as first shown, even if the stored one moves on meanwhile.
    if (id == mShownID)
        return;
    // The ID is noted before the query, so a bill whose step cannot be read keeps -1 and is not
    // queried again at the next header change.
    mShownID = id;
    mShownStep = -1;
    const QString table = mdlJxc::GetOrderTable(mWin.Editor().Kind().OrderType);
    const auto name = SqlName::From(table);
    if (id <= 0 || !gDbData || !name)
        return;
    // A missing row or a NULL step leaves -1, which keeps "no step" apart from a stored step 0.
    const QVariant step = gDbData->Scalar(SqlName::Fill(QStringLiteral("SELECT AuthStepNo FROM %1 WHERE ID = ?"), {*name}), {id});
    if (step.isValid() && !step.isNull())
        mShownStep = step.toInt();
}

void OrderApproval::showState()
{
    const clsOrder *order = mWin.Editor().Header();
    mAuthStatus = order ? order->AuthStatus : QString();
    // The step is refreshed along with the buttons, so both belong to the same bill.
    readStep();
    // Purchase requests go through flows and take opinions; any bill opened for its step shows
    // the button that records it.
    const bool requests = mWin.Editor().Kind().OrderType == 9;
    mAuth->setVisible(requests || mAuthMode == 1);
    mAuth->setText(mAuthMode == 1 ? QStringLiteral("审批") : QStringLiteral("提交"));
    mAuth->setToolTip(mAuthMode == 1 ? QStringLiteral("办理当前单据的审批步骤") : QStringLiteral("提交当前单据到审批流程"));
    // A finished flow leaves the bill as it was approved.
    mAuth->setEnabled(order && mAuthStatus != kFinished);
    // Only purchase requests get the review menu on the audit button; for other kinds a menu set
    // earlier is taken off.
    if (QAction *audit = mWin.Button(QStringLiteral("Audit")))
        audit->setMenu(requests ? mAuditMenu : nullptr);
}

// Type 2 adds an opinion; any other type changes the one in the grid's current row.
void OrderApproval::ProcAuth(int lngAuthType)
{
    if (mdlSystem::IsOperDeniedMsg(mWin.GetMsgID(), 5) || !gDbData)
        return;
    const clsOrder *order = mWin.Editor().Header();
    // An opinion is filed under the bill's code, so a bill not yet stored cannot take one.
    if (!order || order->Code.isEmpty() || !mdlJxc::IsExistOrder(*order)) {
        ui::MsgBox(QStringLiteral("还未选择单据，不能评审！"), ui::vbExclamation);
        return;
    }
    FlexGrid &grid = *mWin.Codes().grdDetail;
    QString text, error;
    mdlDoc::ReviewOpinion opinion;
    if (lngAuthType == 2) {
        if (!askOpinion(mWin, text))
            return;
        if (!mdlDoc::AddOrderOpinion(*gDbData, mdlJxc::GetOrderTable(mWin.Editor().Kind().OrderType), order->Code, text,
                                     opinion, error)) {
            ui::MsgBox(error, ui::vbExclamation);
            return;
        }
        // With 4 rows the count becomes 5 and the new row has index 4. The cells show the opinion
        // as the store returned it, and its ID is what a later change looks up.
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        setCell(grid, row, u"ID", QString::number(opinion.ID));
        setCell(grid, row, u"AuthMan", opinion.AuthMan);
        setCell(grid, row, u"AuthDate", opinion.AuthDate);
        setCell(grid, row, u"AuthCont", opinion.AuthCont);
        return;
    }
    const int row = grid.Row();
    const int manCol = grid.ColIndex(u"AuthMan");
    const int idCol = grid.ColIndex(u"ID");
    // The current row must be a data row, and both columns are needed: one to check who wrote the
    // opinion, the other to find it.
    if (row < grid.FixedRows() || row >= grid.Rows() || manCol < 0 || idCol < 0)
        return;
    const QString shownMan = grid.TextMatrix(row, manCol);
    // The name is compared with the current user before the input dialog opens, so nobody types a
    // text that would then be turned down.
    if (shownMan != gstrUserName) {
        ui::MsgBox(QStringLiteral("系统评审只能修改自己的评审意见，不能修改其他人评审意见！"), ui::vbExclamation);
        return;
    }
    if (!askOpinion(mWin, text))
        return;
    // The name shown in the row goes along with the ID, so the store is told whose opinion is
    // meant.
    if (!mdlDoc::EditOrderOpinion(*gDbData, qint64(vb::Val(grid.TextMatrix(row, idCol))), shownMan, text, opinion, error)) {
        // An opinion deleted meanwhile has nothing to change and nothing to say.
        if (!error.isEmpty())
            ui::MsgBox(error, ui::vbExclamation);
        return;
    }
    setCell(grid, row, u"AuthMan", opinion.AuthMan);
    setCell(grid, row, u"AuthDate", opinion.AuthDate);
    setCell(grid, row, u"AuthCont", opinion.AuthCont);
}

void OrderApproval::SaveAuthInfo()
{
    const clsOrder *order = mWin.Editor().Header();
    if (!order || !gDbData || !gDbSys)
        return;
    const BillKind &kind = mWin.Editor().Kind();
    // An approval keeps the bill's own flow; a submission replaces this with the flow chosen
    // below.
    int flow = order->FlowID;
    QString result;
    if (mAuthMode == 1) {
        if (!askOpinion(mWin, result))
            return;
        // An empty result would be read as a new submission.
        if (result.isEmpty()) {
            ui::MsgBox(QStringLiteral("请选择审核意见！"), ui::vbExclamation);
            return;
        }
    } else {
        QString message;
        try {
            // The earlier flow is checked only for a stored bill that needs approval; a new bill
            // has no ID to check by. If it is not done, the message says why and nothing is
            // submitted.
            if (mNeedAuth == 1 && order->ID > 0 && !mdlDoc::IsFlowAuthDone(*gDbData, order->ID, kind.GridType, message)) {
                ui::MsgBox(message, ui::vbExclamation);
                return;
            }
        } catch (const VbError &e) {
            ui::MsgBox(e.Text, ui::vbExclamation);
            return;
        }
        QWidget *opener = mWin.parentWidget();
        // The input dialog belongs to the window that opened the bill when there is one, otherwise
        // to the main window.
        dlgInput dlg(opener && opener->isWindow() ? opener : dialogOwner(mWin));
        dlg.SetGridType(kind.GridType);
        dlg.SetFlows(mdlDoc::UserFlows(*gDbData, gstrUserName, kind.GridType));
        dlg.Init(21, QString());
        dlg.exec();
        if (dlg.mRet != 1)
            return;
        // The index is -1 when no flow is chosen, for instance because the user has none for this
        // kind, and then there is no flow ID to read.
        if (dlg.cmbEdit->currentIndex() < 0) {
            ui::MsgBox(QStringLiteral("还未选定审核流程!"), ui::vbExclamation);
            return;
        }
        // The flow's ID is carried as the entry's data; the visible text is not used.
        flow = dlg.cmbEdit->currentData().toInt();
    }
    // The bill goes into the flow as the window shows it: a new or changed bill is saved first.
    if ((order->ID <= 0 || mWin.Changed() || mWin.Document().IsChanged()) && !mWin.ProcSaveOrder(false))
        return;
    // The header is fetched again because the save may have changed it, and a new bill has its ID
    // only from then on.
    order = mWin.Editor().Header();
    if (!order)
        return;
    QString error;
    // In submit mode the result is still empty, while an approval always brings a text. The step
    // passed is the one read when the bill was shown.
    if (!mdlDoc::SaveOrderAuthInfo(*gDbData, *gDbSys, mAuthMode, mNeedAuth, kind.Caption, flow, kind.GridType,
                                   mdlJxc::GetOrderTable(kind.OrderType), order->ID, result, mShownStep, error)) {
        ui::MsgBox(error, ui::vbExclamation);
        return;
    }
    // Lists open beside the window show the bill where it stands now; the list that opened the
    // window reads itself again once the window is closed.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Lists are found by object name and called by method name, so renaming either breaks this
        // refresh without a compile error.
        if (w->objectName() == QLatin1String("dlgCustomer") && w != mWin.parentWidget() && w->isVisible())
            QMetaObject::invokeMethod(w, "LoadOrderToGridByRow", Q_ARG(clsOrder *, mWin.Order()), Q_ARG(int, 5));
    }
    // OpenListBill reads this value after exec returns and then reports the step as recorded.
    mWin.mRet = 1;
    mWin.close();
}
