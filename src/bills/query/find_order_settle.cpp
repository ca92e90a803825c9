// Receivables and payables in the bill query window: the outstanding amount of every listed
// bill, the tick and the amount typed against it, and building one receipt or payment bill per
// partner from them.

#include "bills/query/dlg_find_order.h"
#include "bills/query/find_order_state.h"

#include "bills/model/cls_order.h"
#include "bills/model/order_target.h"
#include "bills/settle/settlement.h"
#include "core/date_presets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "grid/grid_sum_rows.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/command_target.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QColor>
#include <QDateTime>

#include <algorithm>
#include <exception>


namespace S = dlgFindOrderState;

namespace {

QString general(double v) { return QString::number(v, 'g', 15); }

} // namespace

// A column the list does not have counts as 0, so callers can calculate without checking which
// columns the current order type brings.
double dlgFindOrder::cellNumber(int row, const char16_t *key) const
{
    const int col = grdPage->ColIndex(QStringView(key));
    return col < 0 ? 0.0 : vb::Val(grdPage->TextMatrix(row, col));
}

// Fills in the outstanding amount and clears the tick for a range of rows. It serves both the page
// callback, with the range just read, and the fallback, with the whole grid. Amounts in BCSFMoney
// are not touched.
void dlgFindOrder::UpdateWSFMoney(FlexGrid &grid, int first, int last)
{
    try {
        const int flag = grid.ColIndex(u"SFKFlag");
        const int wsf = grid.ColIndex(u"WSFMoney");
        // The settlement columns show in the receivables and payables views only.
        for (const char16_t *key : {u"SFKFlag", u"WSFMoney", u"BCSFMoney"})
            if (const int c = grid.ColIndex(QStringView(key)); c >= 0)
                grid.SetColHidden(c, false);
        // Does the same as cellNumber, but on the grid passed in rather than on grdPage.
        const auto num = [&grid](int row, const char16_t *key) {
            const int col = grid.ColIndex(QStringView(key));
            return col < 0 ? 0.0 : vb::Val(grid.TextMatrix(row, col));
        };
        // A negative first row stands for the whole grid, and the last row passed in is then
        // ignored.
        if (first < 0) {
            first = grid.FixedRows();
            last = grid.Rows() - 1;
        }
        // The range is clamped to rows that are data and already loaded, so headers and rows still
        // to be read are never written.
        for (int row = std::max(first, grid.FixedRows()); row <= last && row < grid.LoadedRows(); ++row) {
            if (wsf > 0) {
                // For a bill of 1000 with 300, 50 and 0 in the other three columns this gives 650,
                // and the cell turns red. At 0 or below it gets an invalid colour in place of red.
                const double open = num(row, u"TotalPrice") - num(row, u"YSFMoney") - num(row, u"YTMoney") - num(row, u"YUSFK");
                grid.SetTextMatrix(row, wsf, general(open));
                grid.SetCell(flex::CellBackColor, row, wsf, open > 0 ? QVariant(QColor(Qt::red)) : QVariant(QColor()));
            }
            if (flag >= 0)
                grid.SetTextMatrix(row, flag, QStringLiteral("False"));
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QStringLiteral("dlgFindOrder"), QStringLiteral("UpdateWSFMoney"), {}, 0,
                             QString::fromUtf8(e.what()));
    }
}

// Refuses edits in header rows and in columns outside the list. It only ever sets cancel to true,
// so a refusal made earlier stands.
void dlgFindOrder::grdPage_BeforeEdit(int row, int col, bool &cancel)
{
    // Column keys are lowered before the lookup, so entries here must be written in lower case or
    // they never match.
    static const QStringList kEditable{QStringLiteral("price"),    QStringLiteral("clcode"),  QStringLiteral("billcode"),
                                       QStringLiteral("clname"),   QStringLiteral("code"),    QStringLiteral("amount"),
                                       QStringLiteral("cjprice"),  QStringLiteral("originprice"), QStringLiteral("agio"),
                                       QStringLiteral("cess"),     QStringLiteral("sfkflag"), QStringLiteral("bcsfmoney"),
                                       QStringLiteral("remark"),   QStringLiteral("feetype"), QStringLiteral("feename")};
    if (row < grdPage->FixedRows() || !kEditable.contains(grdPage->ColKey(col).toLower()))
        cancel = true;
}

// Keeps the tick and the amount to settle in step with the outstanding amount. Ticking fills in
// the full amount and unticking clears it, while a typed amount may be lower. ProcBuildOrder reads
// only the amount, not the tick.
void dlgFindOrder::grdPage_ValidateEdit(int row, int col, bool &cancel)
{
    try {
        const QString key = grdPage->ColKey(col).toLower();
        const int amountCol = grdPage->ColIndex(u"BCSFMoney");
        const int wsfCol = grdPage->ColIndex(u"WSFMoney");
        const double open = cellNumber(row, u"WSFMoney");
        if (key == QLatin1String("bcsfmoney")) {
            // With nothing outstanding the editor is emptied but the edit is not cancelled, so the
            // user can leave the cell. The too-large amount below does cancel.
            if (!(open > 0)) {
                ui::MsgBox(QStringLiteral("无未收付款金额不能收付！"), ui::vbExclamation);
                grdPage->SetEditText(QString());
                return;
            }
            const double typed = vb::Val(grdPage->EditText());
            // The full amount is allowed: with 650 outstanding, 650 passes and 700 is refused.
            if (typed > open) {
                ui::MsgBox(QStringLiteral("收付款金额不能大于未收付金额，请重新输入！"), ui::vbExclamation);
                cancel = true;
                return;
            }
            // The total row follows once the cell holds the amount (AfterEdit).
            grdPage->SetEditText(general(typed));
        } else if (key == QLatin1String("sfkflag")) {
            const QString text = grdPage->EditText();
            // The tick may arrive as a number or as text, so both 1 and True count as set.
            const bool ticked = vb::Val(text) == 1 || text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
            if (ticked && open > 0) {
                if (amountCol >= 0 && wsfCol >= 0)
                    grdPage->SetTextMatrix(row, amountCol, grdPage->TextMatrix(row, wsfCol));
            } else if (ticked) {
                ui::MsgBox(QStringLiteral("无未收付款金额不能收付！"), ui::vbExclamation);
                cancel = true;
                if (amountCol >= 0)
                    grdPage->SetTextMatrix(row, amountCol, QString());
                // The amount was emptied directly while the edit itself is cancelled, so the total
                // row is brought up to date here.
                refreshSum();
            } else if (amountCol >= 0) {
                grdPage->SetTextMatrix(row, amountCol, QString());
            }
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("grdPage_ValidateEdit"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Turns the typed amounts into receipt or payment bills: collects the rows, groups them into runs
// per partner, asks for confirmation, stores the runs, reports the outcome and reloads the list.
// Nothing is stored before the user confirms the total.
void dlgFindOrder::ProcBuildOrder(int msgID)
{
    // The message boxes below keep handling events, so the command could arrive again while one is
    // open. The flag turns such a second call away; each early return has to reset it, and the
    // exception path reaches the reset at the end.
    if (mblnBuilding)
        return;
    mblnBuilding = true;
    try {
        const BillQuery::SettleMode mode = BillQuery::SettleMode::ForCommand(msgID);
        if (mdlSystem::IsOperDeniedMsg(mode.BuildRight(), 2)) {
            mblnBuilding = false;
            return;
        }
        const QString word = mode.Word();
        const QString partnerKey = mode.PartnerKey();
        // A missing column gives an empty text, as cellNumber gives 0, so a row can be built for
        // any column set.
        const auto text = [this](int row, const QString &key) {
            const int col = grdPage->ColIndex(key);
            return col < 0 ? QString() : grdPage->TextMatrix(row, col);
        };
        std::vector<BillQuery::SettleRow> rows;
        // Rows without an amount are collected too; PartnerRuns decides what is to be settled, and
        // an empty result means there is nothing to do.
        for (int row = grdPage->FixedRows(); row < grdPage->Rows(); ++row) {
            BillQuery::SettleRow r;
            r.Code = text(row, QStringLiteral("Code"));
            r.Partner = text(row, partnerKey);
            r.CustomerCode = text(row, QStringLiteral("CustomerCode"));
            r.BillDate = text(row, QStringLiteral("BillDate"));
            r.TotalPrice = cellNumber(row, u"TotalPrice");
            r.YSFMoney = cellNumber(row, u"YSFMoney");
            r.WSFMoney = cellNumber(row, u"WSFMoney");
            r.BCSFMoney = cellNumber(row, u"BCSFMoney");
            rows.push_back(r);
        }
        const std::vector<BillQuery::PartnerRun> runs = BillQuery::PartnerRuns(rows);
        if (runs.empty()) {
            ui::MsgBox(QStringLiteral("请设置需要") + word
                           + QStringLiteral("的内容，单击【收付款】列标志进行收付款操作,也可以在【本次收付款金额】直接输入")
                           + word + QStringLiteral(" 金额"),
                       ui::vbExclamation);
            mblnBuilding = false;
            return;
        }
        const double total = BillQuery::RunsTotal(runs);
        if (ui::MsgBox(QStringLiteral("本次") + word + QStringLiteral("额为:") + general(total) + QStringLiteral("是否确认")
                           + word + QStringLiteral("？"),
                       ui::vbOKCancel | ui::vbQuestion)
            != ui::vbOK) {
            mblnBuilding = false;
            return;
        }
        // The time is taken once and passed in, so all partners of this command share the same
        // stamp.
        const BillQuery::SettleResult result = BillQuery::SettleRuns(
            mode, runs, gstrUserName, vb::Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The result is kept per partner, so some may be stored while others failed. The message
        // names the failed ones with their reasons.
        if (!result.AllStored()) {
            QString why;
            for (const BillQuery::RunOutcome &r : result.Runs)
                if (!r.Stored)
                    why += QStringLiteral("\n") + r.Partner + QStringLiteral("：") + r.Message;
            ui::MsgBox(QStringLiteral("以下单位的") + word + QStringLiteral("单没有生成：") + result.FailedPartners() + why,
                       ui::vbExclamation);
        } else if (ui::MsgBox(QStringLiteral("已经成功生成") + word + QStringLiteral("单，是否查看生成的") + word
                                  + QStringLiteral("单"),
                              ui::vbYesNo | ui::vbQuestion)
                   == ui::vbYes
                   && result.LastBill) {
            // An order window that is already open is unloaded before a new one is created. Only
            // the last bill is shown, so settling three partners still opens one.
            if (frmMain *main = frmMain::instance())
                main->UnloadDlg(QStringLiteral("dlgOrder"));
            QWidget *w = mdlNav::NewWindow(QStringLiteral("dlgOrder"), frmMain::instance());
            if (auto *t = mdlNav::As<OrderTarget>(w)) {
                // Init is given a pointer to this copy, so the bill inside result stays unchanged.
                clsOrder shown = *result.LastBill;
                t->Init(&shown, mode.NewType(), 0, 0, QString());
                mdlNav::With(w, [&](CommandTarget &c) { c.SetMsgID(mdlSystem::GetObjIDByOrderType(mode.NewType())); });
                mdlNav::ShowWindow(w, true);
            }
        }
        // Runs after full and partial success alike, because stored bills change the outstanding
        // amounts. The reload also drops the typed amounts, so they are not submitted a second
        // time.
        LoadRsOrderToGrid();
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcBuildOrder"), {}, 0, QString::fromUtf8(e.what()));
    }
    mblnBuilding = false;
}

// Writes through the model in the edit role, the way an editor does, and returns whether the model
// accepted the value. Model rows leave out the headers: with one fixed row, grid row 3 is model
// row 2.
bool dlgFindOrder::TypeCell(int row, int col, const QString &text)
{
    return grdPage->Model().setData(grdPage->Model().index(row - grdPage->FixedRows(), col), text, Qt::EditRole);
}
