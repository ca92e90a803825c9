#pragma once
// Auditing a stored bill and reversing its audit: the flag, the auditor and the audit time are
// written into the bill's header row; auditing an order that carries an advance also makes its
// receipt or payment bill, in the same transaction. What the user is to be told comes back.

#include <QString>

#include "platform/sys/feedback.h"

class DbTool;
class clsOrder;

namespace BillPosting {

struct AuditResult
{
    // True when the flag was written.
    bool Done = false;
    // What to tell the user, with its icon; an empty text means nothing to say.
    ui::Notice Notice;
    // The number of the advance bill the audit made, "" when none.
    QString AdvanceCode;
};

// `checkFlag` 1 audits `order` (the bill as the window holds it, stored under its ID), 0 reverses
// the audit. The auditor is the signed-in user and the time now; `dateText` is the date shown in
// the bill window, for which an advance bill is numbered. Refused (nothing written, the bill as it
// was): auditing an audited bill, a bill never saved, its maker's audit when maker and auditor
// must differ ("AllowSameMakeOrder" off), and, when only the auditor may reverse an audit
// ("AuditSame"), another user's reverse. A failed write leaves the bill's flags as they were.
// Works on `db`; without it, on the open account set.
AuditResult Audit(DbTool &db, clsOrder &order, int checkFlag, const QString &dateText);
AuditResult Audit(clsOrder &order, int checkFlag, const QString &dateText);

} // namespace BillPosting
