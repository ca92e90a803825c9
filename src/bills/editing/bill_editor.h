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
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>

#include <functional>

class Recordset;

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
    int MsgID() const { return mMsgID; }
    // With codes kept, a goods bill's per-unit codes are read with it and a save rewrites them
    // from the document; otherwise the stored codes stay as they are.
    void SetKeepsCodes(bool on) { mKeepsCodes = on; }

    // What a view holds that the document has not taken yet (header fields being typed, the lines
    // of its grid, the codes beside them): every save calls it first, after the document's own
    // totals, so what the user typed wins. False refuses the save with `result` (an empty text:
    // the view has said why).
    using Collector = std::function<bool(BillDocument &doc, BillEditResult &result)>;
    void SetCollector(Collector collect) { mCollect = std::move(collect); }
    // The view's own checks of what the user typed (its required header fields): every save
    // calls it after the editor's checks, before anything is stored; false refuses the save.
    using InputCheck = std::function<bool(BillEditResult &result)>;
    void SetInputCheck(InputCheck check) { mInputCheck = std::move(check); }
    // The lines a view shows as they are now (the rows of its grid, typed into or not: goods
    // lines, or the keyed lines of a fee or voucher bill): every line command takes them into
    // the document first, so that it works on the lines the user sees and line `index` is the
    // view's row of that place.
    using LinesCollector = std::function<void(BillDocument &doc)>;
    void SetLinesCollector(LinesCollector collect) { mCollectLines = std::move(collect); }

    // Whether the editor holds a bill (none before the first New or Load, and after a delete).
    bool HasBill() const { return mHasBill; }
    const BillDocument &Document() const { return mDoc; }
    // The header of the bill held, for a view that fills it field by field (null without a bill).
    // It lives as long as the editor: a new or another bill is read into the same record.
    clsOrder *Header() { return mHasBill ? &mDoc.Header() : nullptr; }
    // A view changed the bill outside the editor's commands (a typed cell, a header field).
    void MarkChanged();

    // ---- bills ----
    // The kind's row read again (after its design changed); the bill held stays.
    bool RereadKind();

    // A new bill of the kind, numbered for today. A new bill not yet saved stays as it is (not
    // done, nothing to say); a changed bill is offered for saving first.
    BillEditResult NewBill();
    // The stored bill of the kind with this number or ID: its header, lines and (kept) codes.
    BillEditResult Load(const QString &code);
    BillEditResult LoadByID(int id);
    // The stored lines (and kept codes) of the bill held read again, its header as it is; false
    // when they cannot be read.
    bool ReloadLines();
    // The first (0), previous (1), next (2) or last (3) stored bill of the kind by ID, among the
    // bills the user may see: his own only under "only see me" without the audit right, and
    // those of his warehouses. A changed bill is offered for saving first; a refused save stays.
    // Nothing comes after a new bill.
    BillEditResult Navigate(int direction);

    // ---- header ----
    // `change` applied to the header; refused (false) without a bill or on one that takes no
    // changes.
    bool EditHeader(const std::function<void(clsOrder &)> &change);
    // The date of a new bill, which then takes the next number of that date; a stored bill keeps
    // its date and number (false).
    bool SetBillDate(const QDateTime &date);

    // ---- partner ----
    // The customer (`customer` true) or supplier with this code, among those the user's data
    // scope shows, into the header: its code, name and address, and a customer's discount rate.
    // Nothing happens without a bill or for an empty code (done); an unknown code is refused
    // with the message naming it, the header as it was.
    BillEditResult TakePartnerByCode(bool customer, const QString &code);

    // ---- goods lines ----
    // A line of the goods with this code (quantity 1 at its starting price) at `index` (-1
    // appends).
    BillEditResult AddLineByCode(const QString &code, int index = -1);
    BillEditResult RemoveLine(int index);
    // An empty goods line at `index` (-1 appends), at the header's discount rate, for the user to
    // fill in; the line commands' right to add.
    BillEditResult InsertBlankLine(int index = -1);
    // The lines at `indexes` go together, by the line commands' right to delete, once `confirm`
    // (when given) agrees after the checks; none goes on a bill that takes no changes, or when one
    // of them is consumption already saved (it is returned, not deleted). A refused confirmation
    // is not done, with nothing to say.
    BillEditResult RemoveLines(QList<int> indexes, const std::function<bool()> &confirm = {});
    // A scanned code into the bill: the line of the same barcode counts up by `quantity` (a
    // stocktake takes it as the count and refreshes the book stock); otherwise the goods
    // ScannedGoods finds become a new line at `index` (-1: the last), at the header's discount
    // rate, with the book stock of a stocktake's warehouse; an empty line there (one left for
    // typing) takes the goods instead. `row` gets the index of the line.
    BillEditResult TakeScanned(const QString &code, double quantity, int *row = nullptr, int index = -1);
    // The quantity and the tax-inclusive price of a line, by the rules of typing them into the
    // line's cells.
    BillEditResult SetLineQuantity(int index, double quantity);
    BillEditResult SetLinePrice(int index, double price);

    // The goods of a scanned code, as a line to add at the starting price for the bill's
    // customer: the goods whose barcode it is, at `quantity`; else, for a scale barcode, the
    // goods whose code it carries, at the weight it carries (with the price the money it carries
    // makes) or at the quantity its money buys at the goods' price. A stocktake counts the quantity. Refused with the message naming the
    // code when none is found or the money cannot be turned into a quantity (no message for an
    // empty code).
    BillEditResult ScannedGoods(const QString &code, double quantity, clsMtl &goods) const;

    // ---- goods handed in: the goods window, the quick input, batch and per-unit codes ----
    // A copy of `goods` as a new line at `index` (-1 appends; an empty line there, one left for
    // typing, takes it instead), marked new, at its starting price: a sales kind's sale price,
    // price 1, price 2 or the customer's last price by the default price setting, any other kind's
    // cost price. It starts without discount, its discount flag from the goods; a stocktake
    // counts its quantity against the book stock of the header's warehouse. Without `addRow` a
    // goods whose code is on a line already adds nothing (done, `row` -1). `row` gets the index
    // of the line.
    BillEditResult TakeGoods(int index, const clsMtl &goods, bool addRow = true, int *row = nullptr);
    // The line TakeGoods makes of `goods`, not put into the bill (for a view that keeps a bill
    // the editor does not hold).
    std::shared_ptr<clsMtl> NewGoodsLine(const clsMtl &goods) const;
    // The goods of `code` typed into the quick input, at `quantity` and the typed `price` (the
    // cost price of inbound kinds, else the sale price) in the typed `unit` (the goods' own unit
    // when empty), by TakeGoods.
    BillEditResult TakeTypedGoods(const QString &code, double quantity, double price, const QString &unit,
                                  int index = -1, int *row = nullptr);
    // A copy of `goods` in place of line `index`, as a new line at the cost price (inbound kinds)
    // or the sale price.
    BillEditResult ReplaceGoods(int index, const clsMtl &goods);
    // The lines replaced by the components of the bill of materials of `goods` for its quantity;
    // a goods without components leaves the lines as they are.
    BillEditResult ExpandGoods(const clsMtl &goods);
    // A scanned batch number: the goods of the stock-in line that carries it, at the position
    // `posCode` when one was scanned, by TakeGoods. A batch on a line already is not done, with
    // nothing to say.
    BillEditResult TakeBatch(const QString &batch, const QString &posCode, int index = -1, int *row = nullptr);
    // A goods barcode scanned among per-unit codes: the line of that barcode (`row`, unchanged),
    // else a new line of its goods at quantity 0 by TakeGoods, which the codes then count up.
    BillEditResult TakeBarCodeGoods(const QString &barCode, int index = -1, int *row = nullptr);
    // A per-unit code scanned into an issue: `units` more on the line of the barcode it was
    // received under, else a new line of its goods (with the receipt's custom texts) by TakeGoods.
    // A code of 10 or more characters may have been received by all but its last two.
    BillEditResult TakeAntiCodeGoods(const QString &antiCode, int units, int index = -1, int *row = nullptr);
    // `quantity` more on the first line of goods `goodsCode` (a receipt's scanned unit codes).
    BillEditResult CountGoodsUp(const QString &goodsCode, double quantity, int *row = nullptr);
    // The per-unit codes beside the goods lines become `codes` (the rows of the view's code
    // grid), and the first line of each goods of `goodsCodes` (exact, with case) takes the units of
    // that goods' codes as its quantity: a line's quantity follows its codes. A goods without a
    // line changes no line. `row` gets the index of the last line counted, -1 when none was.
    BillEditResult CountLinesByCodes(mdlJxc::AntiCodeRows codes, const QStringList &goodsCodes, int *row = nullptr);
    // A list of unique barcodes (a card or serial number each) as lines, before an empty line
    // left at the end for typing: on an inbound kind each a line of `goods` carrying the code,
    // unless received before; on an outbound kind each the goods of the stored line that
    // received it, while it is in stock. A `price` not 0 is every line's price; a code on a line
    // already is refused. Each refused code adds its reason to `refused`; `taken` gets the number
    // of lines taken.
    BillEditResult TakeUniqueBarCodes(const QStringList &codes, const clsMtl &goods, double price, QStringList &refused,
                                      int &taken);

    // The goods an assembly and dismantling bill makes or takes apart: the goods of `code` at
    // `quantity`, its deal price `price` (before tax). An empty code names none; a code of no
    // goods is refused. Kind 58 only.
    BillEditResult SetProduct(const QString &code, double quantity, double price);

    // ---- stocktake ----
    // The lines of a stocktake become one line per goods with stock in the header's warehouse
    // (InCK), counted at its book quantity, by the line commands' right to add. Refused with the
    // count's message (no warehouse: "请选择要盘点的仓库！") and on a bill that takes no changes;
    // not done, with nothing to say, on a bill of another kind.
    BillEditResult TakeStocktake();
    // Every line of a stocktake takes the book stock of the header's warehouse now (into
    // QMAmount when the kind's layout shows it), its difference following its count.
    BillEditResult RefreshBookStock();

    // ---- many goods lines at once ----
    // The lines at `indexes` take the discount rate the user answers (a question through
    // ui::Say); none named is refused ("请选择要打折的数据行！"), an empty, zero or non-numeric
    // answer changes nothing (not done, nothing to say).
    BillEditResult DiscountLines(QList<int> indexes);
    // The lines at `indexes` take `text` as an entry in goods column `key`, as typing it would
    // (a computed column takes none); refused, the lines as they were, when no goods column has
    // that key.
    BillEditResult EditLines(QList<int> indexes, const QString &key, const QString &text);
    // Every goods line (blank ones aside) takes the next batch number after the greatest of the
    // other bills of the kind's type, eight digits with leading zeros. Refused with the reason
    // when that greatest number is not a number.
    BillEditResult NumberBatches();

    // ---- fee, settlement and voucher lines ----
    // The bill's keyed lines become `lines`; the totals of a fee bill follow.
    BillEditResult SetFeeLines(KeyedLines lines);
    // An empty line at `index` (-1 appends) under every key of the kind's line layout, for the
    // user to fill in; a fee bill's line carries an empty fee of the bill. The line commands'
    // right to add; refused on a bill that takes no changes.
    BillEditResult InsertFeeLine(int index = -1);
    // The keyed lines at `indexes` go together, by the line commands' right to delete, once
    // `confirm` (when given) agrees; the totals of a fee bill follow. None goes on a bill that
    // takes no changes or when one of them is not there; a refused confirmation is not done,
    // with nothing to say.
    BillEditResult RemoveFeeLines(QList<int> indexes, const std::function<bool()> &confirm = {});
    // `change` applied to keyed line `index`, as typing into its cells would be (an account or
    // memo chosen for a voucher line); the totals of a fee bill follow. Refused on a bill that
    // takes no changes or keeps no keyed lines, and when there is no such line.
    BillEditResult EditFeeLine(int index, const std::function<void(KeyedLine &)> &change);

    // ---- imported lines ----
    // Rows of an import (a file or sheet), each its cells by goods column key, as new goods lines
    // at `index` (-1 appends), by the line commands' right to add; refused on a bill that takes no
    // changes. byCode: each row's code (CLCode, else Code) becomes a line of its goods at the
    // starting price and the header's discount, taking the row's Amount, Price, Remark and
    // XQDate; the goods of all codes are read in one query; a code of no goods is left out (its
    // row in `missing`) and named, and with checkDup a code the bill holds already is refused.
    // Otherwise each row is a new line taking its cells as entries, with a temporary ID. The
    // notice sums up what was imported.
    using ImportedRows = QList<QHash<QString, QString>>;
    BillEditResult TakeImportedLines(const ImportedRows &rows, bool byCode, bool checkDup, int index = -1,
                                     QList<int> *missing = nullptr);
    // The same for rows that come in batches (a file read as the import goes): each batch's goods
    // are read in one query and its left-out rows reported to the batch (their positions in it)
    // before the next is read; the lines go into the bill together, after the last batch, and
    // none when the rows could not be read to their end (refused with the reader's message).
    // `take` returning false stops the batches (not an error).
    using ImportedBatchFn = std::function<bool(const ImportedRows &rows, QList<int> *missing)>;
    using ImportedBatches = std::function<bool(const ImportedBatchFn &take, QString *error)>;
    BillEditResult TakeImportedLines(const ImportedBatches &batches, bool byCode, bool checkDup, int index = -1);

    // ---- lines from source bills ----
    // The goods lines of stored source bill `code` (bill type `type`) not yet carried out, as new
    // lines of this bill (not yet in it): each at its open quantity; from a goods bill (type
    // below 60) each names its source and takes a temporary ID below `belowId` and below every
    // ID of the kind's line table. Only the source line `lineID` when it is not 0.
    MtlLines SourceGoodsLines(const QString &code, int type, qint64 lineID, int belowId) const;
    // Source bill `code` of type `type` as a settlement line of this bill, by the keys of the
    // kind's line layout: what was settled, returned and is still open of it, its number, date
    // and total; the amount of this settlement is left to the user.
    KeyedLines SourceFeeLines(const QString &code, int type) const;
    // The payment-requisition lines that name bill `code` (of type `type`) as settlement lines.
    KeyedLines RequisitionFeeLines(const QString &code, int type) const;
    // The open goods lines of source bill `code` (SourceGoodsLines, IDs below every ID of the bill)
    // taken before the empty line left for typing, the bill marked as referring to source bills;
    // only source line `lineID` when it is not 0. A source bill on the bill already is refused
    // ("不能重复引用单据！"), or, for a single line, goods `goodsCode` on a line already
    // ("不能重复引用商品资料！"). Refused on a bill that takes no goods lines now.
    BillEditResult TakeSourceLines(const QString &code, int type, const QString &goodsCode = {}, qint64 lineID = 0);
    // A production bill's line of the goods of `goodsCode` at `quantity`, from source bill `code`
    // of type `type`, taken like TakeSourceLines; a code of no goods is not done, with nothing to say.
    BillEditResult TakeProductionLine(const QString &goodsCode, double quantity, const QString &code, int type);
    // The settlement lines of source bill `code` (SourceFeeLines, or RequisitionFeeLines with
    // `requisition`) before the empty line left for typing; a source bill on the bill already is
    // refused ("不能重复引用单据！"), and so is a bill that takes no changes or keeps no keyed lines.
    BillEditResult TakeSourceFeeLines(const QString &code, int type, bool requisition = false);

    // ---- storing ----
    // Checks the bill, then stores it (a new bill takes its number) with its lines, stock, cost,
    // source bills and partner totals in one transaction. A stored bill whose lines a later stock
    // bill holds fast (average costing) stores its header only, with its stored lines and their
    // totals: done, with a warning that says so.
    BillEditResult Save();
    // The stored bill goes, after the user confirms.
    BillEditResult Delete();
    // The stored bill stays, marked void, after the user confirms; its stock and totals go.
    BillEditResult Void();
    // `checkFlag` 1 audits the stored bill, 0 takes the audit back.
    BillEditResult Audit(int checkFlag);
    // The execution flag (FlagE) and the reference flag (FlagF) of the stored bill set (1) or
    // taken back (0); refused forward when set already, on a bill never stored, and when another
    // workstation changed the bill since it was read. A refused write keeps the flag.
    BillEditResult SetExecuted(int flag);
    BillEditResult SetReferenced(int flag);

    // ---- follow-up bills ----
    // The operations menu of the kind: pairs of key and caption, in order; a kind without
    // follow-up bills offers its execution and reference flags.
    QList<QPair<QString, QString>> OperMenuItems() const;
    // Builds and stores the follow-up bill of a menu key from the stored bill, in one
    // transaction, into `built`. Refused with the reason (no text for a key that builds nothing).
    BillEditResult BuildFollowUp(const QString &key, clsOrder &built) const;

signals:
    void headerChanged();
    void linesChanged();
    void stateChanged(BillState state);

private:
    BillEditResult deleteDeskBill(const QString &billCode);
    bool readKind(int kindId);
    bool denied(int oper, BillEditResult &result) const;
    // The view's lines into the document (SetLinesCollector).
    void takeViewLines();
    // The view's lines taken in, then whether a command on them is refused (with `result`): by
    // the command's right `oper` (0: none), without a bill or on one that takes no changes.
    bool refusesLineCommand(int oper, BillEditResult &result);
    bool refusesChosenLines(QList<int> indexes, MtlLines &lines, BillEditResult &result);
    bool refusesStocktakeCommand(int oper, BillEditResult &result);
    // Asks `question` about a changed bill and saves it on Yes, telling what the save said; false
    // (with the refusal) when the save was refused.
    bool savedFirst(const QString &question, BillEditResult &result);
    BillEditResult writeFlag(int clsOrder::*flag, int value, const QString &already, const QString &forward,
                             const QString &back);
    bool checkBeforeSave(BillEditResult &result);
    bool IsValidOrderHead(BillEditResult &result);
    bool IsValidMtl(BillEditResult &result);
    bool store(int mode, QString &why);
    bool readLines(BillDocument &doc) const;
    // The stored bill's refusal of operation `oper` (3 edit, 4 delete, 9 void): referenced by
    // another bill, audited, executed (a void is refused only when referenced).
    bool refusesChange(int oper, BillEditResult &result) const;
    // Whether a stored goods bill's lines may not be stored again because a later stock bill
    // exists (average costing); `text` names that bill.
    bool laterStockBill(QString &text);
    // The header of such a bill stored alone, in its own transaction, its stored lines kept and
    // read back into the document; the notice says the lines were not stored and why (`next`).
    BillEditResult storeHeaderOnly(const QString &next);
    // A bill that takes no goods lines now (none held, audited, executed, void, or of a kind
    // without goods lines): true with the refusal in `result`.
    bool refusesGoodsLines(BillEditResult &result) const;
    // The line of a line command, or null with the refusal in `result`.
    std::shared_ptr<clsMtl> changingLine(int index, BillEditResult &result) const;
    // `line` at `index` (-1 or past the end: appended); an empty line there (one left for typing)
    // gives it its place. The line's index.
    int placeLine(int index, const std::shared_ptr<clsMtl> &line);
    // TakeGoods once the view's lines are in and the bill takes goods lines.
    BillEditResult takeGoodsLine(int index, const clsMtl &goods, bool addRow, int *row);
    // The first line whose `member` is `value` (never an empty value), or -1.
    int lineWith(QString clsMtl::*member, const QString &value) const;
    // `quantity` more on `line`, its auxiliary units following.
    BillEditResult countUp(clsMtl &line, double quantity);
    void lineChanged(clsMtl &line);
    // lineChanged for several lines at once.
    void linesEdited(const MtlLines &lines);
    // `rule` on the line; a step that throws leaves the line as it was and refuses with `refusal`
    // and its reason.
    BillEditResult applyToLine(clsMtl &line, const QString &refusal, const std::function<void(clsMtl &)> &rule);
    void announce(bool header, bool lines);
    // Whether a goods or keyed line of the bill comes from source bill `code`.
    bool takesSource(const QString &code) const;
    // The lowest ID of the bill's goods lines, 0 at most.
    int lowestLineId() const;
    // Source lines into the bill before the empty line left for typing, as new lines.
    void takeSourceGoods(const MtlLines &lines);
    // One settlement line per record of `rs`, its value under each layout key from `cell`.
    KeyedLines feeLinesOf(Recordset *rs, int relType,
                          const std::function<QString(Recordset &rs, const QString &key)> &cell) const;

    BillKind mKind;
    BillDocument mDoc;
    bool mHasBill = false;
    bool mKeepsCodes = false;
    // Whether the kind's line layout shows quantities: only then is a line of quantity 0 refused
    // and dropped by a save.
    bool mShowsQuantity = true;
    // Whether it shows the book stock of a stocktake (QMAmount).
    bool mShowsBook = false;
    int mMsgID = 0;
    Collector mCollect;
    InputCheck mInputCheck;
    LinesCollector mCollectLines;
};
