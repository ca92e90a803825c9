/*
 * Asks the user for one piece of input, with a mode number deciding which question it is. Init
 * passes the mode to LoadEx, which sets title and prompt, shows the widgets that mode needs and
 * fills their lists from the databases or from the message text. A choice in the field list can
 * reload the value list beside it. OK and Cancel leave their outcome in mRet, 1 or 2, and the
 * caller reads the answer from the widgets or from CheckedKeys. The mode also names the stored
 * window position.
 */
#include "fields/dlg_input.h"

#include "core/globals.h"
#include "core/machine_info.h"
#include "core/mdl_reg.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "users/users_globals.h"
#include "window_kit/combo_lists.h"
#include "window_kit/form_pos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// The width of the dialog's client area, as designed.
constexpr int kWidth = 5652;

} // namespace

dlgInput::dlgInput(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgInput"));
    setWindowTitle(QStringLiteral("输入框"));
    lblInput = new QLabel(QStringLiteral("请选择相应字段"), this);
    lblInput->setObjectName(QStringLiteral("lblInput"));
    lblInput->setWordWrap(true);
    lblInput->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmbField = new QComboBox(this);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    cmbEdit = new QComboBox(this);
    cmbEdit->setObjectName(QStringLiteral("cmbEdit"));
    cmbEdit->setEditable(true);
    lstBox = new QListWidget(this);
    lstBox->setObjectName(QStringLiteral("lstBox"));
    lstBox->hide();
    cmdOK = new QPushButton(QStringLiteral("确  定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取  消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(lblInput, 360, 120, 5175, 615);
    place(cmbField, 360, 840, 3015, 300);
    place(txtEdit, 360, 1320, 5055, 300);
    // Takes the same rectangle as txtEdit: the modes that go through showOnly show at most one of
    // the two.
    place(cmbEdit, 360, 1320, 5055, 300);
    place(lstBox, 0, 0, 5535, 1680);
    place(cmdOK, 2400, 1920, 1215, 375);
    place(cmdCancel, 3840, 1920, 1215, 375);
    setFixedSize(vb::TwipsToPixelsX(kWidth), vb::TwipsToPixelsY(mHeight));
    connect(cmdOK, &QPushButton::clicked, this, &dlgInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgInput::cmdCancel_Click);
    // A double click on a list row counts as OK.
    connect(lstBox, &QListWidget::itemDoubleClicked, this, &dlgInput::cmdOK_Click);
    connect(cmbField, qOverload<int>(&QComboBox::currentIndexChanged), this, &dlgInput::cmbField_Click);
}

// Positions are in twips, 1440 to the inch, so on a 96 dpi screen 15 twips make one pixel and a
// left edge of 360 lands at pixel 24.
void dlgInput::place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(vb::TwipsToPixelsX(left), vb::TwipsToPixelsY(top), vb::TwipsToPixelsX(width),
                   vb::TwipsToPixelsY(height));
}

void dlgInput::Init(int mode, const QString &msg, const QString &table)
{
    // Mode and message must be stored before LoadEx: filling cmbField there fires cmbField_Click,
    // which tests mMode, and fillColumns reads mMsg.
    mMode = mode;
    mMsg = msg;
    mRet = 2;
    LoadEx(mode, msg);
    mTable = table;
    mdlReg::LoadFormPosEx(this, QString::number(mode), true);
    // The tall layout is applied again after the stored position has been loaded, so its fixed
    // size has the last word.
    if (mHeight == 9000)
        tallList();
}

void dlgInput::SetMsg(const QString &msg)
{
    lblInput->setText(msg);
}

// Turns the dialog into a long check list. With mHeight at 9000 the list starts at 1000 and is
// 6800 high, so it ends at 7800, and the buttons stand at 8000. The three entry widgets are hidden
// because the list covers their place.
void dlgInput::tallList()
{
    mHeight = 9000;
    setFixedSize(vb::TwipsToPixelsX(kWidth), vb::TwipsToPixelsY(mHeight));
    lstBox->setGeometry(0, vb::TwipsToPixelsY(1000), lstBox->width(), vb::TwipsToPixelsY(mHeight - 2200));
    cmdOK->move(cmdOK->x(), vb::TwipsToPixelsY(mHeight - 1000));
    cmdCancel->move(cmdCancel->x(), vb::TwipsToPixelsY(mHeight - 1000));
    cmbField->hide();
    cmbEdit->hide();
    txtEdit->hide();
    lstBox->show();
}

// Lists the columns of grid kind mGridType with a check box each, ticking those named in mMsg. The
// order text is appended to the query as it stands, so it must begin with a space.
void dlgInput::fillColumns(const QString &order)
{
    lstBox->clear();
    if (!gDbSys)
        return;
    auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From GridDisp Where GridType = ?") + order, {mGridType});
    // Bars on both sides make the search match whole keys: "Code|Name" becomes "|Code|Name|",
    // which contains "|Name|" but not "|Nam|". A message that already ends in a bar works too.
    const QString wanted = QLatin1Char('|') + mMsg + QLatin1Char('|');
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("Key"));
        // The text has the form key, bar, caption, and CheckedKeys relies on the key standing
        // first. The row's ID travels along as user data.
        auto *item = new QListWidgetItem(key + QLatin1Char('|') + rs->Text(QStringLiteral("Caption")), lstBox);
        item->setData(Qt::UserRole, rs->Field(QStringLiteral("ID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(wanted.contains(QLatin1Char('|') + key + QLatin1Char('|'), Qt::CaseInsensitive) ? Qt::Checked
                                                                                                            : Qt::Unchecked);
    }
}

void dlgInput::fillFlows()
{
    cmbEdit->clear();
    // A list supplied beforehand is offered as it is, without a query and without the user check
    // below.
    if (mFlowsGiven) {
        for (const auto &[id, name] : mFlows)
            cmbEdit->addItem(name, id);
        // Nothing is preselected, so the user has to pick a flow deliberately.
        cmbEdit->setCurrentIndex(-1);
        return;
    }
    if (!gDbData)
        return;
    // A flow is offered to the users it names as whole entries of its user list, or to everybody.
    static const QRegularExpression separators(QStringLiteral("[,;|，；、\\s]+"));
    auto rs = gDbData->OpenRecordset(QStringLiteral("Select * From v_OA_FlowList Where DBID = ? Order By StepS"), {mGridType});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const QString users = rs->Text(QStringLiteral("UserListPerm"));
        // The marker for everybody counts wherever it stands in the list. Otherwise one entry must
        // equal the current user's name, so an empty user list offers the flow to nobody.
        bool allowed = users.contains(QStringLiteral("[所有人]"));
        for (QString entry : users.split(separators, Qt::SkipEmptyParts)) {
            // Entries may be written with or without brackets: "[A1];B2" gives A1 and B2.
            entry.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            allowed = allowed || entry.compare(gstrUserName, Qt::CaseInsensitive) == 0;
        }
        if (allowed)
            cmbEdit->addItem(rs->Text(QStringLiteral("Name")), rs->Field(QStringLiteral("ID")));
    }
    cmbEdit->setCurrentIndex(-1);
}

// Sets the dialog up for one mode. Modes 3, 7 and 9 read the grid kind from msg, while 15, 19, 20
// and 21 use the mGridType already there, so for these it must be set before the call. A mode
// without a case gets just the default title and a hidden list.
void dlgInput::LoadEx(int mode, const QString &msg)
{
    setWindowTitle(QStringLiteral("输入框"));
    lstBox->hide();
    // Shows the named widgets and hides the rest of the three, so an empty list hides them all, as
    // mode 7 does.
    const auto showOnly = [this](std::initializer_list<QWidget *> shown) {
        for (QWidget *w : {static_cast<QWidget *>(cmbField), static_cast<QWidget *>(txtEdit), static_cast<QWidget *>(cmbEdit)})
            w->setVisible(std::find(shown.begin(), shown.end(), w) != shown.end());
    };
    const auto titled = [this](const QString &caption, const QString &prompt) {
        setWindowTitle(caption);
        lblInput->setText(prompt);
    };
    QString key;
    switch (mode) {
    case 0:
        titled(QStringLiteral("输入框"), QStringLiteral("请输入相应的信息"));
        cmbField->hide();
        break;
    case 2:
        titled(QStringLiteral("请输入密码"), msg);
        showOnly({txtEdit});
        txtEdit->setEchoMode(QLineEdit::Password);
        break;
    case 3:
    case 9:
        // The message carries the grid kind as text in these modes, not words for the user.
        mGridType = int(vb::Val(msg));
        titled(QStringLiteral("输入框"), mode == 3 ? QStringLiteral("请选择对应的字段信息进行批量修改")
                                                   : QStringLiteral("请选择要导出的字段,在下面输入每行的列数"));
        showOnly(mode == 3 ? std::initializer_list<QWidget *>{cmbField, cmbEdit} : std::initializer_list<QWidget *>{cmbField, txtEdit});
        break;
    case 4:
    case 18:
        titled(mode == 4 ? QStringLiteral("请选择计费方法") : QStringLiteral("请选择领料人"),
               mode == 4 ? QStringLiteral("请选择计费方法") : QStringLiteral("请选择领料人"));
        showOnly({cmbEdit});
        cmbEdit->clear();
        mdlSystem::LoadCmbList(cmbEdit, mode == 4 ? QStringLiteral("ratetype") : QStringLiteral("empman"), true);
        break;
    case 5:
    case 6:
    case 13:
        titled(mode == 5 ? QStringLiteral("请输入数量") : mode == 6 ? QStringLiteral("设置当班时间段") : QStringLiteral("输入框"),
               mode == 5   ? QStringLiteral("请选择消费数量")
               : mode == 6 ? QStringLiteral("请输入班次时间段 类似 02:00:00 这样！当班时间会自动 从当天的 02:00:00 到 第二天的  01:59:59")
                           : QStringLiteral("请输入数据"));
        showOnly({txtEdit});
        // Here the message is the starting value, which the selectAll at the end marks so that
        // typing replaces it.
        txtEdit->setText(msg);
        break;
    case 7:
        mGridType = int(vb::Val(msg));
        titled(msg, msg);
        showOnly({});
        lstBox->show();
        break;
    case 10:
    case 11:
        titled(mode == 10 ? QStringLiteral("删除单据") : QStringLiteral("赠单消费"),
               mode == 10 ? QStringLiteral("请选择用户，并在下面输入密码！需要有管理员权限才能删除单据！")
                          : QStringLiteral("请选择用户，并在下面输入密码！需要有管理员权限才能赠单！"));
        showOnly({cmbField, txtEdit});
        txtEdit->setEchoMode(QLineEdit::Password);
        if (mode == 11)
            txtEdit->clear();
        if (gDbData)
            mdlControl::LoadComboListBySql(cmbField, *gDbData,
                                           QStringLiteral("Select ID, Name From Sys_Users Where ParentID <> 0 Order By OrderNo"),
                                           QStringLiteral("Name"), key, true);
        // Must come before setEditText, which has an effect only on an editable combo box. The
        // message can then be shown as the user name even if the list lacks it.
        cmbField->setEditable(true);
        cmbField->setEditText(msg);
        break;
    case 12: {
        titled(QStringLiteral("输入框"), QStringLiteral("请选择字体"));
        showOnly({cmbField, cmbEdit});
        QFont font;
        // The message is a font description as QFont::toString writes it. The weight goes to
        // cmbField and the size to cmbEdit.
        font.fromString(msg);
        cmbField->addItems({QStringLiteral("常规"), QStringLiteral("粗体")});
        // The index follows the order of the two entries just added: 0 for regular, 1 for bold.
        cmbField->setCurrentIndex(font.bold() ? 1 : 0);
        mdlSystem::LoadFontSizes(cmbEdit);
        cmbEdit->setEditText(QString::number(font.pointSizeF()));
        break;
    }
    case 14:
        titled(QStringLiteral("隐藏下拉订单列表"), QStringLiteral("选择不想显示的订单形式"));
        tallList();
        lstBox->clear();
        if (gDbSys) {
            auto rs = gDbSys->OpenRecordset(QStringLiteral("Select * From OrderList Order By SoftID, ID"));
            for (; rs && !rs->IsEOF(); rs->MoveNext()) {
                auto *item = new QListWidgetItem(rs->Text(QStringLiteral("Name")), lstBox);
                item->setData(Qt::UserRole, rs->Field(QStringLiteral("ID")));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // A tick means the order form is hidden, so the checked rows are the ones left out
                // of the drop-down list.
                item->setCheckState(rs->Number(QStringLiteral("IsHide")) != 0 ? Qt::Checked : Qt::Unchecked);
            }
        }
        break;
    case 15:
    case 19:
    case 20:
        titled(mode == 15 ? QStringLiteral("设置校验字段") : mode == 19 ? QStringLiteral("设置保密字段") : QStringLiteral("设置严管字段"),
               mode == 15   ? QStringLiteral("请设置需要校验的字段")
               : mode == 19 ? QStringLiteral("管理员将不受此保密字段限制，一般操作员只能查看自己录入资料的详细信息，而不能查看他人录入资料的保密字段信息")
                            : QStringLiteral("管理员将不受此严管字段限制，一般操作员只能在新增的时候录入严管字段的信息，无法修改严管字段信息"));
        tallList();
        // The leading space separates the clause from the query that fillColumns puts in front of
        // it.
        fillColumns(mode == 15 ? QStringLiteral(" Order By ID") : QStringLiteral(" Order By OrderNo"));
        break;
    case 16:
        titled(QStringLiteral("请输入评审意见"), QStringLiteral("请输入评审意见"));
        showOnly({cmbEdit});
        mdlSystem::LoadCmbList(cmbEdit, QStringLiteral("AuthCont"), true);
        // An empty message or one not found in the list selects the first entry, as findText's -1
        // is raised to 0.
        cmbEdit->setCurrentIndex(msg.isEmpty() ? 0 : std::max(0, cmbEdit->findText(msg)));
        break;
    case 17:
        titled(QStringLiteral("请选择供应商"), QStringLiteral("请选择供应商"));
        showOnly({cmbEdit});
        if (gDbData)
            mdlControl::LoadComboListBySql(cmbEdit, *gDbData, QStringLiteral("Select ID, Code, Name From Pub_Vender Order By OrderNo"),
                                           QStringLiteral("Name"), key, true);
        break;
    case 21:
        titled(QStringLiteral("请选择审核流程"), QStringLiteral("请选择审核流程"));
        showOnly({cmbEdit});
        fillFlows();
        break;
    case 22:
        titled(QStringLiteral("请选择权限模板"), QStringLiteral("请选择权限模板"));
        showOnly({cmbEdit});
        cmbEdit->clear();
        if (gDbData)
            mdlControl::LoadComboListBySql(cmbEdit, *gDbData, QStringLiteral("Select ID, Name From Sys_Users Where IsTemp = 1"),
                                           QStringLiteral("Name"), key, false);
        break;
    default:
        break;
    }
    txtEdit->selectAll();
}

// Entries read key, bar, caption, so "Qty|Amount" gives "Qty". Text without a bar is returned
// whole.
QString dlgInput::fieldKey() const
{
    return cmbField->currentText().section(QLatin1Char('|'), 0, 0);
}

void dlgInput::cmbField_Click()
{
    // In these modes the value list must not follow cmbField. In mode 12, for example, cmbField
    // holds the font weight, and a reload would replace the font sizes in cmbEdit.
    if (mMode == 8 || mMode == 10 || mMode == 11 || mMode == 12 || mMode == 13 || mMode == 17)
        return;
    const QString key = fieldKey();
    mdlSystem::LoadCmbList(cmbEdit, key, true);
    // Groups come from the table named in Init, so the list just loaded by key is thrown away and
    // filled from that table's Name column. Without a table name or a data connection it stays
    // empty.
    if (key == QStringLiteral("GroupID")) {
        cmbEdit->clear();
        if (!mTable.isEmpty() && gDbData) {
            QString remember;
            mdlControl::LoadComboListByTable(cmbEdit, *gDbData, mTable, QStringLiteral("Name"), remember, true);
        }
    }
}

// Selects the field used last for this grid kind, so cmbField must be filled and mGridType set
// before the call. With an empty list it does nothing.
void dlgInput::RegLoadCmbField()
{
    if (cmbField->count() == 0)
        return;
    const int index = mdlReg::GetRegSetting(QStringLiteral("dlgInputcmbField") + QString::number(mGridType), 0).toInt();
    // What is stored is a position, not a key. If 5 was saved and the list now has 4 entries,
    // nothing is selected.
    cmbField->setCurrentIndex(index < cmbField->count() ? index : -1);
    // Called directly because setCurrentIndex sends its signal only when the index really changes,
    // and the value list has to be loaded in either case.
    cmbField_Click();
}

// Each key is followed by a bar, for example "Code|Name|", and no ticks give an empty string. In
// mode 14 the rows hold a plain name without a bar, so the whole name is returned.
QString dlgInput::CheckedKeys() const
{
    QString keys;
    for (int i = 0; i < lstBox->count(); ++i) {
        if (lstBox->item(i)->checkState() == Qt::Checked)
            keys += lstBox->item(i)->text().section(QLatin1Char('|'), 0, 0) + QLatin1Char('|');
    }
    return keys;
}

void dlgInput::cmdOK_Click()
{
    mRet = 1;
    // An empty field list has index -1, and saving that would overwrite the choice remembered for
    // this grid kind.
    if (cmbField->count() > 0)
        mdlReg::SaveRegSetting(QStringLiteral("dlgInputcmbField") + QString::number(mGridType), cmbField->currentIndex());
    accept();
}

void dlgInput::cmdCancel_Click()
{
    mRet = 2;
    reject();
}

void dlgInput::closeEvent(QCloseEvent *event)
{
    mRet = 2; // the title-bar close counts as Cancel
    QDialog::closeEvent(event);
}

void dlgInput::done(int result)
{
    // Runs for OK and Cancel alike. The mode is the key, so each kind of question remembers its
    // own window position.
    mdlReg::SaveFormPosEx(this, QString::number(mMode));
    QDialog::done(result);
}
