#pragma once
// The system settings window ("系统选项"): the program's options, the account-set parameters,
// the default folders, the colour page, the version with its server connection, and in the
// front-desk editions charging and kitchen printing. A page tree on
// the left picks the page; Apply stores every page at once and reloads the shared settings.
// Only administrators may open it.

#include "admin/admin_window.h"
#include "shell/page_target.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class FlexGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class HotelChargePages;
class KitchenPrintPage;
class QTreeWidgetItem;
class QVBoxLayout;

class dlgSysSet : public AdminWindow, public PageTarget
{
    Q_OBJECT
public:
    explicit dlgSysSet(QWidget *parent = nullptr);
    ~dlgSysSet() override;

    // The page to open on; a non-empty key is stored as "SysKey" at once, an empty one takes the
    // stored key.
    void Init(const QString &pageKey) override;
    void SetParm(bool flag, const QString &key);

    // The colour page's grid belongs to the colour service, which joins here: Make builds the
    // grid of the account set's colour table inside the page, Save stores its colours on Apply.
    // Until it has joined, the page offers only the font size.
    struct ColorPageHooks {
        std::function<QWidget *(QWidget *parent)> Make;
        std::function<void(QWidget *grid)> Save;
    };
    static void SetColorPageHooks(ColorPageHooks hooks);

    // Loading; false when the user is no administrator (the message is shown and the window
    // closes). Runs once, when the window is first shown.
    bool Form_Load() override;
    void InitSetting();
    void SaveSysSetting();
    void SaveDBSetting();
    QString CurrentKey() const { return mstrCurSysKey; }
    // The key of the page the page area shows.
    QString ShownPageKey() const;

    QTreeWidget *treeNavigate = nullptr;
    QLabel *lblCaption = nullptr;
    QStackedWidget *TabMain = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

    // page "01K"
    QCheckBox *chkNeedAudit = nullptr, *chkAllowSameMakeOrder = nullptr, *chkOnlySeeMe = nullptr;
    QCheckBox *chkYYCheck = nullptr, *chkDelState = nullptr, *chkPrintOne = nullptr, *chkAuditSame = nullptr;
    QCheckBox *chkAllowZeroKC = nullptr, *chkAllowFKCJZ = nullptr, *chkTHAutoCalcDD = nullptr;
    QCheckBox *chkAutoBuildLLD = nullptr, *chkPrintExec = nullptr;
    std::array<QCheckBox *, 2> chkAutoCKTip{};
    QLineEdit *txtAmountDecimalLen = nullptr, *txtMoneyDecimalLen = nullptr, *txtCess = nullptr;
    QButtonGroup *optGoodsPriceCalcType = nullptr;
    QComboBox *cmbBarCodeMode = nullptr;
    // page "02K"
    FlexGrid *grdFilePath = nullptr;
    QCheckBox *chkUseServerShare = nullptr, *chkFileSaveDB = nullptr;
    QLineEdit *txtServerSharePath = nullptr;
    QGroupBox *FrameFTP = nullptr;
    QButtonGroup *optImgSaveMode = nullptr;
    QLineEdit *txtServerFTP = nullptr, *txtServerHttp = nullptr, *txtFtpUser = nullptr, *txtFtpPwd = nullptr;
    QComboBox *cmbImgPath = nullptr;
    // page "03K"
    QVBoxLayout *colorGridHost = nullptr;
    QPointer<QWidget> grdColor; // made by the colour service, when it has joined
    QComboBox *cmbFontSize = nullptr;
    // page "04K"
    QButtonGroup *optEnter = nullptr;
    QCheckBox *chkAllowAppend = nullptr, *chkAutoLog = nullptr, *chkShowSysIcon = nullptr;
    QCheckBox *chkShowRemind = nullptr, *chkRemindMinutes = nullptr;
    QLineEdit *txtRemindMinutes = nullptr, *txtZDDays = nullptr, *txtWHDays = nullptr;
    QCheckBox *chkUseZRDaysLY = nullptr, *chkUseZRDaysWH = nullptr;
    QComboBox *cmbCK = nullptr, *cmbDept = nullptr, *cmbDftPriceType = nullptr;
    // page "07K"
    QButtonGroup *optVersion = nullptr;
    // The edition the program runs as from its next start.
    QComboBox *cmbSoftID = nullptr;
    QGroupBox *frameConnect = nullptr;
    QLineEdit *txtServer = nullptr, *txtUserName = nullptr, *txtPwd = nullptr, *txtDBName = nullptr;
    QPushButton *cmdTest = nullptr;
    QLineEdit *txtSoftVerDB = nullptr, *txtSoftVerPath = nullptr, *txtSoftVerUser = nullptr, *txtSoftVerPwd = nullptr;
    // parameters without a page, written back as loaded
    QCheckBox *chkOnlySeeDept = nullptr, *chkOnlyOperMe = nullptr, *chkPrintFlagAuth = nullptr;
    QCheckBox *chkUseSysUGruopDept = nullptr, *chkUseDftDept = nullptr;
    // the charging pages and the kitchen-printing page of the front-desk editions
    HotelChargePages *mCharging = nullptr;
    KitchenPrintPage *mKitchen = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdTest_Click();
    void treeNavigate_NodeClick(QTreeWidgetItem *node);
    void chkAutoCKTip_Click(int index);
    void optVersion_Click(int index);
    void fillEditions();
    void grdFilePath_BeforeEdit(int row, int col, bool &cancel);
    void grdFilePath_CellButtonClick(int row, int col);
    // Only digits and Backspace pass; any other typed character is dropped (keyAscii becomes 0).
    void txtAmountDecimalLen_KeyPress(int &keyAscii);
    void txtMoneyDecimalLen_KeyPress(int &keyAscii);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPage01();
    QWidget *buildPage02();
    QWidget *buildPage03();
    QWidget *buildPage04();
    QWidget *buildPage07();
    void addPage(const QString &key, QWidget *page);
    void buildTree();
    void fillFolderGrid();

    QString mstrCurSysKey;
    QHash<QString, int> mPages; // page key -> index in TabMain
};
