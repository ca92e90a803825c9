/*
 * Builds the dialog for the window skin, the look of the menu and tool bars and the interface font
 * size, and writes the choices to the stored settings. The constructor creates the controls, then
 * marks the values held in the globals, running the click handlers itself where a choice has
 * consequences. A skin kind fills Descriptions and the list; a skin in that list fills the colour
 * and size boxes from its schemes. Theme and skin option clicks reach the main window at once,
 * while storing happens only in SaveSysSetting, behind OK and Apply.
 */
#include "shell/frm_option.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/sys_settings.h"
#include "shell/command_bars.h"
#include "shell/frm_main.h"
#include "shell/shell_globals.h"
#include "window_kit/form_pos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The looks of the menu and tool bars, in the order of their stored numbers.
constexpr std::array<const char16_t *, 5> kThemes{u"经典立体", u"浅色平面", u"蓝色渐变", u"系统原样", u"柔和渐变"};

// What the stored names of sizes and colour schemes read as on screen; a name not listed
// (a scheme a skin file brings) shows as it is.
QString shownName(const QString &stored)
{
    // Two stored names can share one text: "NormalSize" and "Standard" both read 标准. Code that
    // compares choices must therefore use the item data, never the shown text.
    static const QHash<QString, QString> names{
        {QStringLiteral("NormalSize"), QStringLiteral("标准")}, {QStringLiteral("MiddleSize"), QStringLiteral("中号")},
        {QStringLiteral("LargeSize"), QStringLiteral("大号")},  {QStringLiteral("Blue"), QStringLiteral("蓝色")},
        {QStringLiteral("Silver"), QStringLiteral("银色")},     {QStringLiteral("Olive"), QStringLiteral("橄榄绿")},
        {QStringLiteral("Black"), QStringLiteral("黑色")},      {QStringLiteral("Standard"), QStringLiteral("标准")}};
    return names.value(stored, stored);
}

// Adds a stored name once, shown by its screen name and kept as the item's data.
void addStored(QComboBox *box, const QString &stored)
{
    // The search is by item data, so a name that several schemes of a skin share gets one entry.
    if (box->findData(stored) < 0)
        box->addItem(shownName(stored), stored);
}

// The stored name behind the current entry; an empty string when the box has no current entry,
// since currentData is then invalid.
QString stored(const QComboBox *box)
{
    return box->currentData().toString();
}

// Returns the control with its own type, so that creating, naming and assigning it fit in one
// expression.
template<class T>
T *named(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Selects the first entry of a list that has entries.
void selectFirst(QComboBox *box)
{
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

} // namespace

frmOption::frmOption(QWidget *parent) : QDialog(parent)
{
    // The window lookup of frmMain (GetActiveFormByName, UnloadDlg) finds windows by this name,
    // case-sensitively.
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("界面方案"));
    // The controls must exist before Form_Load, which marks them and fills the lists.
    BuildControls();
    Form_Load();
}

void frmOption::BuildControls()
{
    auto *skinKinds = new QButtonGroup(this);
    optLocalSkins = named(new QRadioButton(QStringLiteral("本地皮肤"), this), "optLocalSkins");
    optSystemSkins = named(new QRadioButton(QStringLiteral("系统皮肤"), this), "optSystemSkins");
    optSkinType = named(new QRadioButton(QStringLiteral("无皮肤"), this), "optSkinType");
    optSkinType->setChecked(true);
    for (QRadioButton *o : {optLocalSkins, optSystemSkins, optSkinType})
        skinKinds->addButton(o);
    lstSkins = named(new QListWidget(this), "lstSkins");

    auto *lblColor = named(new QLabel(QStringLiteral("颜色设置:"), this), "lblColor");
    cboColorScheme = named(new QComboBox(this), "cboColorScheme");
    cboFontSize = named(new QComboBox(this), "cboFontSize");
    // Never shown, yet filled with the font sizes of the chosen skin: ApplySkinEx needs its
    // current entry to find the scheme. It is separate from cmbFontSize, which holds the interface
    // font size.
    cboFontSize->hide();
    auto *lblFont = named(new QLabel(QStringLiteral("字体:"), this), "lblFont");
    cmbFontSize = named(new QComboBox(this), "cmbFontSize");

    auto *frameSkin = named(new QGroupBox(QStringLiteral("皮肤选项"), this), "fraSkinOption");
    chkApplyFrameSkin = named(new QCheckBox(QStringLiteral("应用窗口框架"), frameSkin), "chkApplyFrameSkin");
    chkApplyMetrics = named(new QCheckBox(QStringLiteral("应用字体尺寸"), frameSkin), "chkApplyMetrics");
    chkApplyColors = named(new QCheckBox(QStringLiteral("应用配色"), frameSkin), "chkApplyColors");
    auto *skinOptions = new QVBoxLayout(frameSkin);
    for (QCheckBox *box : {chkApplyFrameSkin, chkApplyMetrics, chkApplyColors}) {
        box->setChecked(true);
        skinOptions->addWidget(box);
    }

    auto *frameTheme = named(new QGroupBox(QStringLiteral("菜单和工具栏外观"), this), "fraCommandBarTheme");
    auto *themes = new QButtonGroup(this);
    auto *themeLayout = new QVBoxLayout(frameTheme);
    // The position in kThemes is at once the array index, the button id that idClicked delivers
    // and the stored number. Reordering the names would change what saved numbers mean; adding one
    // also needs room in optCommandBarTheme and a higher limit in ApplyTheme.
    for (int i = 0; i < int(kThemes.size()); ++i) {
        optCommandBarTheme[i] = new QRadioButton(QString::fromUtf16(kThemes[i]), frameTheme);
        optCommandBarTheme[i]->setObjectName(QStringLiteral("optCommandBarTheme"));
        themes->addButton(optCommandBarTheme[i], i);
        themeLayout->addWidget(optCommandBarTheme[i]);
    }
    chkSaveToolBar = named(new QCheckBox(QStringLiteral("允许工具栏自定义保存"), this), "chkSaveToolBar");

    cmdOK = named(new QPushButton(QStringLiteral("确  定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取  消"), this), "cmdCancel");
    cmdApply = named(new QPushButton(QStringLiteral("应用(&A)"), this), "cmdApply");
    cmdOK->setDefault(true);

    auto *left = new QVBoxLayout;
    auto *kinds = new QHBoxLayout;
    for (QRadioButton *o : {optLocalSkins, optSystemSkins, optSkinType})
        kinds->addWidget(o);
    left->addLayout(kinds);
    left->addWidget(lstSkins, 1);
    auto *choices = new QGridLayout;
    choices->addWidget(lblColor, 0, 0);
    choices->addWidget(cboColorScheme, 0, 1);
    choices->addWidget(lblFont, 1, 0);
    choices->addWidget(cmbFontSize, 1, 1);
    choices->setColumnStretch(1, 1);
    left->addLayout(choices);

    auto *right = new QVBoxLayout;
    right->addWidget(frameSkin);
    right->addWidget(frameTheme);
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkSaveToolBar);
    buttons->addStretch(1);
    for (QPushButton *b : {cmdOK, cmdCancel, cmdApply})
        buttons->addWidget(b);

    auto *all = new QVBoxLayout(this);
    all->addLayout(columns, 1);
    all->addLayout(buttons);
    resize(520, 400);

    // The signals clicked, itemClicked and activated come from the user only, not from setChecked,
    // setCurrentRow or setCurrentIndex. Filling the controls from code thus runs no handler, and
    // Form_Load has to call the ones it needs. optSkinType has no handler; ApplySkinEx reads its
    // state.
    connect(optLocalSkins, &QRadioButton::clicked, this, &frmOption::optLocalSkins_Click);
    connect(optSystemSkins, &QRadioButton::clicked, this, &frmOption::optSystemSkins_Click);
    connect(lstSkins, &QListWidget::itemClicked, this, &frmOption::lstSkins_Click);
    connect(cboColorScheme, &QComboBox::activated, this, &frmOption::cboColorScheme_Click);
    connect(cboFontSize, &QComboBox::activated, this, &frmOption::cboFontSize_Click);
    connect(chkApplyFrameSkin, &QCheckBox::clicked, this, &frmOption::chkApplyFrameSkin_Click);
    connect(chkApplyMetrics, &QCheckBox::clicked, this, &frmOption::chkApplyMetrics_Click);
    connect(chkApplyColors, &QCheckBox::clicked, this, &frmOption::chkApplyColors_Click);
    connect(themes, &QButtonGroup::idClicked, this, &frmOption::optCommandBarTheme_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOption::cmdApply_Click);
}

// Gives nullptr when the dialog found no main window, so callers test the result before use.
SkinFramework *frmOption::Skin() const
{
    return m_main ? m_main->Skin() : nullptr;
}

void frmOption::Form_Load()
{
    // Has to come first: the theme and skin handlers called below reach the main window through
    // m_main.
    m_main = frmMain::instance();
    // Marking the saved theme applies it, as choosing it does.
    if (glngVisualTheme >= 0 && glngVisualTheme < int(optCommandBarTheme.size())) {
        optCommandBarTheme[glngVisualTheme]->setChecked(true);
        optCommandBarTheme_Click(glngVisualTheme);
    }
    mdlReg::LoadFormPos(this);
    // The numbers are those SaveSysSetting writes as "SkinType": 0 local, 1 system, anything else
    // no skin.
    if (glngSkinType == 0) {
        optLocalSkins->setChecked(true);
        optLocalSkins_Click();
    } else if (glngSkinType == 1) {
        optSystemSkins->setChecked(true);
        optSystemSkins_Click();
    } else {
        optSkinType->setChecked(true);
    }
    // Works only after the list was filled above. With no skin kind chosen the list is empty, so a
    // saved row is ignored, as is -1 for no selection. A row past the end, when fewer skins are
    // found than before, is skipped too.
    if (glngSkinFile >= 0 && glngSkinFile < lstSkins->count()) {
        lstSkins->setCurrentRow(glngSkinFile);
        lstSkins_Click();
    }
    chkSaveToolBar->setChecked(glngSkinSaveToolBar == 1);
    for (const QString &size : {QStringLiteral("NormalSize"), QStringLiteral("MiddleSize"), QStringLiteral("LargeSize")})
        addStored(cmbFontSize, size);
    // A size that is not among the three gives index -1, which leaves the box without a selection.
    cmbFontSize->setCurrentIndex(cmbFontSize->findData(gstrSysFontSize));
}

// Keeps list row n and Descriptions[n] the same skin, which lstSkins_Click and ApplySkinEx rely
// on. The colour and size boxes are emptied because their entries belong to the skin selected
// before.
void frmOption::FillSkins(int kind)
{
    lstSkins->clear();
    cboColorScheme->clear();
    cboFontSize->clear();
    Descriptions = SkinFramework::EnumerateSkins(kind);
    for (const SkinDescription &d : std::as_const(Descriptions))
        lstSkins->addItem(d.Name);
}

// Only lists the skins of this kind; none is selected or applied until a row is chosen.
void frmOption::optLocalSkins_Click()
{
    FillSkins(0);
}

void frmOption::optSystemSkins_Click()
{
    FillSkins(1);
}

// Splits one scheme into its colour and its size. Schemes Blue/NormalSize, Blue/LargeSize and
// Silver/NormalSize leave two colours and two sizes, so the boxes can also form Silver/LargeSize,
// a pair without a scheme; ApplySkinEx handles that case.
void frmOption::AddIniFile(const SkinScheme &entry)
{
    addStored(cboColorScheme, entry.ColorScheme);
    addStored(cboFontSize, entry.FontSize);
}

void frmOption::lstSkins_Click()
{
    const int row = lstSkins->currentRow();
    if (row < 0 || row >= Descriptions.size())
        return;
    cboColorScheme->clear();
    cboFontSize->clear();
    for (const SkinScheme &entry : Descriptions.at(row).Schemes)
        AddIniFile(entry);
    // The first entries are made current before ApplySkin is called; setting them from code does
    // not emit activated, so the box handlers stay out of it.
    selectFirst(cboColorScheme);
    selectFirst(cboFontSize);
    ApplySkin();
}

void frmOption::cboColorScheme_Click()
{
    ApplySkin();
}

void frmOption::cboFontSize_Click()
{
    ApplySkin();
}

// Changes one bit and keeps the others: with options 5 and bit 4, an unchecked box gives 5 & ~4 =
// 1, a checked one leaves 5.
void frmOption::SetOption(QCheckBox *box, int bit)
{
    SkinFramework *skin = Skin();
    if (!skin)
        return;
    const int options = skin->ApplyOptions();
    skin->SetApplyOptions(box->isChecked() ? options | bit : options & ~bit);
}

void frmOption::chkApplyFrameSkin_Click()
{
    SetOption(chkApplyFrameSkin, SkinFramework::ApplyFrameSkin);
}

void frmOption::chkApplyMetrics_Click()
{
    SetOption(chkApplyMetrics, SkinFramework::ApplyMetrics);
    // A disabled box keeps its current entry, so ApplySkinEx can still match a scheme by its size.
    cboFontSize->setEnabled(chkApplyMetrics->isChecked());
}

void frmOption::chkApplyColors_Click()
{
    SetOption(chkApplyColors, SkinFramework::ApplyColors);
}

// The global takes the choice at once, because ApplySkinEx later applies the theme from it; the
// stored setting changes only in SaveSysSetting.
void frmOption::optCommandBarTheme_Click(int index)
{
    glngVisualTheme = index;
    ApplyTheme(glngVisualTheme);
}

void frmOption::SetColorSystemTheme(int colour)
{
    gCommandBarsColorTheme = colour;
    gDockingPaneColorTheme = colour;
}

void frmOption::ApplyTheme(int n)
{
    // ApplySkinEx passes the global unchecked, so a number outside 0 to 4 is stopped here and
    // changes nothing.
    if (n < 0 || n > 4)
        return;
    SetColorSystemTheme(6);
    if (m_main)
        m_main->CmdBars()->SetVisualTheme(n);
}

// Loads the skin scheme whose size and colour both equal the current entries, then sets the bar
// theme again. The no-skin choice, or an incomplete selection, returns before the theme step.
void frmOption::ApplySkinEx()
{
    SkinFramework *skin = Skin();
    if (!skin)
        return;
    if (optSkinType->isChecked()) {
        skin->LoadSkin(QString(), QString());
        return;
    }
    // Without a listed skin, a size and a colour there is nothing to look up, and the skin in use
    // stays.
    const int row = lstSkins->currentRow();
    if (row < 0 || row >= Descriptions.size() || cboFontSize->currentIndex() < 0 || cboColorScheme->currentIndex() < 0)
        return;
    const SkinDescription &d = Descriptions.at(row);
    bool matched = false;
    for (const SkinScheme &s : d.Schemes) {
        if (s.FontSize == stored(cboFontSize) && s.ColorScheme == stored(cboColorScheme)) {
            skin->LoadSkin(d.Path, s.IniFile);
            matched = true;
        }
    }
    // The chosen colour and size exist, but not together in one scheme: the same call as for the
    // no-skin choice is made.
    if (!matched)
        skin->LoadSkin(QString(), QString());
    ApplyTheme(glngVisualTheme);
}

void frmOption::SaveSysSetting()
{
    ApplySkinEx();
    // Taken before LoadSysSetting, so that the comparison at the end can tell whether the
    // interface font size changed and the open windows need it.
    const QString oldFontSize = gstrSysFontSize;
    const auto flag = [](const QCheckBox *box) { return box->isChecked() ? 1 : 0; };
    mdlReg::SaveRegSetting(QStringLiteral("SkinType"), optLocalSkins->isChecked() ? 0 : optSystemSkins->isChecked() ? 1 : 2);
    // The row number is stored, not the skin's name, so it has meaning only together with
    // "SkinType" and the order in which the skins are listed.
    mdlReg::SaveRegSetting(QStringLiteral("SkinFile"), lstSkins->currentRow() >= 0 ? lstSkins->currentRow() : -1);
    mdlReg::SaveRegSetting(QStringLiteral("SkinColor"), stored(cboColorScheme));
    mdlReg::SaveRegSetting(QStringLiteral("SkinFontSize"), stored(cboFontSize));
    mdlReg::SaveRegSetting(QStringLiteral("SysFontSize"), stored(cmbFontSize));
    mdlReg::SaveRegSetting(QStringLiteral("SkinOption0"), flag(chkApplyFrameSkin));
    mdlReg::SaveRegSetting(QStringLiteral("SkinOption1"), flag(chkApplyMetrics));
    mdlReg::SaveRegSetting(QStringLiteral("SkinOption2"), flag(chkApplyColors));
    mdlReg::SaveRegSetting(QStringLiteral("SkinSaveToolBar"), flag(chkSaveToolBar));
    // The buttons exclude each other, so at most one number is written; with none marked the
    // stored theme stays as it was.
    for (int i = 0; i < int(optCommandBarTheme.size()); ++i) {
        if (optCommandBarTheme[i]->isChecked())
            mdlReg::SaveRegSetting(QStringLiteral("VisualTheme"), i);
    }
    mdlSystem::LoadSysSetting();
    // The open windows take a new font size at once.
    if (m_main && gstrSysFontSize != oldFontSize)
        m_main->LoadCtrlFontAll();
}

void frmOption::cmdOK_Click()
{
    SaveSysSetting();
    // Closing passes through closeEvent, which stores the window position, here as well as on
    // cancel.
    close();
}

void frmOption::cmdApply_Click()
{
    SaveSysSetting();
}

void frmOption::cmdCancel_Click()
{
    close();
}

void frmOption::closeEvent(QCloseEvent *event)
{
    // Stored before the base class handles the event, while the dialog has not yet been hidden by
    // it.
    mdlReg::SaveFormPos(this);
    QDialog::closeEvent(event);
}
