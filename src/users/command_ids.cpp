#include "users/command_ids.h"

#include <algorithm>
#include <array>

namespace CommandIds {

namespace {

constexpr std::array kMenuIds{
    // 文件
    1078, 1073, 1074, 1076, 1075, 1186, 1187, 1188, 1184, 57602,
    // 编辑, with the 书签 pop-up
    57635, 57634, 57637, 1064, 1065, 1069, 1066, 1067, 1068,
    // 视图, with the 工具条图标 pop-up
    59393, 1142, 1158, 1099, 1097, 1100, 1103, 1093,
    // 操作 (taken away at load)
    1079, 1035, 1036, 1037, 1038, 1041, 1042,
    // 工具: designed items, the five user tools and the two language items
    1025, 1026, 1185, 1160, 1027, 1104, 1030, 1028, 1191, 1029, 1651, 1652, 1653, 1654, 1655, 1902, 1905,
    // 窗口
    57650, 57651, 57649,
    // 帮助
    1022, 1020, 1021, 1023, 1118, 57664,
    // toolbar "标准"
    57635, 57634, 57637, 57603, 1041, 1042, 1069, 1066, 1067, 1068, 1094, 1077, 1029, 1021, 57664,
};

constexpr std::array kMainWindowIds{
    1020, 1021, 1022, 1023, 1026, 1027, 1028, 1029, 1030, 1031, 1043, 1064, 1065, 1073, 1074, 1075,
    1076, 1077, 1078, 1093, 1097, 1100, 1103, 1104, 1118, 1160, 1161, 1175, 1182, 1183, 1184, 1185,
    1186, 1187, 1188, 1189, 1191, 1192, 1197, 1198, 1199, 1203, 1204, 1205, 1207, 1208, 1219, 1651,
    1652, 1653, 1654, 1655, 1656, 1902, 1905, 57601, 57602, 57603, 57634, 57635, 57637, 57649, 57650,
    57651, 57664, 57665, 59393,
};

constexpr std::array kDispatcherIds{
    // new bill windows (41)
    1047, 1049, 1051, 1056, 1063, 1064, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088,
    1089, 1090, 1091, 1092, 1094, 1095, 1221, 1268, 1381, 1382, 1400, 1401, 1402, 1403, 1474, 1475,
    1485, 1601, 1602, 1603, 1604, 1605, 1611, 1612, 1613,
    // list window on a TypeList definition (22)
    1206, 1497, 1503, 1504, 1506, 1507, 1508, 1509, 1510, 1511, 1513, 1514, 1610, 1806,
    1316, 1470, 1476, 1477, 1479, 1493, 1495, 8111,
    // list window on a DBTblList definition (11)
    1310, 1311, 1313, 1314, 1315, 1220, 1250, 1251, 1252, 1253, 1254,
    // list window on an edition list (5)
    1704, 1714, 1244, 1312, 1491,
    // list windows of their own (6)
    1242, 1243, 1431, 1434, 1435, 1432,
    // dictionary editor (17)
    1067, 1071, 1295, 1296, 1297, 1298, 1317, 1406, 1409, 1410, 1416, 1417, 1500, 1516, 1517, 1518, 1246,
    // type editor (4)
    1218, 1303, 1355, 1357,
    // report window (8)
    1237, 1238, 1239, 1240, 1309, 1418, 1656, 1077,
    // bill query window (8)
    1076, 1606, 1607, 1608, 1609, 1404, 1405, 1473,
    // record entry (14)
    1478, 1486, 1487, 1488, 1492, 1494, 1498, 1499, 1501, 1502, 1505, 1512, 1804, 1805,
    // other windows (13)
    1031, 1293, 1073, 1249, 1245, 1266, 1292, 1294, 1308, 1186, 1247, 1187, 1248,
    // companion programs, shared folder, system lock (7)
    2, 3, 1711, 1712, 1713, 1419, 1906,
    // reserved, no action (44)
    1219, 1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1549, 1550, 1619, 1623, 1625,
    1811, 1812, 1813, 1814, 1815, 1816, 1817, 1818, 1819, 1820, 1821, 1822, 1823, 1824, 1825,
    1827, 1828, 1830, 1831, 1832, 1833, 1851, 1852, 1853, 1854, 1855, 1433, 1841, 1842,
    // empty commands (2)
    1175, 1826,
    // the front desk's operations and its seat board (12)
    1162, 1163, 1164, 1165, 1166, 1167, 1168, 1171, 1173, 1180, 1194, 1255,
    // the plan refreshes and the asset list's batch jobs of the equipment editions (4)
    1203, 1204, 1467, 1468,
};
static_assert(kDispatcherIds.size() == 218);

// The front-desk editions' own commands: the seat and technician lists, the front-desk operations
// and the seat board.
constexpr std::array kFrontDeskIds{1250, 1251, 1252, 1253, 1254, 1162, 1163, 1164, 1165,
                                   1166, 1167, 1168, 1171, 1173, 1180, 1194, 1255};

// The rental and equipment editions' own commands of the dispatcher: the asset list's batch jobs.
constexpr std::array kEquipmentJobIds{1467, 1468};

constexpr std::array kWorkbenchIds{
    // function-icon pictures, in picture order
    1221, 1381, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1295, 1047,
    1091, 1049, 1092, 1051, 1382, 1094, 1296, 1063, 1071, 1076, 1095, 1064, 1237, 1240, 1239, 1238,
    1242, 1294, 1246, 1245, 1244, 1243, 1266, 1293, 1073, 1292, 1187, 1186, 1297, 1298, 1067, 1303,
    1304, 1305, 1306, 1307, 1308, 1309, 1317, 1357, 1318, 1319, 1355, 1312, 1314, 1311, 1313, 1315,
    // further items of the built-in lists
    1210, 1241, 1220, 1205, 1204, 1203, 1310, 1249, 1248, 1247,
};

std::vector<int> unionOfAll()
{
    std::vector<int> ids;
    for (const std::span<const int> part : {MenuIds(), MainWindowIds(), DispatcherIds(), WorkbenchIds()})
        ids.insert(ids.end(), part.begin(), part.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::span<const int> MenuIds()
{
    return kMenuIds;
}

std::span<const int> MainWindowIds()
{
    return kMainWindowIds;
}

std::span<const int> DispatcherIds()
{
    return kDispatcherIds;
}

std::span<const int> WorkbenchIds()
{
    return kWorkbenchIds;
}

bool IsFrontDesk(int id)
{
    return std::find(kFrontDeskIds.begin(), kFrontDeskIds.end(), id) != kFrontDeskIds.end();
}

bool IsEditionOwn(int id)
{
    return IsFrontDesk(id) || std::find(kEquipmentJobIds.begin(), kEquipmentJobIds.end(), id) != kEquipmentJobIds.end();
}

const std::vector<int> &RoleCommandIds()
{
    static const std::vector<int> ids = unionOfAll();
    return ids;
}

bool IsRoleCommand(int id)
{
    const std::vector<int> &ids = RoleCommandIds();
    return std::binary_search(ids.begin(), ids.end(), id);
}

} // namespace CommandIds
