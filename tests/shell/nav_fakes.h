/*
 * Records how navigation commands build, set up and show their windows, and prepares the shell
 * state for the tests that check it. NavRecorder registers a factory under a class name; when a
 * command asks for that name, the factory builds a RecordingWindow, which writes its creation,
 * calls, showing and destruction into the recorder's log. The windows and factories refer back to
 * the recorder, so it must outlive them. NavShellTest therefore destroys the main window and
 * clears the registry while its recorder still exists, and puts the changed globals back
 * afterwards.
 */
#pragma once
// Working windows that only write down what they are asked: registered under the real class
// names, they let a test see which window a command makes, the set-up calls it gets in order and
// how it is shown. A modal one closes itself as soon as it shows.

#include "shell_fixture.h"

#include "core/globals.h"
#include "core/soft_parm.h"
#include "platform/sys/vb_error.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "shell/backup_target.h"
#include "shell/bill_query_target.h"
#include "shell/command_target.h"
#include "shell/db_clear_target.h"
#include "shell/dictionary_target.h"
#include "shell/goods_target.h"
#include "shell/list_target.h"
#include "shell/new_bill_target.h"
#include "shell/number_target.h"
#include "shell/page_target.h"
#include "shell/report_target.h"
#include "shell/type_editor_target.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>

// Holds the log shared by all windows of a test, so the order of calls across several windows is
// kept as well.
class NavRecorder
{
public:
    // Three forms of line: "new dlgOrder#1", "dlgOrder#1.InitNew(41)" and "gone dlgOrder#1".
    QStringList log;
    // Windows made so far per class. The count also supplies the number in a window's name and
    // doesn't drop when a window is destroyed, so a replacement becomes #2.
    QHash<QString, int> made;
    // "class.method" entries whose call throws (after it is written down).
    QSet<QString> failing;

    void RegisterAll(const QStringList &classNames);
    void Register(const QString &className);
    // The entries of one window ("dlgOrder#1"), without its name.
    QStringList Of(const QString &window) const
    {
        QStringList calls;
        for (const QString &line : log) {
            // The dot belongs to the match: without it "dlgOrder#1" would also pick up the lines
            // of "dlgOrder#10". Lines starting with "new" or "gone" don't match, so creation and
            // destruction are left out.
            if (line.startsWith(window + QLatin1Char('.')))
                calls << line.mid(window.size() + 1);
        }
        return calls;
    }
};

// Implements all the target interfaces at once, so whichever one a command asks for is found and a
// wrong call shows up in the log instead of being passed over. Several interfaces have an Init or
// InitEx; the overloads write the same method name and differ in their arguments.
class RecordingWindow : public QDialog,
                        public CommandTarget,
                        public NewBillTarget,
                        public BillQueryTarget,
                        public ListTarget,
                        public ReportTarget,
                        public DictionaryTarget,
                        public TypeEditorTarget,
                        public GoodsTarget,
                        public NumberTarget,
                        public PageTarget,
                        public DbClearTarget,
                        public BackupTarget
{
public:
    RecordingWindow(NavRecorder &rec, const QString &className, QWidget *owner)
        : QDialog(owner), m_rec(rec), m_class(className)
    {
        setObjectName(className);
        // A class seen for the first time starts at 0 in the hash, so the increment before use
        // names its first window #1.
        m_name = className + QLatin1Char('#') + QString::number(++rec.made[className]);
        rec.log << QStringLiteral("new ") + m_name;
    }
    // Writes through the recorder reference, so a window that outlived its recorder would write
    // into a destroyed object.
    ~RecordingWindow() override { m_rec.log << QStringLiteral("gone ") + m_name; }
    QString Name() const { return m_name; }

    void Init(int v) override { call(QStringLiteral("Init(%1)").arg(v)); }
    void Init(const QString &page) override { call(QStringLiteral("Init(%1)").arg(page)); }
    void Init(int listID, QWidget *owner) override { call(QStringLiteral("Init(%1,%2)").arg(listID).arg(widget(owner))); }
    void Init(int mode, QWidget *owner, clsMtl *goods) override
    {
        // Only whether a goods object was passed is recorded, not which one.
        call(QStringLiteral("Init(%1,%2,%3)").arg(mode).arg(widget(owner)).arg(QLatin1String(goods ? "goods" : "none")));
    }
    void SetEditTextBox() override { call(QStringLiteral("SetEditTextBox()")); }
    void InitEx(int id, const QString &table, QWidget *owner) override
    {
        call(QStringLiteral("InitEx(%1,%2,%3)").arg(id).arg(table, widget(owner)));
    }
    void InitNew(int kind) override { call(QStringLiteral("InitNew(%1)").arg(kind)); }
    void InitQuery(int kind) override { call(QStringLiteral("InitQuery(%1)").arg(kind)); }
    void InitEx(QWidget *billWindow, int kind) override
    {
        call(QStringLiteral("InitEx(%1,%2)").arg(widget(billWindow)).arg(kind));
    }
    void InitAuth() override { call(QStringLiteral("InitAuth()")); }
    void Init(const QString &key, DbTool *db, const QString &detail, bool nav) override
    {
        // Flags are written as 1 or 0, as in Init(82K,none,Pub_TypeDetail,0).
        call(QStringLiteral("Init(%1,%2,%3,%4)").arg(key, database(db), detail).arg(int(nav)));
    }
    void InitEx(int typeID, const QString &nodeKey) override
    {
        call(QStringLiteral("InitEx(%1,%2)").arg(typeID).arg(nodeKey));
    }
    void Init(int typeID, DbTool *db, int mode) override
    {
        call(QStringLiteral("Init(%1,%2,%3)").arg(typeID).arg(database(db)).arg(mode));
    }
    void Init(int type, const QString &table, const QString &index, bool nav) override
    {
        call(QStringLiteral("Init(%1,%2,%3,%4)").arg(type).arg(table, index).arg(int(nav)));
    }
    void Init(DbTool *db, QObject *object) override
    {
        call(QStringLiteral("Init(%1,%2)").arg(database(db), QLatin1String(object ? "object" : "none")));
    }
    void Init(DbTool *db, int operation) override { call(QStringLiteral("Init(%1,%2)").arg(database(db)).arg(operation)); }
    void SetMsgID(int id) override { call(QStringLiteral("SetMsgID(%1)").arg(id)); }
    void SetShowProp(bool b) override { call(QStringLiteral("SetShowProp(%1)").arg(int(b))); }
    void SetShowNav(bool b) override { call(QStringLiteral("SetShowNav(%1)").arg(int(b))); }
    void SetShowTree(int n) override { call(QStringLiteral("SetShowTree(%1)").arg(n)); }
    void SetPropID(int n) override { call(QStringLiteral("SetPropID(%1)").arg(n)); }
    void SetAuthState(int n) override { call(QStringLiteral("SetAuthState(%1)").arg(n)); }
    void SetAuthAuthBatch(int n) override { call(QStringLiteral("SetAuthAuthBatch(%1)").arg(n)); }
    void SetBrowState(int n) override { call(QStringLiteral("SetBrowState(%1)").arg(n)); }
    void SetSqlCont(const QString &c) override { call(QStringLiteral("SetSqlCont(%1)").arg(c)); }
    void SetSqlCont(const SqlCondition &c) override
    {
        QStringList values;
        for (const QVariant &v : c.Values)
            values << v.toString();
        // Text and values are joined by "|", giving for example "BillMan = ? And
        // ParentID=0|O'Neil". Passing both to one arg() call fills them in together, so a percent
        // sign in the condition is not taken for a placeholder of the second.
        call(QStringLiteral("SetSqlCont(%1|%2)").arg(c.Text, values.join(QLatin1Char(','))));
    }
    void SetLoadAll(int n) override { call(QStringLiteral("SetLoadAll(%1)").arg(n)); }
    void SetHideToolBar(int n) override { call(QStringLiteral("SetHideToolBar(%1)").arg(n)); }
    void SetMulInsert(int n) override { call(QStringLiteral("SetMulInsert(%1)").arg(n)); }
    void SetParm(const QString &p) override { call(QStringLiteral("SetParm(%1)").arg(p)); }
    void SetParm(int n) override { call(QStringLiteral("SetParm(%1)").arg(n)); }
    void SetClickSql() override { call(QStringLiteral("SetClickSql()")); }

protected:
    // Recording here rather than in a set-up call catches the window however it is shown, and only
    // when it really becomes visible.
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        const QString owner = parentWidget() ? parentWidget()->objectName() : QStringLiteral("none");
        m_rec.log << m_name + QStringLiteral(".Show(%1,%2)").arg(QLatin1String(isModal() ? "modal" : "modeless"), owner);
        if (isModal())
            QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    void call(const QString &text)
    {
        // Written before the possible throw, so a failing call still appears in the log at its
        // place.
        m_rec.log << m_name + QLatin1Char('.') + text;
        // Cuts "InitEx(4139,DBTblList,none)" down to "InitEx". An entry in failing therefore
        // covers all overloads of that name, and in all windows of the class.
        const QString method = text.left(text.indexOf(QLatin1Char('(')));
        if (m_rec.failing.contains(m_class + QLatin1Char('.') + method))
            throw VbError(438, QStringLiteral("对象不支持该属性或方法"));
    }
    static QString widget(const QWidget *w) { return w ? w->objectName() : QStringLiteral("none"); }
    static QString database(const DbTool *db)
    {
        // Null has to be tested first: if one of the global databases is not open, its get() is
        // null too and would match below.
        if (!db)
            return QStringLiteral("none");
        if (db == gDbData.get())
            return QStringLiteral("data");
        if (db == gDbSys.get())
            return QStringLiteral("sys");
        if (db == gDbLan.get())
            return QStringLiteral("lan");
        return QStringLiteral("other");
    }

    // A reference, not a copy: all windows write to the same log and counters.
    NavRecorder &m_rec;
    QString m_class;
    QString m_name;
};

inline void NavRecorder::Register(const QString &className)
{
    // The name is captured by value because the factory runs long after this call. The recorder is
    // captured by pointer, so the registration must be cleared before the recorder goes away. The
    // new window belongs to the owner passed in.
    mdlNav::RegisterWindow(className, [this, className](QWidget *owner) -> QWidget * {
        return new RecordingWindow(*this, className, owner);
    });
}

inline void NavRecorder::RegisterAll(const QStringList &classNames)
{
    for (const QString &name : classNames)
        Register(name);
}

// Every working window the command handlers know.
inline QStringList AllNavWindows()
{
    return {QStringLiteral("dlgOrder"),    QStringLiteral("dlgFindOrder"), QStringLiteral("dlgCustomer"),
            QStringLiteral("dlgTypeSet"),  QStringLiteral("dlgTypeSetEx"), QStringLiteral("frmReport"),
            QStringLiteral("frmGoods"),    QStringLiteral("dlgSysLog"),    QStringLiteral("dlgWzdGZ"),
            QStringLiteral("dlgSysSet"),   QStringLiteral("dlgSysInfo"),   QStringLiteral("dlgDBClear"),
            QStringLiteral("dlgBackRestore"), QStringLiteral("dlgPerm"),   QStringLiteral("frmOption")};
}

// A main window with every working window registered as a recording fake, the signed-in user
// "Clerk" holding every right until a test refuses one, and no services.
class NavShellTest : public ShellTest
{
protected:
    // Saves the globals before changing them, then builds the world from the inside out: rights,
    // registry, services and finally the main window.
    void SetUp() override
    {
        ShellTest::SetUp();
        savedPerms = gdicUserPerm;
        savedPermUser = glngPermUserID;
        savedRptIndex = gstrRptStrIndex;
        savedShare = gstrServerSharePath;
        savedDebug = glngShowDebug;
        savedAdv = gstrURLAdv;
        savedEmail = gstrEmail;
        gdicUserPerm.Clear();
        // Must be set before grant() or deny() is used, since both store their entry under this
        // user id.
        glngPermUserID = 5;
        gstrUserName = QStringLiteral("Clerk");
        // The same 14 is the index that command 1238 is expected to pass to its report window.
        gstrRptStrIndex = QStringLiteral("14");
        glngShowDebug = 0;
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        rec.RegisterAll(AllNavWindows());
        // Every list definition counts as there: the fake windows stand for all of them.
        mdlNav::Services lists;
        lists.ListDefined = [](const QString &, int) { return true; };
        lists.RecordTypeDefined = [](int) { return true; };
        lists.TypeKindDefined = [](int, DbTool *) { return true; };
        mdlNav::SetServices(lists);
        main = std::make_unique<frmMain>();
    }
    // Undoes SetUp in an order that matters: the main window goes first, while the recorder its
    // windows write to is still there, then the factories that point to that recorder, and the
    // base class last.
    void TearDown() override
    {
        main.reset();
        // The handler is static and would outlast the window, so one set by a test is removed
        // here.
        frmMain::SetRunEnd({});
        mdlNav::ClearRegistry();
        mdlNav::ClearServices();
        gdicUserPerm = savedPerms;
        glngPermUserID = savedPermUser;
        gstrRptStrIndex = savedRptIndex;
        gstrServerSharePath = savedShare;
        glngShowDebug = savedDebug;
        gstrURLAdv = savedAdv;
        gstrEmail = savedEmail;
        ShellTest::TearDown();
    }

    // The signed-in user holds `perm` (a permission string) for command `id`.
    void grant(int id, const QString &perm)
    {
        clsPerm p;
        p.UserID = glngPermUserID;
        p.MsgID = id;
        // The first letter stands for operation 1, the one checked before a command runs:
        // "AXXXXXXXXX" lets 1084 through, while the string used by deny() stops it.
        p.PermString = perm;
        gdicUserPerm.Set(p.Key(), p);
    }
    // Operation 1 of command `id` refused, the others granted.
    void deny(int id) { grant(id, QStringLiteral("XAAAAAAXAA")); }

    NavRecorder rec;
    // Declared after rec, so it is destroyed before it even if TearDown didn't run.
    std::unique_ptr<frmMain> main;

private:
    vb::OrderedDict<clsPerm> savedPerms;
    int savedPermUser = 0;
    QString savedRptIndex, savedShare, savedAdv, savedEmail;
    int savedDebug = 0;
};

// The refusal of a command's right, after "用户" and the user's name.
inline const QString kRefusalText = QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                   "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！");
