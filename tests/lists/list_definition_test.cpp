// Reading list definitions: the three sources, what a missing row or an old system database
// leaves alone, and the pickers that open on them.

#include "lists_fixture.h"
#include "picker_caller.h"

#include "fields/field_clicks.h"
#include "fields/control_items.h"
#include "fields/dlg_adv_sql.h"
#include "platform/sys/clock.h"
#include "lists/dlg_customer.h"
#include "lists/list_definition.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/tree_node.h"
#include "platform/ui/tree_view.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QTimer>

namespace {

// Adds nothing to ListTest; it gives these cases a suite name of their own for TEST_P and the
// engine instantiation.
class ListDefinition : public ListTest
{
};

// Fills bare ListState values through Init and InitEx without any window, then asks ListDefined
// about ids that exist in one source and are missing in another.
TEST_P(ListDefinition, ThreeSourcesAndWhatTheyLeaveAlone)
{
    ListState s;
    mdlList::Init(s, 2, false);
    EXPECT_EQ(s.mstrCaption, QStringLiteral("客户资料"));
    EXPECT_EQ(s.mstrViewName, QStringLiteral("v_Pub_Customer"));
    EXPECT_EQ(s.mlngGridType, 2601);
    EXPECT_EQ(s.mlngMsgID, 1242);
    EXPECT_EQ(s.mstrNavIndex, QStringLiteral("2601"));
    EXPECT_TRUE(s.mbShowNav);

    ListState zero;
    mdlList::Init(zero, 0, true);
    // With no row to read the expected grid type is the id plus 10: 0 gives 10, and 523 gives 533
    // below.
    EXPECT_EQ(zero.mlngGridType, 10);
    EXPECT_TRUE(zero.mstrCaption.isEmpty());

    ListState users;
    QString table;
    // InitEx takes the table name by reference and writes its default into an empty one, so the
    // name must be set again before the next call.
    mdlList::InitEx(users, 523, table, true);
    EXPECT_EQ(table, QStringLiteral("TypeList")); // the caller's empty name is changed; no such table
    EXPECT_EQ(users.mlngGridType, 533);
    table = QStringLiteral("DBTblList");
    // The same state is used again on purpose: the row that is found must replace the 533 left by
    // the failed read.
    mdlList::InitEx(users, 523, table, true);
    EXPECT_EQ(users.mstrTableName, QStringLiteral("Sys_Users"));
    EXPECT_EQ(users.mstrTableGroup, QStringLiteral("Sys_UGroup"));
    EXPECT_EQ(users.mlngGridType, 523);
    EXPECT_FALSE(users.mbShowNav);

    // An old system database has no record rows to read: the caller's command id stays.
    glngSysVer = 1;
    ListState old;
    // 77 is a marker: the same definition read at version 4 put 1242 here.
    old.mlngMsgID = 77;
    mdlList::Init(old, 2, false);
    EXPECT_EQ(old.mlngMsgID, 77);

    EXPECT_TRUE(mdlList::ListDefined(QStringLiteral("SoftParm"), 7));
    EXPECT_FALSE(mdlList::ListDefined(QStringLiteral("SoftParm"), 82));
    EXPECT_FALSE(mdlList::ListDefined(QStringLiteral("TypeList"), 610));
    EXPECT_TRUE(mdlList::ListDefined(QStringLiteral("DBTblList"), 5121));
}

TEST_P(ListDefinition, PickersOpenWithCaptionAndColumnsAndHandBack)
{
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (7, 2, 'C7', '七号客户')"));
    PickerCaller caller;
    QString caption;
    int columns = 0;
    // The pick call blocks in its own modal loop, so the lambda is queued first and runs inside
    // that loop. It copies the caption and column count, because the picker is closed by the time
    // they are checked.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<dlgCustomer *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        caption = picker->windowTitle();
        columns = picker->grdPage->Cols();
        // The remembered group 2 holds the customer; a double click hands it back.
        picker->grdPage->SetRow(picker->grdPage->FixedRows());
        // The double click takes the current row, closes the picker and calls SetControlText on
        // the caller, which records it as code, text and id.
        emit picker->grdPage->DblClick();
    });
    mdlControl::Pickers().ShowCustomerPick(&caller, 0, QStringLiteral("选择客户"));
    EXPECT_EQ(caption, QStringLiteral("选择客户"));
    EXPECT_GT(columns, 5);
    EXPECT_EQ(caller.received, QStringList{QStringLiteral("C7|七号客户|7")});

    // The user pickers, and the permissions window's user list (534), which shows no password.
    for (const int definition : {523, 533, 5121, 534}) {
        dlgCustomer users;
        // 534 opens without a caller, as a window in its own right, and so has another title than
        // the three pickers.
        users.InitEx(definition, QStringLiteral("DBTblList"), definition == 534 ? nullptr : &caller);
        users.SetShowNav(definition != 533);
        users.show();
        EXPECT_EQ(users.windowTitle(), definition == 534 ? QStringLiteral("用户设置") : QStringLiteral("选择用户"))
            << definition;
        EXPECT_GE(users.grdPage->ColIndex(u"Name"), 0) << definition;
        // A negative index means that the grid has no such column at all, so the password is not
        // merely hidden.
        EXPECT_LT(users.grdPage->ColIndex(u"Pwd"), 0) << definition;
        // Shown without navigation, this one must list users though no group has been chosen.
        if (definition == 533) {
            EXPECT_GE(users.grdPage->Rows() - users.grdPage->FixedRows(), 1);
        }
    }
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListDefinition, ANavigationSourceThatIsNoTableGivesAnEmptyBranchLoggedOnce)
{
    // The type row goes into the account set and points at a table that does not exist; the
    // navigation index in the system database then adds it as a second branch beside 2601.
    exec(QStringLiteral("INSERT INTO Pub_TypeList (ID, Code, Name, tblName, OrderNo, ParentID) VALUES (2690, 'LinkMan', '联系人', 'NoSuchTable', 1, 0)"));
    ASSERT_TRUE(gDbSys->Execute(QStringLiteral("UPDATE DBTblList SET StrNavIndex = '2601,2690' WHERE ID = 2601")));
    dlgCustomer w;
    w.Init(2, nullptr);
    w.show();
    // A top branch's key is its type id followed by K.
    TreeNode *branch = w.treeNavigate->Node(QStringLiteral("2690K"));
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->Children(), 0);
    // The branch that cannot be read must not keep the other one from getting its five groups.
    EXPECT_EQ(w.treeNavigate->Node(QStringLiteral("2601K"))->Children(), 5);
    // Loading again meets the same missing table, yet the log still names it once.
    w.LoadNavigate();
    EXPECT_EQ(home.log().count(QStringLiteral("NoSuchTable")), 1);
}

TEST_P(ListDefinition, AdvancedSearchAddsADateTermOnlyWhenOneIsSet)
{
    // Two of the three customers have no date, so any date term in the condition would drop them;
    // all 3 rows after a plain OK show that none was added.
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name, LastRelDate) VALUES "
                        "(1, 2, 'A1', '有日期', '2024-03-01 00:00:00'), (2, 2, 'A2', '无日期', NULL), (3, 2, 'B3', '别的', NULL)"));
    dlgCustomer w;
    w.Init(2, nullptr);
    w.SetShowNav(false);
    w.show();
    const auto pressOk = [](const std::function<void(dlgAdvSql &)> &fill) {
        // Queued to run inside the dialog's modal loop, so pressOk must be called before
        // ProcAdvSearch. `fill` is captured by value because pressOk has returned by the time the
        // timer fires.
        QTimer::singleShot(0, [fill] {
            if (auto *dialog = qobject_cast<dlgAdvSql *>(QApplication::activeModalWidget())) {
                fill(*dialog);
                dialog->tbrTop_ButtonClick(QStringLiteral("OK"));
            }
        });
    };
    pressOk([](dlgAdvSql &) {});
    w.ProcAdvSearch(0);
    EXPECT_EQ(w.grdPage->Rows() - w.grdPage->FixedRows(), 3);

    // Cancelling leaves the list as it was.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<dlgAdvSql *>(QApplication::activeModalWidget()))
            dialog->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    });
    // Narrowed to one row first: a search that ran in spite of Cancel would bring back all 3.
    w.LoadData(SqlCondition{QStringLiteral("ID = ?"), {1}}, 0);
    w.ProcAdvSearch(0);
    EXPECT_EQ(w.grdPage->Rows() - w.grdPage->FixedRows(), 1);
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListDefinition, AdvancedSearchPresetsSetBothDatesAndListsFillOnFocus)
{
    // The presets count from today, so the clock is held at 15 March 2024 to give fixed expected
    // dates.
    const vb::FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(8, 30)));
    dlgCustomer w;
    w.Init(2, nullptr);
    w.SetShowNav(false);
    w.show();
    QStringList presets, typesBefore, typesAfter;
    struct Range
    {
        const char *preset;
        QDate start, end;
    };
    const Range ranges[] = {{"本年至今", QDate(2024, 1, 1), QDate(2024, 3, 15)},
                            {"本月至今", QDate(2024, 3, 1), QDate(2024, 3, 15)},
                            {"所有", QDate(1900, 1, 1), QDate(2024, 3, 15)}};
    QList<std::pair<QDate, QDate>> got;
    QString condition;
    // Only collects values; the checks follow after the dialog has closed. A failing ASSERT in
    // here would leave the lambda before OK is pressed, and the modal loop would not end.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<dlgAdvSql *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto focus = [](QWidget *widget) {
            // The event is sent straight to the widget, so the list fills even if the test window
            // does not have the real keyboard focus.
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(widget, &in);
        };
        const auto entries = [](const QComboBox *cmb) {
            QStringList texts;
            for (int i = 0; i < cmb->count(); ++i)
                texts << cmb->itemText(i);
            return texts;
        };
        ControlItem *period = dialog->mCtrlItems->GetItem(QStringLiteral("LastRelDate"));
        ControlItem *types = dialog->mCtrlItems->GetItem(QStringLiteral("CusType"));
        // If a control is missing, `got` stays empty and the size check below fails, while OK is
        // still pressed and the dialog closes.
        if (period && period->cmbBox && types && types->cmbBox) {
            focus(period->cmbBox);
            presets = entries(period->cmbBox);
            for (const Range &r : ranges) {
                period->cmbBox->setCurrentIndex(period->cmbBox->findText(QString::fromUtf8(r.preset)));
                got << std::pair{dialog->mCtrlItems->GetItem(QStringLiteral("LastRelDatestart"))->dtp->date(),
                                 dialog->mCtrlItems->GetItem(QStringLiteral("LastRelDateend"))->dtp->date()};
            }
            typesBefore = entries(types->cmbBox);
            focus(types->cmbBox);
            typesAfter = entries(types->cmbBox);
            // The loop ended on the preset for everything; choosing a real period again gives OK a
            // date term to put into the condition.
            period->cmbBox->setCurrentIndex(period->cmbBox->findText(QStringLiteral("本月至今")));
        }
        dialog->tbrTop_ButtonClick(QStringLiteral("OK"));
        condition = dialog->mstrSqlCont.Text;
    });
    w.ProcAdvSearch(0);
    EXPECT_EQ(presets, QStringList({"所有", "本年至今", "本月至今", "自定义"}));
    ASSERT_EQ(got.size(), int(std::size(ranges)));
    for (int i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, ranges[i].start) << ranges[i].preset;
        EXPECT_EQ(got[i].second, ranges[i].end) << ranges[i].preset;
    }
    EXPECT_EQ(typesBefore, QStringList({"所有"})) << "the list loads at the focus, not before";
    ASSERT_GT(typesAfter.size(), 1);
    EXPECT_EQ(typesAfter.first(), QStringLiteral("所有"));
    EXPECT_TRUE(condition.contains(QStringLiteral("LastRelDate"), Qt::CaseInsensitive)) << condition.toStdString();
    EXPECT_EQ(home.log(), QString());
}

TEST_P(ListDefinition, MainMenuCommandsOpenTheirLists)
{
    frmMain main;
    // Refreshes the command states before reading one; a command that is not on the bars counts as
    // not enabled.
    const auto enabled = [&main](int id) {
        main.CmdBars()->UpdateControls();
        const QAction *a = main.CmdBars()->FindControl(id);
        return a && a->isEnabled();
    };
    // Emits the bars' signal with a temporary action, so a command can be run even when this
    // edition's menu lacks it. The caption counts too: 1189 opens the customers or the members
    // depending on it.
    const auto execute = [&main](int id, const QString &caption) {
        QAction item(caption);
        item.setData(id);
        emit main.CmdBars()->Execute(&item);
        QCoreApplication::processEvents();
        // Any visible list window is accepted, so the one from the previous case must be gone
        // before the next command runs.
        dlgCustomer *list = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<dlgCustomer *>(w); l && l->isVisible())
                list = l;
        return list;
    };
    struct Case { int id; const char *caption; const char *title; };
    for (const Case &c : {Case{1043, "员工列表", "员工资料"}, Case{1192, "人员资料", "员工资料"},
                          Case{1189, "往来单位", "往来单位"}, Case{1189, "会员管理", "会员管理"}}) {
        if (main.CmdBars()->FindControl(c.id))
            EXPECT_TRUE(enabled(c.id)) << c.id;
        dlgCustomer *list = execute(c.id, QString::fromUtf8(c.caption));
        ASSERT_NE(list, nullptr) << c.id;
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.title)) << c.id;
        EXPECT_EQ(list->mstrTableName, c.id == 1189 && QString::fromUtf8(c.caption) == QStringLiteral("会员管理")
                                           ? QStringLiteral("Member")
                                           : c.id == 1189 ? QStringLiteral("Pub_Customer") : QStringLiteral("RS_Employee"));
        list->close();
        QCoreApplication::processEvents();
        // processEvents does not promise to carry out a deferred delete, so it is forced here;
        // otherwise a closed window could live on into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked only where the menu has the command, and there it must be disabled.
    if (main.CmdBars()->FindControl(1161))
        EXPECT_FALSE(enabled(1161));
    EXPECT_EQ(home.log(), QString());
}

INSTANTIATE_ENGINES(ListDefinition);

} // namespace

