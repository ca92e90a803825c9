#pragma once
// What the choosers of a voucher line write into its row: the account chosen from the chart of
// accounts fills the account code and name, the memo chosen from the memo dictionary the memo.
// Voucher lines keep their values in the cells only.

#include <QString>

class DbTool;
class FlexGrid;

namespace mdlLineEdit {

struct VoucherAccount
{
    bool Found = false;
    QString Code;
    QString Name;
};

// The account of a chosen node of the chart of accounts: its text is the code, "|" and the name,
// split at the first "|"; a node showing its name alone names the account by its record `nodeID`
// in CW_SubjectNew. Not found when neither gives one.
VoucherAccount AccountOfNode(DbTool *db, qint64 nodeID, const QString &nodeText);

// The account into the row's "SubCode" and "SubName" cells, the memo into its "CertMemo" cell;
// a column the layout lacks is passed over.
void SetVoucherAccount(FlexGrid &grid, int row, const VoucherAccount &account);
void SetVoucherMemo(FlexGrid &grid, int row, const QString &memo);

} // namespace mdlLineEdit
