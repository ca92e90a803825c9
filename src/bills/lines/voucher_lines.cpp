#include "bills/lines/voucher_lines.h"

#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"

namespace mdlLineEdit {

namespace {

void setCell(FlexGrid &grid, int row, QStringView key, const QString &text)
{
    if (const int col = grid.ColIndex(key); col >= 0)
        grid.SetTextMatrix(row, col, text);
}

} // namespace

VoucherAccount AccountOfNode(DbTool *db, qint64 nodeID, const QString &nodeText)
{
    VoucherAccount account;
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

void SetVoucherAccount(FlexGrid &grid, int row, const VoucherAccount &account)
{
    setCell(grid, row, u"SubCode", account.Code);
    setCell(grid, row, u"SubName", account.Name);
}

void SetVoucherMemo(FlexGrid &grid, int row, const QString &memo)
{
    setCell(grid, row, u"CertMemo", memo);
}

} // namespace mdlLineEdit
