#pragma once
// One step of the approval history of a bill approved through a flow, its values as the stored
// step gives them (a time as "yyyy-MM-dd HH:mm:ss", empty for a missing column or Null).

#include <QList>
#include <QString>

namespace mdlJxc {

struct AuthStep
{
    QString AuthMan;
    QString AuthTime;
    QString AuthCont;   // the approver's opinion
    QString AuthResult;
};
using AuthSteps = QList<AuthStep>;

} // namespace mdlJxc
