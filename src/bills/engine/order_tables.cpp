/*
 * Maps a bill type number to its header and line tables through one range test that both table
 * getters share, so the two names always come from the same family.
 */
#include "bills/engine/order_tables.h"

namespace mdlJxc {

namespace {

struct Tables
{
    const char *header;
    const char *lines;
};

Tables tablesOf(int t)
{
    // Zero and negative types land here too, whereas PostsGoodsLines refuses them.
    if (t < 20)
        return {"JXC_Order", "JXC_OrderCJB"};
    if (t > 20 && t < 60)
        return {"JXC_IOCK", "JXC_IOCKCJB"};
    if (t > 60) {
        switch (t) {
        case 101: return {"JXC_SQD", "JXC_SQDetail"};
        case 4701: return {"SC_JHD", ""};
        case 4702: return {"SC_JGD", "SC_JGDetail"};
        case 4703: return {"SC_FYD", "SC_FYDetail"};
        case 4704: return {"SC_YSD", "SC_YSDetail"};
        case 5101: return {"CW_Cert", "CW_CertDetail"};
        // Any unlisted type above 60 falls through to the settlement tables, so 71 and 81 need no
        // case, and a new family must be listed above.
        default: return {"JXC_SFB", "JXC_SFDetail"};
        }
    }
    return {"", ""}; // exactly 20 or 60
}

} // namespace

QString GetOrderTable(int orderType)
{
    return QString::fromLatin1(tablesOf(orderType).header);
}

QString GetOrderDetailTable(int orderType)
{
    return QString::fromLatin1(tablesOf(orderType).lines);
}

bool PostsGoodsLines(int orderType)
{
    const int t = orderType;
    // Type 54 is left out although tablesOf gives it the JXC_IOCK tables.
    return (t > 0 && t < 20) || (t > 20 && t < 60 && t != 54) || (t >= 4701 && t <= 4704);
}

int GetOrderKind(int orderType)
{
    switch (orderType) {
    case 1: return 5;
    case 4:
    case 7:
    case 51:
    case 2451: return 7;
    default: return 0;
    }
}

} // namespace mdlJxc
