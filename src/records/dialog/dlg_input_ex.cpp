/*
 * Runs the entry dialog for any record type, for adding, editing, approving or viewing, with
 * fields built from definitions in the system database. The constructor builds the fixed frame,
 * Init stores the operation, type and owner, and the first show triggers Form_Load. That reads the
 * definition, creates and fills the fields, and then fits grid, toolbars and tabs to the type.
 * Init must therefore run before the dialog is shown. Toolbar clicks are dispatched by key, and
 * both cancelling and closing the window go through Form_Unload, which stores the user's settings.
 */
#include "records/dialog/dlg_input_ex.h"
#include "records/dialog/remark_paste_guard.h"

#include "bills/model/cls_mtl.h"
#include "core/account_parms.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/dlg_input.h"
#include "fields/entry_fields.h"
#include "grid/grid_layouts.h"
#include "grid/grid_sort.h"
#include "grid/grid_style_files.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/ops/approval_list.h"
#include "shell/designer_window.h"
#include "shell/frm_main.h"
#include "users/right_check.h"
#include "users/users_globals.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kNoFields = QStringLiteral("系统无相关设置配置，请检查系统文件或者重新配置！");

// Settings keys carry the record type number.
QString typeKey(const char *name, int gridType)
{
    // "AddType" with type 6027 gives "AddType6027".
    return QString::fromLatin1(name) + QString::number(gridType);
}

} // namespace

dlgInputEx::dlgInputEx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgInputEx"));
    setWindowTitle(QStringLiteral("增加对象窗口"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
    setModal(true);
    buildWindow();
}

dlgInputEx::~dlgInputEx() = default;

// The dialog's own connection goes before the global one. A reference cannot be null, so having
// neither connection is reported by a VbError that the caller has to expect.
DbTool &dlgInputEx::dataDb() const
{
    if (mDbAdo)
        return *mDbAdo;
    if (!gDbData)
        throw VbError(VbErr::DbFailure, QStringLiteral("数据库没有连接"));
    return *gDbData;
}

// Nests the window as a vertical splitter with the fields above and the tabs below; the upper part
// is split again into the owner's details on the left and the approval frame with the fields on
// the right. The object name "elcMain" matters, because Form_Load and Form_Unload find the inner
// splitter by it.
void dlgInputEx::buildWindow()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);

    auto *vertical = new QSplitter(Qt::Vertical, this);
    vertical->setObjectName(QStringLiteral("elcTop"));
    auto *top = new QSplitter(Qt::Horizontal, vertical);
    top->setObjectName(QStringLiteral("elcMain"));

    auto *left = new QWidget(top);
    left->setObjectName(QStringLiteral("C1Elastic1"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    cmdSelObj = new QPushButton(QStringLiteral("选择设备"), left);
    cmdSelObj->setObjectName(QStringLiteral("cmdSelObj"));
    // Stays hidden until Form_Load finds a caption that suits the record's group table.
    cmdSelObj->hide();
    connect(cmdSelObj, &QPushButton::clicked, this, &dlgInputEx::cmdSelObj_Click);
    cmdReadCard = new QPushButton(QStringLiteral("读取卡号"), left);
    cmdReadCard->setObjectName(QStringLiteral("cmdReadCard"));
    cmdReadCard->hide();
    txtDetail = new QPlainTextEdit(left);
    txtDetail->setObjectName(QStringLiteral("txtDetail"));
    txtDetail->setReadOnly(true);
    leftLayout->addWidget(cmdSelObj);
    leftLayout->addWidget(cmdReadCard);
    leftLayout->addWidget(txtDetail, 1);

    auto *right = new QWidget(top);
    right->setObjectName(QStringLiteral("elcRight"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    frameAuth = new QFrame(right);
    frameAuth->setObjectName(QStringLiteral("frameAuth"));
    auto *authLayout = new QGridLayout(frameAuth);
    lblAuthStatus = new QLabel(frameAuth);
    lblAuthStatus->setObjectName(QStringLiteral("lblAuthStatus"));
    lblStepNo = new QLabel(frameAuth);
    lblStepNo->setObjectName(QStringLiteral("lblStepNo"));
    lblStepNo->setAlignment(Qt::AlignCenter);
    authLayout->addWidget(new QLabel(QStringLiteral("流程状态"), frameAuth), 0, 0);
    authLayout->addWidget(lblAuthStatus, 0, 1);
    authLayout->addWidget(new QLabel(QStringLiteral("流程步骤"), frameAuth), 0, 2);
    authLayout->addWidget(lblStepNo, 0, 3);
    lblAuthResult = new QLabel(QStringLiteral("审核结果"), frameAuth);
    cmbAuthResult = new QComboBox(frameAuth);
    cmbAuthResult->setObjectName(QStringLiteral("cmbAuthResult"));
    // QComboBox::activated is sent for a choice by the user and not when code fills the list or
    // sets the index, so loading the results does not run the handler.
    connect(cmbAuthResult, &QComboBox::activated, this, [this] { cmbAuthResult_Click(); });
    lblAuthsug = new QLabel(QStringLiteral("审核意见"), frameAuth);
    cmbAuthNote = new QLineEdit(frameAuth);
    cmbAuthNote->setObjectName(QStringLiteral("cmbAuthNote"));
    authLayout->addWidget(lblAuthResult, 1, 0);
    authLayout->addWidget(cmbAuthResult, 1, 1);
    authLayout->addWidget(lblAuthsug, 1, 2);
    authLayout->addWidget(cmbAuthNote, 1, 3);
    lblAuthManList = new QLabel(QStringLiteral("本阶段审核人"), frameAuth);
    txtAuthManList = new QLineEdit(frameAuth);
    txtAuthManList->setObjectName(QStringLiteral("txtAuthManList"));
    txtAuthManList->setReadOnly(true);
    txtAuthManList->hide();
    lblAuthManListNext = new QLabel(QStringLiteral("下阶段审核人"), frameAuth);
    txtNextAuthManList = new QLineEdit(frameAuth);
    txtNextAuthManList->setObjectName(QStringLiteral("txtNextAuthManList"));
    authLayout->addWidget(lblAuthManList, 2, 0, 1, 2);
    authLayout->addWidget(lblAuthManListNext, 2, 2);
    cmdSelAuth = new QPushButton(QStringLiteral("..."), frameAuth);
    cmdSelAuth->setObjectName(QStringLiteral("cmdSelAuth"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a line edit could press
    // the button.
    cmdSelAuth->setAutoDefault(false);
    cmdSelAuth->setFixedWidth(cmdSelAuth->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(cmdSelAuth, &QPushButton::clicked, this, &dlgInputEx::cmdSelAuth_Click);
    auto *nextRow = new QHBoxLayout;
    nextRow->addWidget(txtNextAuthManList, 1);
    nextRow->addWidget(cmdSelAuth);
    authLayout->addLayout(nextRow, 2, 3);
    lblAuthing = new QLabel(QStringLiteral("当前正在审核 如果不通过会自动返回上一个审核步骤"), frameAuth);
    authLayout->addWidget(lblAuthing, 3, 0, 1, 4);
    authLayout->setColumnStretch(1, 1);
    authLayout->setColumnStretch(3, 1);
    // InitGridAndToolBar shows the frame again for a record that needs approval or is being
    // approved.
    frameAuth->hide();
    rightLayout->addWidget(frameAuth);

    auto *fieldRow = new QHBoxLayout;
    frameParent = new QWidget(right);
    frameParent->setObjectName(QStringLiteral("frameParent"));
    // Pasting into a remark box needs the edit right.
    mRemarkGuard = new RemarkPasteGuard([this] { return mdlSystem::IsOperDenied(mlngMsgID, 3); }, this);
    for (int i = 0; i < 3; ++i) {
        txtRemark[i] = new QPlainTextEdit(frameParent);
        txtRemark[i]->setObjectName(QStringLiteral("txtRemark_%1").arg(i));
        txtRemark[i]->hide();
        // The filter goes on both objects, because key events reach the text box itself while
        // mouse and drop events arrive at its viewport.
        txtRemark[i]->installEventFilter(mRemarkGuard);
        txtRemark[i]->viewport()->installEventFilter(mRemarkGuard);
    }
    lblFlag = new QLabel(QStringLiteral("审核标志"), frameParent);
    lblFlag->setObjectName(QStringLiteral("lblFlag"));
    lblFlag->setStyleSheet(QStringLiteral("color: red;"));
    lblFlag->hide();
    lblExec = new QLabel(QStringLiteral("执行标志"), frameParent);
    lblExec->setObjectName(QStringLiteral("lblExec"));
    lblExec->setStyleSheet(QStringLiteral("color: red;"));
    lblExec->hide();
    VScrollFrame = new QScrollBar(Qt::Vertical, right);
    VScrollFrame->setObjectName(QStringLiteral("VScrollFrame"));
    VScrollFrame->hide();
    // MoveStep receives the old position minus the new one, so scrolling from 3 to 5 passes -2.
    // The position is stored after the move and also while no fields exist, so that the next
    // difference starts from the right value.
    connect(VScrollFrame, &QScrollBar::valueChanged, this, [this](int value) {
        if (mCtrlItems)
            mCtrlItems->MoveStep(mlngScrollPos - value);
        mlngScrollPos = value;
    });
    fieldRow->addWidget(frameParent, 1);
    fieldRow->addWidget(VScrollFrame);
    rightLayout->addLayout(fieldRow, 1);
    top->addWidget(left);
    top->addWidget(right);
    top->setStretchFactor(1, 1);

    TabProp = new QTabWidget(vertical);
    TabProp->setObjectName(QStringLiteral("TabProp"));
    auto *page0 = new QWidget(TabProp);
    page0->setObjectName(QStringLiteral("elcProp_0"));
    auto *page0Layout = new QVBoxLayout(page0);
    page0Layout->setContentsMargins(0, 0, 0, 0);
    auto *propBar = new QHBoxLayout;
    // Two buttons share the caption "引用", so the handler has to tell them apart by their keys, Sel
    // and Import.
    tbrProp = mdlGridEx::MakeKeyedToolBar(
        page0, QStringLiteral("tbrProp"),
        {{u"增加", "Add"}, {u"新增", "AddNew"}, {u"引用", "Sel"}, {u"修改", "Edit"}, {u"更名", "ReName"},
         {u"删除", "Delete"}, {u"查看", "Find"}, {u"引用", "Import"}, {u"导出", "Export"}, {u"打印", "Print"}},
        [this](const QString &key) { tbrProp_ButtonClick(key); });
    // Sel and Delete are the two that start out visible; InitGridAndToolBar and SetCtrlState show
    // others by record type.
    for (const char *hidden : {"Add", "AddNew", "Edit", "ReName", "Find", "Import", "Export", "Print"})
        mdlGridEx::KeyedButton(tbrProp, hidden)->setVisible(false);
    for (const auto &[key, tip] : {std::pair{"Add", u"增加记录"}, {"Edit", u"修改记录"}, {"Delete", u"删除记录"},
                                   {"Find", u"点击查看大图"}, {"Export", u"导出到Excel"}, {"Print", u"设计输入框形式"}})
        mdlGridEx::KeyedButton(tbrProp, key)->setToolTip(QString::fromUtf16(tip));
    lblTXM = new QLabel(QStringLiteral("条码"), page0);
    lblTXM->setObjectName(QStringLiteral("lblTXM"));
    txtBarCode = new QLineEdit(page0);
    txtBarCode->setObjectName(QStringLiteral("txtBarCode"));
    propBar->addWidget(tbrProp);
    propBar->addStretch(1);
    propBar->addWidget(lblTXM);
    propBar->addWidget(txtBarCode);
    page0Layout->addLayout(propBar);
    grdPage = new FlexGrid(page0);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    page0Layout->addWidget(grdPage, 1);
    connectDetailRules();
    connectScanning();
    connectDateEditor();
    TabProp->addTab(page0, QStringLiteral("明细"));
    auto *page1 = new QWidget(TabProp);
    page1->setObjectName(QStringLiteral("elcProp_1"));
    auto *page1Layout = new QVBoxLayout(page1);
    auto *flowBar = new QHBoxLayout;
    flowBar->addWidget(new QLabel(QStringLiteral("流程选择"), page1));
    cmbFlow = new QComboBox(page1);
    cmbFlow->setObjectName(QStringLiteral("cmbFlow"));
    connect(cmbFlow, &QComboBox::activated, this, [this] { cmbFlow_Click(); });
    flowBar->addWidget(cmbFlow, 1);
    page1Layout->addLayout(flowBar);
    page1Layout->addWidget(new QLabel(QStringLiteral("已审核步骤"), page1));
    grdAuth = new FlexGrid(page1);
    grdAuth->setObjectName(QStringLiteral("grdAuth"));
    connect(grdAuth, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { grdAuth_MouseDown(button); });
    connect(grdAuth, &FlexGrid::BeforeEdit, this, &dlgInputEx::grdAuth_BeforeEdit);
    connect(grdAuth, &FlexGrid::CellButtonClick, this, &dlgInputEx::grdAuth_CellButtonClick);
    page1Layout->addWidget(grdAuth, 1);
    page1Layout->addWidget(new QLabel(QStringLiteral("流程信息"), page1));
    grdAuthStep = new FlexGrid(page1);
    grdAuthStep->setObjectName(QStringLiteral("grdAuthStep"));
    page1Layout->addWidget(grdAuthStep, 1);
    TabProp->addTab(page1, QStringLiteral("审批流程"));
    vertical->addWidget(top);
    vertical->addWidget(TabProp);
    // The fields keep their height; the detail rows take what is left.
    vertical->setStretchFactor(0, 0);
    vertical->setStretchFactor(1, 1);
    main->addWidget(vertical, 1);

    auto *bottom = new QHBoxLayout;
    chkCheckCode = new QCheckBox(QStringLiteral("编码校验"), this);
    chkCheckCode->setObjectName(QStringLiteral("chkCheckCode"));
    // clicked is sent for the user's click and not by setChecked, so restoring the saved state in
    // InitGridAndToolBar does not change mstrCheckCode.
    connect(chkCheckCode, &QCheckBox::clicked, this,
            [this] { mstrCheckCode = chkCheckCode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); });
    chkAddType = new QCheckBox(QStringLiteral("连续增加"), this);
    chkAddType->setObjectName(QStringLiteral("chkAddType"));
    cmdAddLike = new QPushButton(QStringLiteral("复制增加"), this);
    cmdAddLike->setObjectName(QStringLiteral("cmdAddLike"));
    cmdAddLike->setAutoDefault(false);
    connect(cmdAddLike, &QPushButton::clicked, this, &dlgInputEx::cmdAddLike_Click);
    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"打印", "Print"}, {u"导出", "Excel"}, {u"设置", "Set"}, {u"设计", "Design"},
                                          {u"审核", "Audit"}, {u"执行", "Exec"}, {u"确定", "OK"},
                                          {u"提交", "BatchSubmit"}, {u"取消", "Cancel"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });
    for (const char *hidden : {"Excel", "Set", "Audit", "Exec", "BatchSubmit"})
        mdlGridEx::KeyedButton(tbrTop, hidden)->setVisible(false);
    for (const auto &[key, tip] : {std::pair{"Print", u"打印预览单据"}, {"Set", u"报表设置"}, {"Design", u"设计输入表格形式"},
                                   {"OK", u"确定操作"}, {"Cancel", u"取消操作"}})
        mdlGridEx::KeyedButton(tbrTop, key)->setToolTip(QString::fromUtf16(tip));
    auto dropDown = [this](const char *button, std::initializer_list<std::pair<const char16_t *, const char *>> items) {
        auto *menu = new QMenu(this);
        for (const auto &[caption, key] : items) {
            QAction *item = menu->addAction(QString::fromUtf16(caption));
            item->setObjectName(QString::fromLatin1(key));
            // The lambda needs its own copy of the key, since the loop variables are gone by the
            // time the menu item is triggered.
            const QString k = QString::fromLatin1(key);
            connect(item, &QAction::triggered, this, [this, k] { tbrTop_ButtonMenuClick(k); });
        }
        mdlGridEx::KeyedButton(tbrTop, button)->setMenu(menu);
    };
    dropDown("Print", {{u"直接打印", "PrintDirect"}, {u"报表设置", "PrintSet"}});
    dropDown("Design", {{u"导出设计样式", "styleexp"},
                        {u"导入设计样式", "styleimp"},
                        {u"设置校验字段", "SetField"},
                        {u"设置保密字段", "setcryptfield"},
                        {u"设置严管字段", "setfieldstrict"}});
    cmbFile = new QComboBox(this);
    cmbFile->setObjectName(QStringLiteral("cmbFile"));
    cmbFile->setMinimumWidth(127); // 1900 twips
    // The template list is placed directly before the Set button.
    tbrTop->insertWidget(mdlGridEx::KeyedButton(tbrTop, "Set"), cmbFile);
    // Changes made by code do not arrive here, so LoadRptFileList and ProcDesign set
    // mstrRptFileName themselves.
    connect(cmbFile, &QComboBox::activated, this, [this] { mstrRptFileName = cmbFile->currentText(); });
    bottom->addWidget(chkCheckCode);
    bottom->addWidget(chkAddType);
    bottom->addWidget(cmdAddLike);
    bottom->addStretch(1);
    bottom->addWidget(tbrTop);
    main->addLayout(bottom);
    cmdAddLike->hide();
    // At 15 twips to the pixel, 14988 / 15 = 999.2 and 7092 / 15 = 472.8, both rounded.
    resize(999, 473); // 14988 x 7092 twips
}

// Stores the request without building fields or reading the definition, both of which wait for the
// first show. The detail settings made here through SetSub are presets: when glngSysVer is at
// least 1, InitDynamicControl replaces each one for which the definition has a column, even by an
// empty text.
void dlgInputEx::Init(int lngOperType, int lngGridType, int lParentID, FlexGrid *grid, const Recordset *rs,
                      const QString &strObjDetail, const Recordset *rsParent, const QString &strTableGroup, int lMsgID)
{
    mlngOperType = lngOperType;
    mlngGridType = lngGridType;
    mlngObjID = lParentID;
    mstrObjDetail = strObjDetail;
    mrsParent = rsParent ? rsParent->Clone() : nullptr;
    mgrdOwner = grid;
    if (rs)
        mAdoRs = rs->Clone();
    // 2 is the result of a cancelled dialog and stands until something sets another; hideDialog
    // turns 1 into Accepted and any other value into Rejected.
    mRet = 2;
    mblnLayoutDone = false;
    // -1 lets the details panel on the left appear. It has to be set before the switch, because
    // SetSub overwrites it, and the value 0 used there keeps the panel folded away.
    mlngShowNav = -1;
    mstrTableGroup = strTableGroup;
    mlngMsgID = lMsgID;
    mblnSaveDone = false;
    mlngSoftID = glngSoftID;
    mlngPropType = 0;
    // Presets by record type. A property type above 0 later brings up the bar code box, and the
    // types that call SetSub also get their detail table, its grid type and the related view to
    // pick from.
    switch (lngGridType) {
    case 4051:
    case 4082: mlngPropType = 6; break;
    case 4054: mlngPropType = 7; break;
    case 6003:
    case 6028:
        mlngPropType = 6;
        // Type 6028 shares this case with 6003. The related ID is taken from the record when an
        // existing one is edited; otherwise the member keeps its value.
        if (lngOperType == 3 && mAdoRs && !mAdoRs->IsEOF())
            mlngRelID = int(vb::Val(mAdoRs->Text(QStringLiteral("RelID"))));
        break;
    case 6022: SetSub(QStringLiteral("Equip_JYJLD"), 6023, QStringLiteral("v_Equip_JYJH"), QStringLiteral("DateN"), 0); break;
    case 6026:
        mlngPropType = 6;
        SetSub(QStringLiteral("Equip_SYD"), 6028, QStringLiteral("v_EquipMent"), QStringLiteral("BookInDate"), 0);
        break;
    case 6027:
    case 6073:
        mlngPropType = 6;
        SetSub(QStringLiteral("Equip_IOD"), 6028, QStringLiteral("v_EquipMent"), QStringLiteral("BookInDate"), 0);
        break;
    case 6053:
        mlngPropType = 6;
        SetSub(QStringLiteral("Equip_DBD"), 6028, QStringLiteral("v_EquipMent"), QStringLiteral("BookInDate"), 0);
        break;
    default: break;
    }
    // Operation 5 is the approval of an existing record. Mode 1 lets IsHasStartFlow pass without a
    // flow of the user's own, hides printing and locks the detail toolbar.
    if (lngOperType == 5)
        mlngAuthMode = 1;
}

// Sets the detail side in one call. The view name is derived from the table, so "Equip_SYD" gives
// "v_Equip_SYD".
void dlgInputEx::SetSub(const QString &strTableSub, int lGridTypeC, const QString &strTableRel,
                        const QString &strDateCode, int lngShowNav)
{
    mlngShowNav = lngShowNav;
    mlngGridTypeC = lGridTypeC;
    mstrTableSub = strTableSub;
    mstrTableSubView = QStringLiteral("v_") + strTableSub;
    mstrTableRel = strTableRel;
    mstrDateCode = strDateCode;
}

// Joins the type's parent path and the owner's code with a backslash: "Docs" and code "A01" give
// "Docs\A01". Without a current parent row the parent path is returned alone.
QString dlgInputEx::GetRelPath() const
{
    if (!mrsParent || mrsParent->IsEOF() || mrsParent->IsBOF())
        return mstrParentPath;
    return mstrParentPath + QStringLiteral("\\") + mrsParent->Text(QStringLiteral("Code"));
}

// Copies a chosen material into the entry fields. The amount goes to both JGAmount and Amount;
// SetFieldText ignores names the record type does not define, so the same list serves types with
// different fields.
void dlgInputEx::SetMtl(const clsMtl &tMtl)
{
    if (!mCtrlItems)
        return;
    const std::pair<const char *, QString> values[] = {
        {"CLCode", tMtl.Code},
        {"CLName", tMtl.name},
        {"Unit", tMtl.Unit},
        {"XHType", tMtl.XHType},
        {"JGAmount", vb::NumText(tMtl.Amount())},
        {"Amount", vb::NumText(tMtl.Amount())},
        {"ProductArea", tMtl.ProductArea},
        {"CostPrice", vb::NumText(tMtl.CostPrice)},
    };
    for (const auto &[field, text] : values)
        SetFieldText(QString::fromLatin1(field), text);
}

// Answers true at once when the type needs no approval or the dialog is itself in an approval
// mode. Otherwise it looks up the flow the user may start and leaves it in mlngFlowID, where 0
// means none; the refusal is shown here, so the caller need not explain it.
bool dlgInputEx::IsHasStartFlow()
{
    if (mlngNeedAuth != 1 || mlngAuthMode != 0)
        return true;
    mlngFlowID = mdlDoc::LoadUserFlowList(dataDb(), gstrUserName, mlngGridType);
    if (mlngFlowID != 0)
        return true;
    ui::MsgBox(QStringLiteral("用户") + gstrUserName + QStringLiteral("无发起流程权限，请联系管理员开通"), ui::vbExclamation);
    return false;
}

ControlItem *dlgInputEx::Field(const QString &name) const
{
    return mCtrlItems ? mCtrlItems->GetItem(name) : nullptr;
}

// Empty both for a field that is empty and for one the record type does not have; call Field to
// tell them apart.
QString dlgInputEx::FieldText(const QString &name) const
{
    ControlItem *item = Field(name);
    return item ? item->Text() : QString();
}

void dlgInputEx::SetFieldText(const QString &name, const QString &text)
{
    if (ControlItem *item = Field(name))
        item->SetText(text);
}

QAction *dlgInputEx::TopButton(const QString &key) const
{
    // The temporary Latin-1 array lives until the end of the full expression, so the pointer holds
    // during the call; keys must therefore be plain Latin-1 text.
    return mdlGridEx::KeyedButton(tbrTop, key.toLatin1().constData());
}

QAction *dlgInputEx::PropButton(const QString &key) const
{
    return mdlGridEx::KeyedButton(tbrProp, key.toLatin1().constData());
}

void dlgInputEx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog receives a show event each time it is shown, and the flag keeps the loading to the
    // first. It is set before Form_Load so that another show event during the load, for instance
    // around a message box, cannot start it again.
    if (!mLoaded) {
        mLoaded = true;
        Form_Load();
    }
}

// The order matters. InitDynamicControl comes first because it sets the group table, the approval
// flag and the select-button flag that the steps below test, and the fields must exist before
// SerialControls can fill them.
void dlgInputEx::Form_Load()
{
    mblnChanged = false;
    mblnCancel = false;
    txtDetail->setPlainText(mstrObjDetail);
    const bool built = InitDynamicControl();
    LoadRptFileList();
    // The left panel shows the owner's details; without them it stays folded away.
    if (auto *split = findChild<QSplitter *>(QStringLiteral("elcMain"))) {
        // Read under the key that Form_Unload writes; -1 means that no width has been stored for
        // this type.
        const int saved = mdlReg::GetRegSetting(QStringLiteral("dlgInputExelcTop") + QString::number(mlngGridType), -1).toInt();
        const bool show = mlngShowNav == -1 && (!mstrObjDetail.isEmpty() || mlngShowSelObj == 1 || saved > 0);
        split->widget(0)->setVisible(show);
        // A stored width of 240 gives 240 to the left part, a panel shown without one gets 180,
        // and a hidden panel gets 0. The splitter scales these numbers to the space it has.
        split->setSizes({show ? (saved > 0 ? saved : 180) : 0, 800});
    }
    // The negative owner IDs are special cases in which the owner can be chosen in the dialog. A
    // group table not listed here leaves the caption empty, and the button then stays hidden.
    if (mlngObjID == -1 || mlngObjID == -2 || mlngObjID == -3 || mlngShowSelObj == 1) {
        QString caption;
        if (mstrTableGroup == QLatin1String("HTB") || mstrTableGroup == QLatin1String("HT_Group")
            || mstrTableGroup == QLatin1String("HT_SB"))
            caption = QStringLiteral("选择合同项目");
        else if (mstrTableGroup == QLatin1String("RS_EmpGroup") || mstrTableGroup == QLatin1String("RS_Employee"))
            caption = QStringLiteral("选择人员");
        else if (mstrTableGroup == QLatin1String("EquipMent"))
            caption = QStringLiteral("选择设备");
        cmdSelObj->setText(caption);
        cmdSelObj->setVisible(!caption.isEmpty());
        // Owner ID -3 opens the record for viewing, as the window title set in InitDynamicControl
        // says, so there is nothing to confirm.
        if (mlngObjID == -3)
            TopButton(QStringLiteral("OK"))->setVisible(false);
    }
    // IsHasStartFlow stands first in the condition, so it runs for every operation and sets
    // mlngFlowID even for an edit. Being turned away applies to the adding operations 2 and 8.
    if (!IsHasStartFlow() && (mlngOperType == 2 || mlngOperType == 8)) {
        done(QDialog::Rejected);
        return;
    }
    // SetCtrlState has to come last: it masks and locks fields by the lists that
    // InitGridAndToolBar reads, and it needs the texts that SerialControls has filled in.
    if (built && SerialControls(true, mlngOperType)) {
        InitGridAndToolBar();
        SetCtrlState();
    } else if (mblnFlowDone) {
        done(QDialog::Rejected);
        return;
    }
    // A record without detail rows or approval needs no more room than its fields.
    if (!TabProp->isVisibleTo(this)) {
        // The width does not go below 613 pixels even when the fields would fit into less.
        const QSize hint = sizeHint();
        resize(std::max(hint.width(), 613), hint.height());
    }
    mblnLayoutDone = true;
    // Filling the fields may have marked the record as changed. Clearing the flag at the end keeps
    // closeEvent from asking about a record the user has not touched.
    mblnChanged = false;
}

// Reads the type's row in DBTblList into the members and then creates the entry fields. False
// means no system database, no fields for the type, or a database error; an error is logged and
// not shown, and Form_Load then skips filling the fields.
bool dlgInputEx::InitDynamicControl()
{
    if (!gDbSys)
        return false;
    try {
        auto def = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM DBTblList WHERE ID = ?"), {mlngGridType});
        if (!def)
            throw VbError(VbErr::DbFailure, gDbSys->LastError());
        if (def->IsEOF())
            throw VbError(3021, QStringLiteral("记录类型没有定义：") + QString::number(mlngGridType));
        def->MoveFirst();
        // A column the definition table lacks leaves the member as it was, so values from Init or
        // SetSub survive there. A column that exists overwrites the member even when it is empty.
        auto text = [&](const char *column, QString &target) {
            if (def->HasField(QString::fromLatin1(column)))
                target = def->Text(QString::fromLatin1(column));
        };
        // The leading number of the text counts, so an empty column sets the member to 0.
        auto number = [&](const char *column, int &target) {
            if (def->HasField(QString::fromLatin1(column)))
                target = int(vb::Val(def->Text(QString::fromLatin1(column))));
        };
        text("tblName", mstrTableName);
        // Unlike the other texts, an empty group does not erase the one passed to Init.
        if (!def->Text(QStringLiteral("TableGroup")).isEmpty())
            mstrTableGroup = def->Text(QStringLiteral("TableGroup"));
        text("Caption", mstrCaption);
        text("ParentPath", mstrParentPath);
        text("RptFileName", mstrRptFileName);
        // An empty AutoCode counts as no automatic code.
        mblnAutoCode = vb::Val(def->Text(QStringLiteral("AutoCode"))) != 0;
        text("PreCode", mstrPreCode);
        text("DateField", mstrDateField);
        text("Format", mstrFormat);
        number("NeedAuth", mlngNeedAuth);
        // PID is the relation column unless the definition names another. A RelField that is blank
        // after trimming falls back to it, because saving detail rows needs a usable column name.
        mstrRelField = QStringLiteral("PID");
        if (glngSysVer >= 1) {
            text("TableView", mstrTableView);
            text("TableSub", mstrTableSub);
            text("TableSubView", mstrTableSubView);
            text("DateCode", mstrDateCode);
            text("TableRel", mstrTableRel);
            number("GridTypeC", mlngGridTypeC);
            text("TGField", mstrTGField);
            text("RelField", mstrRelField);
            mstrRelField = mstrRelField.trimmed();
            if (mstrRelField.isEmpty())
                mstrRelField = QStringLiteral("PID");
            number("PropType", mlngPropType);
            // Read into a local variable first, so that a definition without a positive MsgID
            // leaves the one given to Init in force for the right checks.
            int msgID = 0;
            number("MsgID", msgID);
            if (msgID > 0)
                mlngMsgID = msgID;
        }
        if (glngSysVer > 3) {
            number("ShowSelObj", mlngShowSelObj);
            number("GridTypeG", mlngGridTypeG);
            number("ShowExec", mlngShowExec);
        }
        // Comes after the definition has been read, since a request for the select button goes
        // before the stored setting.
        if (mlngShowSelObjReq == 1)
            mlngShowSelObj = 1;
        if (mlngObjID == -3)
            setWindowTitle(mstrCaption + QStringLiteral("查看"));

        auto rows = mdlControl::OpenEntryFieldRows(*gDbSys, mlngGridType);
        if (!rows)
            throw VbError(VbErr::DbFailure, gDbSys->LastError());
        if (rows->IsEOF()) {
            // When the record is only being viewed, missing fields are passed over without a
            // message.
            if (mlngObjID != -3)
                ui::MsgBox(kNoFields, ui::vbExclamation);
            frameAuth->hide();
            return false;
        }
        rows->MoveFirst();
        mCtrlItems = new ControlItems(this);
        // The frame and the remark boxes are handed over before InitControls creates the fields.
        // The 3 matches the three txtRemark boxes that buildWindow made.
        mCtrlItems->SetForm(this, frameParent);
        mCtrlItems->SetRemarkTextBox(this, 3);
        mdlControl::InitControls(*mCtrlItems, *rows);
        connectFieldRules();
        int right = 0, bottom = 0;
        for (QWidget *w : frameParent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Hidden children, such as unused remark boxes and the flag labels, must not enlarge
            // the area. isHidden tests the widget's own state, whereas isVisible would also depend
            // on its parents being shown.
            if (w->isHidden())
                continue;
            right = std::max(right, w->geometry().right());
            bottom = std::max(bottom, w->geometry().bottom());
        }

        // An explicit caption flag takes the place of the operation suffix. An operation code not
        // listed here leaves the title as it was.
        if (!mstrCaptionFlag.isEmpty())
            setWindowTitle(mstrCaption + QStringLiteral("_") + mstrCaptionFlag);
        else if (mlngOperType == 2 || mlngOperType == 8)
            setWindowTitle(mstrCaption + QStringLiteral("_增加"));
        else if (mlngOperType == 3)
            setWindowTitle(mstrCaption + QStringLiteral("_修改"));
        else if (mlngOperType == 5)
            setWindowTitle(mstrCaption + QStringLiteral("_审批"));
        if (mstrTableName == QLatin1String("Equip_DBM"))
            mstrTableGroup = QStringLiteral("equip_group");

        if (mCtrlItems->Rows > 20) {
            VScrollFrame->setVisible(true);
            // With 25 rows the bar runs from 0 to 25 in pages of 20; each change reaches MoveStep
            // through the handler connected in buildWindow.
            VScrollFrame->setRange(0, mCtrlItems->Rows);
            VScrollFrame->setPageStep(20);
            // Twenty rows show; the bar brings the others into view.
            const int rowPixels = frameParent->fontMetrics().height() + 10;
            // A font height of 16 makes a row 26 pixels, so the frame asks for at most 26 * 20 =
            // 520 pixels in height.
            frameParent->setMinimumSize(right + 12, std::min(bottom + 12, rowPixels * 20));
        } else {
            VScrollFrame->setVisible(false);
            frameParent->setMinimumSize(right + 12, bottom + 12);
        }
        mFieldsBuilt = true;
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitDynamicControl"), {}, e.Number, e.Text);
        return false;
    }
}

// Fills the template list for the record type and keeps mstrRptFileName equal to the entry shown.
// It runs after InitDynamicControl, whose template name it needs when the list is empty.
void dlgInputEx::LoadRptFileList()
{
    if (!gDbSys)
        return;
    cmbFile->clear();
    QString key = QStringLiteral("*");
    mdlControl::LoadComboListBySql(cmbFile, *gDbSys,
                                   QStringLiteral("SELECT * FROM DBTblDftRpt WHERE ObjID = %1 ORDER BY OrderNo, ID")
                                       .arg(mlngGridType),
                                   QStringLiteral("FileName"), key, false);
    // Without listed templates the box becomes editable and offers the name from the definition,
    // so that a name can still be typed.
    if (cmbFile->count() == 0) {
        cmbFile->setEditable(true);
        cmbFile->setEditText(mstrRptFileName);
        return;
    }
    int index = mdlReg::GetRegSetting(QStringLiteral("dlgInputExcmbFile") + QString::number(mlngGridType), 0).toInt();
    // The stored index may no longer fit the list: 4 with three templates becomes 2, and a
    // negative one becomes 0.
    if (index < 0)
        index = 0;
    if (index >= cmbFile->count())
        index = cmbFile->count() - 1;
    cmbFile->setCurrentIndex(index);
    mstrRptFileName = cmbFile->currentText();
}

// Sets visibility in layers in which a later step overrides an earlier one: first the property
// type, then the record type, then audit, execution and approval. Moving a step changes which
// buttons remain. It also loads the three field lists that SetCtrlState and fieldMasked work with.
void dlgInputEx::InitGridAndToolBar()
{
    if (mlngGridTypeC > 0) {
        mdlGridEx::InitGridByType(*grdPage, mlngGridTypeC, true, 0);
        mdlGridEx::InitGridComboList(*grdPage, mlngGridTypeC);
        // Stored detail rows are loaded for editing and approving; the grid needs its columns from
        // InitGridByType before that.
        if (mlngOperType == 3 || mlngOperType == 5)
            LoadProp();
    }
    cmdAddLike->setVisible(mlngGridType == 6027);
    chkAddType->setChecked(vb::Val(mdlReg::GetRegSetting(typeKey("AddType", mlngGridType), 0).toString()) != 0);
    // Adding one record after another has no meaning while an existing one is edited.
    chkAddType->setVisible(mlngOperType != 3);
    const QString checkCode = QString::number(
        int(vb::Val(mdlReg::GetRegSetting(QStringLiteral("dlgInputExCheckCode") + QString::number(mlngGridType), 1)
                        .toString())));
    // The box defaults to ticked. Its state is restored although it is hidden, because Form_Unload
    // writes it back and would otherwise overwrite the stored choice.
    chkCheckCode->setChecked(checkCode != QLatin1String("0"));
    chkCheckCode->hide();
    // The code of a new record is always tested for duplicates, whatever the box says.
    mstrCheckCode = QStringLiteral("1");
    mstrFieldList = mdlSystem::GetParm(QStringLiteral("fieldlist") + mstrTableName,
                                       mstrTableGroup == QLatin1String("Pub_CusGroup")
                                           ? QStringLiteral("Code|Name|QQ|MobileTel|Phone|CorpWebUrl")
                                           : QString());
    mstrFieldCrypt = mdlSystem::GetParm(typeKey("fieldcrypt", mlngGridType), {});
    mstrFieldStrict = mdlSystem::GetParm(typeKey("fieldstrict", mlngGridType), {});
    lblTXM->setVisible(mlngPropType > 0);
    txtBarCode->setVisible(mlngPropType > 0);
    if (mlngPropType == 6)
        PropButton(QStringLiteral("Add"))->setVisible(false);
    // Add starts out hidden and the default case shows it, so it stays hidden for the types listed
    // here without a line that shows it, for example 6027, 6053 and 6073.
    switch (mlngGridType) {
    case 4051: PropButton(QStringLiteral("Add"))->setVisible(true); break;
    case 5036: PropButton(QStringLiteral("Export"))->setVisible(true); break;
    case 5101: TopButton(QStringLiteral("Print"))->setVisible(false); break;
    case 6022:
        lblTXM->hide();
        txtBarCode->hide();
        break;
    case 6027:
        cmdAddLike->setText(QStringLiteral("入库确定"));
        cmdAddLike->hide();
        break;
    case 6053:
    case 6073:
    case 6093: break;
    default: PropButton(QStringLiteral("Add"))->setVisible(true); break;
    }
    if (gstrCheckList.indexOf(QString::number(mlngGridType) + QStringLiteral(",")) >= 0) {
        QAction *audit = TopButton(QStringLiteral("Audit"));
        audit->setVisible(true);
        lblFlag->setVisible(true);
        lblFlag->setText(mlngCheckFlag == 1 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
        // The caption also carries the state: tbrTop_ButtonClick compares it with gstrAuditCaption
        // to choose between auditing and undoing it.
        audit->setText(mlngCheckFlag != 0 ? gstrUnAuditCaption : gstrAuditCaption);
    } else {
        lblFlag->setVisible(false);
    }
    if (mlngShowExec == 1) {
        TopButton(QStringLiteral("Exec"))->setVisible(true);
        lblExec->setVisible(true);
        lblExec->setText(mlngFlagE != 0 ? QStringLiteral("已执行") : QStringLiteral("未执行"));
        // Flag 0 puts "执行" on the button, and a click then passes 1 to ProcExec; any other flag
        // shows "反执行" and passes 0. Changing a caption here means changing the comparison in
        // tbrTop_ButtonClick as well.
        TopButton(QStringLiteral("Exec"))->setText(mlngFlagE != 0 ? QStringLiteral("反执行") : QStringLiteral("执行"));
    }
    if (width() < 577) // 8658 twips
        resize(613, height());
    if (mlngAuthMode > 0 || mlngNeedAuth == 1) {
        // Printing is taken away while the record is being approved, and for every record under
        // approval when glngPrintFlagAuth is 1.
        if (mlngAuthMode == 1 || glngPrintFlagAuth == 1) {
            TopButton(QStringLiteral("Print"))->setVisible(false);
            cmbFile->hide();
        }
        frameAuth->show();
        mdlGridEx::InitGridByType(*grdAuth, 95, true, 0);
        LoadAuthInfo();
        mdlSystem::LoadCmbList(cmbAuthResult, QStringLiteral("AuthResult"));
        // A combo box selects its first entry when it is filled. Resetting to -1 leaves the result
        // blank, so that the approver has to make a choice.
        cmbAuthResult->setCurrentIndex(-1);
        if (mlngAuthMode == 1)
            tbrProp->setEnabled(false);
    } else {
        frameAuth->hide();
    }
    // Without a related table there is nothing to pick rows from.
    if (mstrTableRel.isEmpty())
        PropButton(QStringLiteral("Sel"))->setVisible(false);
    // The tab strip shows only where the record has detail rows or an approval.
    const bool tabs = mlngGridTypeC > 0 || mlngAuthMode > 0 || mlngNeedAuth == 1;
    TabProp->setVisible(tabs);
    if (tabs) {
        TabProp->setTabVisible(1, mlngAuthMode > 0 || mlngNeedAuth == 1);
        TabProp->setTabVisible(0, mlngGridTypeC > 0);
        // The detail page opens first when there is one; otherwise the approval page is the one
        // visible.
        TabProp->setCurrentIndex(mlngGridTypeC > 0 ? 0 : 1);
    }
}

QStringList dlgInputEx::listNames(const QString &list) const
{
    // "Code|Name|" splits into Code, Name and an empty rest, which is dropped; "Code|Name" without
    // the final bar yields Code alone. split returns at least one entry even for an empty list, so
    // removeLast has something to remove.
    QStringList names = list.split(QLatin1Char('|'));
    names.removeLast(); // only names that a "|" ends
    return names;
}

// True when the user lacks right 6 and the field is on the confidential list. It reads the list at
// each call, so a change made through the Design menu counts at once.
bool dlgInputEx::fieldMasked(const QString &field) const
{
    if (mstrFieldCrypt.isEmpty() || !mdlSystem::IsOperDenied(mlngMsgID, 6))
        return false;
    return listNames(mstrFieldCrypt).contains(field, Qt::CaseInsensitive);
}

// Applies the user's rights and the type's own rules to the finished fields. It belongs after the
// fields are filled, because masking replaces the text found in them.
void dlgInputEx::SetCtrlState()
{
    if (!mCtrlItems)
        return;
    if (mlngGridType == 6003)
        PropButton(QStringLiteral("Add"))->setVisible(true);
    if (mdlSystem::IsOperDenied(mlngMsgID, 5))
        TopButton(QStringLiteral("Audit"))->setVisible(false);
    // A new record (operations 2 and 8) keeps these fields open, since their first value has to be
    // entered by someone.
    if (mlngOperType != 2 && mlngOperType != 8 && !mstrFieldStrict.isEmpty() && mdlSystem::IsOperDenied(mlngMsgID, 10)) {
        for (const QString &name : listNames(mstrFieldStrict))
            if (ControlItem *item = Field(name))
                item->SetEnabled(false);
    }
    if (!mstrFieldCrypt.isEmpty() && mdlSystem::IsOperDenied(mlngMsgID, 6)) {
        for (const QString &name : listNames(mstrFieldCrypt)) {
            ControlItem *item = Field(name);
            if (!item)
                continue;
            // A text box keeps its length but shows stars, so "13800" becomes "*****", and from
            // then on the control holds the stars instead of the value. Other kinds of control
            // cannot show stars and are hidden.
            item->SetEnabled(false);
            if (item->ControlType == CtrlType::TextBox)
                item->SetText(QString(item->Text().size(), QLatin1Char('*')));
            else
                item->SetVisible(false);
        }
    }
    if (mlngGridType == 4108) {
        for (const char *name : {"ZCIOType", "JCState"})
            if (ControlItem *item = Field(QString::fromLatin1(name)))
                item->SetEnabled(false);
    }
    // The kind of equipment decides which subtype is open: "固定资产" clears and locks EquipType1 and
    // opens EquipType2, "库存物资" does the reverse. Any other kind leaves both as they are. Clearing
    // the locked one keeps a subtype of the other kind from remaining.
    if ((mlngGridType == 5101 || mlngGridType == 5106) && mCtrlItems->Enalble()) {
        const QString type = FieldText(QStringLiteral("EquipType"));
        ControlItem *one = Field(QStringLiteral("EquipType1"));
        ControlItem *two = Field(QStringLiteral("EquipType2"));
        if (type == QStringLiteral("固定资产")) {
            if (one) {
                one->SetEnabled(false);
                one->SetText(QString());
            }
            if (two)
                two->SetEnabled(true);
        } else if (type == QStringLiteral("库存物资")) {
            if (one)
                one->SetEnabled(true);
            if (two) {
                two->SetEnabled(false);
                two->SetText(QString());
            }
        }
    }
}

void dlgInputEx::tbrTop_ButtonClick(const QString &key)
{
    // Keys are compared in lower case, so the spelling used when the toolbar was built does not
    // matter here. A key without a branch does nothing.
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        ProcSave(true);
    } else if (k == QLatin1String("batchsubmit")) {
        SaveAuthInfo();
    } else if (k == QLatin1String("cancel")) {
        ProcCancel();
    } else if (k == QLatin1String("print") || k == QLatin1String("printpreview")) {
        // The record is saved first; the dialog stays open.
        if (ProcSave(false))
            ProcPrintPreview(0, 0);
    } else if (k == QLatin1String("audit")) {
        // The caption tells the present state: the audit caption asks for auditing (1), any other
        // for undoing it (0).
        ProcAudit(TopButton(QStringLiteral("Audit"))->text() == gstrAuditCaption ? 1 : 0);
    } else if (k == QLatin1String("exec")) {
        ProcExec(TopButton(QStringLiteral("Exec"))->text() == QStringLiteral("执行") ? 1 : 0);
    } else if (k == QLatin1String("design")) {
        if (mdlSystem::IsOperDenied(mlngMsgID, 6)) {
            ui::MsgBox(QStringLiteral("您没有权限执行此项操作，需要获得相应的操作执行权限！"), ui::vbExclamation);
            return;
        }
        ProcDesign();
    }
}

void dlgInputEx::ProcDesign()
{
    mdlNav::DesignerRequest request;
    request.ObjID = mlngGridType;
    request.SoftID = mlngSoftID;
    request.RptTable = QStringLiteral("DBTblDftRpt");
    // The designer is opened over the main window when that exists and over this dialog otherwise.
    QWidget *main = frmMain::instance();
    if (mdlNav::ShowDesigner(main ? main : this, request).Ret != 1)
        return;
    // The templates may have changed: the list is read again, the choice made before kept.
    const QString chosen = cmbFile->currentText();
    LoadRptFileList();
    // Reloading has selected the entry from the stored setting, so the former choice is looked up
    // by name. If that template is gone, the entry selected by the reload stands.
    if (const int index = cmbFile->findText(chosen); index >= 0 && !chosen.isEmpty()) {
        cmbFile->setCurrentIndex(index);
        mstrRptFileName = chosen;
    }
}

void dlgInputEx::tbrTop_ButtonMenuClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("printdirect") || k == QLatin1String("printset")) {
        // The two arguments tell the uses apart: "printset" passes 1 and 0, "printdirect" passes 0
        // and 1, and the plain Print button passes 0 and 0.
        ProcPrintPreview(k == QLatin1String("printset") ? 1 : 0, k == QLatin1String("printdirect") ? 1 : 0);
        return;
    }
    const QString refusal = QStringLiteral("您没有权限执行此项操作，需要获得相应的操作执行权限！");
    if (k == QLatin1String("styleimp") || k == QLatin1String("styleexp")) {
        // A style file changes the definition of the record type for every user.
        if (mdlSystem::IsOperDenied(mlngMsgID, 6)) {
            ui::MsgBox(refusal, ui::vbExclamation);
            return;
        }
        // 1 imports and -1 exports. A type without detail rows has no grid layout to take along,
        // so a null grid is passed.
        mdlGridEx::GridDispImpExp(k == QLatin1String("styleimp") ? 1 : -1, mlngGridTypeC > 0 ? grdPage : nullptr,
                                  mlngGridTypeC, 0, mlngGridType);
        return;
    }
    int mode = 0;
    QString code;
    // The three field commands share the code below. Each picks the mode of the choice dialog, the
    // name of the stored setting, such as "fieldcrypt6022" for type 6022, and the member that
    // holds the list.
    QString *list = nullptr;
    if (k == QLatin1String("setfield")) {
        mode = 15;
        code = QStringLiteral("fieldlist") + mstrTableName;
        list = &mstrFieldList;
    } else if (k == QLatin1String("setcryptfield")) {
        mode = 19;
        code = typeKey("fieldcrypt", mlngGridType);
        list = &mstrFieldCrypt;
    } else if (k == QLatin1String("setfieldstrict")) {
        mode = 20;
        code = typeKey("fieldstrict", mlngGridType);
        list = &mstrFieldStrict;
    } else {
        return;
    }
    // The field lists are shared by every user of the record type: only an administrator.
    if (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1)) {
        ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
        return;
    }
    dlgInput input(this);
    input.SetGridType(mlngGridType);
    QString current = *list;
    // The stored form ends each name with a bar, which listNames relies on; the choice dialog is
    // given "Code|Name" for "Code|Name|".
    if (current.endsWith(QLatin1Char('|')))
        current.chop(1);
    input.Init(mode, current);
    input.exec();
    if (input.mRet != 1)
        return;
    const QString chosen = input.CheckedKeys();
    // The member is changed after the setting has been stored, so a failed save leaves dialog and
    // database with the same list.
    if (!mdlSystem::SetParm(code, chosen)) {
        ui::MsgBox(QStringLiteral("字段设置没有保存，请稍后再试！"), ui::vbExclamation);
        return;
    }
    *list = chosen;
}

// Sets mblnCancel so that closeEvent does not ask about unsaved changes if it still runs.
void dlgInputEx::ProcCancel()
{
    mRet = 2;
    mblnCancel = true;
    hideDialog();
}

// done() hides the dialog without calling closeEvent, so the settings have to be stored here
// first.
void dlgInputEx::hideDialog()
{
    Form_Unload();
    done(mRet == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void dlgInputEx::closeEvent(QCloseEvent *event)
{
    // Yes saves and leaves the closing to ProcSave, No drops the changes and closes. ProcCancel
    // skips the question through mblnCancel.
    if (mblnChanged && !mblnCancel) {
        raise();
        const bool save =
            ui::MsgBox(QStringLiteral("单据已经改变，是否保存当前单据?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
        if (save) {
            // The save hides the dialog when it succeeds; a refused check keeps it open.
            event->ignore();
            ProcSave(true);
            mblnChanged = false;
            return;
        }
        mblnChanged = false;
    }
    // Runs on the paths that really close the window; the path that saves returns before it.
    Form_Unload();
    QDialog::closeEvent(event);
}

// Stores what the next dialog of the same record type restores: the continuous-add box, the code
// check box and the width of the details panel. The keys must match those read in Form_Load and
// InitGridAndToolBar.
void dlgInputEx::Form_Unload()
{
    mdlReg::SaveRegSetting(typeKey("AddType", mlngGridType), chkAddType->isChecked() ? 1 : 0);
    mdlReg::SaveRegSetting(QStringLiteral("dlgInputExCheckCode") + QString::number(mlngGridType),
                           chkCheckCode->isChecked() ? 1 : 0);
    // The width counts when the panel was allowed to appear. A width of 0 is not stored, so a
    // panel that was folded away keeps its last real width.
    if (mlngShowNav == -1) {
        if (auto *split = findChild<QSplitter *>(QStringLiteral("elcMain")); split && split->sizes().value(0) > 0)
            mdlReg::SaveRegSetting(QStringLiteral("dlgInputExelcTop") + QString::number(mlngGridType),
                                   split->sizes().value(0));
    }
}
