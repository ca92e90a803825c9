/*
 * Holds the one shared ListServices object, created on first use.
 */
#include "shell/list_services.h"

namespace mdlList {

ListServices &Services()
{
    static ListServices services;
    return services;
}

} // namespace mdlList
