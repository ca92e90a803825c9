#pragma once
// What the choosers of a voucher line write into it: the account chosen from the chart of
// accounts fills the account code and name, the memo chosen from the memo dictionary the memo.
// Voucher lines keep their values in their keyed values only.

#include "bills/model/keyed_line.h"

#include <QString>

class DbTool;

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

// The account into the line's "SubCode" and "SubName" values, the memo into its "CertMemo" value;
// a key the line lacks is passed over.
void SetVoucherAccount(KeyedLine &line, const VoucherAccount &account);
void SetVoucherMemo(KeyedLine &line, const QString &memo);

} // namespace mdlLineEdit
