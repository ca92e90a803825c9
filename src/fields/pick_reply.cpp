/*
 * Passes a picked value to a window's slot through Qt's meta-object, checking the signature first
 * and running the slot before it returns to the picker.
 */
#include "fields/pick_reply.h"

#include <QMetaObject>
#include <QObject>

namespace mdlControl {

bool CallSetControlText(QObject *window, const QString &code, const QString &text, qint64 id)
{
    if (!window || window->metaObject()->indexOfMethod("SetControlText(QString,QString,qint64)") < 0)
        return false;
    return QMetaObject::invokeMethod(window, "SetControlText", Qt::DirectConnection, Q_ARG(QString, code),
                                     Q_ARG(QString, text), Q_ARG(qint64, id));
}

} // namespace mdlControl
