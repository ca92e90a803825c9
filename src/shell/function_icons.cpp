/*
 * Draws the tiles from fixed tables and finds them again by key, position or page. The constructor
 * fills m_icons with the designed pictures followed by the further ones, and m_areaIcons from the
 * area table. The lookups return icons by index, so each list must keep the order of its tables. A
 * key is resolved by placeOf, a position is turned straight into an index, and a page becomes an
 * area when the key has no picture.
 */
#include "shell/function_icons.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <iterator>

namespace {

// The area picks the tile's colour in areaColor and the fallback picture in PageIcon. A new value
// needs a colour there and a row in kAreaPictures, or a page of that area could end with a null
// icon.
enum class Area { Purchase, Sales, Stock, Cash, Analysis, Basic, System, Staff, FrontDesk, Equipment, Approval };

struct Picture
{
    int id;
    const char16_t *glyph;
    Area area;
};

// In the order the built-in lists count them.
constexpr std::array<Picture, 64> kPictures{{
    {1221, u"订", Area::Purchase}, {1381, u"收", Area::Purchase}, {1079, u"估", Area::Purchase},
    {1080, u"退", Area::Purchase}, {1081, u"现", Area::Purchase}, {1082, u"付", Area::Purchase},
    {1083, u"订", Area::Sales},    {1084, u"开", Area::Sales},    {1085, u"收", Area::Sales},
    {1086, u"退", Area::Sales},    {1087, u"托", Area::Sales},    {1088, u"结", Area::Sales},
    {1089, u"现", Area::Sales},    {1090, u"领", Area::Stock},    {1295, u"仓", Area::Basic},
    {1047, u"退", Area::Stock},    {1091, u"入", Area::Stock},    {1049, u"价", Area::Stock},
    {1092, u"组", Area::Stock},    {1051, u"变", Area::Stock},    {1382, u"盘", Area::Stock},
    {1094, u"调", Area::Stock},    {1296, u"类", Area::Basic},    {1063, u"费", Area::Cash},
    {1071, u"银", Area::Cash},     {1076, u"查", Area::Cash},     {1095, u"收", Area::Cash},
    {1064, u"存", Area::Cash},     {1237, u"购", Area::Analysis}, {1240, u"往", Area::Analysis},
    {1239, u"仓", Area::Analysis}, {1238, u"销", Area::Analysis}, {1242, u"客", Area::Basic},
    {1294, u"司", Area::Basic},    {1246, u"类", Area::Basic},    {1245, u"商", Area::Basic},
    {1244, u"员", Area::Basic},    {1243, u"供", Area::Basic},    {1266, u"选", Area::System},
    {1293, u"志", Area::System},   {1073, u"户", Area::System},   {1292, u"密", Area::System},
    {1187, u"恢", Area::System},   {1186, u"备", Area::System},   {1297, u"付", Area::Basic},
    {1298, u"支", Area::Basic},    {1067, u"银", Area::Cash},     {1303, u"帐", Area::Staff},
    {1304, u"人", Area::Staff},    {1305, u"表", Area::Staff},    {1306, u"件", Area::Staff},
    {1307, u"时", Area::Staff},    {1308, u"月", Area::Staff},    {1309, u"统", Area::Analysis},
    {1317, u"工", Area::Staff},    {1357, u"地", Area::Basic},    {1318, u"序", Area::Staff},
    {1319, u"税", Area::Staff},    {1355, u"代", Area::Staff},    {1312, u"档", Area::Staff},
    {1314, u"奖", Area::Staff},    {1311, u"培", Area::Staff},    {1313, u"称", Area::Staff},
    {1315, u"评", Area::Staff},
}};

// The pictures of the commands the other editions' pages and the later pages name. No built-in
// list counts them, so they follow the designed list.
constexpr Picture kMorePictures[]{
    // the front desk: seat lists, the seat board and its operations
    {1250, u"房", Area::FrontDesk}, {1251, u"桌", Area::FrontDesk}, {1252, u"厢", Area::FrontDesk},
    {1253, u"牌", Area::FrontDesk}, {1254, u"技", Area::FrontDesk}, {1255, u"台", Area::FrontDesk},
    {1162, u"开", Area::FrontDesk}, {1163, u"预", Area::FrontDesk}, {1164, u"消", Area::FrontDesk},
    {1165, u"押", Area::FrontDesk}, {1166, u"结", Area::FrontDesk}, {1167, u"并", Area::FrontDesk},
    {1168, u"拆", Area::FrontDesk}, {1171, u"换", Area::FrontDesk}, {1173, u"登", Area::FrontDesk},
    {1180, u"外", Area::FrontDesk}, {1194, u"费", Area::FrontDesk},
    // equipment: the asset list, the records and the plans
    {1714, u"资", Area::Equipment}, {1205, u"出", Area::Equipment}, {1207, u"用", Area::Equipment},
    {1208, u"修", Area::Equipment}, {1203, u"保", Area::Equipment}, {1204, u"检", Area::Equipment},
    {1804, u"出", Area::Equipment}, {1805, u"出", Area::Equipment},
    // approval: the to-do lists, the flows and the purchase requests
    {1431, u"待", Area::Approval}, {1434, u"提", Area::Approval}, {1435, u"批", Area::Approval},
    {1432, u"流", Area::Approval}, {1611, u"申", Area::Purchase},
    // personnel and settings
    {1310, u"调", Area::Staff},     {1218, u"型", Area::Basic},
};

// The picture of a page's area, for a command that has none of its own.
struct AreaPicture
{
    Area area;
    const char16_t *glyph;
};
// PageIcon uses a row's index here as the index into m_areaIcons; the constructor fills that list
// in this order.
constexpr AreaPicture kAreaPictures[]{
    {Area::Purchase, u"购"}, {Area::Sales, u"销"},     {Area::Stock, u"库"},     {Area::Cash, u"钱"},
    {Area::Analysis, u"析"}, {Area::Basic, u"资"},     {Area::System, u"系"},    {Area::Staff, u"人"},
    {Area::FrontDesk, u"台"}, {Area::Equipment, u"设"}, {Area::Approval, u"审"},
};

// The area of a workbench page: the business its tab stands for.
Area pageArea(int page)
{
    // Pages may share an area: 3, 4 and 16 all give Stock. A page number not listed here counts as
    // System, so a new page shows the System picture until it gets a case.
    switch (page) {
    case 1: return Area::Purchase;
    case 2: return Area::Sales;
    case 3:
    case 4:
    case 16: return Area::Stock;
    case 5:
    case 15: return Area::Cash;
    case 6:
    case 6120: return Area::Equipment;
    case 7:
    case 8: return Area::Staff;
    case 107: return Area::Analysis;
    case 108: return Area::Basic;
    case 110: return Area::Approval;
    case 121:
    case 122:
    case 124: return Area::FrontDesk;
    default: return Area::System;
    }
}

QColor areaColor(Area area)
{
    switch (area) {
    case Area::Purchase: return QColor(0x2f, 0x6f, 0xbf);
    case Area::Sales: return QColor(0x2e, 0x9d, 0x5b);
    case Area::Stock: return QColor(0xd9, 0x85, 0x1c);
    case Area::Cash: return QColor(0xb8, 0x8a, 0x12);
    case Area::Analysis: return QColor(0x80, 0x50, 0xb0);
    case Area::Basic: return QColor(0x1f, 0x8a, 0x8f);
    case Area::System: return QColor(0x55, 0x66, 0x77);
    case Area::Staff: return QColor(0xb5, 0x50, 0x5e);
    case Area::FrontDesk: return QColor(0xa0, 0x52, 0x2d);
    case Area::Equipment: return QColor(0x6b, 0x7f, 0x3a);
    case Area::Approval: return QColor(0x3f, 0x5f, 0xa8);
    }
    // Reached only by a value outside the enumeration, since the switch covers all its names.
    return Qt::gray;
}

QString keyOf(int id)
{
    return QString::number(id) + QLatin1Char('K');
}

// The measures are shares of `size`, so the tile keeps its proportions: at 32 pixels the outline
// is 1 pixel wide and the font 17 pixels (16.64 rounded), at 64 they are 2 and 33 (33.28 rounded).
QPixmap drawTile(const QString &glyph, const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, which would otherwise show in the corners outside the
    // rounded box.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, color.lighter(125));
    fill.setColorAt(1, color.darker(110));
    QPainterPath path;
    path.addRoundedRect(box, size * 0.2, size * 0.2);
    p.fillPath(path, fill);
    p.setPen(QPen(color.darker(140), size / 32.0));
    p.drawPath(path);
    QFont font;
    font.setBold(true);
    font.setPixelSize(qRound(size * 0.52));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

const FunctionIcons &FunctionIcons::Shared()
{
    static const FunctionIcons icons;
    return icons;
}

FunctionIcons::FunctionIcons()
{
    // The designed pictures must go in first: placeOf counts through the two tables in this order,
    // and IconAt expects the designed ones to start at index 0.
    m_icons.reserve(int(kPictures.size() + std::size(kMorePictures)));
    for (const Picture &picture : kPictures)
        m_icons.append(Tile(QString::fromUtf16(picture.glyph), areaColor(picture.area)));
    for (const Picture &picture : kMorePictures)
        m_icons.append(Tile(QString::fromUtf16(picture.glyph), areaColor(picture.area)));
    for (const AreaPicture &picture : kAreaPictures)
        m_areaIcons.append(Tile(QString::fromUtf16(picture.glyph), areaColor(picture.area)));
}

int FunctionIcons::Count()
{
    // This is the declared size of the array. Removing a row without lowering that number would
    // leave a zero-filled entry at the end, still counted here.
    return int(kPictures.size());
}

QString FunctionIcons::KeyAt(int position)
{
    if (position < 1 || position > Count())
        return {};
    // Positions count from 1 and the array from 0, so position 1 gives "1221K" and position 8
    // gives "1084K".
    return keyOf(kPictures[position - 1].id);
}

namespace {

// The place of the own picture of `key` among all pictures (designed ones first), or -1.
int placeOf(const QString &key)
{
    // The count runs on from the first table into the second: "1084K" is at place 7, and "1250K",
    // first of the further pictures, at 64. Whole keys are compared, so "1084" without the letter
    // finds nothing. If an id stood in the tables twice, the first one would win.
    int place = 0;
    for (const Picture &picture : kPictures) {
        if (keyOf(picture.id) == key)
            return place;
        ++place;
    }
    for (const Picture &picture : kMorePictures) {
        if (keyOf(picture.id) == key)
            return place;
        ++place;
    }
    return -1;
}

} // namespace

bool FunctionIcons::HasKey(const QString &key)
{
    return placeOf(key) >= 0;
}

QIcon FunctionIcons::Icon(const QString &key) const
{
    const int place = placeOf(key);
    return place < 0 ? QIcon() : m_icons.at(place);
}

QIcon FunctionIcons::PageIcon(const QString &key, int page) const
{
    // The command's own picture wins whatever the page; the page matters only when the key is
    // unknown. An unknown key on page 2, for example, gets the Sales picture at index 1.
    const int place = placeOf(key);
    if (place >= 0)
        return m_icons.at(place);
    const Area area = pageArea(page);
    for (int i = 0; i < int(std::size(kAreaPictures)); ++i) {
        if (kAreaPictures[i].area == area)
            return m_areaIcons.at(i);
    }
    return {};
}

QIcon FunctionIcons::IconAt(int position) const
{
    // The limit is the designed list, not the length of m_icons, so the further pictures can be
    // had by key only.
    if (position < 1 || position > Count())
        return {};
    return m_icons.at(position - 1);
}

QIcon FunctionIcons::Tile(const QString &glyph, const QColor &color)
{
    QIcon icon;
    // Two sizes let QIcon choose the closer one, so that a display asking for more than 32 pixels
    // gets a sharp picture.
    for (const int size : {32, 64})
        icon.addPixmap(drawTile(glyph, color, size));
    return icon;
}
