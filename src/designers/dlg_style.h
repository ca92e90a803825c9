#pragma once
// The bill style designer "单据样式设计": the bill kinds of one business type with their number
// prefix, caption and default report file (written at once, one transaction per cell), and the
// style of the current kind: the caption of its bill and twelve field slots, three rows of the
// bill body and one of the footer. A changed style is saved for its own kind when the user
// moves to another kind or business type, or presses OK; Close drops it. Only an administrator
// may open it.

#include <QDialog>
#include <QString>

class FlexGrid;
class QComboBox;
class QLineEdit;
class QToolBar;

class dlgStyle : public QDialog
{
    Q_OBJECT
public:
    explicit dlgStyle(QWidget *parent = nullptr);

    // The current bill kind and business type; the caller then shows the window.
    void Init(int lngOrderType, int lngBusinessType);

    void tbrToolBar_ButtonClick(const QString &key);

    // 1 after OK (the window hides and stays), 2 after Close (it closes).
    int mRet = 2;
    int CurrentOrderType() const { return mOrderType; }

    QComboBox *cmbType = nullptr;
    QLineEdit *txtCaption = nullptr;
    FlexGrid *grdOrderList = nullptr;
    FlexGrid *grdStyle = nullptr;
    QToolBar *tbrToolBar = nullptr;

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void cmbType_Click();
    void LoadOrderList();
    void LoadOrderStyle(int orderType);
    bool SaveOrderStyle(int orderType);
    void grdOrderList_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void grdOrderList_BeforeEdit(int row, int col, bool &cancel);
    void grdOrderList_ValidateEdit(int row, int col, bool &cancel);
    void grdOrderList_CellButtonClick(int row, int col);
    void saveChangedStyle();

    int mOrderType = 0;
    int mBusinessType = 0;
    bool mChanged = false;
    bool mLoaded = false;
    bool mFilling = false;
};
