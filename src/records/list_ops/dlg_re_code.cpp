/*
 * Collects the choices for renumbering record codes and remembers them between uses; the
 * renumbering itself is not done here. The first show loads the stored settings into members and
 * controls, the click slots keep two members current, and OK reads the remaining controls and
 * writes the settings back. Cancel writes no settings, while the window position is saved on
 * either way out. The outcome is in mRet: 1 for OK, 2 otherwise.
 */
#include "records/list_ops/dlg_re_code.h"

#include "window_kit/form_parts.h"
#include "core/mdl_reg.h"
#include "platform/sys/runtime.h"
#include "window_kit/form_pos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

QString key(const char *suffix)
{
    // Prefixes each setting with the dialog's name: "PreCode" becomes "dlgReCodePreCode".
    return QStringLiteral("dlgReCode") + QString::fromLatin1(suffix);
}

QString stored(const char *suffix, const QVariant &dft)
{
    return mdlReg::GetRegSetting(key(suffix), dft).toString();
}

// A stored whole number; nothing when the text is not one.
std::optional<int> storedWhole(const char *suffix, const QVariant &dft)
{
    // Stricter than storedNumber: "1" is taken, while "1.5" or an empty text gives nothing and the
    // caller's member keeps its value.
    bool ok = false;
    const int value = stored(suffix, dft).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A stored number, rounded; nothing when the text is not a number.
std::optional<double> storedNumber(const char *suffix, const QVariant &dft)
{
    bool ok = false;
    const double value = stored(suffix, dft).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Selects the button of `index`; an index the group lacks leaves none selected.
void selectOption(QButtonGroup *group, int index)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the states are set. For index 5 in a group of 0 and 1, no button ends up checked.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

void setCheck(QCheckBox *box, const char *suffix, int dft)
{
    // Only a value that rounds to 1 checks the box: 0.6 does, 2 and -1 do not. Text that is no
    // number leaves the box as it is.
    if (const auto value = storedNumber(suffix, dft))
        box->setChecked(vb::CLng(*value) == 1);
}

QRadioButton *radio(QButtonGroup *group, int id, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    // The name is built from the group's, for example "optRange1", so the group must be named
    // before its buttons are made. The id is also the number stored in the settings; renumbering
    // buttons would change what stored choices mean.
    button->setObjectName(group->objectName() + QString::number(id));
    group->addButton(button, id);
    return button;
}

QCheckBox *box(const QString &name, const QString &caption, QWidget *parent)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

dlgReCode::dlgReCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("dlgReCode"));
    setWindowTitle(QStringLiteral("重新编码"));

    auto *range = new QGroupBox(QStringLiteral("编码范围"), this);
    optRange = new QButtonGroup(this);
    optRange->setObjectName(QStringLiteral("optRange"));
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(radio(optRange, 0, QStringLiteral("全部"), range));
    rangeLayout->addWidget(radio(optRange, 1, QStringLiteral("选定行"), range));
    chkReCodeNull = box(QStringLiteral("chkReCodeNull"), QStringLiteral("只对空编码重新编码"), range);
    rangeLayout->addWidget(chkReCodeNull);
    rangeLayout->addStretch();

    auto *column = new QGroupBox(QStringLiteral("重编编码 字段"), this);
    optType = new QButtonGroup(this);
    optType->setObjectName(QStringLiteral("optType"));
    auto *columnLayout = new QHBoxLayout(column);
    columnLayout->addWidget(radio(optType, 0, QStringLiteral("编码Code"), column));
    columnLayout->addWidget(radio(optType, 1, QStringLiteral("条码BarCode"), column));
    columnLayout->addStretch();

    auto *rules = new QGroupBox(QStringLiteral("编码规则"), this);
    optReCodeType = new QButtonGroup(this);
    optReCodeType->setObjectName(QStringLiteral("optReCodeType"));
    txtPreCode = new QLineEdit(rules);
    txtPreCode->setObjectName(QStringLiteral("txtPreCode"));
    txtPreCode->setFixedWidth(90);
    txtCodeLen = new QLineEdit(rules);
    txtCodeLen->setObjectName(QStringLiteral("txtCodeLen"));
    txtCodeLen->setFixedWidth(50);
    auto *rule1 = new QHBoxLayout;
    rule1->addWidget(radio(optReCodeType, 0, QStringLiteral("&1.按前最加前缀"), rules));
    rule1->addWidget(txtPreCode);
    rule1->addWidget(new QLabel(QStringLiteral("编码长度为"), rules));
    rule1->addWidget(txtCodeLen);
    rule1->addStretch();
    // The two "+" boxes belong to rules 2 and 3 in that order and are stored as AddType0 and
    // AddType1.
    chkAddTpye[0] = box(QStringLiteral("chkAddTpye0"), QStringLiteral("+"), rules);
    auto *rule2 = new QHBoxLayout;
    rule2->addWidget(radio(optReCodeType, 1, QStringLiteral("&2.改变Code字段，Code=CodeEx"), rules));
    rule2->addWidget(chkAddTpye[0]);
    rule2->addWidget(new QLabel(QStringLiteral("ID,针对商品资料编码"), rules));
    rule2->addStretch();
    chkAddTpye[1] = box(QStringLiteral("chkAddTpye1"), QStringLiteral("+"), rules);
    auto *rule3 = new QHBoxLayout;
    rule3->addWidget(radio(optReCodeType, 2, QStringLiteral("&3.改变CodeEx字段，CodeEx=Code"), rules));
    rule3->addWidget(chkAddTpye[1]);
    rule3->addWidget(new QLabel(QStringLiteral("ID,针对商品资料编码"), rules));
    rule3->addStretch();
    chkReCodeGroup = box(QStringLiteral("chkReCodeGroup"), QStringLiteral("重新编码自动加上所在分组编码作为前缀"), rules);
    chkStartNo = box(QStringLiteral("chkStartNo"), QStringLiteral("应用起始编号"), rules);
    txtStartNo = new QLineEdit(rules);
    txtStartNo->setObjectName(QStringLiteral("txtStartNo"));
    txtStartNo->setFixedWidth(90);
    auto *start = new QHBoxLayout;
    start->addWidget(chkStartNo);
    start->addWidget(txtStartNo);
    start->addStretch();
    chkRecodeAutoExport = box(QStringLiteral("chkRecodeAutoExport"), QStringLiteral("重新编码后自动导出新旧编码对照"), rules);
    auto *rulesLayout = new QVBoxLayout(rules);
    rulesLayout->addLayout(rule1);
    rulesLayout->addLayout(rule2);
    rulesLayout->addLayout(rule3);
    rulesLayout->addWidget(chkReCodeGroup);
    rulesLayout->addLayout(start);
    rulesLayout->addWidget(chkRecodeAutoExport);

    // Fills cmdOk and cmdCancel through their addresses, so this must come before setDefault and
    // the connections below.
    QHBoxLayout *buttons = RightButtonRow(this, {{&cmdOk, "cmdOk", QStringLiteral("确定")},
                                                 {&cmdCancel, "cmdCancel", QStringLiteral("取消")}});
    cmdOk->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BlueNote(QStringLiteral("重新编码后，编码将变得比较规范方便查找，强烈建议用户从其他数据源（Excel，Access等）"
                                              "导入数据后做一次重新编码工作"),
                               this));
    layout->addWidget(range);
    layout->addWidget(column);
    layout->addWidget(rules);
    layout->addWidget(BlueNote(QStringLiteral("注意：对于商品资料编码，Code必须唯一，可以采用规则2或者3快速生成编码规则"), this));
    layout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &dlgReCode::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgReCode::cmdCancel_Click);
    // clicked and idClicked fire for the user's clicks but not for setChecked, so Form_Load has to
    // set the matching members itself.
    connect(chkReCodeNull, &QCheckBox::clicked, this, &dlgReCode::chkReCodeNull_Click);
    connect(optRange, &QButtonGroup::idClicked, this, &dlgReCode::optRange_Click);
}

void dlgReCode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; loading again would overwrite choices already made in
    // it.
    if (!mLoaded)
        Form_Load();
}

void dlgReCode::Form_Load()
{
    mLoaded = true;
    // Preset to the cancel result, so closing the window by its title bar or Escape, which
    // bypasses cmdCancel_Click, also reads as 2.
    mRet = 2;
    if (const auto v = storedWhole("optType", QStringLiteral("0")))
        mlngType = *v;
    if (const auto v = storedWhole("chkReCodeNull", QStringLiteral("0")))
        mlngReCodeNull = *v;
    // Read as a number and rounded, so a stored "1.2" selects range 1, where the whole-number
    // reading used for the other groups would ignore it.
    if (const auto v = storedNumber("optRange", QStringLiteral("0")))
        mlngRange = int(vb::CLng(*v));
    selectOption(optType, mlngType);
    selectOption(optRange, mlngRange);
    if (const auto v = storedWhole("optReCodeType", QStringLiteral("0")))
        mlngReCodeType = *v;
    selectOption(optReCodeType, mlngReCodeType);
    setCheck(chkAddTpye[0], "AddType0", 0);
    setCheck(chkAddTpye[1], "AddType1", 1);
    chkReCodeNull->setChecked(mlngReCodeNull == 1);
    txtPreCode->setText(stored("PreCode", QStringLiteral("A")));
    txtCodeLen->setText(stored("CodeLen", 6));
    setCheck(chkReCodeGroup, "ReCodeGroup", 0);
    setCheck(chkRecodeAutoExport, "RecodeAutoExport", 0);
    setCheck(chkStartNo, "chkStartNo", 0);
    if (const auto v = storedNumber("mlngStartNo", 0))
        txtStartNo->setText(QString::number(*v, 'g', 15));
    mdlReg::LoadFormPos(this);
}

void dlgReCode::cmdOk_Click()
{
    mRet = 1;
    // With no button selected checkedId is -1; the number loaded earlier is then kept and saved
    // again.
    if (optType->checkedId() >= 0)
        mlngType = optType->checkedId();
    if (optReCodeType->checkedId() >= 0)
        mlngReCodeType = optReCodeType->checkedId();
    // Val reads the leading number: "100abc" gives 100 and an empty box gives 0.
    mlngStartNo = vb::Val(txtStartNo->text());
    mlchkStartNo = chkStartNo->isChecked() ? 1 : 0;
    const auto check = [](const QCheckBox *b) { return b->isChecked() ? 1 : 0; };
    // The keys must stay the same as those read in Form_Load. The range and the empty-codes choice
    // come from their members, which the click slots keep current.
    mdlReg::SaveRegSetting(key("optType"), mlngType);
    mdlReg::SaveRegSetting(key("chkReCodeNull"), mlngReCodeNull);
    mdlReg::SaveRegSetting(key("optRange"), mlngRange);
    mdlReg::SaveRegSetting(key("optReCodeType"), mlngReCodeType);
    mdlReg::SaveRegSetting(key("AddType0"), check(chkAddTpye[0]));
    mdlReg::SaveRegSetting(key("AddType1"), check(chkAddTpye[1]));
    mdlReg::SaveRegSetting(key("PreCode"), txtPreCode->text());
    // The length is stored as typed, without a check that it is a number.
    mdlReg::SaveRegSetting(key("CodeLen"), txtCodeLen->text());
    mdlReg::SaveRegSetting(key("ReCodeGroup"), check(chkReCodeGroup));
    mdlReg::SaveRegSetting(key("RecodeAutoExport"), check(chkRecodeAutoExport));
    mdlReg::SaveRegSetting(key("chkStartNo"), mlchkStartNo);
    mdlReg::SaveRegSetting(key("mlngStartNo"), QString::number(mlngStartNo, 'g', 15));
    accept();
}

void dlgReCode::cmdCancel_Click()
{
    // Set explicitly because QDialog's own result for a rejection is 0, not 2.
    mRet = 2;
    reject();
}

void dlgReCode::chkReCodeNull_Click()
{
    // Stored as 0 or 1, the form that Form_Load compares with 1.
    mlngReCodeNull = chkReCodeNull->isChecked() ? 1 : 0;
}

void dlgReCode::optRange_Click(int index)
{
    // The index is the button's id: 0 for all rows, 1 for the selected ones.
    mlngRange = index;
}

void dlgReCode::done(int result)
{
    // accept, reject and closing the window all pass through done, so one call covers each way
    // out. It runs before the base class hides the dialog, while the window still has its shown
    // position.
    mdlReg::SaveFormPos(this);
    QDialog::done(result);
}
