#pragma once
// While it lives, the record dialog's adds and edits (mdlNav::Services::ObjectAddEdit) are
// recorded instead of shown, each answered as cancelled; the services as they were come back
// after.

#include "shell/nav_registry.h"

#include <QList>

class RecordedObjectAdds
{
public:
    RecordedObjectAdds()
        : mBefore(mdlNav::GetServices())
    {
        mdlNav::Services services = mBefore;
        services.ObjectAddEdit = [this](const mdlNav::ObjectAddArgs &args) {
            opened << args;
            return 2;
        };
        mdlNav::SetServices(services);
    }
    ~RecordedObjectAdds() { mdlNav::SetServices(mBefore); }
    RecordedObjectAdds(const RecordedObjectAdds &) = delete;
    RecordedObjectAdds &operator=(const RecordedObjectAdds &) = delete;

    QList<mdlNav::ObjectAddArgs> opened;

private:
    mdlNav::Services mBefore;
};
