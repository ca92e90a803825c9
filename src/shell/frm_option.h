#pragma once
// The interface options ("界面方案"): the skin with its colour scheme, the skin options, the
// command-bar theme, the interface font size and whether toolbars may be customised. Theme and
// skin options act on the main window at once and last for the run, also after "取  消"; the skin
// and the font size change only through "应用(&A)" or "确  定", which also store every choice.

#include "shell/skin_framework.h"

#include <QDialog>
#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class frmMain;

class frmOption : public QDialog
{
    Q_OBJECT
public:
    explicit frmOption(QWidget *parent = nullptr);

    // The colour-system theme of the command bars' and then the docking panes' global settings.
    void SetColorSystemTheme(int colour);
    // Theme n (0 to 4) on the main window's command bars, with colour-system theme 6; another
    // number changes nothing.
    void ApplyTheme(int n);
    // Choosing a skin, scheme or font size shows nothing until it is applied.
    void ApplySkin() {}
    // Puts the skin chosen in the window on the program.
    void ApplySkinEx();
    // Applies, stores every choice and reads the settings again.
    void SaveSysSetting();
    // Lists the scheme and the font size of an entry, each name once.
    void AddIniFile(const SkinScheme &entry);

    // The skins of the last enumeration, in list order.
    QList<SkinDescription> Descriptions;

    QRadioButton *optLocalSkins = nullptr;
    QRadioButton *optSystemSkins = nullptr;
    QRadioButton *optSkinType = nullptr;
    QListWidget *lstSkins = nullptr;
    QComboBox *cboColorScheme = nullptr;
    QComboBox *cboFontSize = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QCheckBox *chkApplyFrameSkin = nullptr;
    QCheckBox *chkApplyMetrics = nullptr;
    QCheckBox *chkApplyColors = nullptr;
    std::array<QRadioButton *, 5> optCommandBarTheme{};
    QCheckBox *chkSaveToolBar = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

public slots:
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void optLocalSkins_Click();
    void optSystemSkins_Click();
    void lstSkins_Click();
    void cboColorScheme_Click();
    void cboFontSize_Click();
    void chkApplyFrameSkin_Click();
    void chkApplyMetrics_Click();
    void chkApplyColors_Click();
    void optCommandBarTheme_Click(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildControls();
    void Form_Load();
    void FillSkins(int kind);
    void SetOption(QCheckBox *box, int bit);
    SkinFramework *Skin() const;

    frmMain *m_main = nullptr;
};
