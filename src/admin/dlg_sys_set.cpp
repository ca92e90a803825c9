/*
 * Shows the program's options on a stack of pages chosen from a tree, and stores them. The
 * constructor builds the pages and files each in mPages under a key; Form_Load then has
 * InitSetting copy the global values into the boxes, and buildTree opens the page last used. The
 * boxes are written back by cmdApply_Click, which saves the connection, the options, the charging
 * texts and the font size in turn. A folder picked in the grid is different: it is stored at once.
 */
#include "admin/dlg_sys_set.h"
#include "admin/hotel_charge_pages.h"
#include "admin/kitchen_print_page.h"
#include "core/hotel_charging.h"

#include "window_kit/form_parts.h"
#include "admin/db_connection.h"
#include "admin/sys_options.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/machine_info.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/cmb_lists.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "window_kit/combo_lists.h"
#include "window_kit/form_pos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kAdminOnly = QStringLiteral("您没有权限执行此项操作，只有管理员才有此权限！在【文件】-【操作员管理】或【用户管理】可以设置权限管理！");
// A tree node carries its page key in kKeyRole, and in kTagRole -1 for a heading or 0 for a page.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// The settings that carry the edition number right after the word.
QString editionKey(const char *word)
{
    // In edition 21 the word ShowRemind becomes ShowRemind21, so each edition keeps its own
    // reminder settings.
    return QString::fromLatin1(word) + QString::number(glngSoftID);
}

// The front-desk editions, which charge by the day or the hour and print to the kitchen.
bool frontDeskEdition()
{
    // The tree, the loading and the saving all ask this. The kitchen page is filled and written
    // back under the same condition, so boxes that were not filled are not stored; an edition
    // added here gets the pages together with their loading and saving.
    return glngSoftID == 21 || glngSoftID == 22 || glngSoftID == 24;
}

QCheckBox *check(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit *edit(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QComboBox *combo(const QString &name, bool editable, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    return box;
}

// An option group: buttons with the given captions, indexed from 0, laid out in `layout`.
QButtonGroup *options(const QString &name, const QStringList &captions, QWidget *parent, QBoxLayout *layout)
{
    // The id of a button is the position of its caption, and that number is what setOption takes,
    // optionIndex returns and the settings store. Moving a caption therefore changes the meaning
    // of stored values. The buttons of optEnter are named optEnter0 to optEnter3.
    auto *group = new QButtonGroup(parent);
    group->setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], parent);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return group;
}

// An index without a button, such as 7 in a group of three, leaves the selection as it was.
// setChecked does not send idClicked, so a click handler that should follow has to be called by
// hand.
void setOption(QButtonGroup *group, int index)
{
    if (QAbstractButton *button = group->button(index))
        button->setChecked(true);
}

// checkedId is -1 when no button is chosen; the first option, 0, is then returned so that no
// negative number gets stored.
int optionIndex(const QButtonGroup *group)
{
    return std::max(group->checkedId(), 0);
}

int checked(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

// For the parameters, which are saved as text; the settings take the number from checked.
QString checkedText(const QCheckBox *box)
{
    return QString::number(checked(box));
}

// The folder rows: caption and settings key, with the global each shows.
struct FolderRow {
    const char16_t *caption;
    const char *key;
    // A pointer, so that fillFolderGrid reads the value the global has at that moment and not the
    // one from program start.
    QString *global;
};
// Each entry becomes one row of the folder grid, and its key is the setting a newly picked folder
// is saved under. For this window another folder needs no more than another entry.
const FolderRow kFolders[] = {
    {u"帐套目录", "DftPathWork", &gstrDftPathWork},   {u"照片文件", "DftPathPhoto", &gstrDftPathPhoto},
    {u"价格文件", "DftPathMtl", &gstrDftPathMtl},     {u"报表文件", "DftPathRpt", &gstrDftPathRpt},
    {u"备份文件", "DftPathBackup", &gstrDftPathBackup}, {u"日志文件", "DftPathLog", &gstrDftPathLog},
    {u"输出文件", "DftPathOutput", &gstrDftPathOutput},
};

// One set of hooks for all windows of this class. The local static is created at the first call,
// so the hooks can be set before a window exists.
dlgSysSet::ColorPageHooks &colorPage()
{
    static dlgSysSet::ColorPageHooks hooks;
    return hooks;
}

} // namespace

// A window that already has its colour grid keeps it, but its next save uses the new Save hook.
void dlgSysSet::SetColorPageHooks(ColorPageHooks hooks)
{
    colorPage() = std::move(hooks);
}

dlgSysSet::dlgSysSet(QWidget *parent)
    : AdminWindow(parent, QStringLiteral("dlgSysSet"), QStringLiteral("系统选项"))
{
    resize(660, 490);

    treeNavigate = new QTreeWidget(this);
    treeNavigate->setObjectName(QStringLiteral("treeNavigate"));
    treeNavigate->setHeaderHidden(true);
    treeNavigate->setFixedWidth(150);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont(QStringLiteral("宋体"));
    captionFont.setPointSizeF(10.8);
    lblCaption->setFont(captionFont);
    lblCaption->setAutoFillBackground(true);
    lblCaption->setBackgroundRole(QPalette::Window);
    lblCaption->setMinimumHeight(24);

    TabMain = new QStackedWidget(this);
    TabMain->setObjectName(QStringLiteral("TabMain"));
    // The stack positions follow the order of these calls and not the keys: 01K gets 0, 07K gets
    // 4, 21K gets 5 and 08K gets 7. The rest of the window finds pages through mPages, so the
    // order can change here.
    addPage(QStringLiteral("01K"), buildPage01());
    addPage(QStringLiteral("02K"), buildPage02());
    addPage(QStringLiteral("03K"), buildPage03());
    addPage(QStringLiteral("04K"), buildPage04());
    addPage(QStringLiteral("07K"), buildPage07());
    mCharging = new HotelChargePages(this);
    addPage(QStringLiteral("21K"), mCharging->DayPage());
    addPage(QStringLiteral("22K"), mCharging->HourPage());
    mKitchen = new KitchenPrintPage(this);
    addPage(QStringLiteral("08K"), mKitchen->Page());

    // The parameters without a page: loaded and written back as they are.
    chkOnlySeeDept = check(QStringLiteral("chkOnlySeeDept"), QString(), this);
    chkOnlyOperMe = check(QStringLiteral("chkOnlyOperMe"), QString(), this);
    chkPrintFlagAuth = check(QStringLiteral("chkPrintFlagAuth"), QString(), this);
    chkUseSysUGruopDept = check(QStringLiteral("chkUseSysUGruopDept"), QString(), this);
    chkUseDftDept = check(QStringLiteral("chkUseDftDept"), QString(), this);
    // These boxes have the dialog as parent but no place in a layout; if shown they would lie over
    // its top left corner.
    for (QCheckBox *box : {chkOnlySeeDept, chkOnlyOperMe, chkPrintFlagAuth, chkUseSysUGruopDept, chkUseDftDept})
        box->hide();

    // Sets the three button pointers through their addresses, so it has to come before the
    // connects.
    QHBoxLayout *buttons = RightButtonRow(this, {{&cmdOK, "cmdOK", QStringLiteral("确  定")},
                                                 {&cmdCancel, "cmdCancel", QStringLiteral("取  消")},
                                                 {&cmdApply, "cmdApply", QStringLiteral("应用(&A)")}});

    auto *right = new QVBoxLayout;
    right->addWidget(lblCaption);
    right->addWidget(TabMain, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(treeNavigate);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The connects need the pages to be built: grdFilePath comes from buildPage02, the second
    // chkAutoCKTip from buildPage04, and optVersion and cmdTest from buildPage07.
    connect(cmdOK, &QPushButton::clicked, this, &dlgSysSet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgSysSet::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &dlgSysSet::cmdApply_Click);
    connect(cmdTest, &QPushButton::clicked, this, &dlgSysSet::cmdTest_Click);
    connect(treeNavigate, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { treeNavigate_NodeClick(node); });
    // clicked is sent for the user's clicks and not for setChecked, so the two boxes can set each
    // other in chkAutoCKTip_Click without calling back and forth.
    for (int i = 0; i < 2; ++i)
        connect(chkAutoCKTip[i], &QCheckBox::clicked, this, [this, i] { chkAutoCKTip_Click(i); });
    connect(optVersion, &QButtonGroup::idClicked, this, &dlgSysSet::optVersion_Click);
    connect(grdFilePath, &FlexGrid::BeforeEdit, this, &dlgSysSet::grdFilePath_BeforeEdit);
    connect(grdFilePath, &FlexGrid::CellButtonClick, this, &dlgSysSet::grdFilePath_CellButtonClick);
    // Sends the keys of the two decimal boxes through eventFilter first, which lets digits through
    // and drops other characters.
    txtAmountDecimalLen->installEventFilter(this);
    txtMoneyDecimalLen->installEventFilter(this);
}

dlgSysSet::~dlgSysSet() = default;

// addWidget returns the position of the page in the stack. Each key may be used once, because
// inserting it again would replace the first position and leave that page out of reach.
void dlgSysSet::addPage(const QString &key, QWidget *page)
{
    mPages.insert(key, TabMain->addWidget(page));
}

QWidget *dlgSysSet::buildPage01()
{
    auto *page = new QWidget(this);
    auto *orders = new QGroupBox(QStringLiteral("制作单据选项"), page);
    auto *ordersLayout = new QVBoxLayout(orders);
    chkNeedAudit = check(QStringLiteral("chkNeedAudit"), QStringLiteral("单据过帐前需要审核"), orders);
    chkAllowSameMakeOrder = check(QStringLiteral("chkAllowSameMakeOrder"), QStringLiteral("单据制单和审核可以是同一个人"), orders);
    chkOnlySeeMe = check(QStringLiteral("chkOnlySeeMe"), QStringLiteral("无审核权限仅能看自己开单"), orders);
    chkYYCheck = check(QStringLiteral("chkYYCheck"), QStringLiteral("引用订单时只能引用审核"), orders);
    chkDelState = check(QStringLiteral("chkDelState"), QStringLiteral("单据不允许删除，自动作废"), orders);
    chkPrintOne = check(QStringLiteral("chkPrintOne"), QStringLiteral("非管理员权限不允许多次打印"), orders);
    chkAuditSame = check(QStringLiteral("chkAuditSame"), QStringLiteral("单据审核和反审必须是同一个人"), orders);
    for (QCheckBox *box : {chkNeedAudit, chkAllowSameMakeOrder, chkOnlySeeMe, chkYYCheck, chkDelState, chkPrintOne, chkAuditSame})
        ordersLayout->addWidget(box);

    auto *stock = new QGroupBox(QStringLiteral("仓库选项设置"), page);
    auto *stockLayout = new QVBoxLayout(stock);
    chkAllowZeroKC = check(QStringLiteral("chkAllowZeroKC"), QStringLiteral("允许负库存出库"), stock);
    chkAllowFKCJZ = check(QStringLiteral("chkAllowFKCJZ"), QStringLiteral("期末允许负库存结账"), stock);
    // One setting shown in two places: here and as chkAutoCKTip[1] on page 04K. The two are kept
    // equal, and saving reads this one.
    chkAutoCKTip[0] = check(QStringLiteral("chkAutoCKTip0"), QStringLiteral("当前库存不足时自动提醒"), stock);
    chkTHAutoCalcDD = check(QStringLiteral("chkTHAutoCalcDD"), QStringLiteral("退货时自动计算订单执行量"), stock);
    chkAutoBuildLLD = check(QStringLiteral("chkAutoBuildLLD"), QStringLiteral("采购入库时自动生成领料单"), stock);
    chkPrintExec = check(QStringLiteral("chkPrintExec"), QStringLiteral("单据打印后自动变为执行状态"), stock);
    for (QCheckBox *box : {chkAllowZeroKC, chkAllowFKCJZ, chkAutoCKTip[0], chkTHAutoCalcDD, chkAutoBuildLLD, chkPrintExec})
        stockLayout->addWidget(box);

    auto *decimals = new QGroupBox(QStringLiteral("工程量/金额 小数点位数"), page);
    auto *decimalsLayout = new QFormLayout(decimals);
    txtAmountDecimalLen = edit(QStringLiteral("txtAmountDecimalLen"), decimals);
    txtMoneyDecimalLen = edit(QStringLiteral("txtMoneyDecimalLen"), decimals);
    decimalsLayout->addRow(QStringLiteral("工程量小数点位数："), txtAmountDecimalLen);
    decimalsLayout->addRow(QStringLiteral("金额小数点位数："), txtMoneyDecimalLen);

    auto *cost = new QGroupBox(QStringLiteral("商品成本计算方式"), page);
    auto *costLayout = new QHBoxLayout(cost);
    // The position is stored as GoodsPriceCalcType: 0 fixed price, 1 weighted average, 2 average
    // price.
    optGoodsPriceCalcType = options(QStringLiteral("optGoodsPriceCalcType"),
                                    {QStringLiteral("固定单价"), QStringLiteral("采用加权平均"), QStringLiteral("平均价")},
                                    cost, costLayout);

    txtCess = edit(QStringLiteral("txtCess"), page);
    // Editable, so a format outside the list that Form_Load adds can be shown and typed. It is
    // saved as text and not by position.
    cmbBarCodeMode = combo(QStringLiteral("cmbBarCodeMode"), true, page);
    auto *other = new QFormLayout;
    other->addRow(QStringLiteral("缺省税率(%)"), txtCess);
    other->addRow(QStringLiteral("电子秤条码格式"), cmbBarCodeMode);
    other->addRow(QString(), BlueNote(QStringLiteral("W商品代码 E表示金额码 N表示重量码 C表示校验码"), page));

    auto *grid = new QGridLayout(page);
    grid->addWidget(orders, 0, 0);
    grid->addWidget(stock, 0, 1);
    grid->addWidget(decimals, 1, 0);
    grid->addWidget(cost, 1, 1);
    grid->addLayout(other, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *dlgSysSet::buildPage02()
{
    auto *page = new QWidget(this);
    auto *folders = new QGroupBox(QStringLiteral("默认文件位置"), page);
    grdFilePath = new FlexGrid(folders);
    grdFilePath->setObjectName(QStringLiteral("grdFilePath"));
    grdFilePath->SetCols(3);
    grdFilePath->SetRows(1);
    grdFilePath->SetFixedRows(1);
    grdFilePath->SetFixedCols(1);
    // The event handlers recognise the path column by the key FilePath, while fillFolderGrid
    // writes to columns 1 and 2 by number. Both have to be kept in mind when a column is moved.
    grdFilePath->SetColKey(1, QStringLiteral("Name"));
    grdFilePath->SetColKey(2, QStringLiteral("FilePath"));
    grdFilePath->SetTextMatrix(0, 1, QStringLiteral("类别"));
    grdFilePath->SetTextMatrix(0, 2, QStringLiteral("保存路径"));
    grdFilePath->SetColWidth(0, 270);
    grdFilePath->SetColWidth(1, 1275);
    grdFilePath->SetColWidth(2, 4215);
    // The three dots give the path cells the button that grdFilePath_CellButtonClick answers.
    grdFilePath->SetColComboList(2, QStringLiteral("..."));
    grdFilePath->SetEditable(flex::EditKeyboardMouse);
    auto *foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(grdFilePath);

    chkUseServerShare = check(QStringLiteral("chkUseServerShare"), QStringLiteral("使用文件服务器共享"), page);
    txtServerSharePath = edit(QStringLiteral("txtServerSharePath"), page);
    chkFileSaveDB = check(QStringLiteral("chkFileSaveDB"), QStringLiteral("网络版文件内容存入到数据库中"), page);
    auto *share = new QHBoxLayout;
    share->addWidget(chkUseServerShare);
    share->addWidget(txtServerSharePath, 1);

    FrameFTP = new QGroupBox(QStringLiteral("文件服务设置(设置FTP需要有相应的FTP服务)"), page);
    FrameFTP->setObjectName(QStringLiteral("FrameFTP"));
    auto *modes = new QHBoxLayout;
    optImgSaveMode = options(QStringLiteral("optImgSaveMode"), {QStringLiteral("文件模式"), QStringLiteral("FTP模式保存")},
                             FrameFTP, modes);
    txtServerFTP = edit(QStringLiteral("txtServerFTP"), FrameFTP);
    txtServerHttp = edit(QStringLiteral("txtServerHttp"), FrameFTP);
    txtFtpUser = edit(QStringLiteral("txtFtpUser"), FrameFTP);
    txtFtpPwd = edit(QStringLiteral("txtFtpPwd"), FrameFTP);
    cmbImgPath = combo(QStringLiteral("cmbImgPath"), false, FrameFTP);
    // ImgPath stores the position in this list, 0 to 2, so a new choice belongs at the end.
    cmbImgPath->addItems({QStringLiteral("材料类别"), QStringLiteral("姓名/材料类别"), QStringLiteral("姓名_出生日期")});
    auto *ftp = new QFormLayout(FrameFTP);
    ftp->addRow(QStringLiteral("图片保存模式"), modes);
    ftp->addRow(QStringLiteral("FTP服务器"), txtServerFTP);
    ftp->addRow(QStringLiteral("HTTP服务器"), txtServerHttp);
    ftp->addRow(QStringLiteral("FTP用户名"), txtFtpUser);
    ftp->addRow(QStringLiteral("FTP密码"), txtFtpPwd);
    ftp->addRow(QStringLiteral("上传路径"), cmbImgPath);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(folders, 1);
    layout->addLayout(share);
    layout->addWidget(chkFileSaveDB);
    layout->addWidget(FrameFTP);
    return page;
}

QWidget *dlgSysSet::buildPage03()
{
    auto *page = new QWidget(this);
    // The host of the colour table's grid (see SetColorPageHooks).
    auto *host = new QWidget(page);
    host->setObjectName(QStringLiteral("colorGridHost"));
    // The layout is kept instead of the widget: Form_Load adds the colour grid to it and gets the
    // host from its parentWidget. Without margins the grid fills the whole host.
    colorGridHost = new QVBoxLayout(host);
    colorGridHost->setContentsMargins(0, 0, 0, 0);

    cmbFontSize = combo(QStringLiteral("cmbFontSize"), true, page);
    cmbFontSize->setToolTip(QStringLiteral("字号"));
    auto *font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("字体"), page));
    font->addWidget(cmbFontSize);
    font->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(host, 1);
    layout->addLayout(font);
    return page;
}

QWidget *dlgSysSet::buildPage04()
{
    auto *page = new QWidget(this);
    auto *enter = new QGroupBox(QStringLiteral("按 Enter 键光标移动方向"), page);
    auto *enterLayout = new QVBoxLayout(enter);
    // KeyEnter stores the position, 0 to 3, in the order of these captions.
    optEnter = options(QStringLiteral("optEnter"),
                       {QStringLiteral("【编码】-【数量】"), QStringLiteral("【编码】-【数量】-【单价】"),
                        QStringLiteral("移动到下一列"), QStringLiteral("不移动")},
                       enter, enterLayout);
    chkAllowAppend = check(QStringLiteral("chkAllowAppend"), QStringLiteral("按向下按钮自动增加一空白行"), page);
    // Hidden but still in use: InitSetting loads this box and chkShowSysIcon below, and
    // SaveSysSetting writes them back, so a stored 0 or 1 passes through an Apply unchanged.
    chkAllowAppend->hide();
    chkShowSysIcon = check(QStringLiteral("chkShowSysIcon"), QStringLiteral("程序关闭时自动添加到托盘"), page);
    chkShowSysIcon->hide();
    chkAutoLog = check(QStringLiteral("chkAutoLog"), QStringLiteral("记录用户所有增加修改删除记录日志"), page);

    auto *remind = new QGroupBox(QStringLiteral("提醒设置"), page);
    chkShowRemind = check(QStringLiteral("chkShowRemind"), QStringLiteral("软件启动后自动显示提醒内容"), remind);
    chkRemindMinutes = check(QStringLiteral("chkRemindMinutes"), QStringLiteral("自动显示提醒内容每间隔"), remind);
    txtRemindMinutes = edit(QStringLiteral("txtRemindMinutes"), remind);
    txtRemindMinutes->setFixedWidth(60);
    auto *minutes = new QHBoxLayout;
    minutes->addWidget(chkRemindMinutes);
    minutes->addWidget(txtRemindMinutes);
    minutes->addWidget(new QLabel(QStringLiteral("分钟再提示"), remind));
    minutes->addStretch();
    auto *remindLayout = new QVBoxLayout(remind);
    remindLayout->addWidget(chkShowRemind);
    remindLayout->addLayout(minutes);

    txtZDDays = edit(QStringLiteral("txtZDDays"), page);
    txtWHDays = edit(QStringLiteral("txtWHDays"), page);
    txtZDDays->setFixedWidth(80);
    txtWHDays->setFixedWidth(80);
    chkUseZRDaysLY = check(QStringLiteral("chkUseZRDaysLY"), QStringLiteral("利用天数是否为自然天数"), page);
    chkUseZRDaysWH = check(QStringLiteral("chkUseZRDaysWH"), QStringLiteral("完好天数是否为自然天数"), page);
    auto *days = new QGridLayout;
    days->addWidget(new QLabel(QStringLiteral("每月制度总天数"), page), 0, 0);
    days->addWidget(txtZDDays, 0, 1);
    days->addWidget(chkUseZRDaysLY, 0, 2);
    days->addWidget(new QLabel(QStringLiteral("每月完好总天数"), page), 1, 0);
    days->addWidget(txtWHDays, 1, 1);
    days->addWidget(chkUseZRDaysWH, 1, 2);
    days->setColumnStretch(3, 1);

    auto *consume = new QGroupBox(QStringLiteral("消费设置"), page);
    // Warehouse and department are editable and saved as text, so a stored name that is no longer
    // in the list still shows. The price type is not editable and is saved by its position.
    cmbCK = combo(QStringLiteral("cmbCK"), true, consume);
    cmbDept = combo(QStringLiteral("cmbDept"), true, consume);
    cmbDftPriceType = combo(QStringLiteral("cmbDftPriceType"), false, consume);
    chkAutoCKTip[1] = check(QStringLiteral("chkAutoCKTip1"), QStringLiteral("在消费时 当前库存不足时自动提醒"), consume);
    auto *consumeLayout = new QFormLayout(consume);
    consumeLayout->addRow(QStringLiteral("默认仓库"), cmbCK);
    consumeLayout->addRow(QStringLiteral("当前部门"), cmbDept);
    consumeLayout->addRow(QStringLiteral("默认售价"), cmbDftPriceType);
    consumeLayout->addRow(chkAutoCKTip[1]);

    auto *grid = new QGridLayout(page);
    grid->addWidget(enter, 0, 0);
    grid->addWidget(remind, 0, 1);
    grid->addWidget(chkAutoLog, 1, 0, 1, 2);
    grid->addLayout(days, 2, 0, 1, 2);
    grid->addWidget(consume, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *dlgSysSet::buildPage07()
{
    auto *page = new QWidget(this);
    auto *version = new QGroupBox(QStringLiteral("版本"), page);
    auto *versionLayout = new QHBoxLayout(version);
    // The position is the database type stored as DBType, 0 for SQLite and 1 for PostgreSQL.
    // optVersion_Click shows the connection boxes for 1.
    optVersion = options(QStringLiteral("optVersion"), {QStringLiteral("单机版(SQLite)"), QStringLiteral("网络版(PostgreSQL)")},
                         version, versionLayout);

    auto *edition = new QGroupBox(QStringLiteral("软件版本"), page);
    cmbSoftID = new QComboBox(edition);
    cmbSoftID->setObjectName(QStringLiteral("cmbSoftID"));
    // The entries come later, in fillEditions; with this policy the box widens to fit them.
    cmbSoftID->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *editionLayout = new QHBoxLayout(edition);
    editionLayout->addWidget(new QLabel(QStringLiteral("软件版本:"), edition));
    editionLayout->addWidget(cmbSoftID);
    editionLayout->addWidget(new QLabel(QStringLiteral("（重新启动程序后生效）"), edition));
    editionLayout->addStretch();

    frameConnect = new QGroupBox(QStringLiteral("连接设置"), page);
    frameConnect->setObjectName(QStringLiteral("frameConnect"));
    txtServer = edit(QStringLiteral("txtServer"), frameConnect);
    txtUserName = edit(QStringLiteral("txtUserName"), frameConnect);
    txtPwd = edit(QStringLiteral("txtPwd"), frameConnect);
    txtPwd->setEchoMode(QLineEdit::Password);
    txtDBName = edit(QStringLiteral("txtDBName"), frameConnect);
    cmdTest = new QPushButton(QStringLiteral("测试连接"), frameConnect);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    auto *connectLayout = new QFormLayout(frameConnect);
    connectLayout->addRow(QStringLiteral("数据库服务器:"), txtServer);
    connectLayout->addRow(QStringLiteral("用户名："), txtUserName);
    connectLayout->addRow(QStringLiteral("密码："), txtPwd);
    connectLayout->addRow(QStringLiteral("项目库:"), txtDBName);
    auto *test = new QHBoxLayout;
    test->addStretch();
    test->addWidget(cmdTest);
    connectLayout->addRow(test);

    auto *upgrade = new QGroupBox(QStringLiteral("软件升级存放目录"), page);
    txtSoftVerDB = edit(QStringLiteral("txtSoftVerDB"), upgrade);
    txtSoftVerPath = edit(QStringLiteral("txtSoftVerPath"), upgrade);
    txtSoftVerUser = edit(QStringLiteral("txtSoftVerUser"), upgrade);
    txtSoftVerPwd = edit(QStringLiteral("txtSoftVerPwd"), upgrade);
    txtSoftVerPwd->setEchoMode(QLineEdit::Password);
    auto *upgradeLayout = new QFormLayout(upgrade);
    upgradeLayout->addRow(QStringLiteral("数据库中软件版本号"), txtSoftVerDB);
    upgradeLayout->addRow(QStringLiteral("升级软件存放目录"), txtSoftVerPath);
    upgradeLayout->addRow(QStringLiteral("用户名："), txtSoftVerUser);
    upgradeLayout->addRow(QStringLiteral("密码："), txtSoftVerPwd);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(version);
    layout->addWidget(edition);
    layout->addWidget(frameConnect);
    layout->addWidget(upgrade);
    layout->addStretch();
    return page;
}

// A given key is stored at once, because buildTree reads SysKey back from the settings and would
// otherwise open the page used before. With an empty key the remembered page is taken.
void dlgSysSet::Init(const QString &pageKey)
{
    if (!pageKey.isEmpty()) {
        mstrCurSysKey = pageKey;
        mdlReg::SaveRegSetting(QStringLiteral("SysKey"), pageKey);
    } else {
        mstrCurSysKey = mdlReg::GetRegSetting(QStringLiteral("SysKey"), QString()).toString();
    }
}

void dlgSysSet::SetParm(bool, const QString &key)
{
    mstrCurSysKey = key;
}

// Looks up mPages backwards, from the position in the stack to the key. The answer is unique
// because each page has a position of its own.
QString dlgSysSet::ShownPageKey() const
{
    return mPages.key(TabMain->currentIndex());
}

bool dlgSysSet::Form_Load()
{
    try {
        // The page left in front when buildTree finds no node for the remembered key, for example
        // 21K in an edition that does not list the charging pages.
        TabMain->setCurrentIndex(mPages.value(QStringLiteral("01K")));
        cmbBarCodeMode->clear();
        cmbBarCodeMode->addItems({QStringLiteral("FFWWWWWNNNNNC"), QStringLiteral("FFWWWWWEEEEEC"),
                                  QStringLiteral("FWWWWWWNNNNNC"), QStringLiteral("FFWWWWWNNNNNEEEEEC"),
                                  QStringLiteral("FFWWWWWEEEEENNNNNC")});
        // Comes after the list is filled, since the first item added to an empty box becomes its
        // text and would replace the stored format.
        cmbBarCodeMode->setCurrentText(gstrBarCodeMode);
        // A window asks Make for its grid once; a second Form_Load finds grdColor already set.
        // Without a hook, or when Make returns null, the host stays empty and saving passes over
        // the colours.
        if (colorPage().Make && !grdColor) {
            grdColor = colorPage().Make(colorGridHost->parentWidget());
            if (grdColor)
                colorGridHost->addWidget(grdColor);
        }
        InitSetting();
        mdlReg::LoadFormPos(this);
        mdlSystem::LoadFontSizes(cmbFontSize);
        // Set once the list is there, for the same reason as the bar code format; 14 applies when
        // no size is stored.
        cmbFontSize->setCurrentText(mdlReg::GetRegSetting(QStringLiteral("grdFontSize"), 14).toString());
        // The refusal of either right is enough to show the message and return false.
        if (mdlSystem::IsOperDenied(1249, 1) || mdlSystem::IsOperDenied(1073, 1)) {
            ui::MsgBox(kAdminOnly, ui::vbExclamation, gstrAppTitle);
            return false;
        }
        // The fields inside the hidden frame are still loaded by InitSetting and saved by
        // SaveSysSetting.
        FrameFTP->hide();
        mdlReg::ApplyFormLan(this, QStringLiteral("dlgSysSet"), QStringLiteral("系统选项"));
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("Form_Load"), QString(), e.Number, e.Text);
    }
    return true;
}

// Builds the tree anew and opens the page stored as SysKey, or 01K when nothing is stored. The
// keys given to the nodes have to match those given to addPage; a node whose key has no page does
// nothing when clicked.
void dlgSysSet::buildTree()
{
    mstrCurSysKey = mdlReg::GetRegSetting(QStringLiteral("SysKey"), QStringLiteral("01K")).toString();
    treeNavigate->clear();
    // A heading has no page. Its tag of -1 makes treeNavigate_NodeClick return at once, so a click
    // on it leaves the shown page in place.
    const auto group = [this](const QString &key, const QString &text) {
        auto *node = new QTreeWidgetItem(treeNavigate, {text});
        node->setData(0, kKeyRole, key);
        node->setData(0, kTagRole, -1);
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        return node;
    };
    const auto page = [this](QTreeWidgetItem *parent, const QString &key, const QString &text) {
        auto *node = new QTreeWidgetItem(parent, {text});
        node->setData(0, kKeyRole, key);
        node->setData(0, kTagRole, 0);
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    };
    QTreeWidgetItem *general = group(QStringLiteral("0K"), QStringLiteral("常规选项"));
    page(general, QStringLiteral("01K"), QStringLiteral("进销存设置"));
    page(general, QStringLiteral("02K"), QStringLiteral("文件设置"));
    page(general, QStringLiteral("03K"), QStringLiteral("颜色设置"));
    page(general, QStringLiteral("04K"), QStringLiteral("操作设置"));
    QTreeWidgetItem *advanced = group(QStringLiteral("1K"), QStringLiteral("高级选项"));
    page(advanced, QStringLiteral("07K"), QStringLiteral("版本设置"));
    // The constructor builds these pages in all editions; leaving out their nodes is what keeps
    // them from being opened in the others.
    if (frontDeskEdition())
        page(advanced, QStringLiteral("08K"), QStringLiteral("打印设置"));
    if (frontDeskEdition()) {
        QTreeWidgetItem *charging = group(QStringLiteral("2K"), QStringLiteral("计费选项"));
        page(charging, QStringLiteral("21K"), QStringLiteral("全天计费"));
        page(charging, QStringLiteral("22K"), QStringLiteral("钟点计费"));
    }
    treeNavigate->expandAll();
    // Walks through headings and pages alike up to the first match. setCurrentItem does not send
    // itemClicked, so the click handler is called here to bring up the page and its caption.
    for (QTreeWidgetItemIterator it(treeNavigate); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == mstrCurSysKey) {
            treeNavigate->setCurrentItem(*it);
            treeNavigate_NodeClick(*it);
            break;
        }
    }
}

void dlgSysSet::fillFolderGrid()
{
    // Back to the heading alone, so that filling again does not list the folders twice. The first
    // folder then goes to row 1 and the seventh to row 7.
    grdFilePath->SetRows(1);
    for (const FolderRow &f : kFolders) {
        const int row = grdFilePath->Rows();
        grdFilePath->SetRows(row + 1);
        grdFilePath->SetTextMatrix(row, 1, QString::fromUtf16(f.caption));
        grdFilePath->SetTextMatrix(row, 2, *f.global);
        grdFilePath->SetRowData(row, QString::fromLatin1(f.key));
    }
}

// The counterpart of SaveSysSetting: a box that is saved there has to be filled here first, or the
// next Apply would store its blank state over the real value.
void dlgSysSet::InitSetting()
{
    try {
        // Filled in all editions, although the charging pages are listed and saved for the
        // front-desk ones alone.
        mCharging->Show(mdlHotelCharging::Texts());
        chkShowRemind->setChecked(glngShowRemind == 1);
        chkRemindMinutes->setChecked(glngShowRemindMinutesFlag == 1);
        txtRemindMinutes->setText(QString::number(glngRemindMinutes));
        buildTree();
        fillFolderGrid();
        setOption(optVersion, glngDBType);
        // setOption causes no click signal, so the handler is called directly to show or hide the
        // connection boxes for the stored type.
        optVersion_Click(glngDBType);
        fillEditions();
        txtServer->setText(gIniFile().ReadStringEx(QStringLiteral("DBSet"), QStringLiteral("DBSource"),
                                                   QStringLiteral("127.0.0.1"))
                               .toString());
        txtUserName->setText(gstrDBUser);
        txtPwd->setText(gstrDBPwd);
        txtDBName->setText(gstrDBProj);
        chkShowSysIcon->setChecked(glngShowSysIcon == 1);
        setOption(optEnter, glngKeyEnter);
        chkAllowAppend->setChecked(glngKeyDownAppend == 1);

        // The lists are loaded before the values below are set. cmbDftPriceType depends on this
        // most, as it is set by position and needs its entries to be there.
        mdlSystem::LoadCmbList(cmbCK, QStringLiteral("CKSet"));
        mdlSystem::LoadCmbList(cmbDept, QStringLiteral("DepartMent"));
        mdlSystem::LoadCmbList(cmbDftPriceType, QStringLiteral("DftPriceType"));
        cmbCK->setCurrentText(gstrDftCK);
        cmbDept->setCurrentText(gstrCurDept);
        cmbDftPriceType->setCurrentIndex(glngDftPriceType);
        chkAutoCKTip[0]->setChecked(glngAutoCKTip == 1);
        chkAutoCKTip[1]->setChecked(glngAutoCKTip == 1);

        txtAmountDecimalLen->setText(QString::number(glngAmountLen));
        txtMoneyDecimalLen->setText(QString::number(glngMoneyLen));
        // Up to fifteen significant digits instead of the usual six: 13.123456 stays whole, where
        // six digits would give 13.1235. No zeros are added, so 13 shows as 13.
        txtCess->setText(QString::number(gdblCess, 'g', 15));

        const std::pair<QCheckBox *, int> boxes[] = {
            {chkNeedAudit, glngNeedAudit},       {chkAllowSameMakeOrder, glngAllowSameMakeOrder},
            {chkOnlySeeMe, glngOnlySeeMe},       {chkYYCheck, glngYYCheck},
            {chkDelState, glngDelState},         {chkPrintOne, glngPrintOne},
            {chkAuditSame, glngAuditSame},       {chkAllowZeroKC, glngAllowZeroKC},
            {chkAllowFKCJZ, glngAllowFKCJZ},     {chkTHAutoCalcDD, glngTHAutoCalcDD},
            {chkAutoBuildLLD, glngAutoBuildLLD}, {chkPrintExec, glngPrintExec},
            {chkOnlySeeDept, glngOnlySeeDept},   {chkOnlyOperMe, glngOnlyOperMe},
            {chkPrintFlagAuth, glngPrintFlagAuth}, {chkUseSysUGruopDept, glngUseSysUGruopDept},
            {chkUseDftDept, glngUseDftDept},     {chkAutoLog, glngAutoLog},
        };
        // A flag counts as set when it is exactly 1. Another number, such as 2, shows as unticked
        // and is stored as 0 by the next Apply.
        for (const auto &[box, value] : boxes)
            box->setChecked(value == 1);
        setOption(optGoodsPriceCalcType, glngGoodsPriceCalcType);

        setOption(optImgSaveMode, glngImgSaveMode);
        txtServerFTP->setText(gstrServerFTP);
        txtServerHttp->setText(gstrServerHTTP);
        txtFtpUser->setText(gstrFtpUser);
        txtFtpPwd->setText(gstrFtpPwd);
        cmbImgPath->setCurrentIndex(glngImgPath);
        txtServerSharePath->setText(gstrServerSharePath);
        chkUseServerShare->setChecked(gstrUseServerShare == QStringLiteral("1"));
        chkFileSaveDB->setChecked(glngFileSaveToDB == 1);

        txtSoftVerDB->setText(QString::number(glngSoftVerDB));
        txtSoftVerPath->setText(gstrSoftVerPath);
        txtSoftVerUser->setText(gstrSoftVerUser);
        txtSoftVerPwd->setText(gstrSoftVerPwd);
        txtZDDays->setText(QString::number(glngZDDays));
        txtWHDays->setText(QString::number(glngWHDays));
        chkUseZRDaysLY->setChecked(glngUseZRDaysLY == 1);
        chkUseZRDaysWH->setChecked(glngUseZRDaysWH == 1);
        if (frontDeskEdition())
            mKitchen->Show();

        mdlReg::ApplyFormLan(treeNavigate, QStringLiteral("dlgSysSettreeNavigate"), QStringLiteral("系统选项-操作导航"));
    } catch (const VbError &e) {
        // An error ends the filling at the point where it occurred; the boxes after it keep what
        // they held before.
        mdlFile::WriteErrLog(this, QStringLiteral("InitSetting"), QString(), e.Number, e.Text);
    }
}

// Each entry carries its edition number as data next to the caption. When the stored number is not
// among them, or gDbSys is null and the list stays empty, findData gives -1 and nothing is
// selected; SaveSysSetting then reads 0 and treats the edition as unchanged.
void dlgSysSet::fillEditions()
{
    cmbSoftID->clear();
    if (gDbSys) {
        for (const mdlSoftParm::Edition &e : mdlSoftParm::Editions(*gDbSys))
            cmbSoftID->addItem(e.Caption + QStringLiteral("（") + QString::number(e.SoftID) + QStringLiteral("）"), e.SoftID);
    }
    // What the next start runs as, which after a change is not the running edition.
    cmbSoftID->setCurrentIndex(cmbSoftID->findData(mdlSoftParm::StoredSoftID()));
}

// Serves the mouse click as well as buildTree. Headings and unknown keys leave page, caption and
// mstrCurSysKey untouched; otherwise the key is remembered and the next Apply stores it as SysKey,
// so that the window opens on this page again.
void dlgSysSet::treeNavigate_NodeClick(QTreeWidgetItem *node)
{
    if (!node || node->data(0, kTagRole).toInt() == -1)
        return;
    const QString key = node->data(0, kKeyRole).toString();
    if (!mPages.contains(key))
        return;
    TabMain->setCurrentIndex(mPages.value(key));
    treeNavigate->setCurrentItem(node);
    lblCaption->setText(node->text(0));
    mstrCurSysKey = key;
}

void dlgSysSet::chkAutoCKTip_Click(int index)
{
    // 1 - index is the other box of the pair: 0 gives 1 and 1 gives 0.
    chkAutoCKTip[1 - index]->setChecked(chkAutoCKTip[index]->isChecked());
}

// Hiding the frame does not clear its boxes; their text is still passed on by SaveDBSetting when
// the single-user version is chosen.
void dlgSysSet::optVersion_Click(int index)
{
    const bool server = index == 1;
    frameConnect->setVisible(server);
    cmdTest->setVisible(server);
}

void dlgSysSet::grdFilePath_BeforeEdit(int, int col, bool &cancel)
{
    // The column with the kind of folder is a fixed caption, so the edit is refused there.
    if (grdFilePath->ColKey(col) != QStringLiteral("FilePath"))
        cancel = true;
}

void dlgSysSet::grdFilePath_CellButtonClick(int row, int col)
{
    if (row < grdFilePath->FixedRows() || grdFilePath->ColKey(col) != QStringLiteral("FilePath"))
        return;
    const QString shown = grdFilePath->TextMatrix(row, col);
    const QString folder = mdlFile::BrowseFolderEx(this, shown);
    // An empty result means that no folder was chosen, and the same folder needs no write.
    if (folder.isEmpty() || folder == shown)
        return;
    grdFilePath->SetTextMatrix(row, col, folder);
    // Stored at once under the key of the row, for example DftPathPhoto for row 2. Closing with
    // Cancel does not take it back, and Apply does not write the folders.
    mdlReg::SaveRegSetting(grdFilePath->RowData(row).toString(), folder);
}

// Changes the character code in place, where 0 tells eventFilter to swallow the key. The digits,
// codes 48 to 57, and backspace, code 8, pass; a decimal point or a minus sign does not.
void dlgSysSet::txtAmountDecimalLen_KeyPress(int &keyAscii)
{
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

void dlgSysSet::txtMoneyDecimalLen_KeyPress(int &keyAscii)
{
    txtAmountDecimalLen_KeyPress(keyAscii);
}

// Acts on key presses in the two decimal boxes. A typed "a" has the code 97, comes back as 0, and
// the result true keeps it from the box; a "5" comes back as 53 and goes on to the base class, as
// do all other events.
bool dlgSysSet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtAmountDecimalLen || watched == txtMoneyDecimalLen)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Delete, shortcuts) are not typed characters.
        if (text.size() == 1 && text[0].isPrint()) {
            int keyAscii = text[0].unicode();
            if (watched == txtAmountDecimalLen)
                txtAmountDecimalLen_KeyPress(keyAscii);
            else
                txtMoneyDecimalLen_KeyPress(keyAscii);
            if (keyAscii == 0)
                return true;
        }
    }
    return AdminWindow::eventFilter(watched, event);
}

// Runs at each Apply, for the single-user version too. The hidden boxes then hold what InitSetting
// loaded, so the stored connection is written back as it was.
void dlgSysSet::SaveDBSetting()
{
    DbConnection::Save(txtServer->text(), txtUserName->text(), txtPwd->text(), txtDBName->text());
}

// Gathers named settings in v.Settings and coded parameters in v.Parms, and hands both to
// SysOptions::Save in one call together with the database type and the edition. The colours and
// the kitchen printers of the goods classes are saved by calls of their own.
void dlgSysSet::SaveSysSetting()
{
    using SysOptions::NumberText;
    SysOptions::Values v;
    const auto set = [&v](const QString &key, const QVariant &value) { v.Settings.append({key, value}); };
    set(editionKey("ShowRemind"), checked(chkShowRemind));
    set(editionKey("ShowRemindMinutesFlag"), checked(chkRemindMinutes));
    set(editionKey("RemindMinutes"), txtRemindMinutes->text());
    set(QStringLiteral("ShowSysIcon"), checked(chkShowSysIcon));
    set(QStringLiteral("KeyEnter"), optionIndex(optEnter));
    set(QStringLiteral("KeyDownAppend"), checked(chkAllowAppend));
    set(QStringLiteral("SysKey"), mstrCurSysKey);
    set(QStringLiteral("DftCK"), cmbCK->currentText().trimmed());
    set(QStringLiteral("CurDept"), cmbDept->currentText().trimmed());
    set(QStringLiteral("AutoCKTip"), checked(chkAutoCKTip[0]));
    set(QStringLiteral("DftPriceType"), std::max(cmbDftPriceType->currentIndex(), 0));
    // Elsewhere the printing page is never filled: its settings stay as they are stored.
    if (frontDeskEdition())
        v.Settings.append(mKitchen->Settings());
    set(QStringLiteral("AutoLog"), checked(chkAutoLog));
    v.DBType = optionIndex(optVersion);
    v.SoftID = cmbSoftID->currentData().toInt();
    // Has to be worked out before SysOptions::Save, since StoredSoftID may give the new number
    // afterwards. A SoftID of 0 means that nothing is selected in the list and does not count as a
    // change.
    const bool editionChanged = v.SoftID != 0 && v.SoftID != mdlSoftParm::StoredSoftID();

    // The order in this map does not matter; the loop below fetches each value by its code.
    const QHash<QString, QString> parms{
        {QStringLiteral("NeedAudit"), checkedText(chkNeedAudit)},
        {QStringLiteral("AuditSame"), checkedText(chkAuditSame)},
        {QStringLiteral("AllowSameMakeOrder"), checkedText(chkAllowSameMakeOrder)},
        {QStringLiteral("AllowFKCJZ"), checkedText(chkAllowFKCJZ)},
        {QStringLiteral("AllowZeroKC"), checkedText(chkAllowZeroKC)},
        {QStringLiteral("THAutoCalcDD"), checkedText(chkTHAutoCalcDD)},
        {QStringLiteral("AutoBuildLLD"), checkedText(chkAutoBuildLLD)},
        {QStringLiteral("Cess"), txtCess->text()},
        {QStringLiteral("OnlySeeMe"), checkedText(chkOnlySeeMe)},
        {QStringLiteral("YYCheck"), checkedText(chkYYCheck)},
        {QStringLiteral("DelState"), checkedText(chkDelState)},
        {QStringLiteral("PrintOne"), checkedText(chkPrintOne)},
        {QStringLiteral("PrintFlagAuth"), checkedText(chkPrintFlagAuth)},
        {QStringLiteral("UseSysUGruopDept"), checkedText(chkUseSysUGruopDept)},
        {QStringLiteral("UseDftDept"), checkedText(chkUseDftDept)},
        {QStringLiteral("OnlySeeDept"), checkedText(chkOnlySeeDept)},
        {QStringLiteral("OnlyOperMe"), checkedText(chkOnlyOperMe)},
        {QStringLiteral("PrintExec"), checkedText(chkPrintExec)},
        {QStringLiteral("StrBarCodeMode"), cmbBarCodeMode->currentText()},
        {QStringLiteral("SoftVerDB"), NumberText(txtSoftVerDB->text())},
        {QStringLiteral("SoftVerPath"), txtSoftVerPath->text()},
        {QStringLiteral("SoftVerUser"), txtSoftVerUser->text()},
        {QStringLiteral("SoftVerPwd"), txtSoftVerPwd->text()},
        {QStringLiteral("ZDDays"), NumberText(txtZDDays->text())},
        {QStringLiteral("WHDays"), NumberText(txtWHDays->text())},
        {QStringLiteral("UseZRDaysLY"), checkedText(chkUseZRDaysLY)},
        {QStringLiteral("UseZRDaysWH"), checkedText(chkUseZRDaysWH)},
        {QStringLiteral("MoneyLen"), NumberText(txtMoneyDecimalLen->text())},
        {QStringLiteral("AmountLen"), NumberText(txtAmountDecimalLen->text())},
        {QStringLiteral("GoodsPriceCalcType"), QString::number(optionIndex(optGoodsPriceCalcType))},
        {QStringLiteral("ImgSaveMode"), QString::number(optionIndex(optImgSaveMode))},
        {QStringLiteral("ServerFTP"), txtServerFTP->text()},
        {QStringLiteral("ServerHTTP"), txtServerHttp->text()},
        {QStringLiteral("FtpUser"), txtFtpUser->text()},
        {QStringLiteral("FtpPwd"), txtFtpPwd->text()},
        {QStringLiteral("ImgPath"), QString::number(std::max(cmbImgPath->currentIndex(), 0))},
        {QStringLiteral("ServerSharePath"), txtServerSharePath->text()},
        {QStringLiteral("UseServerShare"), checkedText(chkUseServerShare)},
        {QStringLiteral("FileSaveToDB"), checkedText(chkFileSaveDB)},
    };
    // ParmCodes decides which parameters are saved and in what order. A code without an entry in
    // the map goes out as empty text, and an entry whose code is not listed is left out, so a new
    // parameter has to be added in both places.
    for (const QString &code : SysOptions::ParmCodes())
        v.Parms.append({code, parms.value(code)});

    // grdColor is null when no hook supplied a grid, and the hooks may have been replaced since it
    // was made, so both are tested.
    if (grdColor && colorPage().Save)
        colorPage().Save(grdColor);
    const QString error = SysOptions::Save(v);
    // The message does not end the method; the kitchen printers below are still saved after a
    // failure here.
    if (!error.isEmpty())
        ui::MsgBox(error, ui::vbExclamation, gstrAppTitle);
    // The class printers are saved through the open account set, so without one this step is
    // skipped.
    if (frontDeskEdition() && gDbData) {
        if (const QString failed = mKitchen->SaveClassPrinters(*gDbData); !failed.isEmpty())
            ui::MsgBox(QStringLiteral("商品类别的后厨打印机保存失败，保持原设置：") + failed, ui::vbExclamation, gstrAppTitle);
    }
    // Reading the stored edition again shows whether the save took effect. If a change from 21 to
    // 22 failed, 21 is still stored and no success message appears.
    if (editionChanged && mdlSoftParm::StoredSoftID() == v.SoftID)
        ui::MsgBox(QStringLiteral("软件版本已设为“") + cmbSoftID->currentText()
                       + QStringLiteral("”，重新启动程序后生效！"),
                   ui::vbInformation, gstrAppTitle);
    ui::DoEvents();
}

// No step looks at the result of the one before, so an error reported for the options does not
// keep the charging texts and the font size from being stored.
void dlgSysSet::cmdApply_Click()
{
    SaveDBSetting();
    SaveSysSetting();
    // In the other editions the first test ends the condition, Save is not called, and their
    // stored charging texts stay as they are.
    if (frontDeskEdition()
        && !mdlHotelCharging::Save(mCharging->Taken(mdlHotelCharging::Texts())))
        ui::MsgBox(QStringLiteral("计费设置保存失败，请重试！"), ui::vbExclamation, gstrAppTitle);
    // The font size is not among the values SaveSysSetting gathers; the key is the one Form_Load
    // reads it from.
    mdlReg::SaveRegSetting(QStringLiteral("grdFontSize"), cmbFontSize->currentText());
}

void dlgSysSet::cmdOK_Click()
{
    // cmdApply_Click returns no result, so the window closes even after it has shown an error
    // message.
    cmdApply_Click();
    close();
}

void dlgSysSet::cmdCancel_Click()
{
    close();
}

void dlgSysSet::cmdTest_Click()
{
    // Uses the boxes as they are typed, so a connection can be tried before Apply stores it. The
    // last argument is the text for success, which says that new connection settings need a
    // restart.
    DbConnection::Test(txtServer->text(), txtUserName->text(), txtPwd->text(), txtDBName->text(),
                       QStringLiteral("连接服务器和数据库成功!如果要应用新的连接设置，则必须重新启动程序！"));
}
