#pragma once
// How a picker hands the user's choice back to the window that opened it: that window's public
// slot SetControlText(QString code, QString text, qint64 id), called by name. A window without
// it is passed over.

#include <QString>

class QObject;

namespace mdlControl {

// True when the window has the slot and it ran.
bool CallSetControlText(QObject *window, const QString &code, const QString &text, qint64 id);

} // namespace mdlControl
