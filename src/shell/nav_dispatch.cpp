#include "shell/nav_dispatch.h"

#include "core/backup_restore.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/bill_query_target.h"
#include "shell/command_target.h"
#include "shell/dictionary_target.h"
#include "shell/front_desk_target.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "shell/new_bill_target.h"
#include "shell/number_target.h"
#include "shell/page_target.h"
#include "shell/report_target.h"
#include "shell/type_editor_target.h"
#include "users/dlg_pwd.h"
#include "users/login_records.h"
#include "users/right_check.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace mdlNav {

namespace {

// Whether the definition a list command opens its window on is there (defined below).
bool listDefined(int id);

// ---- the case tables ----

struct BillCase {
    int id;
    int orderKind;
};
constexpr std::array kBills{
    BillCase{1047, 52},   BillCase{1049, 54},   BillCase{1051, 55},   BillCase{1056, 31},
    BillCase{1063, 61},   BillCase{1064, 62},   BillCase{1079, 35},   BillCase{1080, 33},
    BillCase{1081, 36},   BillCase{1082, 71},   BillCase{1083, 2},    BillCase{1084, 41},
    BillCase{1085, 81},   BillCase{1086, 42},   BillCase{1087, 43},   BillCase{1088, 45},
    BillCase{1089, 44},   BillCase{1090, 51},   BillCase{1091, 53},   BillCase{1092, 58},
    BillCase{1094, 57},   BillCase{1095, 63},   BillCase{1221, 1},    BillCase{1268, 64},
    BillCase{1381, 31},   BillCase{1382, 56},   BillCase{1400, 4881}, BillCase{1401, 4871},
    BillCase{1402, 4841}, BillCase{1403, 4831}, BillCase{1474, 7},    BillCase{1475, 8},
    BillCase{1485, 6},    BillCase{1601, 2453}, BillCase{1602, 2451}, BillCase{1603, 5},
    BillCase{1604, 3},    BillCase{1605, 4},    BillCase{1611, 9},    BillCase{1612, 101},
    BillCase{1613, 10},
};

// A list window on a definition row: InitEx(definition, table, none), SetMsgID(msgID).
struct ListCase {
    int id;
    int definitionID;
    int msgID;
};
// TypeList definitions reached through ShowListByID.
constexpr std::array kListsByID{
    ListCase{1206, 610, 1206}, ListCase{1497, 414, 1497}, ListCase{1503, 407, 1503},
    ListCase{1504, 408, 1504}, ListCase{1506, 409, 1506}, ListCase{1507, 410, 1507},
    ListCase{1508, 404, 1508}, ListCase{1509, 411, 1509}, ListCase{1510, 412, 1510},
    ListCase{1511, 413, 1511}, ListCase{1513, 416, 1513}, ListCase{1514, 417, 1514},
    ListCase{1610, 78, 1610},  ListCase{1806, 415, 1806},
};
// TypeList definitions handled here.
constexpr std::array kTypeLists{
    ListCase{1316, 71, 1316},  ListCase{1470, 402, 1476}, ListCase{1476, 402, 1476}, ListCase{1477, 401, 1477},
    ListCase{1479, 404, 1479}, ListCase{1493, 406, 1493}, ListCase{1495, 403, 1495}, ListCase{8111, 8111, 8111},
};
// DBTblList definitions.
constexpr std::array kTableLists{
    ListCase{1310, 7016, 1310}, ListCase{1311, 7020, 1311}, ListCase{1313, 7019, 1313},
    ListCase{1314, 7021, 1314}, ListCase{1315, 7018, 1315}, ListCase{1220, 4139, 1220},
    // the front desk's seats and technicians
    ListCase{1250, 4160, 1250}, ListCase{1251, 4161, 1251}, ListCase{1252, 4162, 1252},
    ListCase{1253, 4163, 1253}, ListCase{1254, 4164, 1254},
};
// Lists on an edition list (SoftParm row), and the list windows made anew per command.
constexpr std::array kEditionLists{1704, 1714, 1244, 1312, 1491};
constexpr std::array kOwnLists{1242, 1243, 1431, 1434, 1435, 1432};

// The dictionary editor: Init(key, gDbData, detail table, navigation), SetMsgID(1246).
struct DictCase {
    int id;
    const char *key;   // the dictionary key; nullptr: the code of `field` followed by "K"
    const char *field; // the field whose dictionary is edited
    const char *detailTable;
    bool showNav;
    bool modal;
    int rightID; // a further right checked first, or 0
};
constexpr std::array kDictionaries{
    DictCase{1067, "82K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1071, "Bank", nullptr, "Pub_TypeDetail", true, false, 0},
    DictCase{1295, "71K", nullptr, "Pub_TypeDetail", true, false, 1246},
    DictCase{1296, "72K", nullptr, "Pub_TypeDetail", true, false, 1246},
    DictCase{1297, "83K", nullptr, "Pub_TypeDetail", true, false, 0},
    DictCase{1298, "81K", nullptr, "Pub_TypeDetail", true, false, 0},
    DictCase{1317, "131K", nullptr, "GZ_GZSZ", false, false, 0},
    DictCase{1406, "82K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1409, "141K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1410, "142K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1416, "123K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1417, "124K", nullptr, "Pub_TypeDetail", false, false, 0},
    DictCase{1500, "197K", nullptr, "Pub_TypeDetail", false, true, 0},
    DictCase{1516, nullptr, "Custom1", "Pub_TypeDetail", false, false, 0},
    DictCase{1517, nullptr, "Custom2", "Pub_TypeDetail", false, false, 0},
    DictCase{1518, nullptr, "Custom3", "Pub_TypeDetail", false, false, 0},
};

// The type editor: Init(type, database, 0).
struct TypeCase {
    int id;
    int typeID;
    bool systemDb; // gDbSys instead of the account set
};
constexpr std::array kTypeEditors{
    TypeCase{1218, 79, false}, TypeCase{1303, 21, false}, TypeCase{1355, 27, false}, TypeCase{1357, 30, true},
};

// The report window: Init(type, table, index, navigation).
struct ReportCase {
    int id;
    int reportType;
    const char *table;
    bool editionIndex; // gstrRptStrIndex, otherwise the empty text
    bool showNav;
};
constexpr std::array kReports{
    ReportCase{1237, 1, "AnlyListEx", true, true}, ReportCase{1238, 2, "AnlyListEx", true, true},
    ReportCase{1239, 3, "AnlyListEx", true, true}, ReportCase{1240, 5, "AnlyListEx", true, true},
    ReportCase{1309, 2, "AnlyList", true, true},   ReportCase{1418, 74, "AnlyList", true, false},
    ReportCase{1656, 315, "AnlyList", false, false},
};

// The bill query window.
struct FindCase {
    int id;
    int rightID;   // a further right checked first, or 0
    int orderKind; // -1: no set-up; 0: the project audit list (InitAuth)
    bool setMsgID;
    bool saveKind; // the kind becomes the setting "OrderListIndex"
};
constexpr std::array kFindOrders{
    FindCase{1076, 0, -1, false, false},   FindCase{1606, 0, 9, false, true},   FindCase{1607, 1474, 7, false, true},
    FindCase{1608, 1605, 4, false, true},  FindCase{1609, 1221, 1, false, true}, FindCase{1404, 0, 41, true, false},
    FindCase{1405, 0, 31, true, false},    FindCase{1473, 0, 0, true, false},
};

// Record entry in add mode.
struct RecordCase {
    int id;
    const char *table;
    const char *tableGroup;
    int gridKind;
    int permID;
    int parentID;
};
constexpr std::array kRecords{
    RecordCase{1478, "HT_SJSQD", "", 4088, 1507, 0},   RecordCase{1486, "HT_FJ_ANLY", "HTB", 4072, 1504, 0},
    RecordCase{1487, "HT_FJ_GQX", "HTB", 4074, 1511, 0}, RecordCase{1488, "HT_FJ_SGFA", "HTB", 4076, 1509, 0},
    RecordCase{1492, "HT_FJ_GXB", "HTB", 4073, 1510, 0}, RecordCase{1494, "HT_FJ_DSQD", "HTB", 4078, 0, 0},
    RecordCase{1498, "HT_FJ_GCZJ", "HTB", 4080, 1513, 0}, RecordCase{1499, "HT_FJ_GSHY", "HTB", 4081, 1506, 0},
    RecordCase{1501, "HTB", "HT_Group", 4048, 1491, 0},  RecordCase{1502, "HT_FBJH", "HTB", 4087, 1503, 0},
    RecordCase{1505, "HT_FJ_GSHY", "HTB", 4081, 1506, -1}, RecordCase{1512, "HTB", "HTB", 4104, 1491, -3},
    RecordCase{1804, "Equip_IOM", "", 6027, 0, 0},       RecordCase{1805, "Equip_IOM", "", 6073, 0, 0},
};

// Windows of their own, backup and restore, companion programs, the shared folder, the lock.
constexpr std::array kOtherIds{1031, 1293, 1073, 1249, 1245, 1266, 1292, 1294, 1308, 1186, 1247, 1187, 1248,
                               2,    3,    1711, 1712, 1713, 1419, 1906, 1246, 1077};

// Kept for later use (the last three are raised without texts).
constexpr std::array kReserved{1219, 1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1549, 1550, 1619,
                               1623, 1625, 1811, 1812, 1813, 1814, 1815, 1816, 1817, 1818, 1819, 1820, 1821,
                               1822, 1823, 1824, 1825, 1827, 1828, 1830, 1831, 1832, 1833, 1851, 1852, 1853,
                               1854, 1855, 1433, 1841, 1842};
// The front desk's operations on a seat, which open the seat board with the operation ready, the
// two without a seat (counter sale, expense), which open the bill window at once, and the board.
constexpr std::array kFrontDeskOps{1162, 1163, 1164, 1165, 1166, 1167, 1168, 1171, 1173};
constexpr std::array kFrontDeskNoSeat{1180, 1194};
constexpr int kSeatBoard = 1255;

struct EmptyCase {
    int id;
    int softID;
};
constexpr std::array kEmpty{EmptyCase{1175, 16}, EmptyCase{1826, 18}};

// The equipment commands: the refreshes of the maintenance (1203) and inspection (1204) plans,
// which then open the plan reports, and the asset list's batch jobs, automatic scrapping (1467)
// and the rent of lent assets (1468), which run in the asset list and show it changed.
constexpr std::array kEquipment{1203, 1204, 1467, 1468};

template<class Table>
auto findCase(const Table &table, int id) -> decltype(&table[0])
{
    const auto it = std::find_if(table.begin(), table.end(), [id](const auto &c) { return c.id == id; });
    return it == table.end() ? nullptr : &*it;
}

template<class Ids>
bool contains(const Ids &ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// ---- running one case ----

// The steps of one case: a failing step is noted and the case goes on with the next; at the end
// the failure goes to the error log once.
class CaseRun
{
public:
    explicit CaseRun(QString proc) : m_proc(std::move(proc)) {}
    CaseRun(const CaseRun &) = delete;
    CaseRun &operator=(const CaseRun &) = delete;
    ~CaseRun()
    {
        if (m_failed)
            mdlFile::WriteErrLog(QStringLiteral("mdlNav"), m_proc, QString(), m_number, m_text);
    }

    void operator()(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const VbError &e) {
            note(e.Number, e.Text);
        } catch (const std::exception &e) {
            note(0, QString::fromLocal8Bit(e.what()));
        }
    }
    // One set-up call on the window's interface that `call` takes; nothing when the window is not
    // there or does not offer that interface.
    template<class F>
    void on(QWidget *window, F call)
    {
        if (auto *target = As<TargetOf<F>>(window))
            (*this)([&] { call(*target); });
    }
    void show(QWidget *window, bool modal = false)
    {
        if (window)
            (*this)([&] { ShowWindow(window, modal); });
    }
    QWidget *shared(const QString &className, QWidget *owner)
    {
        QWidget *w = nullptr;
        (*this)([&] { w = SharedWindow(className, owner); });
        return w;
    }
    QWidget *fresh(const QString &className, QWidget *owner)
    {
        QWidget *w = nullptr;
        (*this)([&] { w = NewWindow(className, owner); });
        return w;
    }

private:
    void note(int number, const QString &text)
    {
        m_failed = true;
        m_number = number;
        m_text = text;
    }

    QString m_proc;
    bool m_failed = false;
    int m_number = 0;
    QString m_text;
};

QWidget *ownerFor(QWidget *caller)
{
    if (frmMain *main = frmMain::instance())
        return main;
    return caller;
}

QString programPath(const char *fileName)
{
    return QDir(App::Path()).filePath(QString::fromLatin1(fileName));
}

// The dictionary key of the field's dictionary: its Pub_TypeList code followed by "K".
QString fieldKey(const QString &field)
{
    const Services &s = GetServices();
    if (!s.GetCmbListCode)
        throw VbError(91, mdlFile::ErrorDescription(91));
    return QString::number(s.GetCmbListCode(field)) + QLatin1Char('K');
}

// ---- the kinds of target ----

void openNewOrder(CaseRun &run, int orderKind, int id, QWidget *owner)
{
    QWidget *w = run.fresh(QStringLiteral("dlgOrder"), owner);
    if (!w)
        return;
    if (mdlSystem::IsOperDeniedMsg(id, 1)) {
        delete w; // never shown
        return;
    }
    run.on(w, [&](NewBillTarget &t) { t.InitNew(orderKind); });
    run.on(w, [&](CommandTarget &t) { t.SetMsgID(id); });
    run.show(w);
}

void showListByID(CaseRun &run, int id, QWidget *owner)
{
    QWidget *w = run.shared(QStringLiteral("dlgCustomer"), owner);
    if (const ListCase *c = findCase(kListsByID, id)) {
        run.on(w, [&](ListTarget &t) { t.InitEx(c->definitionID, QString(), nullptr); });
        if (id == 1206)
            run.on(w, [](ListTarget &t) { t.SetShowProp(true); });
    }
    run.on(w, [&](CommandTarget &t) { t.SetMsgID(id); });
    run.show(w);
}

void listOnDefinition(CaseRun &run, const ListCase &c, const QString &table, QWidget *owner)
{
    QWidget *w = run.shared(QStringLiteral("dlgCustomer"), owner);
    run.on(w, [&](ListTarget &t) { t.InitEx(c.definitionID, table, nullptr); });
    run.on(w, [&](CommandTarget &t) { t.SetMsgID(c.msgID); });
    // These lists keep their rows under groups (the seat lists under their seat types), shown
    // and kept in the tree beside the rows.
    if (c.id == 1220 || (c.id >= 1250 && c.id <= 1253))
        run.on(w, [](ListTarget &t) { t.SetShowNav(true); });
    run.show(w);
}

QWidget *editionList(CaseRun &run, int id, const QString &lParam, QWidget *owner)
{
    QWidget *w = run.shared(QStringLiteral("dlgCustomer"), owner);
    const auto init = [&](int listID) { run.on(w, [&](ListTarget &t) { t.Init(listID, nullptr); }); };
    const auto msgID = [&] { run.on(w, [&](CommandTarget &t) { t.SetMsgID(id); }); };
    const auto showProp = [&](bool show) { run.on(w, [&](ListTarget &t) { t.SetShowProp(show); }); };
    switch (id) {
    case 1704: init(3); msgID(); break;
    case 1714:
        init(5);
        msgID();
        // The assets show at once, as the equipment archive (1198) does: a department tree, often
        // a single department, leaves no remembered group below its top to load them by.
        run.on(w, [](ListTarget &t) { t.SetLoadAll(1); });
        break;
    case 1244: init(7); msgID(); showProp(false); break;
    case 1312: init(7); msgID(); showProp(true); break;
    case 1491:
        init(82);
        showProp(true);
        msgID();
        run.on(w, [&](ListTarget &t) { t.SetSqlCont(lParam); });
        break;
    default: break;
    }
    run.show(w);
    return w;
}

// The approval lists filter on the signed-in user's name, bound as a value. The approver lists
// hold whole names separated by ",", so a name matches only a whole entry.
SqlCondition approvalCondition(int id)
{
    SqlCondition c;
    if (id == 1434) {
        c.Text = QStringLiteral("BillMan = ?");
        c.Values = {gstrUserName};
    } else {
        const QString column = id == 1431 ? QStringLiteral("nextauthman") : QStringLiteral("AuthEdManList");
        c.Text = QStringLiteral("LOWER(',' || ") + column + QStringLiteral(" || ',') LIKE ? ESCAPE '\\'");
        c.Values = {QStringLiteral("%,") + Dialect::LikeEscape(gstrUserName.toLower()) + QStringLiteral(",%")};
    }
    c.Text += QStringLiteral(" And ParentID=0");
    return c;
}

void ownList(CaseRun &run, int id, const QString &wParam, const QString &lParam, QWidget *owner)
{
    QWidget *w = run.fresh(QStringLiteral("dlgCustomer"), owner);
    if (!w)
        return;
    const auto call = [&](auto f) { run.on(w, f); };
    switch (id) {
    case 1242:
        call([](ListTarget &t) { t.Init(2, nullptr); });
        if (wParam == QLatin1String("HideProp"))
            call([](ListTarget &t) { t.SetShowProp(false); });
        call([&](CommandTarget &t) { t.SetMsgID(id); });
        call([](ListTarget &t) { t.SetPropID(2); });
        break;
    case 1243:
        call([](ListTarget &t) { t.Init(1, nullptr); });
        call([](ListTarget &t) { t.SetPropID(1); });
        if (wParam == QLatin1String("HideProp"))
            call([](ListTarget &t) { t.SetShowProp(false); });
        if (wParam == QLatin1String("HideNav"))
            call([](ListTarget &t) { t.SetShowNav(false); });
        call([&](CommandTarget &t) { t.SetMsgID(id); });
        call([&](ListTarget &t) { t.SetSqlCont(lParam); });
        break;
    case 1431:
    case 1434:
    case 1435: {
        call([](ListTarget &t) { t.SetShowNav(false); });
        call([](ListTarget &t) { t.SetShowProp(false); });
        call([](ListTarget &t) { t.SetShowTree(1); });
        call([](ListTarget &t) { t.InitEx(4213, QStringLiteral("DBTblList"), nullptr); });
        const int authState = id == 1431 ? 1 : 0;
        if (id != 1431)
            call([](ListTarget &t) { t.SetShowNav(true); });
        // What the user submitted shows at once, beside the states it can be narrowed to.
        if (id == 1434)
            call([](ListTarget &t) { t.SetLoadAll(1); });
        if (id == 1435) {
            call([](ListTarget &t) { t.SetBrowState(1); });
            call([](ListTarget &t) { t.SetShowNav(false); });
        }
        const SqlCondition condition = approvalCondition(id);
        call([&](ListTarget &t) { t.SetSqlCont(condition); });
        call([&](ListTarget &t) { t.SetAuthState(authState); });
        call([](ListTarget &t) { t.SetAuthAuthBatch(1); });
        call([](ListTarget &t) { t.SetShowProp(true); });
        break;
    }
    case 1432:
        call([](ListTarget &t) { t.InitEx(8164, QStringLiteral("DBTblList"), nullptr); });
        call([](CommandTarget &t) { t.SetMsgID(1711); });
        call([](ListTarget &t) { t.SetShowProp(true); });
        call([](ListTarget &t) { t.SetShowNav(true); });
        break;
    default: break;
    }
    run.show(w);
}

void dictionary(CaseRun &run, const QString &key, const QString &detailTable, bool showNav, bool modal,
                QWidget *owner)
{
    QWidget *w = run.shared(QStringLiteral("dlgTypeSet"), owner);
    run.on(w, [&](DictionaryTarget &t) { t.Init(key, gDbData.get(), detailTable, showNav); });
    run.on(w, [](CommandTarget &t) { t.SetMsgID(1246); });
    run.show(w, modal);
}

void findOrder(CaseRun &run, const FindCase &c, QWidget *owner)
{
    if (c.rightID != 0 && mdlSystem::IsOperDeniedMsg(c.rightID, 1))
        return;
    run([] {
        if (frmMain *main = frmMain::instance())
            main->UnloadDlg(QStringLiteral("dlgFindOrder"));
    });
    QWidget *w = run.shared(QStringLiteral("dlgFindOrder"), owner);
    if (c.orderKind > 0)
        run.on(w, [&](BillQueryTarget &t) { t.InitQuery(c.orderKind); });
    else if (c.orderKind == 0)
        run.on(w, [](BillQueryTarget &t) { t.InitAuth(); });
    if (c.setMsgID)
        run.on(w, [&](CommandTarget &t) { t.SetMsgID(c.id); });
    if (c.saveKind)
        run([&] { mdlReg::SaveRegSetting(QStringLiteral("OrderListIndex"), QString::number(c.orderKind)); });
    run.show(w);
}

void recordEntry(CaseRun &run, const RecordCase &c)
{
    ObjectAddArgs args;
    args.OperType = 2;
    args.ParentID = c.parentID;
    args.GridKind = c.gridKind;
    args.Table = QString::fromLatin1(c.table);
    args.TableGroup = QString::fromLatin1(c.tableGroup);
    args.PermID = c.permID;
    // A record type without its entry form's fields is not offered.
    if (!IsAvailable(c.id))
        return;
    run([&] {
        if (const auto &add = GetServices().ObjectAddEdit)
            add(args);
    });
}

// Starts a companion program of the program folder when it is there.
bool startCompanion(CaseRun &run, const char *fileName)
{
    const QString path = programPath(fileName);
    if (!QFileInfo::exists(path))
        return false;
    run([&] { ui::StartProgram(path, {}, App::Path()); });
    return true;
}

void otherCase(CaseRun &run, int id, const QString &wParam, QWidget *owner)
{
    // Without its window, program or account set the command does nothing at all: no question
    // about closing the set for a restore that cannot follow, no missing program handed on.
    if (!IsAvailable(id))
        return;
    // The shared window of the class, its set-up calls one by one, then shown.
    const auto sharedShown = [&](const char *className, bool modal, auto... setUp) {
        QWidget *w = run.shared(QString::fromLatin1(className), owner);
        (run.on(w, setUp), ...);
        run.show(w, modal);
    };
    switch (id) {
    case 1031:
    case 1293:
        sharedShown("dlgSysLog", false, [](NumberTarget &t) { t.Init(110); });
        break;
    case 1073:
        if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
            ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation, gstrAppTitle);
            return;
        }
        sharedShown(UserSettingsWindow().toLatin1().constData(), true);
        break;
    case 1249:
        sharedShown("dlgPerm", false);
        break;
    case 1245:
        sharedShown("frmGoods", false, [](GoodsTarget &t) { t.Init(0, nullptr); },
                    [&](CommandTarget &t) { t.SetMsgID(id); });
        break;
    case 1266:
        sharedShown("dlgSysSet", false, [](PageTarget &t) { t.Init(QStringLiteral("01K")); });
        break;
    case 1292:
        run([&] {
            if (!gDbData)
                return;
            dlgPwd pwd(owner);
            pwd.Init(*gDbData, gstrUserName, 0);
            pwd.exec();
        });
        break;
    case 1294:
        sharedShown("dlgSysInfo", false, [&](CommandTarget &t) { t.SetMsgID(id); });
        break;
    case 1308:
        sharedShown("dlgWzdGZ", false, [](NumberTarget &t) { t.Init(1); });
        break;
    case 1186:
    case 1247:
        run([] { mdlSystem::RestoreDB(0, 0); });
        break;
    case 1187:
    case 1248:
        run([] { mdlSystem::RestoreDB(1, 0); });
        break;
    case 1246: {
        QString key;
        const bool byField = !wParam.isEmpty();
        if (byField)
            run([&] { key = fieldKey(wParam); });
        dictionary(run, key, QStringLiteral("Pub_TypeDetail"), !byField, false, owner);
        break;
    }
    case 1077: {
        const double n = vb::Val(wParam);
        run([&] {
            if (const auto &show = GetServices().ShowReport)
                n > 0 ? show(int(vb::CLng(n)), false) : show(-1, true);
        });
        break;
    }
    case 2:
    case 3: {
        // Handed to the desktop as it is; what becomes of it is not looked at.
        const QString path = programPath(id == 2 ? "qxBranlow.exe" : "qxFennick.exe");
        run([&] { ui::ShellOpen(path); });
        break;
    }
    case 1711:
        if (!startCompanion(run, "qxMardel.exe") && listDefined(id))
            sharedShown("dlgCustomer", false, [](ListTarget &t) { t.Init(34, nullptr); },
                        [](ListTarget &t) { t.SetAuthState(2); }, [](CommandTarget &t) { t.SetMsgID(1711); });
        break;
    case 1712:
        startCompanion(run, "qxTorvane.exe");
        break;
    case 1713:
        startCompanion(run, "qxPellin.exe");
        break;
    case 1419: {
        const QString folder = gstrServerSharePath;
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            run([&] { ui::ShellOpen(folder); });
        else
            ui::MsgBox(QStringLiteral("无法打开") + folder + QStringLiteral("请确保能够正确访问该共享资源") + QLatin1Char('\r')
                           + QStringLiteral("可在【工具】-【系统选项】-【文件设置】设置共享资源"),
                       ui::vbExclamation, gstrAppTitle);
        break;
    }
    case 1906:
        run([] { mdlSystem::ProcSysLock(); });
        break;
    default: break;
    }
}

// The seat board, shown with the operation ready, or asked to open the bill window at once.
void frontDesk(CaseRun &run, int id, QWidget *owner)
{
    if (!IsRegistered(QStringLiteral("frmHotel")))
        return;
    QWidget *w = run.shared(QStringLiteral("frmHotel"), owner);
    if (contains(kFrontDeskNoSeat, id)) {
        run.on(w, [&](FrontDeskTarget &t) { t.OpenWithoutSeat(id); });
        return;
    }
    run.on(w, [&](FrontDeskTarget &t) { t.SetOperation(id == kSeatBoard ? 0 : id); });
    run.show(w);
}

void equipmentPlans(CaseRun &run, int id, QWidget *owner)
{
    const bool repairs = id == 1203;
    run([repairs] {
        if (const auto &update = GetServices().UpdatJHAll)
            update(repairs ? QStringLiteral("Equip_WXJH") : QStringLiteral("Equip_JYJH"));
    });
    QWidget *w = run.shared(QStringLiteral("frmReport"), owner);
    run.on(w, [repairs](ReportTarget &t) { t.Init(repairs ? 6032 : 6036, QStringLiteral("AnlyList"), QStringLiteral("38"), true); });
    run.on(w, [](ReportTarget &t) { t.SetClickSql(); });
    run.show(w);
}

void equipment(CaseRun &run, int id, QWidget *owner)
{
    if (!IsAvailable(id))
        return;
    if (id == 1203 || id == 1204)
        return equipmentPlans(run, id, owner);
    // The job is the asset list's own command: the list opens as its command opens it, then runs it.
    if (QWidget *list = editionList(run, 1714, QString(), owner))
        run([list, id] { QMetaObject::invokeMethod(list, "WinCmdMsg", Qt::DirectConnection, Q_ARG(int, id)); });
}

void dispatch(CaseRun &run, int id, const QString &wParam, const QString &lParam, QWidget *owner)
{
    // A list whose definition is not in the set would open empty: such commands do nothing.
    const bool isList = findCase(kListsByID, id) || findCase(kTypeLists, id) || findCase(kTableLists, id)
                        || contains(kEditionLists, id) || contains(kOwnLists, id);
    if (isList && !listDefined(id))
        return;
    if (const BillCase *c = findCase(kBills, id))
        return openNewOrder(run, c->orderKind, id, owner);
    if (findCase(kListsByID, id))
        return showListByID(run, id, owner);
    if (const ListCase *c = findCase(kTypeLists, id))
        return listOnDefinition(run, *c, QString(), owner);
    if (const ListCase *c = findCase(kTableLists, id))
        return listOnDefinition(run, *c, QStringLiteral("DBTblList"), owner);
    if (contains(kEditionLists, id)) {
        editionList(run, id, lParam, owner);
        return;
    }
    if (contains(kOwnLists, id))
        return ownList(run, id, wParam, lParam, owner);
    if (const DictCase *c = findCase(kDictionaries, id)) {
        if (c->rightID != 0 && mdlSystem::IsOperDeniedMsg(c->rightID, 1))
            return;
        QString key = c->key ? QString::fromLatin1(c->key) : QString();
        if (c->field)
            run([&] { key = fieldKey(QString::fromLatin1(c->field)); });
        return dictionary(run, key, QString::fromLatin1(c->detailTable), c->showNav, c->modal, owner);
    }
    if (const TypeCase *c = findCase(kTypeEditors, id)) {
        // A kind whose definition or tables are missing would open an empty window: nothing happens.
        DbTool *db = c->systemDb ? gDbSys.get() : nullptr;
        const auto &defined = GetServices().TypeKindDefined;
        if (!defined || !defined(c->typeID, db))
            return;
        QWidget *w = run.shared(QStringLiteral("dlgTypeSetEx"), owner);
        run.on(w, [&](TypeEditorTarget &t) { t.Init(c->typeID, db, 0); });
        if (id == 1357)
            run.on(w, [](TypeEditorTarget &t) { t.SetParm(1); });
        run.show(w);
        return;
    }
    if (const ReportCase *c = findCase(kReports, id)) {
        QWidget *w = run.shared(QStringLiteral("frmReport"), owner);
        const QString index = c->editionIndex ? gstrRptStrIndex : QString();
        run.on(w, [&](ReportTarget &t) { t.Init(c->reportType, QString::fromLatin1(c->table), index, c->showNav); });
        if (id == 1656)
            run.on(w, [](ReportTarget &t) { t.SetParm(glngShowDebug); });
        run.show(w);
        return;
    }
    if (const FindCase *c = findCase(kFindOrders, id))
        return findOrder(run, *c, owner);
    if (const RecordCase *c = findCase(kRecords, id))
        return recordEntry(run, *c);
    if (contains(kReserved, id))
        return ReservedCmd(id, wParam, lParam);
    if (const EmptyCase *c = findCase(kEmpty, id))
        return EmptyCmd(c->softID, QStringLiteral("物资管理"));
    if (contains(kOtherIds, id))
        return otherCase(run, id, wParam, owner);
    if (id == kSeatBoard || contains(kFrontDeskOps, id) || contains(kFrontDeskNoSeat, id))
        return frontDesk(run, id, owner);
    if (contains(kEquipment, id))
        return equipment(run, id, owner);
}

// Whether the definition a list command opens its window on is there.
bool listDefined(int id)
{
    const auto &defined = GetServices().ListDefined;
    if (!defined)
        return false;
    if (const ListCase *c = findCase(kListsByID, id))
        return defined(QStringLiteral("TypeList"), c->definitionID);
    if (const ListCase *c = findCase(kTypeLists, id))
        return defined(QStringLiteral("TypeList"), c->definitionID);
    if (const ListCase *c = findCase(kTableLists, id))
        return defined(QStringLiteral("DBTblList"), c->definitionID);
    const QString softParm = QStringLiteral("SoftParm");
    switch (id) {
    case 1704: return defined(softParm, 3);
    case 1714: return defined(softParm, 5);
    case 1244:
    case 1312: return defined(softParm, 7);
    case 1491: return defined(softParm, 82);
    case 1711: return defined(softParm, 34);
    case 1242: return defined(softParm, 2);
    case 1243: return defined(softParm, 1);
    case 1431:
    case 1434:
    case 1435: return defined(QStringLiteral("DBTblList"), 4213);
    case 1432: return defined(QStringLiteral("DBTblList"), 8164);
    default: return false;
    }
}

bool fileThere(const char *fileName)
{
    return QFileInfo::exists(programPath(fileName));
}

} // namespace

void WinCmdMsg(int id, QWidget *caller)
{
    WinCmdMsg(id, QString(), QString(), caller);
}

void WinCmdMsg(int id, const QString &wParam, const QString &lParam, QWidget *caller)
{
    // Switching the user is open to everybody, here as in the main window.
    if (id != 1078 && id != 1183 && mdlSystem::IsOperDeniedMsg(id, 1))
        return;
    CaseRun run(QStringLiteral("WinCmdMsg"));
    dispatch(run, id, wParam, lParam, ownerFor(caller));
}

void OpenNewOrder(int orderKind, int id)
{
    CaseRun run(QStringLiteral("OpenNewOrder"));
    openNewOrder(run, orderKind, id, ownerFor(nullptr));
}

void ShowListByID(int id)
{
    CaseRun run(QStringLiteral("ShowListByID"));
    showListByID(run, id, ownerFor(nullptr));
}

void OpenEquipmentPlans(int id)
{
    CaseRun run(QStringLiteral("OpenEquipmentPlans"));
    equipmentPlans(run, id, ownerFor(nullptr));
}

void ReservedCmd(int, const QString &, const QString &) {}

void EmptyCmd(int, const QString &) {}

QString UserSettingsWindow()
{
    for (const QString name : {QStringLiteral("dlgPerm"), QStringLiteral("dlgUserSet")}) {
        if (IsRegistered(name))
            return name;
    }
    return {};
}

bool HasCase(int id)
{
    return findCase(kBills, id) || findCase(kListsByID, id) || findCase(kTypeLists, id) || findCase(kTableLists, id)
           || contains(kEditionLists, id) || contains(kOwnLists, id) || findCase(kDictionaries, id)
           || findCase(kTypeEditors, id) || findCase(kReports, id) || findCase(kFindOrders, id)
           || findCase(kRecords, id) || contains(kOtherIds, id) || contains(kReserved, id) || findCase(kEmpty, id) || id == kSeatBoard || contains(kFrontDeskOps, id)
           || contains(kFrontDeskNoSeat, id) || contains(kEquipment, id);
}

std::vector<int> CaseIds()
{
    std::vector<int> ids;
    const auto add = [&ids](const auto &table) {
        for (const auto &c : table)
            ids.push_back(c.id);
    };
    add(kBills);
    add(kListsByID);
    add(kTypeLists);
    add(kTableLists);
    add(kDictionaries);
    add(kTypeEditors);
    add(kReports);
    add(kFindOrders);
    add(kRecords);
    add(kEmpty);
    ids.push_back(kSeatBoard);
    for (const auto &list : {std::span<const int>(kEditionLists), std::span<const int>(kOwnLists),
                             std::span<const int>(kOtherIds), std::span<const int>(kReserved),
                             std::span<const int>(kFrontDeskOps), std::span<const int>(kFrontDeskNoSeat),
                             std::span<const int>(kEquipment)})
        ids.insert(ids.end(), list.begin(), list.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool IsAvailable(int id)
{
    // Another edition's command is refused here, whatever would open.
    if (!mdlSystem::IsEditionCommand(id))
        return false;
    const Services &s = GetServices();
    if (findCase(kBills, id))
        return IsRegistered(QStringLiteral("dlgOrder"));
    if (findCase(kListsByID, id) || findCase(kTypeLists, id) || findCase(kTableLists, id) || contains(kEditionLists, id)
        || contains(kOwnLists, id))
        return IsRegistered(QStringLiteral("dlgCustomer")) && listDefined(id);
    if (const DictCase *c = findCase(kDictionaries, id))
        return IsRegistered(QStringLiteral("dlgTypeSet")) && (!c->field || s.GetCmbListCode);
    if (const TypeCase *c = findCase(kTypeEditors, id))
        return IsRegistered(QStringLiteral("dlgTypeSetEx")) && s.TypeKindDefined
               && s.TypeKindDefined(c->typeID, c->systemDb ? gDbSys.get() : nullptr);
    if (findCase(kReports, id))
        return IsRegistered(QStringLiteral("frmReport"));
    if (findCase(kFindOrders, id))
        return IsRegistered(QStringLiteral("dlgFindOrder"));
    if (const RecordCase *c = findCase(kRecords, id))
        return s.ObjectAddEdit && s.RecordTypeDefined && s.RecordTypeDefined(c->gridKind);
    if (id == kSeatBoard || contains(kFrontDeskOps, id) || contains(kFrontDeskNoSeat, id))
        return IsRegistered(QStringLiteral("frmHotel"));
    // The plans are the rental and equipment editions' own; elsewhere these ids name other work
    // (the base edition's workbench lists them as voucher entries).
    if (id == 1203 || id == 1204)
        return (glngSoftID == 89 || glngSoftID == 95) && IsRegistered(QStringLiteral("frmReport")) && bool(s.UpdatJHAll);
    // Which editions run the jobs is their command trees' say.
    if (id == 1467 || id == 1468)
        return IsRegistered(QStringLiteral("dlgCustomer")) && listDefined(1714);
    switch (id) {
    case 1031:
    case 1293: return IsRegistered(QStringLiteral("dlgSysLog"));
    case 1073: return !UserSettingsWindow().isEmpty();
    case 1249: return IsRegistered(QStringLiteral("dlgPerm"));
    case 1245: return IsRegistered(QStringLiteral("frmGoods"));
    case 1266: return IsRegistered(QStringLiteral("dlgSysSet"));
    case 1292: return gDbData != nullptr;
    case 1294: return IsRegistered(QStringLiteral("dlgSysInfo"));
    case 1308: return IsRegistered(QStringLiteral("dlgWzdGZ"));
    case 1186:
    case 1247:
    case 1187:
    case 1248: return IsRegistered(QStringLiteral("dlgBackRestore"));
    case 1246: return IsRegistered(QStringLiteral("dlgTypeSet"));
    case 1077: return bool(s.ShowReport);
    case 2: return fileThere("qxBranlow.exe");
    case 3: return fileThere("qxFennick.exe");
    case 1711: return fileThere("qxMardel.exe") || (IsRegistered(QStringLiteral("dlgCustomer")) && listDefined(id));
    case 1712: return fileThere("qxTorvane.exe");
    case 1713: return fileThere("qxPellin.exe");
    case 1419: return true;
    case 1906: return gDbData != nullptr;
    default: return false; // no case, reserved or empty: nothing would happen
    }
}

} // namespace mdlNav
