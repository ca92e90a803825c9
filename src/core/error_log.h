#pragma once
// The one error logger of the program. Every procedure that traps its own errors hands them here;
// each call appends one record to "ErrorOper.log" in the folder "Log" under the program folder.
// The log is for the people who support an installation: nothing is ever shown, a failure of the
// logger itself is never reported, and the folder is never created here (the start-up makes it),
// so with "Log" missing nothing is written.
//
// A record is the line text in double quotes followed by CR LF, in UTF-8:
//   <application title>.Ver:<major>.<minor>.<revision> <date yyyy-M-d> <time H:mm:ss> <source><procedure>(<context>) Err(<number>):<text>
// where source is the object's class name and "." for the object form, the module text unchanged
// for the text form; an empty text writes " : " and the error number's own description instead.

#include <QString>

class QObject;

namespace mdlFile {

// The object form: the object's class name (its objectName, which every window and record class
// sets to its class name), ".", then the procedure.
void WriteErrLog(const QObject *obj, const QString &proc, const QString &context, int errNumber,
                 const QString &errText = {});
// The module form: the module text immediately followed by the procedure (pass "mdlMain." to get
// the dot).
void WriteErrLog(const QString &module, const QString &proc, const QString &context, int errNumber,
                 const QString &errText = {});

// The runtime's own description of an error number ("" for 0), written when a caller passes no text.
QString ErrorDescription(int errNumber);

} // namespace mdlFile
