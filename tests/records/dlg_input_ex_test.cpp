/*
 * Drives the record dialog dlgInputEx against real tables, from opening a record to the rows a
 * save leaves behind. A test usually describes a record type in the system database, opens the
 * dialog on it in a mode (2 adds, 3 edits, 5 approves, 8 copies), fills fields or grid lines,
 * saves, and then compares the stored rows and the recorded messages. RecordDialog holds the
 * shared helpers, RecordDetails adds a detail table saved with its master, and RecordLines adds a
 * line grid filled from goods, assets and users. Order matters throughout: answers to message
 * boxes and handlers for modal windows must be in place before the call that asks, because that
 * call does not return until it is answered.
 */
#include "records/records_fixture.h"

#include "bills/engine/partner_totals.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/account_parms.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/text_utils.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_clicks.h"
#include "fields/dlg_input.h"
#include "grid/grid_drop_button.h"
#include "grid/grid_layouts.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "records/dialog/record_save_hooks.h"
#include "shell/goods_target.h"
#include "shell/nav_registry.h"
#include "testkit/testkit.h"
#include "testkit/second_program.h"
#include "testkit/when_modal.h"
#include "users/password_hash.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <memory>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The message for a record type without field rows. Tests use it both ways: it must appear for a
// bare type and must not appear for the types that ship with fields.
const QString kNoFields = QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！");

// Base of the fixtures below. The tests give their own record types numbers such as 99030, and the
// real numbers, such as 2601 for customers, are used where the behaviour belongs to the type.
class RecordDialog : public RecordTest
{
protected:
    // A record table of the tests with the columns the save rules name.
    void makeRecordTable()
    {
        // The column names matter, because the save fills some of them by name even when the form
        // does not show them: SName, BillDate, AuthStatus and ObjID. OtherDate is a date without
        // such a rule and so must stay NULL. FlowID is left out; the approval tests add it
        // themselves.
        exec(QStringLiteral("CREATE TABLE T_Rec (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                            "SName VARCHAR(50), GroupID INTEGER DEFAULT 0, ObjID INTEGER DEFAULT 0, BillMan VARCHAR(50), "
                            "CheckFlag INTEGER DEFAULT 0, Pwd TEXT, BillDate TIMESTAMP, OtherDate TIMESTAMP, "
                            "AuthStatus VARCHAR(50), AuthResult VARCHAR(50), AuthMan VARCHAR(50), NextAuthMan VARCHAR(50), "
                            "AuthStepNo VARCHAR(10), AuthDate TIMESTAMP)"));
    }
    // Chooses by the ID kept as the entry's data, not by its text. An unknown ID leaves the box
    // without a choice. A failed ASSERT here leaves only this helper, so the calling test goes on.
    static void select(ControlItem *group, int id)
    {
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->cmbBox, nullptr);
        group->cmbBox->setCurrentIndex(group->cmbBox->findData(id));
    }
    // Counts the rows below the headings, blank ones included.
    int gridRows(const dlgInputEx &d) const { return d.grdPage->Rows() - d.grdPage->FixedRows(); }
};

TEST_P(RecordDialog, CustomerAddedFromTheListIsShownAndEditedAgain)
{
    auto list = std::make_unique<dlgCustomer>();
    list->Init(2, nullptr);
    list->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->CommandAvailable(1134));

    QString caption, code;
    QStringList fields;
    // The handler is registered first because command 1134 runs the dialog modally and returns
    // only when it is closed. It copies what it sees into the locals above, so the checks can run
    // after the dialog is gone.
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        caption = d->windowTitle();
        for (ControlItem *item : d->Items()->Items())
            fields << item->FieldName;
        // Read before anything is typed, so KH0001 is the number the dialog itself proposes in an
        // empty table.
        code = d->FieldText(QStringLiteral("Code"));
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("张三"));
        select(d->Field(QStringLiteral("GroupID")), 2);
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    // The command goes through the list, not straight to the dialog, so that the list's own
    // refresh after the save is covered too.
    list->WinCmdMsg(1134);
    EXPECT_EQ(caption, QStringLiteral("客户资料_增加"));
    EXPECT_TRUE(fields.contains(QStringLiteral("Code")) && fields.contains(QStringLiteral("Name"))
                && fields.contains(QStringLiteral("GroupID")) && fields.contains(QStringLiteral("LinkMan")));
    EXPECT_EQ(code, QStringLiteral("KH0001"));
    EXPECT_FALSE(dialogs.messages().contains(kNoFields));

    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Pub_Customer WHERE Name = ?"), {QStringLiteral("张三")});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Text(QStringLiteral("Code")), QStringLiteral("KH0001"));
    EXPECT_EQ(rs->Text(QStringLiteral("SName")), QStringLiteral("ZS")); // not on the form: pinyin initials
    EXPECT_EQ(rs->Number(QStringLiteral("GroupID")), 2);
    // The new customer is expected in the list's last row without a reload by the test. ColIndex
    // gives a negative number for a missing column, so the ASSERT keeps the cell from being read
    // at a wrong place.
    const int nameCol = list->grdPage->ColIndex(u"Name");
    const int row = list->grdPage->Rows() - 1;
    ASSERT_GT(nameCol, 0);
    EXPECT_EQ(list->grdPage->TextMatrix(row, nameCol), QStringLiteral("张三"));

    // Editing works on the list's current row, so the row has to be set before command 1136. The
    // handler cancels, as only the loaded values are of interest.
    list->grdPage->SetRow(row);
    QString editCaption, editName, editCode;
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        editCaption = d->windowTitle();
        editName = d->FieldText(QStringLiteral("Name"));
        editCode = d->FieldText(QStringLiteral("Code"));
        d->tbrTop_ButtonClick(QStringLiteral("Cancel"));
    });
    list->WinCmdMsg(1136);
    EXPECT_EQ(editCaption, QStringLiteral("客户资料_修改"));
    EXPECT_EQ(editName, QStringLiteral("张三"));
    EXPECT_EQ(editCode, QStringLiteral("KH0001"));
}

TEST_P(RecordDialog, EverySeededRecordTypeOpensWithItsFields)
{
    // The record types the edition's callers open: the lists' own, the record pages of their
    // property tabs, the member's stored-value payment and card change and the asset scrapping
    // form, and every type that has field rows.
    QList<int> types{3001, 3008, 5010};
    // Each statement names its type column T so that one loop can read all three. A type found in
    // several places is opened once.
    for (const char *sql : {"SELECT GridType AS T FROM SoftParm WHERE GridType > 0",
                            "SELECT GridType AS T FROM TabPropInfo WHERE ControlType = 5 AND OrderType = 0 AND GridType > 0",
                            "SELECT DISTINCT ObjID AS T FROM DBTblField"}) {
        auto rs = gDbSys->OpenRecordset(QString::fromLatin1(sql));
        ASSERT_TRUE(rs) << sql;
        for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            const int type = int(rs->Number(QStringLiteral("T")));
            if (!types.contains(type))
                types << type;
        }
    }
    // Guards the loop below against passing for lack of types: if the queries came back nearly
    // empty, these known ones would be missing.
    for (const int list : {2601, 2602, 2603, 2607, 3002})
        EXPECT_TRUE(types.contains(list)) << list;
    for (const int type : types) {
        SCOPED_TRACE(type);
        // Each type must have exactly one definition row; its table and caption are what the
        // opened dialog is compared with.
        auto def = gDbSys->OpenRecordset(QStringLiteral("SELECT tblName, Caption FROM DBTblList WHERE ID = ?"), {type});
        ASSERT_TRUE(def && def->RecordCount() == 1);
        def->MoveFirst();
        // Taken anew for each type, so that a message is charged to the type whose opening caused
        // it.
        const qsizetype shown = dialogs.messages().size();
        auto d = open(2, type, def->Text(QStringLiteral("tblName")));
        ASSERT_NE(d->Items(), nullptr);
        EXPECT_GT(d->Items()->Count(), 0);
        EXPECT_EQ(d->windowTitle(), def->Text(QStringLiteral("Caption")) + QStringLiteral("_增加"));
        EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
    }
    EXPECT_FALSE(dialogs.messages().contains(kNoFields));
}

TEST_P(RecordDialog, CaptionsFollowTheModeAndTypesWithoutFieldsSaySo)
{
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (5, 2, 'C5', '五号')"));
    struct Case
    {
        int mode;
        const char *flag;
        const char16_t *caption;
    };
    // Adding and copying share the same word, editing and approving have their own, and a caption
    // flag takes the place of the mode's word instead of following it.
    for (const Case &c : {Case{2, "", u"客户资料_增加"}, Case{8, "", u"客户资料_增加"}, Case{3, "", u"客户资料_修改"},
                          Case{5, "", u"客户资料_审批"}, Case{2, "X", u"客户资料_X"}}) {
        // An add is given an empty recordset (no row has ID -1), the other modes customer 5. The
        // recordset is declared before the dialog, which gets a plain pointer to it, and so
        // outlives it.
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Pub_Customer WHERE ID = ?"), {c.mode == 2 ? -1 : 5});
        // Built by hand because the flag is set between Init and show.
        auto d = std::make_unique<dlgInputEx>();
        d->Init(c.mode, 2601, 2, nullptr, rs.get());
        if (*c.flag)
            d->SetCaptionFlag(QString::fromLatin1(c.flag));
        d->show();
        EXPECT_EQ(d->windowTitle(), QString::fromUtf16(c.caption)) << c.mode;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Type 523 has no field rows, so the dialog says so and Items stays null; code that uses Items
    // must allow for that.
    auto bare = open(2, 523, QStringLiteral("Sys_Users"));
    EXPECT_EQ(dialogs.lastMessage(), kNoFields);
    EXPECT_EQ(bare->Items(), nullptr);
    const int shown = int(dialogs.messages().size());
    // The same opening with -3 as its last argument adds no message.
    auto viewOnly = open(2, 523, QStringLiteral("Sys_Users"), -1, -3);
    EXPECT_EQ(dialogs.messages().size(), shown);
}

TEST_P(RecordDialog, TwentyOneFieldRowsShowTheScrollBar)
{
    QStringList twenty, twentyOne;
    // Puts F1 to F20 into the first list and F21 alone into the second; the line after the loop
    // joins them, so the two types differ by exactly one row.
    for (int i = 1; i <= 21; ++i) {
        (i <= 20 ? twenty : twentyOne) << QStringLiteral("F%1:0").arg(i);
    }
    twentyOne = twenty + twentyOne;
    defineType(99020, QStringLiteral("Pub_Customer"), {}, twenty);
    defineType(99021, QStringLiteral("Pub_Customer"), {}, twentyOne);
    auto d20 = open(2, 99020, QStringLiteral("Pub_Customer"));
    EXPECT_FALSE(d20->VScrollFrame->isVisible());
    auto d21 = open(2, 99021, QStringLiteral("Pub_Customer"));
    EXPECT_TRUE(d21->VScrollFrame->isVisible());
    // The range follows the number of field rows, 21, not the number of rows that do not fit.
    EXPECT_EQ(d21->VScrollFrame->maximum(), 21);

    // One unit of the bar is one row of fields: down three, every field and label goes up three
    // rows; back to the top, they stand where they stood.
    ControlItems &items = *d21->Items();
    ASSERT_GT(items.RowHeight, 0);
    // Reads the top of the first and last field and of their labels. A missing item gives -1,
    // which is ruled out below, because two missing items would otherwise compare as equal and
    // unmoved.
    const auto tops = [&] {
        QList<int> out;
        for (const char *field : {"F1", "F21"}) {
            const ControlItem *item = items.GetItem(QString::fromLatin1(field));
            const ControlItem *label = items.GetLableItem(QString::fromLatin1(field));
            out << (item ? item->TwipsRect.top() : -1) << (label ? label->TwipsRect.top() : -1);
        }
        return out;
    };
    // Worked with RowHeight h: at value 3 a top of t becomes t - 3h. Going back to 0 must give the
    // very same numbers, so positions may not drift through repeated scrolling.
    const QList<int> before = tops();
    ASSERT_FALSE(before.contains(-1));
    d21->VScrollFrame->setValue(3);
    QList<int> moved;
    for (const int top : before)
        moved << top - 3 * items.RowHeight;
    EXPECT_EQ(tops(), moved);
    d21->VScrollFrame->setValue(0);
    EXPECT_EQ(tops(), before);
}

TEST_P(RecordDialog, AddPresetsAndTheValuesTheSaveComputes)
{
    makeRecordTable();
    // The form shows BillMan, AuthMan and AuthDate so that their presets can be read; SName,
    // BillDate and AuthStatus are left off, and the save has to fill them by itself.
    defineType(99030, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0"),
                                                   QStringLiteral("BillMan:0"), QStringLiteral("AuthMan:0"),
                                                   QStringLiteral("AuthDate:2")});
    // The last argument, 7, is the owner of the new record; it has no field on the form and comes
    // back below as ObjID.
    auto d = open(2, 99030, QStringLiteral("T_Rec"), -1, 7);
    EXPECT_EQ(d->FieldText(QStringLiteral("BillMan")), QStringLiteral("Admin"));
    EXPECT_EQ(d->FieldText(QStringLiteral("AuthMan")), QStringLiteral("Admin"));
    EXPECT_EQ(d->Field(QStringLiteral("AuthDate"))->Value().toDateTime().date(), QDate::currentDate());
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("R1"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("张三"));
    ASSERT_TRUE(d->ProcSave(true));
    // mRet tells the caller how the dialog ended: 1 after a save that succeeded, 2 after one that
    // was refused.
    EXPECT_EQ(d->mRet, 1);
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM T_Rec"));
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    rs->MoveFirst();
    // The initials are computed from the Name typed on the form.
    EXPECT_EQ(rs->Text(QStringLiteral("SName")), QStringLiteral("ZS"));
    EXPECT_EQ(rs->Text(QStringLiteral("AuthStatus")), QStringLiteral("未提交/未通过"));
    EXPECT_EQ(rs->Value(QStringLiteral("BillDate")).toDateTime().date(), QDate::currentDate());
    // Only date columns with a rule of their own are filled; the save must not stamp every date
    // column of the table.
    EXPECT_TRUE(rs->Value(QStringLiteral("OtherDate")).isNull());
    EXPECT_EQ(rs->Number(QStringLiteral("ObjID")), 7);
    // After an add the dialog knows the ID of the row it stored, which callers use to find the
    // record.
    EXPECT_EQ(rs->Number(QStringLiteral("ID")), d->RecordID());
}

// A record that carries out a plan row is logged with its save: with the log on one row "增加",
// with it off none, and a log that cannot be written refuses the save and stores nothing.
TEST_P(RecordDialog, ARecordFromAPlanRowIsLoggedWithItsSave)
{
    // This table has RelID, which the common one lacks; it is the link to the plan row.
    exec(QStringLiteral("CREATE TABLE T_Rec (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "RelID INTEGER DEFAULT 0, ObjID INTEGER DEFAULT 0)"));
    defineType(99031, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
    const int autoLog = glngAutoLog;
    struct Case {
        int log;
        bool refuse;
        bool saved;
        int rows;
    } cases[] = {{1, false, true, 1}, {0, false, true, 0}, {1, true, false, 0}};
    int n = 0;
    for (const Case &c : cases) {
        glngAutoLog = c.log;
        if (c.refuse)
            refuse(QStringLiteral("refuse_log"), QStringLiteral("INSERT"), QStringLiteral("Sys_Log"));
        // Counted before the save, so that only the rows this save adds are compared and entries
        // left by the earlier cases do not matter.
        const int logged = gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Action = '增加' AND "
                                                      "COALESCE(BillCode, '') = ''")).toInt();
        auto d = open(2, 99031, QStringLiteral("T_Rec"));
        // The relation makes this a record that carries out a plan row. The code differs for each
        // case (W1, W2, W3), so the count by code sees only its own record.
        d->SetRelID(31);
        const QString code = QStringLiteral("W%1").arg(++n);
        d->SetFieldText(QStringLiteral("Code"), code);
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("保养"));
        EXPECT_EQ(d->ProcSave(true), c.saved) << n;
        // In the refused case the record must be gone as well: record and log entry are stored
        // together or not at all.
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Rec WHERE Code = ? AND RelID = 31"), {code}).toInt(),
                  c.saved ? 1 : 0)
            << n;
        EXPECT_EQ(gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM Sys_Log WHERE Action = '增加' AND "
                                             "COALESCE(BillCode, '') = ''")).toInt() - logged,
                  c.rows)
            << n;
        d->close();
    }
    // The log setting is a global, so the value found at the start is put back.
    glngAutoLog = autoLog;
}

TEST_P(RecordDialog, TheChecksRefuseWithTheirOwnWords)
{
    makeRecordTable();
    // Row 1 is audited and belongs to the current user, row 2 is not audited and belongs to
    // someone else, so each row runs into just one of the refusals.
    exec(QStringLiteral("INSERT INTO T_Rec (ID, Code, Name, BillMan, CheckFlag) VALUES (1, 'A1', '甲', 'Admin', 1), "
                        "(2, 'A2', '乙', '李四', 0)"));
    defineType(99040, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
    defineType(99041, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Pwd:0"), QStringLiteral("PwdEx:0")});
    defineType(99042, QStringLiteral("T_Rec"), QStringLiteral("Pub_CusGroup"),
               {QStringLiteral("Code:0"), QStringLiteral("GroupID:1")});
    // Ties the type to permission number 99043, which is granted further down.
    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 99043 WHERE ID = 99040"));

    // Auditing counts only for types named in this list, written with a comma after each number.
    // The list is emptied afterwards, so that the later checks are not hidden behind this one.
    gstrCheckList = QStringLiteral("99040,");
    {
        auto d = open(3, 99040, QStringLiteral("T_Rec"), 1);
        EXPECT_FALSE(d->ProcSave(true));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("单据记录已审核，不能再修改！"));
    }
    gstrCheckList.clear();
    {
        auto d = open(2, 99041, QStringLiteral("T_Rec"));
        d->SetFieldText(QStringLiteral("Pwd"), QStringLiteral("1"));
        // The two entries differ, and the check compares them before anything is stored.
        d->SetFieldText(QStringLiteral("PwdEx"), QStringLiteral("2"));
        EXPECT_FALSE(d->ProcSave(true));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("两次密码输入不一致！"));
    }
    {
        // The group field is left without a choice; a type with a group table needs one.
        auto d = open(2, 99042, QStringLiteral("T_Rec"));
        EXPECT_FALSE(d->ProcSave(true));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("请选定分组！"));
    }
    // Four letters of permission are not enough to change another user's record.
    perm(99043, QStringLiteral("AAAA"));
    {
        auto d = open(3, 99040, QStringLiteral("T_Rec"), 2);
        EXPECT_FALSE(d->ProcSave(true));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("只有具审核权限能够修改其他人的信息，无审核权限只能修改自己的信息！ "));
        // Typed after the refusal and never saved: the stored name has to be the old one when the
        // dialog is gone.
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("改"));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM T_Rec WHERE ID = 2")).toString(), QStringLiteral("乙"));
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 2);
}

TEST_P(RecordDialog, DuplicateCodesAskAndNamesAreTestedByTheFieldList)
{
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (1, 2, 'C1', '老王')"));
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("C1"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("新人"));
    // Two separate checks ask in turn. The Yes answers the field list's question about Code and
    // the No answers the later one about the code itself, so a Yes to the first does not skip the
    // second.
    dialogs.answerMessage(ui::vbYes);
    dialogs.answerMessage(ui::vbNo);
    EXPECT_FALSE(d->ProcSave(true));
    EXPECT_EQ(dialogs.messages().mid(dialogs.messages().size() - 2),
              QStringList({QStringLiteral("Code[C1]资料已经存在，是否继续录入？"),
                           QStringLiteral("编码[C1]已存在，是否继续增加？")}));
    // A No leaves the dialog open with its entries, and the caller sees 2 as for any save that did
    // not happen.
    EXPECT_EQ(d->mRet, 2);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 1);

    // The last name of the list is tested too.
    ASSERT_TRUE(mdlSystem::SetParm(QStringLiteral("fieldlistPub_Customer"), QStringLiteral("Code|Name")));
    auto again = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    again->SetFieldText(QStringLiteral("Code"), QStringLiteral("C9"));
    // The blank and the line break around the name are taken off before the comparison, and the
    // field itself is changed to the trimmed text; otherwise a pasted name would pass as a new
    // one.
    again->SetFieldText(QStringLiteral("Name"), QStringLiteral(" 老王\r\n"));
    dialogs.answerMessage(ui::vbNo);
    EXPECT_FALSE(again->ProcSave(true));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Name[老王]资料已经存在，是否继续录入？"));
    EXPECT_EQ(again->FieldText(QStringLiteral("Name")), QStringLiteral("老王"));
    // One answer is enough this time, as C9 is a new code and only the name is questioned. After
    // the Yes two customers may bear the same name.
    dialogs.answerMessage(ui::vbYes);
    EXPECT_TRUE(again->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 2);
}

TEST_P(RecordDialog, UserGroupsRefuseDuplicatesAndReceiptsAboveThePlanAsk)
{
    makeRecordTable();
    exec(QStringLiteral("INSERT INTO T_Rec (ID, Code, Name) VALUES (1, 'U1', '王五')"));
    // The group table sys_ugroup turns the question into a refusal, which is why no answer is
    // queued for it.
    defineType(99050, QStringLiteral("T_Rec"), QStringLiteral("sys_ugroup"), {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
    ASSERT_TRUE(mdlSystem::SetParm(QStringLiteral("fieldlistT_Rec"), QStringLiteral("Name|")));
    auto d = open(2, 99050, QStringLiteral("T_Rec"));
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("U2"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("王五"));
    EXPECT_FALSE(d->ProcSave(true));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Name[王五]资料已经存在,不能保存，请修改后再保存!"));

    // A narrower table of its own than the account set's.
    exec(QStringLiteral("DROP VIEW IF EXISTS v_HTSFB")); // the contract reports' view of the wider table
    // The view has to go first, because PostgreSQL refuses to drop a table that a view depends on.
    exec(QStringLiteral("DROP TABLE IF EXISTS HT_SFB"));
    exec(QStringLiteral("CREATE TABLE HT_SFB (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), SSMoney DOUBLE PRECISION, "
                        "YSMoney DOUBLE PRECISION)"));
    defineType(99051, QStringLiteral("HT_SFB"), {}, {QStringLiteral("SSMoney:0"), QStringLiteral("YSMoney:0")});
    auto sfb = open(2, 99051, QStringLiteral("HT_SFB"));
    // 1500 received against 1200 planned asks for confirmation, and a No stores nothing.
    sfb->SetFieldText(QStringLiteral("SSMoney"), QStringLiteral("1500"));
    sfb->SetFieldText(QStringLiteral("YSMoney"), QStringLiteral("1200"));
    dialogs.answerMessage(ui::vbNo);
    EXPECT_FALSE(sfb->ProcSave(true));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("实际收款[1500]大于收付款计划金额[1200]，是否强制执行本次操作？"));
    EXPECT_EQ(count(QStringLiteral("HT_SFB")), 0);
    // An amount equal to the plan is within it: the save goes through and the number of messages
    // does not grow.
    sfb->SetFieldText(QStringLiteral("SSMoney"), QStringLiteral("1200"));
    const int asked = int(dialogs.messages().size());
    EXPECT_TRUE(sfb->ProcSave(true));
    EXPECT_EQ(dialogs.messages().size(), asked);
    EXPECT_EQ(count(QStringLiteral("HT_SFB")), 1);
}

TEST_P(RecordDialog, ThePaymentPlanListFillsAtItsFirstFocusOnly)
{
    // Two plan rows belong to contract 7 and one to contract 8, which must not turn up in the
    // list.
    exec(QStringLiteral("INSERT INTO HTB (ID, Code, Name) VALUES (7, 'HT7', '七号合同'), (8, 'HT8', '八号合同')"));
    exec(QStringLiteral("INSERT INTO HT_SFJH (ID, ObjID, SFKName, YSMoney) VALUES (1, 7, '预付款', 300), (2, 7, '尾款', 700),"
                        " (3, 8, '别的', 1)"));
    defineType(99052, QStringLiteral("HT_SFB"), QStringLiteral("HTB"), {QStringLiteral("SFKName:1"), QStringLiteral("SSMoney:0")});
    // Added from the contract's tab, which hands the contract's row over.
    const auto contract = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM HTB WHERE ID = 7"));
    ASSERT_TRUE(contract);
    contract->MoveFirst();
    // An add starts from a recordset without rows. It is a local of the test, so it outlives the
    // dialog that is handed a plain pointer to it.
    const auto none = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM HT_SFB WHERE ID = -1"));
    auto d = std::make_unique<dlgInputEx>();
    d->Init(2, 99052, 7, nullptr, none.get(), {}, contract.get(), QStringLiteral("HTB"), 0);
    d->show();
    QCoreApplication::processEvents();
    ControlItem *plan = d->Field(QStringLiteral("SFKName"));
    ASSERT_TRUE(plan && plan->cmbBox);
    // Gives the entries in the order of the box, so order and duplicates are compared along with
    // the texts.
    const auto entries = [&plan] {
        QStringList texts;
        for (int i = 0; i < plan->cmbBox->count(); ++i)
            texts << plan->cmbBox->itemText(i);
        return texts;
    };
    // Sends the event straight to the box, so the test does not depend on the window system giving
    // the window the focus.
    const auto focus = [&plan] {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(plan->cmbBox, &in);
    };
    EXPECT_EQ(entries(), QStringList()) << "nothing is queried before the focus";
    focus();
    EXPECT_EQ(entries(), QStringList({"预付款", "尾款"}));
    // A plan added after the first focus works as a probe: it would appear in the box if the
    // second focus queried again.
    exec(QStringLiteral("INSERT INTO HT_SFJH (ID, ObjID, SFKName, YSMoney) VALUES (4, 7, '质保金', 50)"));
    focus();
    EXPECT_EQ(entries(), QStringList({"预付款", "尾款"})) << "a second focus queries again";
}

TEST_P(RecordDialog, ApprovalTypesNeedAFlowTheUserMayStartAndKeepTheirApprovalRow)
{
    makeRecordTable();
    // The flow a record follows is kept in the record itself, so an approval type needs this
    // column in its table.
    exec(QStringLiteral("ALTER TABLE T_Rec ADD FlowID INTEGER DEFAULT 0"));
    defineType(99030, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
               QStringLiteral("NeedAuth"), QStringLiteral("1"));

    // No flow of the type names the user: an add is refused before the dialog shows.
    auto refused = open(2, 99030, QStringLiteral("T_Rec"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户Admin无发起流程权限，请联系管理员开通"));
    EXPECT_FALSE(refused->isVisible());

    // A flow listing "Admin2" does not name "Admin"; the one listing "Admin" as a whole name does.
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES "
                        "(1, '采购审批', 99030, '张三,Admin', 2), (2, '他人流程', 99030, 'Admin2', 1)"));
    // Both steps belong to flow 1; they are the two rows expected in the step grid.
    exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES "
                        "(1, 1, 1, '部门审核', '李四'), (2, 1, 2, '经理审批', '王五')"));
    const qsizetype shown = dialogs.messages().size();
    auto d = open(2, 99030, QStringLiteral("T_Rec"));
    EXPECT_EQ(dialogs.messages().size(), shown);
    ASSERT_TRUE(d->isVisible());
    // The one permitted flow is chosen without the user's doing, and the box stays enabled while
    // the record is being added.
    EXPECT_EQ(d->FlowID(), 1);
    ASSERT_EQ(d->cmbFlow->count(), 1);
    EXPECT_EQ(d->cmbFlow->currentText(), QStringLiteral("采购审批"));
    EXPECT_TRUE(d->cmbFlow->isEnabled());
    // Before the record is submitted it stands at no step of the flow, so the label shows the text
    // for completing the data.
    EXPECT_EQ(d->lblStepNo->text(), QStringLiteral("完善数据"));
    EXPECT_EQ(d->grdAuthStep->Rows() - d->grdAuthStep->FixedRows(), 2);
    EXPECT_TRUE(d->TabProp->isTabVisible(1));
    EXPECT_EQ(d->TopButton(QStringLiteral("OK"))->text(), QStringLiteral("保存"));
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("A1"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("申请一"));
    ASSERT_TRUE(d->ProcSave(true));
    const qint64 id = value(QStringLiteral("SELECT ID FROM T_Rec WHERE Code = 'A1'")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT AuthStatus FROM T_Rec WHERE ID = ?"), {id}).toString(), QStringLiteral("未提交/未通过"));
    // The save of an approval type also writes a row to HT_Auth that points back by record ID,
    // type and table name.
    auto row = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM HT_Auth WHERE OrderID = ?"), {id});
    ASSERT_TRUE(row && row->RecordCount() == 1);
    row->MoveFirst();
    EXPECT_EQ(row->Number(QStringLiteral("OrderType")), 99030);
    EXPECT_EQ(row->Text(QStringLiteral("OrderCaption")), QStringLiteral("测试记录"));
    EXPECT_EQ(row->Text(QStringLiteral("TableName")), QStringLiteral("T_Rec"));
    EXPECT_EQ(row->Text(QStringLiteral("BillMan")), QStringLiteral("Admin"));
    EXPECT_FALSE(row->Value(QStringLiteral("BillDate")).isNull());
    // Kept so that the second save can be shown to leave this very row in place, not to delete it
    // and insert another.
    const qint64 authID = qint64(row->Number(QStringLiteral("ID")));

    // Saved again, the record keeps its one approval row.
    auto edit = open(3, 99030, QStringLiteral("T_Rec"), id);
    edit->SetFieldText(QStringLiteral("Name"), QStringLiteral("申请一改"));
    ASSERT_TRUE(edit->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("HT_Auth")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ID FROM HT_Auth WHERE OrderID = ?"), {id}).toLongLong(), authID);

    // A failing approval row undoes the record's save.
    refuse(QStringLiteral("ht_auth_refuse"), QStringLiteral("INSERT"), QStringLiteral("HT_Auth"));
    auto second = open(2, 99030, QStringLiteral("T_Rec"));
    second->SetFieldText(QStringLiteral("Code"), QStringLiteral("A2"));
    second->SetFieldText(QStringLiteral("Name"), QStringLiteral("申请二"));
    EXPECT_FALSE(second->ProcSave(true));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败："))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 1);
    EXPECT_EQ(second->mRet, 2);
}

TEST_P(RecordDialog, ApprovingShowsTheHistoryTheStepInHandAndTheOpinion)
{
    makeRecordTable();
    exec(QStringLiteral("ALTER TABLE T_Rec ADD FlowID INTEGER DEFAULT 0"));
    defineType(99031, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
               QStringLiteral("NeedAuth"), QStringLiteral("1"));
    // The flow names only 张三 as starter, so the current user could not add such a record, yet may
    // approve this one as the person in charge of step 2.
    exec(QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '采购审批', 99031, '张三', 1)"));
    exec(QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES "
                        "(1, 1, 1, '部门审核', '李四'), (2, 1, 2, '经理审批', 'Admin')"));
    // The record is under way: step 1 is done and NextAuthMan names the current user.
    exec(QStringLiteral("INSERT INTO T_Rec (ID, Code, Name, BillMan, FlowID, AuthStatus, NextAuthMan) "
                        "VALUES (4, 'A4', '申请四', '张三', 1, '审批中', 'Admin')"));
    // The second row is for the same record but another flow. It must not be shown, which is why
    // one history row is expected and not two.
    exec(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, StepNo, AuthMan, AuthResult) VALUES "
                        "(1, 99031, 1, 4, 1, '李四', '通过'), (2, 99031, 2, 4, 1, '他流程', '通过')"));
    // Approving needs no flow of the approver's own.
    auto d = open(5, 99031, QStringLiteral("T_Rec"), 4);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("测试记录_审批"));
    EXPECT_EQ(d->lblAuthStatus->text(), QStringLiteral("审批中"));
    EXPECT_EQ(d->grdAuth->Rows() - d->grdAuth->FixedRows(), 1);
    // Step 1 has passed, so the step in hand is number 2. No step follows it: the label says it is
    // the final one, and the box for the next approvers is hidden.
    EXPECT_EQ(d->lblStepNo->text(), QStringLiteral("经理审批"));
    EXPECT_EQ(d->lblAuthManListNext->text(), QStringLiteral("终审"));
    EXPECT_FALSE(d->txtNextAuthManList->isVisibleTo(d.get()));
    // An approver judges the record and does not edit it, so saving and changing the flow are
    // switched off.
    EXPECT_FALSE(d->TopButton(QStringLiteral("OK"))->isEnabled());
    EXPECT_FALSE(d->cmbFlow->isEnabled());
    EXPECT_TRUE(d->cmbAuthResult->isVisibleTo(d.get()));
    // The two results are added only where the box does not offer them already, so the test does
    // not rely on the stored choices.
    if (d->cmbAuthResult->findText(QStringLiteral("通过")) < 0)
        d->cmbAuthResult->addItems({QStringLiteral("通过"), QStringLiteral("未通过")});
    for (const auto &[result, note] : {std::pair{u"通过", u"同意"}, std::pair{u"未通过", u"不同意"}}) {
        const int i = d->cmbAuthResult->findText(QString::fromUtf16(result));
        d->cmbAuthResult->setCurrentIndex(i);
        // Setting the index from code does not send activated, which Qt keeps for a choice by the
        // user; the signal is sent by hand so that the opinion follows the result.
        emit d->cmbAuthResult->activated(i);
        EXPECT_EQ(d->cmbAuthNote->text(), QString::fromUtf16(note));
    }
}

// A type with a detail table: the lines of the grid are saved to T_RecD, linked to the master by
// PID. A trigger refuses a line named bad, which makes a failure in the middle of a save possible.
class RecordDetails : public RecordDialog
{
protected:
    void SetUp() override
    {
        RecordDialog::SetUp();
        // A skip or failure in the base class returns only from its own SetUp, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        makeRecordTable();
        exec(QStringLiteral("CREATE TABLE T_RecD (ID INTEGER NOT NULL PRIMARY KEY, PID INTEGER, Name VARCHAR(50), "
                            "Qty DOUBLE PRECISION, DDate TIMESTAMP, Remark VARCHAR(50))"));
        // The same refusal for both engines: SQLite takes the check in the trigger itself,
        // PostgreSQL needs a function that the trigger calls.
        if (GetParam() == testkit::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER T_RecD_refuse BEFORE INSERT ON T_RecD WHEN NEW.Name = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            exec(QStringLiteral("CREATE FUNCTION t_recd_refuse() RETURNS trigger AS $$ BEGIN IF NEW.Name = 'bad' THEN "
                                "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            exec(QStringLiteral("CREATE TRIGGER t_recd_refuse BEFORE INSERT ON T_RecD FOR EACH ROW EXECUTE FUNCTION "
                                "t_recd_refuse()"));
        }
        // SumP is a column of the grid that T_RecD does not have; PID is in the table but not in
        // the grid.
        gridKind(99100, {"ID", "Name", "Qty", "DDate", "SumP"});
        defineType(99060, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")},
                   QStringLiteral("TableSub, TableSubView, GridTypeC"), QStringLiteral("'T_RecD', '', 99100"));
    }
    // Writes Name, Qty and DDate of one line and adds the row if the grid ends before it. Cells
    // left out of the list become empty, so an empty list makes a blank line.
    void setRow(dlgInputEx &d, int row, const QStringList &cells)
    {
        FlexGrid &g = *d.grdPage;
        if (g.Rows() <= row)
            g.SetRows(row + 1);
        const QStringList keys{QStringLiteral("Name"), QStringLiteral("Qty"), QStringLiteral("DDate")};
        for (int i = 0; i < keys.size(); ++i)
            g.SetTextMatrix(row, g.ColIndex(keys.at(i)), cells.value(i));
    }
    // Gives the detail rows as text such as 1:a,2:b in the order of their IDs, so one comparison
    // shows which rows were kept, changed, deleted or added.
    QString detailIDs()
    {
        QStringList ids;
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT ID, Name FROM T_RecD ORDER BY ID"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
            ids << rs->Text(QStringLiteral("ID")) + QLatin1Char(':') + rs->Text(QStringLiteral("Name"));
        return ids.join(QLatin1Char(','));
    }
};

TEST_P(RecordDetails, OneTransactionForMasterAndRowsWhichKeepTheirIDs)
{
    auto d = open(2, 99060, QStringLiteral("T_Rec"));
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("M1"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("主"));
    const int first = d->grdPage->FixedRows();
    setRow(*d, first, {QStringLiteral("a"), QStringLiteral("1")});
    setRow(*d, first + 1, {QStringLiteral("b"), QStringLiteral("2")});
    // The third line fails after the master and two good lines have been written, so nothing may
    // be left of those either.
    setRow(*d, first + 2, {QStringLiteral("bad"), QStringLiteral("3")});
    EXPECT_FALSE(d->ProcSave(true));
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("保存失败："))) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(d->mRet, 2);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 0);
    EXPECT_EQ(count(QStringLiteral("T_RecD")), 0);
    // The dialog keeps what was typed, so the user can correct the one line and save again.
    EXPECT_EQ(d->FieldText(QStringLiteral("Name")), QStringLiteral("主"));

    setRow(*d, first + 2, {QStringLiteral("c"), QStringLiteral("3")});
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 1);
    const qint64 master = d->RecordID();
    // The IDs start at 1: the refused save has used up none of them.
    EXPECT_EQ(detailIDs(), QStringLiteral("1:a,2:b,3:c"));

    auto edit = open(3, 99060, QStringLiteral("T_Rec"), master);
    ASSERT_EQ(gridRows(*edit), 3);
    FlexGrid &g = *edit->grdPage;
    EXPECT_EQ(g.TextMatrix(first + 1, g.ColIndex(u"ID")), QStringLiteral("2"));
    // The grid holds a, b, c. The first is renamed and b is removed, which moves c up one row; d
    // and e then go below it, followed by a blank line.
    g.SetTextMatrix(first, g.ColIndex(u"Name"), QStringLiteral("a2"));
    g.RemoveItem(first + 1);
    setRow(*edit, first + 2, {QStringLiteral("d"), QStringLiteral("12abc"), QStringLiteral("abc")});
    setRow(*edit, first + 3, {QStringLiteral("e"), QString(), QStringLiteral("2026-03-04")});
    setRow(*edit, first + 4, {});
    ASSERT_TRUE(edit->ProcSave(true));
    EXPECT_EQ(detailIDs(), QStringLiteral("1:a2,3:c,4:d,5:e"));
    // Text in a number cell counts as far as it is a number, 12abc as 12. Text that is no date and
    // an empty number cell are both stored as NULL, not as a made-up date or 0.
    EXPECT_EQ(value(QStringLiteral("SELECT Qty FROM T_RecD WHERE Name = 'd'")).toDouble(), 12);
    EXPECT_TRUE(value(QStringLiteral("SELECT DDate FROM T_RecD WHERE Name = 'd'")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT Qty FROM T_RecD WHERE Name = 'e'")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT DDate FROM T_RecD WHERE Name = 'e'")).toDateTime().date(), QDate(2026, 3, 4));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM T_RecD WHERE PID = ?"), {master}).toInt(), 4);
}

TEST_P(RecordDetails, ASaveHookRunsInsideTheTransaction)
{
    QString seenTable;
    qint64 seenID = 0;
    // The hook gets the connection of the save and the record just written. Returning false with a
    // text in error must undo everything, and the text ends up in the message.
    mdlRecords::AddRecordSaveHook(QStringLiteral("test"), [&](DbTool &db, const mdlRecords::SavedRecord &r, QString &error) {
        seenTable = r.TableName;
        seenID = r.ID;
        EXPECT_TRUE(db.InTransaction());
        error = QStringLiteral("汇总失败");
        return false;
    });
    auto d = open(2, 99060, QStringLiteral("T_Rec"));
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("M1"));
    setRow(*d, d->grdPage->FixedRows(), {QStringLiteral("a")});
    EXPECT_FALSE(d->ProcSave(true));
    // Removed by the name it was added under. The hook holds references to locals of this test and
    // would also refuse the second save below.
    mdlRecords::RemoveRecordSaveHook(QStringLiteral("test"));
    EXPECT_EQ(seenTable, QStringLiteral("T_Rec"));
    // The record has its ID by the time the hook runs, so a hook can write rows that refer to it.
    EXPECT_GT(seenID, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("保存失败：汇总失败"));
    EXPECT_EQ(count(QStringLiteral("T_Rec")) + count(QStringLiteral("T_RecD")), 0);
    // The same dialog can save once the hook is gone: the undone attempt has not left it believing
    // that the record is stored.
    EXPECT_TRUE(d->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 1);
}

TEST_P(RecordDialog, ContinuousAddingKeepsTheDialogWithTheNextCode)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    // With this box ticked a successful save clears the way for the next record instead of closing
    // the dialog.
    d->chkAddType->setChecked(true);
    EXPECT_EQ(d->FieldText(QStringLiteral("Code")), QStringLiteral("KH0001"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("甲"));
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->mRet, 1);
    // The next number counts the record just saved. The second save must then add a row and not
    // change the first one, hence two customers at the end.
    EXPECT_EQ(d->FieldText(QStringLiteral("Code")), QStringLiteral("KH0002"));
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("乙"));
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 2);

    const qint64 id = value(QStringLiteral("SELECT ID FROM Pub_Customer WHERE Name = '甲'")).toLongLong();
    auto edit = open(3, 2601, QStringLiteral("Pub_Customer"), id);
    // The tick has no effect on an edit: the dialog closes after the save.
    edit->chkAddType->setChecked(true);
    ASSERT_TRUE(edit->ProcSave(true));
    EXPECT_FALSE(edit->isVisible());
}

TEST_P(RecordDialog, ACopyGetsANewCodeAndNoApprovalState)
{
    makeRecordTable();
    // The source has passed its approval. None of that state may reach the copy, or a new record
    // would count as approved without anyone having seen it.
    exec(QStringLiteral("INSERT INTO T_Rec (ID, Code, Name, AuthResult, AuthStatus, AuthMan, NextAuthMan, AuthStepNo) "
                        "VALUES (1, 'T0001', '源', '通过', '已通过', '张三', '李四', '3')"));
    defineType(99070, QStringLiteral("T_Rec"), {},
               {QStringLiteral("Code:0"), QStringLiteral("Name:0"), QStringLiteral("AuthResult:0"),
                QStringLiteral("AuthStatus:0"), QStringLiteral("AuthMan:0"), QStringLiteral("NextAuthMan:0"),
                QStringLiteral("AuthStepNo:0")});
    // Numbers of this type are T and four digits, so the one after T0001 is T0002.
    sys(QStringLiteral("UPDATE DBTblList SET AutoCode = 1, PreCode = 'T', Format = '0000' WHERE ID = 99070"));
    auto d = open(8, 99070, QStringLiteral("T_Rec"), 1);
    EXPECT_EQ(d->FieldText(QStringLiteral("Code")), QStringLiteral("T0002"));
    EXPECT_EQ(d->FieldText(QStringLiteral("Name")), QStringLiteral("源"));
    for (const char *f : {"AuthResult", "AuthStatus", "AuthMan", "NextAuthMan"})
        EXPECT_EQ(d->FieldText(QString::fromLatin1(f)), QString()) << f;
    // The step number goes back to 0, while the texts become empty.
    EXPECT_EQ(d->FieldText(QStringLiteral("AuthStepNo")), QStringLiteral("0"));
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_EQ(count(QStringLiteral("T_Rec")), 2);
}

TEST_P(RecordDialog, ChangesAfterAPrintGoToTheSameRow)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("甲"));
    // Printing stores the record first and leaves the dialog open, so there is a row from here on.
    d->tbrTop_ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 1);
    d->SetFieldText(QStringLiteral("Name"), QStringLiteral("甲二"));
    EXPECT_TRUE(d->Changed());
    // The OK after a print must update that row. Treating the dialog as still adding would leave
    // two customers, 甲 and 甲二.
    d->tbrTop_ButtonClick(QStringLiteral("OK"));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_Customer")).toString(), QStringLiteral("甲二"));

    // The close box asks again about changes made after a print, and a Yes saves them.
    auto closing = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    closing->SetFieldText(QStringLiteral("Name"), QStringLiteral("丙"));
    closing->tbrTop_ButtonClick(QStringLiteral("Print"));
    closing->SetFieldText(QStringLiteral("Name"), QStringLiteral("丙二"));
    // Answers the question that close asks because of the change made since the print.
    dialogs.answerMessage(ui::vbYes);
    closing->close();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("单据已经改变，是否保存当前单据?"));
    EXPECT_FALSE(closing->isVisible());
    // Two in all: the customer of the first half and this one, which was stored by the print and
    // changed by the close.
    EXPECT_EQ(count(QStringLiteral("Pub_Customer")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Pub_Customer WHERE Name = ?"), {QStringLiteral("丙二")}).toInt(), 1);
}

// Two dialogs on one customer, as on two workstations: the one opened before the other saved
// cannot save over that change; it is told who changed the record and when.
TEST_P(RecordDialog, ADialogOpenedBeforeAnotherSavedCannotSaveOverIt)
{
    // Stops the clock, so that the time of the change can be written out in the expected message.
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (5, 2, 'C5', '五号')"));
    // Both dialogs read the record before either saves, so they hold the same version of it.
    auto first = open(3, 2601, QStringLiteral("Pub_Customer"), 5);
    auto stale = open(3, 2601, QStringLiteral("Pub_Customer"), 5);
    // The user name at the moment of the save is what gets stored as the last to change the
    // record, and what the refused user is told.
    gstrUserName = QStringLiteral("甲");
    first->SetFieldText(QStringLiteral("Name"), QStringLiteral("五号甲"));
    ASSERT_TRUE(first->ProcSave(false));

    gstrUserName = QStringLiteral("乙");
    stale->SetFieldText(QStringLiteral("Name"), QStringLiteral("五号乙"));
    EXPECT_FALSE(stale->ProcSave(false));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("记录已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_Customer WHERE ID = 5")).toString(), QStringLiteral("五号甲"));
    // One save has raised the version to 1; the refused one must not raise it as well.
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM Pub_Customer WHERE ID = 5")).toInt(), 1);
    // Saving again does not help; the first dialog, which holds the stored version, saves as usual.
    EXPECT_FALSE(stale->ProcSave(false));
    // The first dialog took over the new version with its own save, so it can go on without being
    // reopened.
    first->SetFieldText(QStringLiteral("Name"), QStringLiteral("五号丙"));
    EXPECT_TRUE(first->ProcSave(false));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_Customer WHERE ID = 5")).toString(), QStringLiteral("五号丙"));
}

// The same as two programs: the second opens the customer's dialog, the first saves a change,
// then the second saves what it holds. It is refused, and the first one's change stays.
TEST_P(RecordDialog, ADialogOfASecondProgramOpenedBeforeTheFirstSavedCannotSaveOverIt)
{
    // Set before the roles part, so it holds in both programs and the message has the same time
    // whichever of them produces it.
    const vb::FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    // The body serves both programs: this branch is the second one's part, and what follows the
    // return is the first one's.
    if (testkit::SecondProgramRole() == QLatin1String("stale-record")) {
        // The places come in the order in which the first program lists them below: the system
        // database, then the account set. Both globals are pointed there, so that the dialog opens
        // on the first program's data and not on this process's own.
        const QStringList at = testkit::SecondProgramDatabases();
        gDbSys = testkit::ConnectTo(ListTest::sys.db(), at.value(0));
        gDbData = testkit::ConnectTo(acct.db(), at.value(1));
        ASSERT_TRUE(gDbSys && gDbData);
        auto stale = open(3, 2601, QStringLiteral("Pub_Customer"), 5);
        // Sent only after the dialog has loaded, which is what the first program waits for. The
        // name shows that the old state was read.
        testkit::Tell(QStringLiteral("OPENED ") + stale->FieldText(QStringLiteral("Name")));
        // Blocks until the first program has saved; without this pause the two saves could come in
        // either order.
        ASSERT_EQ(testkit::Hear(), QStringLiteral("SAVE"));
        gstrUserName = QStringLiteral("乙");
        stale->SetFieldText(QStringLiteral("Name"), QStringLiteral("五号乙"));
        const bool saved = stale->ProcSave(false);
        testkit::Tell(QStringLiteral("RESULT ") + (saved ? QStringLiteral("saved") : dialogs.lastMessage()));
        return;
    }
    exec(QStringLiteral("INSERT INTO Pub_Customer (ID, GroupID, Code, Name) VALUES (5, 2, 'C5', '五号')"));
    testkit::SecondProgram second(QStringLiteral("stale-record"), {ListTest::sys.location(), acct.location()});
    // Nothing is changed until the second program reports its dialog as open with the old name.
    ASSERT_EQ(second.waitFor(QStringLiteral("OPENED ")), QStringLiteral("五号")) << second.output().toStdString();
    auto first = open(3, 2601, QStringLiteral("Pub_Customer"), 5);
    gstrUserName = QStringLiteral("甲");
    first->SetFieldText(QStringLiteral("Name"), QStringLiteral("五号甲"));
    ASSERT_TRUE(first->ProcSave(false));
    // Sent only after the first save has succeeded, so the second program now holds an outdated
    // version for certain.
    second.send(QStringLiteral("SAVE"));
    EXPECT_EQ(second.waitFor(QStringLiteral("RESULT ")), QStringLiteral("记录已被[甲]在[2026-03-05 09:00:00]修改，请重新打开后再修改！"))
        << second.output().toStdString();
    EXPECT_TRUE(second.finish()) << second.output().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Pub_Customer WHERE ID = 5")).toString(), QStringLiteral("五号甲"));
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM Pub_Customer WHERE ID = 5")).toInt(), 1);
}

// A partner form laid out to show the running totals, open on one workstation while another posts
// a bill: saving the form keeps what the posting wrote, and the field typed is saved as usual.
TEST_P(RecordDialog, APostingWhileTheFormIsOpenKeepsItsTotals)
{
    struct Case
    {
        int type;
        const char *table;
        int orderType;
        int inOut;
        const char *totals; // TotalJE/TotalYSFMoney/TotalWSFMoney after the posting
    };
    // A sales bill raises the customer's totals and a purchase bill the supplier's; each case uses
    // the type, table, order type and direction that belong together.
    const Case cases[] = {{2601, "Pub_Customer", 41, -1, "100/0/100"}, {2602, "Pub_Vender", 31, 1, "100/0/100"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        exec(QStringLiteral("INSERT INTO %1 (ID, GroupID, Code, Name) VALUES (5, 2, 'P5', '五号')").arg(table));
        int row = 5;
        // The three totals are not on the usual form, so fields for them are added. The ID raises
        // row first and the later uses take the raised value, in the left-to-right order of a
        // braced list: the first column for type 2601 gets ID 260156 and row 6.
        for (const char *column : {"TotalJE", "TotalYSFMoney", "TotalWSFMoney"})
            sys(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, "
                               "ColCount, HasButton, DataType, DataFormat, IsLocked, \"NotNull\", CmbStyle, Name) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 2, 1, 1, 0, 5, 0, 1, 0, 0, ?)"),
                {c.type * 100 + 50 + ++row, c.type, c.type, QString::fromLatin1(column), QString::fromLatin1(column),
                 QString::fromLatin1(column), row, QString::fromLatin1(column)});
        // Opened before the posting, so the form holds the totals from before it.
        auto form = open(3, c.type, table, 5);
        ASSERT_NE(form->Field(QStringLiteral("TotalJE")), nullptr);

        // The partner is matched through its code and name, P5 and 五号, not through an ID. The
        // order type decides whether the name goes into Customer or Vender.
        clsOrder bill;
        bill.SetOrderType(c.orderType);
        bill.Code = QStringLiteral("X1");
        bill.CustomerCode = QStringLiteral("P5");
        (c.orderType == 41 ? bill.Customer : bill.Vender) = QStringLiteral("五号");
        bill.TotalPrice = 100;
        bill.InOutType = c.inOut;
        // A second connection to the same database plays the other workstation, so the posting
        // does not run inside anything the form has open.
        const auto other = testkit::ConnectAgain(*gDbData);
        ASSERT_TRUE(other);
        ASSERT_TRUE(mdlJxc::MoveCrmInfoByOrder(*other, nullptr, &bill));

        // Only the fax is typed. Had the save written back all the fields on the form, the old
        // totals would replace the 100 just posted.
        form->SetFieldText(QStringLiteral("CorpFax"), QStringLiteral("021-1"));
        ASSERT_TRUE(form->ProcSave(false)) << dialogs.lastMessage().toStdString();
        const auto rs = gDbData->OpenRecordset(
            QStringLiteral("SELECT CorpFax, TotalJE, TotalYSFMoney, TotalWSFMoney FROM %1 WHERE ID = 5").arg(table));
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        rs->MoveFirst();
        EXPECT_EQ(rs->Text(QStringLiteral("CorpFax")), QStringLiteral("021-1"));
        // Read as total, paid and unpaid: a posting of 100 without any payment gives 100/0/100.
        EXPECT_EQ(QStringLiteral("%1/%2/%3")
                      .arg(rs->Number(QStringLiteral("TotalJE")))
                      .arg(rs->Number(QStringLiteral("TotalYSFMoney")))
                      .arg(rs->Number(QStringLiteral("TotalWSFMoney"))),
                  QString::fromLatin1(c.totals));
    }
}

TEST_P(RecordDialog, MaskedFieldsShowStarsAndKeepWhatTheyStored)
{
    makeRecordTable();
    exec(QStringLiteral("INSERT INTO T_Rec (ID, Code, Name) VALUES (1, 'A1', '机密名')"));
    defineType(99090, QStringLiteral("T_Rec"), {}, {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
    // Ties the type to permission 99091, whose letters decide below whether the masked field may
    // be seen.
    sys(QStringLiteral("UPDATE DBTblList SET MsgID = 99091 WHERE ID = 99090"));
    ASSERT_TRUE(mdlSystem::SetParm(QStringLiteral("fieldcrypt99090"), QStringLiteral("Name|")));
    // Five letters do not allow it and six do, so the right to see the field is the sixth one.
    perm(99091, QStringLiteral("AAAAA"));
    auto d = open(3, 99090, QStringLiteral("T_Rec"), 1);
    EXPECT_EQ(d->FieldText(QStringLiteral("Name")), QStringLiteral("***"));
    // The field is disabled as well, so nobody can type over a value they cannot see.
    EXPECT_FALSE(d->Field(QStringLiteral("Name"))->Enabled());
    d->SetFieldText(QStringLiteral("Code"), QStringLiteral("A2"));
    // Another field is changed and saved while the name shows stars; the stars must not be written
    // over the stored name.
    ASSERT_TRUE(d->ProcSave(true));
    EXPECT_EQ(value(QStringLiteral("SELECT Name FROM T_Rec WHERE ID = 1")).toString(), QStringLiteral("机密名"));
    EXPECT_EQ(value(QStringLiteral("SELECT Code FROM T_Rec WHERE ID = 1")).toString(), QStringLiteral("A2"));

    perm(99091, QStringLiteral("AAAAAA"));
    auto allowed = open(3, 99090, QStringLiteral("T_Rec"), 1);
    EXPECT_EQ(allowed->FieldText(QStringLiteral("Name")), QStringLiteral("机密名"));
}

TEST_P(RecordDialog, MemberPasswordsAreStoredAsHashesOnly)
{
    exec(QStringLiteral("INSERT INTO Member (ID, Code, Name, GroupID, Pwd) VALUES (1, 'M1', '会员', 2, ?)"),
         {PasswordHash::Hash(QStringLiteral("9999"))});
    // Kept for an exact comparison: even a fresh hash of the same password would differ from it.
    const QString before = value(QStringLiteral("SELECT Pwd FROM Member WHERE ID = 1")).toString();
    {
        auto d = open(3, 2603, QStringLiteral("Member"), 1);
        // Neither field shows the stored hash. Leaving both empty means that the password is not
        // to be changed, so a save must keep the old one.
        EXPECT_EQ(d->FieldText(QStringLiteral("Pwd")), QString());
        EXPECT_EQ(d->FieldText(QStringLiteral("PwdEx")), QString());
        ASSERT_TRUE(d->ProcSave(true));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT Pwd FROM Member WHERE ID = 1")).toString(), before);
    {
        auto d = open(3, 2603, QStringLiteral("Member"), 1);
        // Both fields need the same entry, or the save is refused for a mismatch.
        d->SetFieldText(QStringLiteral("Pwd"), QStringLiteral("1234"));
        d->SetFieldText(QStringLiteral("PwdEx"), QStringLiteral("1234"));
        ASSERT_TRUE(d->ProcSave(true));
    }
    const QString stored = value(QStringLiteral("SELECT Pwd FROM Member WHERE ID = 1")).toString();
    // The stored text is checked through Verify, as it cannot be compared with the typed one. The
    // two lines after it rule out both the plain password and a form that DeCodePwd can turn back.
    EXPECT_TRUE(PasswordHash::Verify(stored, QStringLiteral("1234")));
    EXPECT_NE(stored, QStringLiteral("1234"));
    EXPECT_NE(mdlString::DeCodePwd(stored), QStringLiteral("1234"));

    // The card prompt of the member list accepts the new password.
    auto list = std::make_unique<dlgCustomer>();
    list->Init(3, nullptr);
    list->show();
    QCoreApplication::processEvents();
    const int idCol = list->grdPage->ColIndex(u"ID");
    ASSERT_GE(idCol, 0);
    // The row is looked up by ID, because the prompt checks the password of the list's current
    // member.
    for (int r = list->grdPage->FixedRows(); r < list->grdPage->Rows(); ++r)
        if (list->grdPage->TextMatrix(r, idCol) == QLatin1String("1"))
            list->grdPage->SetRow(r);
    // Prepares the answer to the next password prompt. The text is captured by value, since the
    // handler runs after this helper has returned.
    auto answer = [](const QString &text) {
        testkit::WhenModal<dlgInput>([text](dlgInput *input) {
            input->txtEdit->setText(text);
            input->cmdOK_Click();
        });
    };
    answer(QStringLiteral("1234"));
    EXPECT_TRUE(list->CheckMemCardPwd());
    // The old password must no longer be accepted.
    answer(QStringLiteral("9999"));
    EXPECT_FALSE(list->CheckMemCardPwd());
}

TEST_P(RecordDialog, PickerAnswersFillTheWaitingField)
{
    // A narrower table of its own than the account set's.
    exec(QStringLiteral("DROP TABLE IF EXISTS HT_YZB"));
    exec(QStringLiteral("CREATE TABLE HT_YZB (ID INTEGER NOT NULL PRIMARY KEY, Code VARCHAR(50), Name VARCHAR(50), "
                        "YZState VARCHAR(20), ProjName VARCHAR(50))"));
    exec(QStringLiteral("INSERT INTO HT_YZB (ID, Code, Name, YZState, ProjName) VALUES (1, 'S01', '公章', '借出', '')"));
    makeRecordTable();
    defineType(99080, QStringLiteral("T_Rec"), {}, {QStringLiteral("yzcode:0"), QStringLiteral("yzname:0")});
    auto seal = open(2, 99080, QStringLiteral("T_Rec"));
    // A picker's answer arrives in two steps: SetSelField names the field that is waiting, then
    // SetControlText brings the code, the name and the ID of the choice.
    seal->SetSelField(QStringLiteral("yzname"));
    seal->SetControlText(QStringLiteral("S01"), QStringLiteral("公章"), 1);
    // Seal S01 is lent out, so the choice is refused as a whole: neither the code nor the name is
    // filled.
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("印章【S01】不是正常状态,请选择完好状态印章！"));
    EXPECT_EQ(seal->FieldText(QStringLiteral("yzcode")) + seal->FieldText(QStringLiteral("yzname")), QString());

    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, UseDepartMent, UseTeam) VALUES (3, 'E3', '车床', '一车间', NULL)"));
    defineType(6027, QStringLiteral("T_Rec"), {}, {QStringLiteral("objname:0"), QStringLiteral("olddepartment:0"),
                                                  QStringLiteral("oldteam:0")});
    auto asset = open(2, 6027, QStringLiteral("T_Rec"));
    // Filled beforehand to show that the asset's empty team clears the field; skipping a NULL
    // would leave the former team beside the new asset.
    asset->SetFieldText(QStringLiteral("oldteam"), QStringLiteral("旧"));
    asset->SetSelField(QStringLiteral("objid"));
    asset->SetControlText(QStringLiteral("E3"), QStringLiteral("车床"), 3);
    EXPECT_EQ(asset->FieldText(QStringLiteral("objname")), QStringLiteral("车床"));
    EXPECT_EQ(asset->FieldText(QStringLiteral("olddepartment")), QStringLiteral("一车间"));
    EXPECT_EQ(asset->FieldText(QStringLiteral("oldteam")), QString());

    // In this type the same answer does not fill the name field, but the chosen ID is kept and
    // stored with the record although the form has no field for it.
    defineType(5050, QStringLiteral("T_Rec"), {}, {QStringLiteral("Name:0"), QStringLiteral("objname:0")});
    auto other = open(2, 5050, QStringLiteral("T_Rec"));
    other->SetSelField(QStringLiteral("objid"));
    other->SetControlText(QStringLiteral("E3"), QStringLiteral("车床"), 3);
    EXPECT_EQ(other->FieldText(QStringLiteral("objname")), QString());
    other->SetFieldText(QStringLiteral("Name"), QStringLiteral("x"));
    ASSERT_TRUE(other->ProcSave(true));
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM T_Rec WHERE Name = 'x'")).toInt(), 3);

    // In this mode chosen users go to the list of the next approvers. 张三 is added once although
    // chosen twice, and 张 is added although it is part of 张三, so whole names are compared.
    seal->SetSelUserMode(2);
    seal->SetSelField(QStringLiteral("yzcode"));
    for (const char16_t *name : {u"张三", u"张三", u"张"})
        seal->SetSelGroup(0, QString::fromUtf16(name), QStringLiteral("Sys_Users"));
    EXPECT_EQ(seal->txtNextAuthManList->text(), QStringLiteral("张三,张"));
}

// Types whose grid takes its lines from goods, assets, users or rows of another grid. Grid kind
// 99110 serves them all; a test that needs other columns defines it anew before it opens a dialog.
class RecordLines : public RecordDialog
{
protected:
    void SetUp() override
    {
        RecordDialog::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        makeRecordTable();
        gridKind(99110, {"ID", "RelID", "Code", "CLCode", "Name", "ObjID", "Amount", "AmountEx", "AmountDiff", "SumP",
                         "SumP1", "SumP2", "CostPrice", "BillDate"});
    }
    // Describes a type with grid 99110, detail table T_RecD and EquipMent as the table that
    // references are read from. Only the number and the form's fields vary from test to test.
    void lineType(int type, const QStringList &fields)
    {
        defineType(type, QStringLiteral("T_Rec"), {}, fields, QStringLiteral("TableSub, GridTypeC, TableRel"),
                   QStringLiteral("'T_RecD', 99110, 'EquipMent'"));
    }
    // Lists one column from the first row below the headings on. A missing column gives an empty
    // list rather than blanks, so it cannot pass for a column of empty cells.
    QStringList column(const dlgInputEx &d, const char16_t *key) const
    {
        QStringList out;
        const int col = d.grdPage->ColIndex(key);
        for (int r = d.grdPage->FixedRows(); col > 0 && r < d.grdPage->Rows(); ++r)
            out << d.grdPage->TextMatrix(r, col);
        return out;
    }
};

TEST_P(RecordLines, GoodsAreListedOnceAndSourceRowsArriveInReverse)
{
    lineType(99111, {QStringLiteral("Code:0")});
    auto d = open(2, 99111, QStringLiteral("T_Rec"));
    clsMtl goods;
    goods.Code = QStringLiteral("G1");
    goods.CostPrice = 5;
    // Inserted twice on purpose: goods listed already do not get a second line.
    d->InsertMtl(goods, false);
    d->InsertMtl(goods, false);
    EXPECT_EQ(column(*d, u"CLCode"), QStringList{QStringLiteral("G1")});
    EXPECT_EQ(vb::Val(column(*d, u"Amount").value(0)), 1);
    // The caller's object must stay as it was. The line has an object of its own, and that is the
    // one that gets the quantity and the original price, taken from the cost price of 5.
    EXPECT_EQ(goods.Amount(), 0);
    EXPECT_EQ(goods.OriginPrice(), 0);
    auto line = d->grdPage->RowObject<clsMtl>(d->grdPage->FixedRows());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->OriginPrice(), 5);

    // A grid with one heading row and rows 1 to 8, whose IDs run from 101 to 108, so that a row
    // can be told from its ID.
    FlexGrid source;
    source.SetCols(3);
    source.SetFixedCols(1);
    source.SetRows(9);
    source.SetColKey(1, QStringLiteral("ID"));
    source.SetColKey(2, QStringLiteral("Name"));
    for (int r = 1; r < 9; ++r) {
        source.SetTextMatrix(r, 1, QString::number(100 + r));
        source.SetTextMatrix(r, 2, QStringLiteral("源%1").arg(r));
    }
    // Rows that do not adjoin, so an import of the range from first to last would be noticed.
    for (int r : {2, 5, 7})
        source.SetIsSelected(r, true);
    ASSERT_TRUE(d->InsertRelOrderInfo(source));
    // The first line is the goods line from above and is skipped. The others come from the last
    // selected row to the first.
    EXPECT_EQ(column(*d, u"Name").mid(1), QStringList({QStringLiteral("源7"), QStringLiteral("源5"), QStringLiteral("源2")}));
    // An imported line is new and has ID 0; the ID of its source goes to RelID. Keeping the
    // source's ID would make the save take it for a stored line.
    EXPECT_EQ(column(*d, u"ID").mid(1), QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(column(*d, u"RelID").mid(1), QStringList({QStringLiteral("107"), QStringLiteral("105"), QStringLiteral("102")}));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("成功导入3条记录!"));
}

TEST_P(RecordLines, TotalsFollowTheFundingSource)
{
    // The first type has the funding source and the split totals, the second has only the two
    // plain totals; this decides how the same lines are added up.
    lineType(99112, {QStringLiteral("JFFrom:0"), QStringLiteral("TotalPrice1:0"), QStringLiteral("TotalPrice2:0"),
                     QStringLiteral("TotalPrice21:0"), QStringLiteral("TotalPrice22:0")});
    lineType(99113, {QStringLiteral("TotalPrice1:0"), QStringLiteral("TotalPrice2:0")});
    for (int type : {99112, 99113}) {
        auto d = open(2, type, QStringLiteral("T_Rec"));
        FlexGrid &g = *d->grdPage;
        // Two equal lines of 10.5, 2 and 3, so the sums are 21, 4 and 6 and show by themselves
        // which column was added.
        g.SetRows(g.FixedRows() + 2);
        for (int r = g.FixedRows(); r < g.Rows(); ++r) {
            g.SetTextMatrix(r, g.ColIndex(u"SumP"), QStringLiteral("10.5"));
            g.SetTextMatrix(r, g.ColIndex(u"SumP1"), QStringLiteral("2"));
            g.SetTextMatrix(r, g.ColIndex(u"SumP2"), QStringLiteral("3"));
        }
        d->SetFieldText(QStringLiteral("JFFrom"), QStringLiteral("本级自筹"));
        d->CalcPropTotal();
        if (type == 99112) {
            // With this source the whole 21 goes to TotalPrice2 and its part TotalPrice22, and the
            // other pair stays empty. SumP1 and SumP2 are not used here.
            EXPECT_EQ(d->FieldText(QStringLiteral("TotalPrice2")), QStringLiteral("21"));
            EXPECT_EQ(d->FieldText(QStringLiteral("TotalPrice22")), QStringLiteral("21"));
            EXPECT_EQ(d->FieldText(QStringLiteral("TotalPrice1")) + d->FieldText(QStringLiteral("TotalPrice21")), QString());
        } else {
            // Without a funding source on the form each total adds up its own column: 2 + 2 = 4
            // and 3 + 3 = 6.
            EXPECT_EQ(d->FieldText(QStringLiteral("TotalPrice1")), QStringLiteral("4"));
            EXPECT_EQ(d->FieldText(QStringLiteral("TotalPrice2")), QStringLiteral("6"));
        }
    }
}

TEST_P(RecordLines, AReferencedAssetStartsAtItsOpenQuantity)
{
    exec(QStringLiteral("ALTER TABLE EquipMent ADD COLUMN ZCIOType VARCHAR(20)"));
    // A narrower table of its own than the account set's.
    exec(QStringLiteral("DROP TABLE IF EXISTS Equip_FS"));
    exec(QStringLiteral("CREATE TABLE Equip_FS (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER, AmountEx DOUBLE PRECISION)"));
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, Amount, AmountIn, AmountOut, AmountCZ, ZCIOType) "
                        "VALUES (4, 'E4', '钻床', 20, 6, 10, 2, '入库')"));
    // Asset 4 has 3 accepted in two rows. The third row belongs to asset 9 and must not lower what
    // is open for asset 4.
    exec(QStringLiteral("INSERT INTO Equip_FS (ID, ObjID, AmountEx) VALUES (1, 4, 1), (2, 4, 2), (3, 9, 5)"));
    lineType(5106, {QStringLiteral("Name:0")});
    auto d = open(2, 5106, QStringLiteral("T_Rec"));
    d->InsertRelObjByID(QStringLiteral("E4"), QStringLiteral("钻床"), 4);
    EXPECT_EQ(column(*d, u"Amount"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(column(*d, u"AmountEx"), QStringList{QStringLiteral("5")});
    // The difference is AmountEx less Amount, here 5 - 5.
    EXPECT_EQ(column(*d, u"AmountDiff"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column(*d, u"ObjID"), QStringList{QStringLiteral("4")});
    // The same asset a second time does not add a line.
    d->InsertRelObjByID(QStringLiteral("E4"), QStringLiteral("钻床"), 4);
    EXPECT_EQ(gridRows(*d), 1);

    // Elsewhere a receipt starts at what is still to be received.
    lineType(6027, {QStringLiteral("Name:0"), QStringLiteral("ZCIOType:0")});
    auto other = open(2, 6027, QStringLiteral("T_Rec"));
    other->SetFieldText(QStringLiteral("ZCIOType"), QStringLiteral("入库"));
    other->InsertRelObjByID(QStringLiteral("E4"), QStringLiteral("钻床"), 4);
    // 20 in all less 6 received leaves 14.
    EXPECT_EQ(column(*other, u"AmountEx"), QStringList{QStringLiteral("14")});
}

TEST_P(RecordLines, AReferencedAssetArrivesWithItsQuantitiesAndMoneyFilled)
{
    exec(QStringLiteral("ALTER TABLE EquipMent ADD COLUMN ZCIOType VARCHAR(20)"));
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, Amount, AmountIn, AmountOut, AmountKC, Price) "
                        "VALUES (4, 'E4', '钻床', 20, 6, 10, 4, 2.5)"));
    // Replaces the fixture's columns by those the calculation fills; the cells below are read in
    // the order given in the struct.
    gridKind(99110, {"ID", "Code", "Name", "ObjID", "Amount", "AmountEx", "Price", "AmountDiff", "Amount1", "Amount2",
                     "SumP1", "SumP2", "SumP", "SumPrice"});
    struct Case
    {
        int type;
        const char *kind;
        const char *cells; // AmountEx|AmountDiff|Amount1|Amount2|SumP1|SumP2|SumP|SumPrice
    };
    // A stock-take line starts at 0 and is short of the whole quantity.
    const Case cases[] = {{5036, "", "0|-20|0|20|0|50|50|0"},
                          {6027, "出库", "4|-16|0|4|0|10|50|10"},
                          {6038, "直接领用", "10|-10|10|10|25|25|50|25"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        lineType(c.type, {QStringLiteral("Name:0"), QStringLiteral("ZCIOType:0")});
        auto d = open(2, c.type, QStringLiteral("T_Rec"));
        d->SetFieldText(QStringLiteral("ZCIOType"), QString::fromUtf8(c.kind));
        d->InsertRelObjByID(QStringLiteral("E4"), QStringLiteral("钻床"), 4);
        QStringList cells;
        for (const char16_t *key : {u"AmountEx", u"AmountDiff", u"Amount1", u"Amount2", u"SumP1", u"SumP2", u"SumP", u"SumPrice"})
            cells << column(*d, key).value(0);
        EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.cells));
    }
}

TEST_P(RecordLines, ADisposalQuantityIsCheckedAgainstTheAssetAndStoredAtOnce)
{
    exec(QStringLiteral("ALTER TABLE EquipMent ADD COLUMN ZCIOType VARCHAR(20)"));
    // The asset has 10 registered at a price of 2.5, and nothing disposed of so far.
    exec(QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, AmountDJ, Price, ZCIOType) VALUES (4, 'E4', '钻床', 10, 2.5, '直接领用')"));
    exec(QStringLiteral("DROP TABLE IF EXISTS Equip_FS"));
    exec(QStringLiteral("CREATE TABLE Equip_FS (ID INTEGER NOT NULL PRIMARY KEY, ObjID INTEGER, Name VARCHAR(50),"
                        " AmountEx DOUBLE PRECISION)"));
    // Both rows are acceptances of asset 4. Row 5 is the line being edited, so only the 3 of row 1
    // count against the limit.
    exec(QStringLiteral("INSERT INTO Equip_FS (ID, ObjID, AmountEx) VALUES (1, 4, 3), (5, 4, 2)"));
    gridKind(99110, {"ID", "Code", "Name", "ObjID", "Amount", "AmountEx", "SumP", "SumPrice"});
    defineType(5106, QStringLiteral("Equip_FS"), {}, {QStringLiteral("Name:0")}, QStringLiteral("TableSub, GridTypeC, TableRel"),
               QStringLiteral("'T_RecD', 99110, 'EquipMent'"));
    auto d = open(2, 5106, QStringLiteral("Equip_FS"));
    FlexGrid &g = *d->grdPage;
    g.SetRows(g.FixedRows() + 1);
    const int row = g.FixedRows();
    // The line needs its stored ID: it leaves the line's own quantity out of the limit and names
    // the row that is updated at once.
    g.SetTextMatrix(row, g.ColIndex(u"ID"), QStringLiteral("5"));
    g.SetTextMatrix(row, g.ColIndex(u"ObjID"), QStringLiteral("4"));
    struct Case
    {
        const char *typed;
        const char *refusal;
        const char *cells;  // Amount|AmountEx|SumP|SumPrice
        const char *stored; // the line's AmountEx and the asset's accepted quantity
    };
    // Registered 10, accepted 3 on the other line: at most 7.
    const Case cases[] = {{"8", "该资产登记[10]已处置[0]已验收[3]本次处置数量不能大于 (7)", "|||", "2|0"},
                          {"7", "", "7|7|17.5|17.5", "7|10"},
                          {"1.5", "", "1.5|1.5|3.75|3.75", "1.5|4.5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Counted for each case, so a refusal shows as exactly one new message and an accepted
        // quantity as none.
        const int asked = int(dialogs.messages().size());
        const int col = g.ColIndex(u"AmountEx");
        g.SetRow(row);
        g.SetCol(col);
        // Writes through the model as the cell's editor does, so the same checks run. The model's
        // rows do not include the headings, hence the subtraction.
        g.Model().setData(g.Model().index(row - g.FixedRows(), col), QString::fromUtf8(c.typed), Qt::EditRole);
        if (*c.refusal) {
            ASSERT_EQ(int(dialogs.messages().size()), asked + 1);
            EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.refusal));
        } else {
            EXPECT_EQ(int(dialogs.messages().size()), asked);
            QStringList cells;
            for (const char16_t *key : {u"Amount", u"AmountEx", u"SumP", u"SumPrice"})
                cells << column(*d, key).value(0);
            EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.cells));
        }
        // NULL becomes an empty text, so it is not mistaken for 0. Fifteen significant digits
        // print 7 and 4.5 alike for both engines.
        const auto number = [this](const char *sql) {
            const QVariant v = value(QString::fromLatin1(sql));
            return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
        };
        EXPECT_EQ(number("SELECT AmountEx FROM Equip_FS WHERE ID = 5") + u'|' + number("SELECT AmountHB FROM EquipMent WHERE ID = 4"),
                  QString::fromUtf8(c.stored));
    }
}

TEST_P(RecordLines, UsersPickedInAUserListCellJoinItsList)
{
    gridKind(99110, {"ID", "Code", "Name", "UserListSee", "AuthManList", "UserListPerm"});
    lineType(99114, {QStringLiteral("Name:0")});
    auto d = open(2, 99114, QStringLiteral("T_Rec"));
    FlexGrid &g = *d->grdPage;
    // Two lines with the second one current, so that a pick written to the first line would be
    // noticed.
    g.SetRows(g.FixedRows() + 2);
    g.SetRow(g.FixedRows() + 1);
    struct Case
    {
        const char *field;
        const char *names;
        const char *cell;
    };
    // The first case has a name twice, which is listed once. Picks for the last field are not put
    // into the grid, so its cell stays empty.
    const Case cases[] = {{"userlistsee", "张三,李四,张三", "张三,李四"},
                          {"authmanlist", "王五", "王五"},
                          {"userlistperm", "赵六", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        d->SetSelField(QString::fromLatin1(c.field));
        // While this mode is on, each answer of the picker is a user for the waiting cell; it is
        // switched off again before the next field.
        d->SetSelUserMode(1);
        for (const QString &name : QString::fromUtf8(c.names).split(u','))
            d->SetControlText(QStringLiteral("U"), name, 0);
        d->SetSelUserMode(0);
        int col = -1;
        // The waiting field is named in lower case and the grid's keys are not, so the column is
        // looked for without regard to case.
        for (int i = 0; i < g.Cols(); ++i)
            if (g.ColKey(i).compare(QString::fromLatin1(c.field), Qt::CaseInsensitive) == 0)
                col = i;
        ASSERT_GT(col, 0);
        EXPECT_EQ(g.TextMatrix(g.FixedRows() + 1, col), QString::fromUtf8(c.cell));
        EXPECT_EQ(g.TextMatrix(g.FixedRows(), col), QString()) << "another row changed";
    }
    EXPECT_EQ(gridRows(*d), 2) << "a picked user is no detail row";
}

// A date chosen in the calendar over a goods line's date cell is the line's own date at once.
TEST_P(RecordLines, ADateChosenForAGoodsLineIsTheLinesAtOnce)
{
    gridKind(99110, {"ID", "Code", "CLCode", "Name", "Amount", "ExpDate"});
    // Makes ExpDate a date column. The layouts are held in memory, so they are emptied and read
    // again before the dialog builds its grid.
    sys(QStringLiteral("UPDATE GridDisp SET DataType = 7 WHERE GridType = 99110 AND Key = 'ExpDate'"));
    mdlGridEx::gcolGridDisp().clear();
    mdlGridEx::InitGridDispFromDB();
    lineType(99116, {QStringLiteral("Code:0")});
    auto d = open(2, 99116, QStringLiteral("T_Rec"));
    clsMtl goods;
    goods.Code = QStringLiteral("G1");
    d->InsertMtl(goods, false);
    FlexGrid &g = *d->grdPage;
    const int row = g.FixedRows(), col = g.ColIndex(u"ExpDate");
    ASSERT_GT(col, 0);
    // The object behind the row is fetched before the date is chosen, to show that this same
    // object is changed and not a new one put in its place.
    const auto line = g.RowObject<clsMtl>(row);
    ASSERT_TRUE(line);
    bool cancel = false;
    g.SetRow(row);
    // StartEdit is sent as the grid sends it before it opens an editor. The answer in cancel keeps
    // the grid's own editor away, because the calendar is laid over the cell instead.
    emit g.StartEdit(row, col, cancel);
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(d->dtPick->isVisible());
    d->dtPick->setDate(QDate(2025, 1, 31));
    EXPECT_EQ(g.TextMatrix(row, col), QStringLiteral("2025-01-31"));
    // A date kept only in the cell would be lost on the next redraw of the line from its object.
    EXPECT_EQ(line->ExpDate, QStringLiteral("2025-01-31"));
}

// The three field lists of a record type are an administrator's: anyone else is told so and the
// stored list stays; the administrator's ticks are stored under the list's own key.
TEST_P(RecordLines, TheFieldListsAreSetByAnAdministratorOnly)
{
    lineType(99115, {QStringLiteral("Code:0"), QStringLiteral("Name:0")});
    gridKind(99115, {"ID", "Code", "Name"});
    struct Case
    {
        const char *menu;
        const char *parm;
    };
    // The menu key and where its list is kept: the first list belongs to the table and is shared
    // by all types that use it, the other two belong to the type number.
    const Case cases[] = {{"SetField", "fieldlistT_Rec"}, {"setcryptfield", "fieldcrypt99115"}, {"setfieldstrict", "fieldstrict99115"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menu);
        const QString parm = QString::fromLatin1(c.parm);
        // A known list is stored first, so that both an unwanted change and a missing one can be
        // seen.
        ASSERT_TRUE(mdlSystem::SetParm(parm, QStringLiteral("Code|")));
        auto d = open(2, 99115, QStringLiteral("T_Rec"));
        perm(1249, QStringLiteral("N"));
        // Should the list open after all, it is closed at once; the watch ends with the refusal.
        const auto watching = std::make_shared<bool>(true);
        const auto asked = std::make_shared<bool>(false);
        testkit::WhenModal<dlgInput>([watching, asked](dlgInput *input) {
            if (!*watching)
                return;
            *asked = true;
            input->cmdCancel_Click();
        });
        d->tbrTop_ButtonMenuClick(QString::fromLatin1(c.menu));
        *watching = false;
        EXPECT_FALSE(*asked);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户") + gstrUserName
                                             + QStringLiteral("没有对该操作的权限，请联系管理员为您开通权限！\r\r"
                                                              "您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"));
        EXPECT_EQ(mdlSystem::GetParm(parm, {}), QStringLiteral("Code|"));

        // The same menu entry again, now with the permission; the dialog is still open from the
        // refusal.
        perm(1249, QStringLiteral("A"));
        QString offered;
        testkit::WhenModal<dlgInput>([&](dlgInput *input) {
            // Each entry's text starts with the field's name and a bar. Only Name is ticked and
            // Code, ticked before, is cleared, so the stored list must be replaced and not
            // extended.
            for (int i = 0; i < input->lstBox->count(); ++i) {
                QListWidgetItem *item = input->lstBox->item(i);
                offered += item->text().section(u'|', 0, 0) + u' ';
                item->setCheckState(item->text().startsWith(QLatin1String("Name|")) ? Qt::Checked : Qt::Unchecked);
            }
            input->cmdOK_Click();
        });
        d->tbrTop_ButtonMenuClick(QString::fromLatin1(c.menu));
        EXPECT_TRUE(offered.contains(QLatin1String("Name "))) << offered.toStdString();
        EXPECT_EQ(mdlSystem::GetParm(parm, {}), QStringLiteral("Name|"));
    }
}

// A press on a user-list cell shows its drop button at the right edge; a press on the button
// shows it pressed while the user list is open and takes it away afterwards; a press elsewhere
// takes the button off the cell that showed it.
TEST_P(RecordLines, AUserListCellShowsItsDropButtonWhenPressed)
{
    gridKind(99110, {"ID", "Code", "Name", "UserListSee", "AuthManList"});
    lineType(99114, {QStringLiteral("Name:0")});
    auto d = open(2, 99114, QStringLiteral("T_Rec"));
    FlexGrid &g = *d->grdPage;
    g.SetRows(g.FixedRows() + 2);
    const int row = g.FixedRows() + 1;
    const int see = g.ColIndex(u"UserListSee"), name = g.ColIndex(u"Name");
    ASSERT_GT(see, 0);
    // A cell without a visible rectangle could not be hit, and the presses below would then prove
    // nothing.
    ASSERT_FALSE(g.CellRect(row, see).isEmpty());
    const auto picture = [&](int col) { return g.Cell(flex::CellPicture, row, col).value<QPixmap>(); };
    // Presses and releases the mouse three pixels inside the right edge, where the button is
    // drawn, or inside the left edge, beside it. The cell's rectangle is in the grid's coordinates
    // and is moved into the viewport's, since the viewport receives the events.
    const auto press = [&](int col, bool onButton) {
        const QRect cell = g.CellRect(row, col).translated(-g.viewport()->geometry().topLeft());
        const QPoint at(onButton ? cell.right() - 3 : cell.left() + 3, cell.center().y());
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), QPointF(g.viewport()->mapToGlobal(at)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), QPointF(g.viewport()->mapToGlobal(at)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &up);
    };
    mdlControl::FieldPickers &pickers = mdlControl::Pickers();
    const auto saved = pickers.ShowUserPick;
    QPixmap whilePicking;
    int picks = 0;
    // Stands in for the user list. It runs while the button is held to be pressed, which is the
    // only moment when that picture can be taken.
    pickers.ShowUserPick = [&](QWidget *, int multi) {
        ++picks;
        EXPECT_EQ(multi, 1);
        whilePicking = picture(see);
    };

    press(see, false);
    EXPECT_EQ(picks, 0) << "the list opens only from the button";
    // A picture of the grid for a look at it: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        g.grab().save(dir + QStringLiteral("/record_user_list_button.png"));
    }
    // Comparing cache keys tells whether the cell holds the very picture that DropButtonPicture
    // hands out, without comparing pixels.
    EXPECT_EQ(picture(see).cacheKey(), mdlGridEx::DropButtonPicture(false).cacheKey());
    EXPECT_EQ(g.Cell(flex::CellPictureAlignment, row, see).toInt(), int(flex::AlignRightCenter));
    // The press on the cell also makes its line the current one, which is the line a picked user
    // goes to.
    EXPECT_EQ(g.Row(), row);

    press(see, true);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(whilePicking.cacheKey(), mdlGridEx::DropButtonPicture(true).cacheKey());
    EXPECT_TRUE(picture(see).isNull()) << "the button stays after the list closed";

    press(see, false);
    EXPECT_FALSE(picture(see).isNull());
    press(name, false);
    EXPECT_TRUE(picture(see).isNull()) << "a press in another column leaves the button standing";
    EXPECT_TRUE(picture(name).isNull());
    // The replacement refers to locals of this test, so the former picker has to be back before
    // they are gone.
    pickers.ShowUserPick = saved;
    EXPECT_EQ(picks, 1);
}

// "引用" on a goods-based record opens the goods window as a modal picker starting on the current
// line's goods; each goods picked there becomes a line, a goods listed already does not.
TEST_P(RecordLines, ReferenceOpensTheGoodsPickerWhosePicksBecomeLines)
{
    // Stands in for the goods window. Init notes who called and which goods it starts on; exec
    // then hands three goods to the caller at once instead of showing anything, so Init has to
    // come first.
    class PickingGoods : public QDialog, public GoodsTarget
    {
    public:
        PickingGoods(QWidget *owner, QString &startedOn) : QDialog(owner), mStartedOn(startedOn) {}
        void Init(int mode, QWidget *parent) override { Init(mode, parent, nullptr); }
        void Init(int mode, QWidget *parent, clsMtl *goods) override
        {
            EXPECT_EQ(mode, 1);
            mCaller = parent;
            mStartedOn = goods ? goods->Code : QStringLiteral("(none)");
        }
        void SetEditTextBox() override {}
        int exec() override
        {
            // The window knows its caller only as a widget, so it asks whether that widget can
            // take goods.
            auto *target = dynamic_cast<GoodsPickTarget *>(mCaller);
            EXPECT_NE(target, nullptr);
            // G1 is listed already and must not come twice. It is in the middle, so the pick after
            // a duplicate is checked as well.
            for (const char *code : {"G2", "G1", "G3"}) {
                clsMtl goods;
                goods.Code = QLatin1String(code);
                if (target)
                    target->InsertMtl(goods);
            }
            return QDialog::Accepted;
        }

    private:
        QWidget *mCaller = nullptr;
        QString &mStartedOn;
    };
    QString startedOn;
    // The factory holds a reference to startedOn, so the window is unregistered again before the
    // test ends.
    mdlNav::RegisterWindow(QStringLiteral("frmGoods"), [&](QWidget *owner) { return new PickingGoods(owner, startedOn); });
    constexpr int kGoodsBased = 5003;
    lineType(kGoodsBased, {QStringLiteral("Code:0")});
    auto d = open(2, kGoodsBased, QStringLiteral("T_Rec"));
    clsMtl first;
    first.Code = QStringLiteral("G1");
    d->InsertMtl(first, false);
    // The picker starts on the goods of the current line, so there has to be one.
    d->grdPage->SetRow(d->grdPage->FixedRows());
    d->tbrProp_ButtonClick(QStringLiteral("Sel"));
    EXPECT_EQ(startedOn, QStringLiteral("G1"));
    QStringList codes = column(*d, u"CLCode");
    // Sorted because the order of the lines is not the subject here; the three codes also show
    // that G1 stands there once.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3")}));
    mdlNav::UnregisterWindow(QStringLiteral("frmGoods"));
}

// The select-object button names the owner its record type's group table stands for and opens
// that owner's list as a picker: assets list 6, employees list 7, contracts the group's own list.
TEST_P(RecordDialog, TheSelectObjectButtonOpensTheOwnersList)
{
    makeRecordTable();
    const struct
    {
        int type;
        const char *group;
        int groupList; // GridTypeG
        const char *caption;
        int list; // 0: no button
    } cases[] = {{99171, "EquipMent", 0, "选择设备", 6},
                 {99172, "RS_EmpGroup", 0, "选择人员", 7},
                 {99173, "HTB", 4139, "选择合同项目", 4139},
                 {99174, "Pub_CusGroup", 0, "", 0}};
    for (const auto &c : cases) {
        defineType(c.type, QStringLiteral("T_Rec"), QString::fromLatin1(c.group), {QStringLiteral("Code:0")},
                   QStringLiteral("ShowSelObj, GridTypeG"), QStringLiteral("1, %1").arg(c.groupList));
        auto d = open(2, c.type, QStringLiteral("T_Rec"));
        // The button exists in each dialog and is only hidden where it has no use, so it is found
        // in the last case too.
        auto *button = d->findChild<QPushButton *>(QStringLiteral("cmdSelObj"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisibleTo(d.get()), c.list != 0) << c.group;
        if (c.list == 0)
            continue;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        int opened = 0;
        // Notes which list opened and closes it at once, so that click can return.
        testkit::WhenModal<dlgCustomer>([&opened](dlgCustomer *list) {
            opened = list->SoftID();
            list->reject();
        });
        button->click();
        EXPECT_EQ(opened, c.list) << c.group;
    }
}

// The toolbars say what their buttons do; a stocktaking record's detail grid goes to a
// spreadsheet through the export dialog.
TEST_P(RecordDialog, ToolTipsAndTheStocktakingDetailExport)
{
    makeRecordTable();
    // 5036 is the stocktaking type; its number is what makes the export button visible.
    defineType(5036, QStringLiteral("T_Rec"), {}, {QStringLiteral("Name:0")});
    auto d = open(2, 5036, QStringLiteral("T_Rec"));
    const struct
    {
        bool top;
        const char *key;
        const char *tip;
    } tips[] = {{true, "Print", "打印预览单据"}, {true, "OK", "确定操作"}, {true, "Cancel", "取消操作"},
                {false, "Add", "增加记录"},     {false, "Delete", "删除记录"}, {false, "Export", "导出到Excel"}};
    for (const auto &c : tips) {
        QAction *button = c.top ? d->TopButton(QLatin1String(c.key)) : d->PropButton(QLatin1String(c.key));
        ASSERT_NE(button, nullptr) << c.key;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip)) << c.key;
    }
    EXPECT_TRUE(d->PropButton(QStringLiteral("Export"))->isVisible());
    QString exporting;
    // The dialog is known by its class name alone, which is read before it is rejected. Closing it
    // without a choice writes no file.
    testkit::WhenModal<QDialog>([&exporting](QDialog *w) {
        exporting = w->metaObject()->className();
        w->reject();
    });
    d->tbrProp_ButtonClick(QStringLiteral("Export"));
    EXPECT_EQ(exporting, QStringLiteral("dlgExport"));
}

// Runs each fixture's tests on each engine. A test added to one of these fixtures further down is
// included as well, because googletest pairs tests with engines when the run starts.
INSTANTIATE_ENGINES(RecordDialog);
INSTANTIATE_ENGINES(RecordDetails);
INSTANTIATE_ENGINES(RecordLines);

} // namespace

namespace {

// "引用" on an asset record opens the asset list with the record itself left out; the record's
// ID reaches the list as a bound value.
TEST_P(RecordLines, TheAssetPickerLeavesTheRecordOutByABoundId)
{
    lineType(5106, {QStringLiteral("Name:0")});
    auto d = open(2, 5106, QStringLiteral("T_Rec"));
    mdlControl::FieldPickers &pickers = mdlControl::Pickers();
    // The picker is a shared hook: it is replaced for one click and put back before the checks, so
    // a failed ASSERT cannot leave the replacement in place.
    const auto saved = pickers.ShowCustomerPick6;
    SqlCondition asked;
    int calls = 0;
    pickers.ShowCustomerPick6 = [&](QWidget *, int multi, const SqlCondition &condition) {
        ++calls;
        EXPECT_EQ(multi, 1);
        asked = condition;
    };
    d->tbrProp_ButtonClick(QStringLiteral("Sel"));
    pickers.ShowCustomerPick6 = saved;
    ASSERT_EQ(calls, 1);
    // The ID appears as a placeholder in the text and as the only entry in Values; number and
    // order of the two must agree. The second half keeps the list to assets that are not marked as
    // main ones, counting NULL as unmarked.
    EXPECT_EQ(asked.Text, QStringLiteral(" and ID <> ? And (IsMain=0 Or IsMain Is Null)"));
    EXPECT_EQ(asked.Values, (QVariantList{d->RecordID()}));
}

} // namespace
