#include "bills/model/cls_hotel.h"

#include "platform/grid/flexgrid_model.h"
#include "platform/sys/runtime.h"

#include <cmath>

void clsHotel::UpdatePrice()
{
    OriginPrice = HourJF == 1 ? PriceHour : PriceDay;
    Price = OriginPrice * (Agio == 0 ? 1 : Agio);
}

void clsHotel::SerialGridRow(FlexGridModel &grid, int row, bool bLoad)
{
    const auto text = [&](QStringView key, QString &member) {
        if (const int c = grid.ColIndex(key); c >= 0) {
            if (bLoad)
                member = grid.TextMatrix(row, c);
            else
                grid.SetTextMatrix(row, c, member);
        }
    };
    const auto number = [&](QStringView key, double &member, int digits) {
        if (const int c = grid.ColIndex(key); c >= 0) {
            if (bLoad)
                member = vb::Val(grid.TextMatrix(row, c));
            else
                grid.SetTextMatrix(row, c, vb::NumText(vb::Round(member, digits)));
        }
    };
    const auto whole = [&](QStringView key, int &member) {
        if (const int c = grid.ColIndex(key); c >= 0) {
            if (bLoad)
                member = int(std::nearbyint(vb::Val(grid.TextMatrix(row, c))));
            else
                grid.SetTextMatrix(row, c, QString::number(member));
        }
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
