/*
 * Keeps the charging texts in one in-memory list, which Load fills from the parameter cache and
 * Save refreshes once it has written.
 */
#include "core/hotel_charging.h"

#include "core/account_parms.h"
#include "core/globals.h"
#include "platform/sys/ordered_dict.h"

namespace mdlHotelCharging {

namespace {

QStringList &texts()
{
    static QStringList stored(kCount);
    return stored;
}

QString code(int i)
{
    return QStringLiteral("HotelJF%1").arg(i);
}

} // namespace

const QStringList &Texts()
{
    return texts();
}

void Load()
{
    QStringList loaded;
    for (int i = 0; i < kCount; ++i) {
        const QString *value = gdicParmSet.Item(code(i));
        loaded << (value ? *value : QString());
    }
    texts() = loaded;
}

bool Save(const QStringList &values)
{
    bool ok = true;
    // SetParm stands left of && so that a failed write does not keep the later texts from being
    // written.
    for (int i = 0; i < kCount; ++i)
        ok = mdlSystem::SetParm(code(i), values.value(i)) && ok;
    Load();
    return ok;
}

} // namespace mdlHotelCharging
