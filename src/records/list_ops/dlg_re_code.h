#pragma once
// The re-code options dialog ("重新编码"): which column of a list gets new codes, for which rows
// and by which rule. It remembers the accepted options in the settings store and writes nothing
// else; the caller reads the results after it has closed.

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

class dlgReCode : public QDialog
{
    Q_OBJECT
public:
    explicit dlgReCode(QWidget *parent = nullptr);

    // 1 accepted; any other value cancelled (2 from loading on, so the close box cancels too).
    int mRet = 2;
    int mlngType = 0;        // 0 the Code column, otherwise BarCode
    int mlngRange = 0;       // 0 all rows, 1 the selected rows
    int mlngReCodeType = 0;  // the rule: 0, 1 or 2
    int mlngReCodeNull = 0;  // 1: only rows whose code is empty
    double mlngStartNo = 0;  // the first counter value
    int mlchkStartNo = 0;    // 1: the counter starts at mlngStartNo

    QButtonGroup *optType = nullptr;
    QButtonGroup *optRange = nullptr;
    QButtonGroup *optReCodeType = nullptr;
    QCheckBox *chkReCodeNull = nullptr;
    QLineEdit *txtPreCode = nullptr;
    QLineEdit *txtCodeLen = nullptr;
    std::array<QCheckBox *, 2> chkAddTpye{};
    QCheckBox *chkReCodeGroup = nullptr;
    QCheckBox *chkRecodeAutoExport = nullptr;
    QCheckBox *chkStartNo = nullptr;
    QLineEdit *txtStartNo = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Form_Load();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();
    void chkReCodeNull_Click();
    void optRange_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool mLoaded = false;
};
