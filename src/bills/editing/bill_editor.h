#pragma once
// The bill as the user works on it, without a window: one bill of one kind at a time, started
// new or read from the store, its header and lines changed by commands, then saved, deleted,
// voided or audited through the posting engine. Each command returns whether it was done and
// what the user is to be told; the questions it has to ask (delete? void? save first?) go through
// ui::Say(). Signals say what changed, so a view shows the document again.
//
// The rules are the bill window's: the same rights (of the command set with SetMsgID), the same
// checks before a save and the same refusals of a referenced, audited, executed or void bill.

#include "bills/editing/bill_edit_result.h"
#include "bills/editing/bill_kind.h"
#include "bills/model/bill_document.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class BillEditor : public QObject
{
    Q_OBJECT
public:
    explicit BillEditor(QObject *parent = nullptr);
    ~BillEditor() override;

    // The kind whose bills the editor makes and reads (a row of OrderList); false when there is no
    // such kind. The editor then holds no bill.
    bool OpenKind(int kindId);
    const BillKind &Kind() const { return mKind; }
    // The command whose rights apply to the editor's commands (0: none refused).
    void SetMsgID(int msgID) { mMsgID = msgID; }
    // With codes kept, a goods bill's per-unit codes are read with it and a save rewrites them
    // from the document; otherwise the stored codes stay as they are.
    void SetKeepsCodes(bool on) { mKeepsCodes = on; }

    // Whether the editor holds a bill (none before the first New or Load, and after a delete).
    bool HasBill() const { return mHasBill; }
    const BillDocument &Document() const { return mDoc; }

    // ---- bills ----
    // A new bill of the kind, numbered for today. A new bill not yet saved stays as it is; a
    // changed bill is offered for saving first.
    BillEditResult NewBill();
    // The stored bill of the kind with this number or ID: its header, lines and (kept) codes.
    BillEditResult Load(const QString &code);
    BillEditResult LoadByID(int id);

    // ---- header ----
    // `change` applied to the header; refused (false) without a bill or on one that takes no
    // changes.
    bool EditHeader(const std::function<void(clsOrder &)> &change);
    // The date of a new bill, which then takes the next number of that date; a stored bill keeps
    // its date and number (false).
    bool SetBillDate(const QDateTime &date);

    // ---- goods lines ----
    // A line of the goods with this code (quantity 1 at its starting price) at `index` (-1
    // appends).
    BillEditResult AddLineByCode(const QString &code, int index = -1);
    BillEditResult RemoveLine(int index);
    // The quantity and the tax-inclusive price of a line, by the rules of typing them into the
    // line's cells.
    BillEditResult SetLineQuantity(int index, double quantity);
    BillEditResult SetLinePrice(int index, double price);

    // ---- fee, settlement and voucher lines ----
    // The bill's keyed lines become `lines`; the totals of a fee bill follow.
    BillEditResult SetFeeLines(KeyedLines lines);

    // ---- storing ----
    // Checks the bill, then stores it (a new bill takes its number) with its lines, stock, cost,
    // source bills and partner totals in one transaction.
    BillEditResult Save();
    // The stored bill goes, after the user confirms.
    BillEditResult Delete();
    // The stored bill stays, marked void, after the user confirms; its stock and totals go.
    BillEditResult Void();
    // `checkFlag` 1 audits the stored bill, 0 takes the audit back.
    BillEditResult Audit(int checkFlag);

signals:
    void headerChanged();
    void linesChanged();
    void stateChanged(BillState state);

private:
    bool denied(int oper, BillEditResult &result) const;
    bool checkBeforeSave(BillEditResult &result);
    bool checkHeader(BillEditResult &result);
    bool checkGoodsLines(BillEditResult &result);
    bool store(int mode, QString &why);
    bool readLines(BillDocument &doc) const;
    // The stored bill's refusal of a change: referenced by another bill, audited, executed.
    bool refusesChange(bool forVoid, BillEditResult &result) const;
    // The line of a line command, or null with the refusal in `result`.
    std::shared_ptr<clsMtl> changingLine(int index, BillEditResult &result) const;
    void lineChanged(clsMtl &line);
    // `rule` on the line; a step that throws leaves the line as it was and refuses with `refusal`
    // and its reason.
    BillEditResult applyToLine(clsMtl &line, const QString &refusal, const std::function<void(clsMtl &)> &rule);
    void announce(bool header, bool lines);

    BillKind mKind;
    BillDocument mDoc;
    bool mHasBill = false;
    bool mKeepsCodes = false;
    int mMsgID = 0;
};
