// The navigation dispatcher: the right check in front of every command, the windows it opens
// and the order of their set-up calls, its table against the program's command list, and what
// a missing window means for the commands.

#include "nav_fakes.h"

#include "platform/ui/dialogs.h"
#include "shell/nav_dispatch.h"
#include "users/command_ids.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <memory>
#include <set>
#include <vector>

namespace {

// Binding a reference needs no run-time construction, so it doesn't matter whether the inline
// string has been built yet when this name is set up.
const QString &kRefusal = kRefusalText;

class NavTest : public NavShellTest
{
protected:
    // Returns one entry per CRLF-ended line. SkipEmptyParts drops the empty piece after the last
    // CRLF, so the size is the number of logged lines. A file that can't be opened gives an empty
    // list, the same as an empty log.
    QStringList errorLogLines() const
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Log/ErrorOper.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// The refused half expects an empty recorder log, not even a "new" line, so the right is checked
// before the window is built. The granted half then uses the same command to show that the refusal
// came from the permission string alone.
TEST_F(NavTest, RefusedRightShowsTheRefusalAndOpensNothing)
{
    deny(1084);
    mdlNav::WinCmdMsg(1084);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("用户Clerk") + kRefusal});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, ui::vbExclamation);
    EXPECT_TRUE(rec.log.isEmpty());

    // The other operations of the command do not matter; operation 1 does.
    grant(1084, QStringLiteral("AXXXXXXXXX"));
    // The second grant() for 1084 takes the place of the one from deny(). Its string starts with
    // A, so the command now passes although the remaining letters are X.
    mdlNav::WinCmdMsg(1084);
    // Still the one message from the refused call; the granted call adds none.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(rec.log.contains(QStringLiteral("dlgOrder#1.SetMsgID(1084)")));
}

// One row of the table below: the command, its two text parameters and the exact recorder lines it
// must leave. An empty log means that the command makes no window at all.
struct PatternCase {
    int id;
    QString wParam;
    QString lParam;
    QStringList log;
};

// Runs each row against a fresh main window and compares the whole log, so a missing, extra or
// swapped set-up call fails the row. Repeated calls count too: 1435 must switch SetShowNav to 1
// and then back to 0.
TEST_F(NavTest, CommandsOpenTheirWindowsInTheSetUpOrder)
{
    // The apostrophe shows how the name travels. In 1434 and 1435 it must come out behind the "|"
    // as a bound value, with a "?" in the condition text. 1435 expects it in lower case inside a
    // pattern, %,o'neil,%, while 1434 expects it unchanged.
    gstrUserName = QStringLiteral("O'Neil");
    glngShowDebug = 1;
    mdlNav::Services services;
    // Only Custom2 has a code here. The 212 comes back as the key 212K in the rows for 1517 and
    // for 1246 with "Custom2".
    services.GetCmbListCode = [](const QString &field) { return field == QLatin1String("Custom2") ? 212 : 0; };
    mdlNav::SetServices(services);

    // A row reads as id, wParam, lParam, expected lines. For 1243, "HideNav" must lead to
    // SetShowNav(0) and "Due<3" to SetSqlCont(Due<3). The id in SetMsgID need not be the command's
    // own: 1470 passes 1476 and the dictionaries pass 1246. A SetSqlCont line with a "|" went
    // through the overload that takes separate values, one without it through the plain text
    // overload.
    const std::vector<PatternCase> cases{
        // a new bill
        {1084, {}, {}, {"new dlgOrder#1", "dlgOrder#1.InitNew(41)", "dlgOrder#1.SetMsgID(1084)",
                        "dlgOrder#1.Show(modeless,frmMain)"}},
        // lists on a TypeList definition, through ShowListByID and in the dispatcher itself
        {1206, {}, {}, {"new dlgCustomer#1", "dlgCustomer#1.InitEx(610,,none)", "dlgCustomer#1.SetShowProp(1)",
                        "dlgCustomer#1.SetMsgID(1206)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1470, {}, {}, {"new dlgCustomer#1", "dlgCustomer#1.InitEx(402,,none)", "dlgCustomer#1.SetMsgID(1476)",
                        "dlgCustomer#1.Show(modeless,frmMain)"}},
        // a list on a DBTblList definition
        {1220, {}, {}, {"new dlgCustomer#1", "dlgCustomer#1.InitEx(4139,DBTblList,none)", "dlgCustomer#1.SetMsgID(1220)",
                        "dlgCustomer#1.SetShowNav(1)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        // an edition list with the label's condition
        {1491, {}, "Amount>0", {"new dlgCustomer#1", "dlgCustomer#1.Init(82,none)", "dlgCustomer#1.SetShowProp(1)",
                                "dlgCustomer#1.SetMsgID(1491)", "dlgCustomer#1.SetSqlCont(Amount>0)",
                                "dlgCustomer#1.Show(modeless,frmMain)"}},
        // the supplier list of a reminder label
        {1243, "HideNav", "Due<3", {"new dlgCustomer#1", "dlgCustomer#1.Init(1,none)", "dlgCustomer#1.SetPropID(1)",
                                    "dlgCustomer#1.SetShowNav(0)", "dlgCustomer#1.SetMsgID(1243)",
                                    "dlgCustomer#1.SetSqlCont(Due<3)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1242, "HideProp", {}, {"new dlgCustomer#1", "dlgCustomer#1.Init(2,none)", "dlgCustomer#1.SetShowProp(0)",
                                "dlgCustomer#1.SetMsgID(1242)", "dlgCustomer#1.SetPropID(2)",
                                "dlgCustomer#1.Show(modeless,frmMain)"}},
        // an approval list: the user's name reaches the condition as a value
        {1435, {}, {}, {"new dlgCustomer#1", "dlgCustomer#1.SetShowNav(0)", "dlgCustomer#1.SetShowProp(0)",
                        "dlgCustomer#1.SetShowTree(1)", "dlgCustomer#1.InitEx(4213,DBTblList,none)",
                        "dlgCustomer#1.SetShowNav(1)", "dlgCustomer#1.SetBrowState(1)", "dlgCustomer#1.SetShowNav(0)",
                        "dlgCustomer#1.SetSqlCont(LOWER(',' || AuthEdManList || ',') LIKE ? ESCAPE '\\' And ParentID=0|%,o'neil,%)",
                        "dlgCustomer#1.SetAuthState(0)", "dlgCustomer#1.SetAuthAuthBatch(1)",
                        "dlgCustomer#1.SetShowProp(1)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        {1434, {}, {}, {"new dlgCustomer#1", "dlgCustomer#1.SetShowNav(0)", "dlgCustomer#1.SetShowProp(0)",
                        "dlgCustomer#1.SetShowTree(1)", "dlgCustomer#1.InitEx(4213,DBTblList,none)",
                        "dlgCustomer#1.SetShowNav(1)", "dlgCustomer#1.SetLoadAll(1)",
                        "dlgCustomer#1.SetSqlCont(BillMan = ? And ParentID=0|O'Neil)",
                        "dlgCustomer#1.SetAuthState(0)", "dlgCustomer#1.SetAuthAuthBatch(1)",
                        "dlgCustomer#1.SetShowProp(1)", "dlgCustomer#1.Show(modeless,frmMain)"}},
        // dictionaries: always under the rights of 1246; 1500 modal; a field's dictionary by its code
        {1067, {}, {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(82K,none,Pub_TypeDetail,0)", "dlgTypeSet#1.SetMsgID(1246)",
                        "dlgTypeSet#1.Show(modeless,frmMain)"}},
        {1500, {}, {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(197K,none,Pub_TypeDetail,0)", "dlgTypeSet#1.SetMsgID(1246)",
                        "dlgTypeSet#1.Show(modal,frmMain)"}},
        {1517, {}, {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(212K,none,Pub_TypeDetail,0)", "dlgTypeSet#1.SetMsgID(1246)",
                        "dlgTypeSet#1.Show(modeless,frmMain)"}},
        {1246, {}, {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(,none,Pub_TypeDetail,1)", "dlgTypeSet#1.SetMsgID(1246)",
                        "dlgTypeSet#1.Show(modeless,frmMain)"}},
        {1246, "Custom2", {}, {"new dlgTypeSet#1", "dlgTypeSet#1.Init(212K,none,Pub_TypeDetail,0)",
                               "dlgTypeSet#1.SetMsgID(1246)", "dlgTypeSet#1.Show(modeless,frmMain)"}},
        // the type editor and the report window
        {1357, {}, {}, {"new dlgTypeSetEx#1", "dlgTypeSetEx#1.Init(30,none,0)", "dlgTypeSetEx#1.SetParm(1)",
                        "dlgTypeSetEx#1.Show(modeless,frmMain)"}},
        {1238, {}, {}, {"new frmReport#1", "frmReport#1.Init(2,AnlyListEx,14,1)", "frmReport#1.Show(modeless,frmMain)"}},
        {1656, {}, {}, {"new frmReport#1", "frmReport#1.Init(315,AnlyList,,0)", "frmReport#1.SetParm(1)",
                        "frmReport#1.Show(modeless,frmMain)"}},
        // the bill query window
        {1404, {}, {}, {"new dlgFindOrder#1", "dlgFindOrder#1.InitQuery(41)", "dlgFindOrder#1.SetMsgID(1404)",
                        "dlgFindOrder#1.Show(modeless,frmMain)"}},
        {1473, {}, {}, {"new dlgFindOrder#1", "dlgFindOrder#1.InitAuth()", "dlgFindOrder#1.SetMsgID(1473)",
                        "dlgFindOrder#1.Show(modeless,frmMain)"}},
        // dialogs of their own
        {1293, {}, {}, {"new dlgSysLog#1", "dlgSysLog#1.Init(110)", "dlgSysLog#1.Show(modeless,frmMain)"}},
        {1245, {}, {}, {"new frmGoods#1", "frmGoods#1.Init(0,none)", "frmGoods#1.SetMsgID(1245)",
                        "frmGoods#1.Show(modeless,frmMain)"}},
        {1266, {}, {}, {"new dlgSysSet#1", "dlgSysSet#1.Init(01K)", "dlgSysSet#1.Show(modeless,frmMain)"}},
        {1294, {}, {}, {"new dlgSysInfo#1", "dlgSysInfo#1.SetMsgID(1294)", "dlgSysInfo#1.Show(modeless,frmMain)"}},
        {1308, {}, {}, {"new dlgWzdGZ#1", "dlgWzdGZ#1.Init(1)", "dlgWzdGZ#1.Show(modeless,frmMain)"}},
        {1073, {}, {}, {"new dlgPerm#1", "dlgPerm#1.Show(modal,frmMain)"}},
        {1249, {}, {}, {"new dlgPerm#1", "dlgPerm#1.Show(modeless,frmMain)"}},
        // no case, a reserved one, an empty one: nothing at all
        {1652, {}, {}, {}},
        {1433, {}, {}, {}},
        {1826, {}, {}, {}},
    };
    for (const PatternCase &c : cases) {
        // The new main window is built before the assignment destroys the old one, so two exist
        // for a moment. The log is cleared only after this, which removes whatever the old windows
        // wrote while going.
        main = std::make_unique<frmMain>(); // every case starts without windows
        // Clearing the registry leaves the services in place; the rows that expect 212K still need
        // GetCmbListCode.
        mdlNav::ClearRegistry();
        rec.RegisterAll(AllNavWindows());
        rec.log.clear();
        // The counters must restart as well, because the expected lines name window #1 in each
        // row.
        rec.made.clear();
        mdlNav::WinCmdMsg(c.id, c.wParam, c.lParam);
        // Windows discarded by the new main window are not part of the case.
        QStringList log;
        for (const QString &line : rec.log) {
            if (!line.startsWith(QLatin1String("gone ")))
                log << line;
        }
        EXPECT_EQ(log, c.log) << "command " << c.id << " " << c.wParam.toStdString();
    }
    // No row may raise a message, including the ids that do nothing.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Two bill commands give two dlgOrder windows, while 1316 and 1477 work on one dlgCustomer, which
// is set up again for the second list.
TEST_F(NavTest, BillsOpenSideBySideListsShareOneWindow)
{
    mdlNav::WinCmdMsg(1084);
    mdlNav::WinCmdMsg(1221, QString(), QString());
    EXPECT_EQ(rec.Of(QStringLiteral("dlgOrder#1")).first(), QStringLiteral("InitNew(41)"));
    EXPECT_EQ(rec.Of(QStringLiteral("dlgOrder#2")).first(), QStringLiteral("InitNew(1)"));
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgOrder")), 2);

    mdlNav::WinCmdMsg(1316);
    mdlNav::WinCmdMsg(1477);
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgCustomer")), 1);
    // The second command adds its InitEx and SetMsgID but no second Show. That line is written
    // from showEvent, which a window that is already visible doesn't get again.
    EXPECT_EQ(rec.Of(QStringLiteral("dlgCustomer#1")),
              (QStringList{"InitEx(71,,none)", "SetMsgID(1316)", "Show(modeless,frmMain)", "InitEx(401,,none)",
                           "SetMsgID(1477)"}));
    // the customer list of 1242 is a window of its own beside the shared one
    mdlNav::WinCmdMsg(1242);
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgCustomer")), 2);
}

// 1607 needs the right of 1474 besides its own. The refusal must come before the open query window
// is touched, otherwise the user would lose it and get nothing in its place.
TEST_F(NavTest, BillQueryReplacesTheOpenOneUnlessAFurtherRightRefuses)
{
    mdlNav::WinCmdMsg(1405);
    ASSERT_EQ(rec.made.value(QStringLiteral("dlgFindOrder")), 1);

    // The refusal stays in force to the end of the test, so 1606 opening below also shows that it
    // doesn't depend on 1474.
    deny(1474);
    mdlNav::WinCmdMsg(1607);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("用户Clerk") + kRefusal});
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgFindOrder")), 1);
    EXPECT_NE(main->GetActiveFormByName(QStringLiteral("dlgFindOrder")), nullptr);

    mdlNav::WinCmdMsg(1606);
    // No event loop runs in the test body, so a deletion posted with deleteLater would stay
    // pending. Sending the DeferredDelete events by hand carries it out before the log is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rec.log.contains(QStringLiteral("gone dlgFindOrder#1")));
    EXPECT_EQ(rec.Of(QStringLiteral("dlgFindOrder#2")), (QStringList{"InitQuery(9)", "Show(modeless,frmMain)"}));
    // The kind given to InitQuery, 9, is also stored as the OrderListIndex setting.
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("OrderListIndex")).toString(), QStringLiteral("9"));
}

// 1078 and 1183 must stay silent although both are denied. 1652 has no case either way, yet its
// denial still brings the message, so the exemption belongs to those two ids and not to ids
// without a window.
TEST_F(NavTest, SwitchOfUserPassesWithoutTheRightCheck)
{
    deny(1078);
    deny(1183);
    deny(1652);
    mdlNav::WinCmdMsg(1078);
    mdlNav::WinCmdMsg(1183);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // any other id without a case is still checked
    mdlNav::WinCmdMsg(1652);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(rec.log.isEmpty());
}

// 1073 keeps its own right here and only 1249 is denied, which is enough to stop dlgPerm. The hash
// gives 0 for a class that was never made.
TEST_F(NavTest, UserSettingsNeedBothAdministratorRights)
{
    deny(1249);
    mdlNav::WinCmdMsg(1073);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户Clerk") + kRefusal);
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgPerm")), 0);
}

// Calling OpenNewOrder directly leaves out the check in WinCmdMsg, so its own check has to refuse.
// By then the window exists: the log must hold its creation and its end with no InitNew or Show
// between them.
TEST_F(NavTest, DenialInsideNewOrderDiscardsTheWindow)
{
    deny(1084);
    mdlNav::OpenNewOrder(41, 1084);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rec.log, (QStringList{"new dlgOrder#1", "gone dlgOrder#1"}));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// A throwing set-up call must not stop the ones after it. Two of the four calls fail here, yet the
// window is still shown and the log file gets a single line for the whole command.
TEST_F(NavTest, AFailingSetUpCallIsLoggedOnceAndTheRestRuns)
{
    // The folder is made first so that the log file has a place to go; without it, an empty result
    // from errorLogLines() could not be told from a missing folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Log")));
    rec.failing << QStringLiteral("dlgCustomer.InitEx") << QStringLiteral("dlgCustomer.SetMsgID");
    mdlNav::WinCmdMsg(1220);
    // The failing calls are in this list as well, because the recorder writes a call down before
    // it throws.
    EXPECT_EQ(rec.Of(QStringLiteral("dlgCustomer#1")),
              (QStringList{"InitEx(4139,DBTblList,none)", "SetMsgID(1220)", "SetShowNav(1)", "Show(modeless,frmMain)"}));
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("mdlNavWinCmdMsg() Err(438)"))) << lines.first().toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // a case that runs clean writes nothing
    mdlNav::WinCmdMsg(1652);
    mdlNav::WinCmdMsg(1084);
    // The count is still the one from 1220: neither the id without a case nor the bill command
    // adds a line.
    EXPECT_EQ(errorLogLines().size(), 1);
}

// A window that runs under a command but is no list: it gets the command id, the list calls are
// passed over without a failure, and it is shown.
class CommandOnlyWindow : public QDialog, public CommandTarget
{
public:
    explicit CommandOnlyWindow(QWidget *owner) : QDialog(owner) {}
    void SetMsgID(int msgID) override { ids.push_back(msgID); }
    // Keeps each id in order of arrival, so a repeated SetMsgID would show up as a second element.
    std::vector<int> ids;
};

TEST_F(NavTest, AWindowGetsOnlyTheCallsOfTheInterfacesItOffers)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Log")));
    // A QPointer turns null when its object is destroyed, so the ASSERT_TRUE below proves both
    // that the window was made and that it is still alive.
    QPointer<CommandOnlyWindow> made;
    // Registering the name again replaces the recording fake from SetUp. The factory holds a
    // reference to the local pointer, so it must not run once the test body has ended.
    mdlNav::RegisterWindow(QStringLiteral("dlgCustomer"), [&made](QWidget *owner) -> QWidget * {
        made = new CommandOnlyWindow(owner);
        return made;
    });
    // With a recording window these parameters lead to SetShowNav(0) and SetSqlCont. This window
    // has no ListTarget, so those calls have to drop out.
    mdlNav::WinCmdMsg(1243, QStringLiteral("HideNav"), QStringLiteral("Code like 'A%'"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ids, std::vector<int>{1243});
    EXPECT_TRUE(made->isVisible());
    EXPECT_TRUE(errorLogLines().isEmpty());
    // Asking for an interface that the window doesn't implement gives null, which is how the list
    // calls can be passed over instead of failing.
    EXPECT_EQ(mdlNav::As<ListTarget>(made), nullptr);
    EXPECT_EQ(mdlNav::As<CommandTarget>(made), static_cast<CommandTarget *>(made.data()));
}

// Replaces the two services with lambdas that store their arguments. They refer to locals of this
// test, so nothing may call them after it returns; TearDown clears the services.
TEST_F(NavTest, ReportsByNumberAndRecordEntryGoThroughTheirServices)
{
    std::vector<std::pair<int, bool>> reports;
    std::vector<mdlNav::ObjectAddArgs> added;
    mdlNav::Services services;
    services.ShowReport = [&](int id, bool nav) { reports.emplace_back(id, nav); };
    services.ObjectAddEdit = [&](const mdlNav::ObjectAddArgs &a) {
        added.push_back(a);
        return 2;
    };
    mdlNav::SetServices(services);

    mdlNav::WinCmdMsg(1077, QStringLiteral("12"), QString());
    mdlNav::WinCmdMsg(1077, QStringLiteral("0"), QString());
    mdlNav::WinCmdMsg(1077);
    // "12" opens report 12 without navigation. Both "0" and a missing parameter end as -1 with
    // navigation.
    EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{12, false}, {-1, true}, {-1, true}}));

    mdlNav::WinCmdMsg(1505);
    mdlNav::WinCmdMsg(1804);
    // An assertion rather than an expectation, since the lines below index both elements.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].OperType, 2);
    EXPECT_EQ(added[0].ParentID, -1);
    EXPECT_EQ(added[0].GridKind, 4081);
    EXPECT_EQ(added[0].Table, QStringLiteral("HT_FJ_GSHY"));
    EXPECT_EQ(added[0].TableGroup, QStringLiteral("HTB"));
    // The right handed over is 1506, not the command's own 1505. For 1804 it is 0 and the table
    // group stays empty.
    EXPECT_EQ(added[0].PermID, 1506);
    EXPECT_EQ(added[1].Table, QStringLiteral("Equip_IOM"));
    EXPECT_EQ(added[1].PermID, 0);
    EXPECT_TRUE(added[1].TableGroup.isEmpty());
}

// The outcome depends on what lies on disk when the command runs, so the same command is sent
// twice with a file or folder created in between.
TEST_F(NavTest, CompanionProgramsAndTheSharedFolder)
{
    // 1711 without its program: the list of edition list 34 in approval state 2
    mdlNav::WinCmdMsg(1711);
    EXPECT_EQ(rec.Of(QStringLiteral("dlgCustomer#1")),
              (QStringList{"Init(34,none)", "SetAuthState(2)", "SetMsgID(1711)", "Show(modeless,frmMain)"}));
    // 1712 without its program: nothing
    mdlNav::WinCmdMsg(1712);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // An empty file of the right name is enough, because the test's dialogs object notes the start
    // as a Program entry that can be checked. Before this, 1711 fell back to its list.
    QFile program(QDir(dir.path()).filePath(QStringLiteral("qxMardel.exe")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    mdlNav::WinCmdMsg(1711);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, ui::DialogKind::Program);
    EXPECT_EQ(dialogs.shown().first().prompt, program.fileName());
    EXPECT_EQ(rec.made.value(QStringLiteral("dlgCustomer")), 1);

    // The path points to a folder that doesn't exist yet, so 1419 answers with a message naming
    // it. Once the folder is there, the same command asks for it to be opened as a Shell entry.
    gstrServerSharePath = QDir(dir.path()).filePath(QStringLiteral("share"));
    mdlNav::WinCmdMsg(1419);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("无法打开") + gstrServerSharePath
                                         + QStringLiteral("请确保能够正确访问该共享资源\r可在【工具】-【系统选项】-【文件设置】设置共享资源"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("share")));
    mdlNav::WinCmdMsg(1419);
    EXPECT_EQ(dialogs.shown().last().kind, ui::DialogKind::Shell);
    EXPECT_EQ(dialogs.shown().last().prompt, gstrServerSharePath);
}

// Needs no fixture, since it compares only fixed id lists. Comparing sets finds an id missing on
// either side but hides duplicates; the size of the vector, 218, catches those. Adding or removing
// a case means changing that number too.
TEST(NavTable, EveryCaseIsACommandOfTheProgramAndBack)
{
    const std::vector<int> cases = mdlNav::CaseIds();
    const auto listed = CommandIds::DispatcherIds();
    EXPECT_EQ(std::set<int>(cases.begin(), cases.end()), std::set<int>(listed.begin(), listed.end()));
    EXPECT_EQ(cases.size(), 218u);
    for (const int id : cases)
        EXPECT_TRUE(mdlNav::HasCase(id)) << id;
    EXPECT_FALSE(mdlNav::HasCase(1652));
}

// Adds one precondition at a time and asks IsAvailable() before and after. Where WinCmdMsg is sent
// to an unavailable command, it must make no window, so the answer and the behaviour agree.
TEST_F(NavTest, ACommandIsAvailableOnlyWithItsWindow)
{
    // SetUp registered all the fakes; they have to go, or the first check of each row would
    // already be true.
    mdlNav::ClearRegistry();
    struct Row {
        int id;
        const char *window;
    };
    for (const Row r : {Row{1084, "dlgOrder"}, Row{1206, "dlgCustomer"}, Row{1431, "dlgCustomer"}, Row{1071, "dlgTypeSet"},
                        Row{1303, "dlgTypeSetEx"}, Row{1309, "frmReport"}, Row{1076, "dlgFindOrder"},
                        Row{1293, "dlgSysLog"}, Row{1249, "dlgPerm"}, Row{1245, "frmGoods"}, Row{1247, "dlgBackRestore"}}) {
        EXPECT_FALSE(mdlNav::IsAvailable(r.id)) << r.id;
        rec.Register(QString::fromLatin1(r.window));
        EXPECT_TRUE(mdlNav::IsAvailable(r.id)) << r.id;
        // Taking the window out again keeps it from helping a later row; dlgCustomer, for example,
        // serves both 1206 and 1431.
        mdlNav::UnregisterWindow(QString::fromLatin1(r.window));
    }
    // a list also needs its definition
    rec.Register(QStringLiteral("dlgCustomer"));
    mdlNav::Services lists;
    // Only edition list 2 exists here. 1242 opens that one, 1243 opens edition list 1 and 1206
    // opens list 610 of another source, so the last two become unavailable although their window
    // is registered.
    lists.ListDefined = [](const QString &source, int id) { return source == QLatin1String("SoftParm") && id == 2; };
    mdlNav::SetServices(lists);
    EXPECT_TRUE(mdlNav::IsAvailable(1242));
    EXPECT_FALSE(mdlNav::IsAvailable(1243));
    EXPECT_FALSE(mdlNav::IsAvailable(1206));
    mdlNav::WinCmdMsg(1243);
    EXPECT_FALSE(rec.made.contains(QStringLiteral("dlgCustomer")));
    mdlNav::UnregisterWindow(QStringLiteral("dlgCustomer"));
    // services: a field's dictionary also needs the dictionary codes
    rec.Register(QStringLiteral("dlgTypeSet"));
    EXPECT_FALSE(mdlNav::IsAvailable(1516));
    mdlNav::Services services;
    // Any code will do: the availability of 1516 turns on this service being there, as the false
    // result just before it shows.
    services.GetCmbListCode = [](const QString &) { return 1; };
    mdlNav::SetServices(services);
    EXPECT_TRUE(mdlNav::IsAvailable(1516));
    EXPECT_FALSE(mdlNav::IsAvailable(1077));
    EXPECT_FALSE(mdlNav::IsAvailable(1486));
    // record entry: only record types whose entry form has fields
    mdlNav::Services records;
    records.ObjectAddEdit = [](const mdlNav::ObjectAddArgs &) { return 2; };
    // 4081 is the GridKind that 1505 passes to ObjectAddEdit, so 1505 becomes available while 1486
    // stays refused even with the entry service present.
    records.RecordTypeDefined = [](int gridKind) { return gridKind == 4081; };
    mdlNav::SetServices(records);
    EXPECT_TRUE(mdlNav::IsAvailable(1505));
    EXPECT_FALSE(mdlNav::IsAvailable(1486));
    // a type command also needs its kind and tables, and does nothing without them
    rec.Register(QStringLiteral("dlgTypeSetEx"));
    mdlNav::Services kinds;
    // Only kind 21 is defined, which is enough for 1303 but not for 1355, although both use the
    // registered dlgTypeSetEx.
    kinds.TypeKindDefined = [](int typeID, DbTool *) { return typeID == 21; };
    mdlNav::SetServices(kinds);
    EXPECT_TRUE(mdlNav::IsAvailable(1303));
    EXPECT_FALSE(mdlNav::IsAvailable(1355));
    mdlNav::WinCmdMsg(1355);
    EXPECT_FALSE(rec.made.contains(QStringLiteral("dlgTypeSetEx")));
    // reserved, empty and unknown ids never pretend to act
    for (const int id : {1540, 1826, 1652, 0})
        EXPECT_FALSE(mdlNav::IsAvailable(id)) << id;
}

} // namespace
