/*
 * Resolves a chosen account node to a code and name and writes choices into a voucher line.
 * AccountOfNode prefers the node's own text and queries the database only when that holds no bar;
 * callers should test Found before passing the result to SetVoucherAccount, which does not.
 */
#include "bills/lines/voucher_lines.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace mdlLineEdit {

VoucherAccount AccountOfNode(DbTool *db, qint64 nodeID, const QString &nodeText)
{
    VoucherAccount account;
    // "1001|Cash|Main" gives code "1001" and name "Cash|Main". A bar at position 0 also counts as
    // found, with an empty code.
    if (const qsizetype bar = nodeText.indexOf(QLatin1Char('|')); bar >= 0) {
        account.Found = true;
        account.Code = nodeText.left(bar);
        account.Name = nodeText.mid(bar + 1);
        return account;
    }
    if (!db || nodeID <= 0)
        return account;
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT Code, Name FROM CW_SubjectNew WHERE ID = ?"), {nodeID});
    if (!rs || rs->IsEOF())
        return account;
    account.Found = true;
    account.Code = rs->Text(QStringLiteral("Code"));
    account.Name = rs->Text(QStringLiteral("Name"));
    return account;
}

void SetVoucherAccount(KeyedLine &line, const VoucherAccount &account)
{
    line.SetText(u"SubCode", account.Code);
    line.SetText(u"SubName", account.Name);
}

void SetVoucherMemo(KeyedLine &line, const QString &memo)
{
    line.SetText(u"CertMemo", memo);
}

} // namespace mdlLineEdit
