// Stepping through the stored bills of the window's kind, in the order of their IDs.

#include "bills/window/dlg_order.h"

#include "bills/engine/order_store.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <exception>

// Moves the window to another stored bill of its kind: 0 first, 1 previous, 2 next, 3 last;
// another value moves nowhere. A changed, unaudited bill is offered for saving first. Then one
// query with the user's limits finds the target by ID, and the bill is read by its code into a
// fresh object and shown. Until a bill is found the window keeps the one it has, so running off
// either end only gives a message.
void dlgOrder::FindOrder(int lngDirection)
{
    try {
        // Answering no goes on, and the changes are dropped once another bill is found and
        // replaces this object.
        if (mOrder && mOrder->CheckFlag == 0 && mblnChanged
            && ui::MsgBox(QStringLiteral("单据已经改变，是否保存新单据?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
            // A refused save keeps the window on the bill it could not store.
            if (!ProcSaveOrder(false))
                return;
        }
        if (mstrTableName.isEmpty() || !gDbData)
            return;
        // Who may see which bills: their own only without the audit right, and their warehouses.
        QString restrict;
        // Values are appended in the order their question marks appear in restrict, so a new
        // condition must extend both together.
        QVariantList params;
        if (glngOnlySeeMe == 1 && mdlSystem::IsOperDenied(mlngMsgID, 5)) {
            restrict += QStringLiteral(" AND BillMan = ?");
            params << gstrUserName;
        }
        if (!gstrUserCKList.isEmpty() && mstrTableName.compare(QLatin1String("JXC_IOCK"), Qt::CaseInsensitive) == 0) {
            QStringList names;
            for (QString n : gstrUserCKList.split(QLatin1Char(','))) {
                n = n.trimmed();
                // The list may carry SQL quotes, which bound values must not have: 'A','B' becomes
                // A and B.
                if (n.startsWith(QLatin1Char('\'')) && n.endsWith(QLatin1Char('\'')) && n.size() >= 2)
                    n = n.mid(1, n.size() - 2);
                names << n;
            }
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            // Both warehouse columns use the same marks, so two names give four question marks and
            // are bound twice: A, B, A, B.
            restrict += QStringLiteral(" AND (InCK IN (%1) OR OutCK IN (%1))").arg(marks.join(QLatin1Char(',')));
            for (int pass = 0; pass < 2; ++pass)
                for (const QString &n : names)
                    params << n;
        }
        const QString t = mstrTableName;
        QString sql;
        // The kind is bound first because the queries below start with OrderType = ?; those with
        // an inner SELECT bind it again.
        QVariantList bound{mlngOrderType};
        QString none;
        const int shown = mOrder ? mOrder->ID : 0;
        switch (lngDirection) {
        case 0:
            sql = QStringLiteral("SELECT * FROM %1 WHERE OrderType = ? AND ID = (SELECT MIN(ID) FROM %1 WHERE OrderType = ?%2)")
                      .arg(t, restrict);
            bound << mlngOrderType << params;
            none = QStringLiteral("数据库中不存在记录！");
            break;
        case 1:
            none = QStringLiteral("已经是最前项了");
            // Without a stored bill on show there is no ID to step back from, so previous means
            // the highest ID.
            if (shown == 0) {
                sql = QStringLiteral("SELECT * FROM %1 WHERE OrderType = ? AND ID = (SELECT MAX(ID) FROM %1 WHERE OrderType = ?%2)")
                          .arg(t, restrict);
                bound << mlngOrderType << params;
            } else {
                sql = QStringLiteral("SELECT * FROM %1 WHERE OrderType = ? AND ID < ?%2 ORDER BY ID DESC LIMIT 1").arg(t, restrict);
                bound << shown << params;
            }
            break;
        case 2:
            none = QStringLiteral("已经是最后项了");
            if (mOrder && shown == 0)
                return; // a new bill has nothing after it
            // With no bill at all, shown is 0 and this finds the lowest ID.
            sql = QStringLiteral("SELECT * FROM %1 WHERE OrderType = ? AND ID > ?%2 ORDER BY ID LIMIT 1").arg(t, restrict);
            bound << shown << params;
            break;
        case 3:
            sql = QStringLiteral("SELECT * FROM %1 WHERE OrderType = ? AND ID = (SELECT MAX(ID) FROM %1 WHERE OrderType = ?%2)")
                      .arg(t, restrict);
            bound << mlngOrderType << params;
            none = QStringLiteral("数据库中不存在记录！");
            break;
        default:
            return;
        }
        auto rs = gDbData->OpenRecordset(sql, bound);
        if (!rs)
            return;
        if (rs->RecordCount() == 0) {
            ui::MsgBox(none, ui::vbExclamation);
            return;
        }
        rs->MoveFirst();
        auto next = std::make_shared<clsOrder>();
        next->Code = rs->Text(QStringLiteral("Code"));
        next->SetOrderType(mlngOrderType);
        next->InOutType = mlngInOutType;
        mOrder = next;
        mlngOperType = 3;
        std::unique_ptr<Recordset> row;
        mdlJxc::GetOrderInfo(*mOrder, mlngOrderType, row);
        LoadUIFromOrder(mOrder.get());
        FillOperMenu();
        // Cleared last, so that whatever the filling of the fields set does not count as a change.
        mblnChanged = false;
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("FindOrder"), QStringLiteral("cOrder"), 0, QString::fromUtf8(e.what()));
    }
}
