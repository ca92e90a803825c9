#pragma once
// The property-tab settings "属性页显示设置" of a list window: the TabPropInfo rows of one tab set
// with their captions and visibility. Moving a row writes the order at once; OK and Apply write
// the captions and visibility of every row in one transaction, then ask the list window to build
// its tabs again (its slot InitTabPropEx(int), called with 0 when it has one).

#include <QDialog>
#include <QPointer>
#include <QString>

class FlexGrid;
class QCheckBox;
class QToolBar;

class dlgPropSet : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPropSet(QWidget *parent = nullptr);

    // The list window, the grid kind of the dialog's grid (112) and the tab set; then show.
    void Init(QWidget *frmP, int lGridType, int lSoftID);

    // The stored visibility of a cell text: 0 for "False" or a zero number, 1 otherwise.
    static int TabVisibleOf(const QString &text);

    void ApplySetting();

    // A cell was edited since loading; never cleared, so every later Apply writes all rows.
    bool IsChangeGrid = false;
    // 1 after OK or Apply, 2 after Cancel.
    int ModalResult = 0;

    QToolBar *tbrTop = nullptr;
    FlexGrid *grdPage = nullptr;
    // Hidden: the sort view of the grid ("显示排序设置").
    QCheckBox *chkSqlNo = nullptr;

public slots:
    void tbrTop_ButtonClick(const QString &key);
    // Ticked: the sort order shown and the layout columns hidden; unticked the reverse.
    void chkSqlNo_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    // The place is remembered under the grid kind; nothing else is saved on closing.
    void Form_Unload();
    // Apply, then close; Cancel closes and saves nothing (moved rows stay where they went).
    void OkSetting();
    void CancelSetting();
    void SaveTabProp();
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    // Any validated edit makes every later Apply write all rows.
    void grdPage_ValidateEdit(int row, int col, bool &cancel);

    QPointer<QWidget> mParent;
    int mGridType = 0;
    int mSoftID = 0;
    QString mTable;
    bool mLoaded = false;
};
