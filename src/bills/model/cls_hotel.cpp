#include "bills/model/cls_hotel.h"

#include "platform/sys/runtime.h"

#include <cmath>

void clsHotel::UpdatePrice()
{
    OriginPrice = HourJF == 1 ? PriceHour : PriceDay;
    Price = OriginPrice * (Agio == 0 ? 1 : Agio);
}

void clsHotel::SerialLine(KeyedLine &line, bool bLoad)
{
    const auto text = [&](QStringView key, QString &member) {
        if (!line.Has(key))
            return;
        if (bLoad)
            member = line.Text(key);
        else
            line.SetText(key, member);
    };
    const auto number = [&](QStringView key, double &member, int digits) {
        if (!line.Has(key))
            return;
        if (bLoad)
            member = vb::Val(line.Text(key));
        else
            line.SetText(key, vb::NumText(vb::Round(member, digits)));
    };
    const auto whole = [&](QStringView key, int &member) {
        if (!line.Has(key))
            return;
        if (bLoad)
            member = int(std::nearbyint(vb::Val(line.Text(key))));
        else
            line.SetText(key, QString::number(member));
    };
    text(u"Code", Code);
    text(u"BillCode", BillCode);
    number(u"Agio", Agio, 4);
    whole(u"HourJF", HourJF);
    number(u"OriginPrice", OriginPrice, 4);
    number(u"Price", Price, 4);
    number(u"PriceHour", PriceHour, 4);
    number(u"PriceDay", PriceDay, 4);
    whole(u"RateType", RateType);
}

