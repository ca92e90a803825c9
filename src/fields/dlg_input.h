#pragma once
// The one small modal input dialog "输入框": a mode number decides its caption, prompt, which of
// its controls show and what fills them (a password, a choice from a list, a field and its value,
// ticked entries of a tall list). The caller reads mRet (1 OK, 2 Cancel or closed) and the answer
// from the controls. Distances are in twips.

#include <QDialog>
#include <QPair>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class dlgInput : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInput(QWidget *parent = nullptr);

    // Modes 15, 19, 20 and 21 read it while Init builds their lists.
    void SetGridType(int gridType) { mGridType = gridType; }
    int GridType() const { return mGridType; }
    // Mode 21 offers exactly these flows (ID, name) when given: the caller asks the workflow which
    // flows the user may start.
    void SetFlows(const QVector<QPair<int, QString>> &flows)
    {
        mFlows = flows;
        mFlowsGiven = true;
    }
    // Arranges and fills the dialog for `mode`; `table` serves the field choice of GroupID.
    void Init(int mode, const QString &msg, const QString &table = {});
    void LoadEx(int mode, const QString &msg);
    void SetMsg(const QString &msg);
    // Selects the cmbField entry remembered for the grid type (the first when none is).
    void RegLoadCmbField();
    // Modes 15, 19 and 20: the keys of the ticked entries, each followed by "|".
    QString CheckedKeys() const;

    int mRet = 2;

    QLabel *lblInput;
    QComboBox *cmbField;
    QLineEdit *txtEdit;
    QComboBox *cmbEdit;
    QListWidget *lstBox;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmbField_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void place(QWidget *w, int left, int top, int width, int height);
    void tallList();
    void fillColumns(const QString &order);
    void fillFlows();
    QString fieldKey() const;

    int mMode = 0;
    QVector<QPair<int, QString>> mFlows;
    bool mFlowsGiven = false;
    QString mMsg;
    QString mTable;
    int mGridType = 0;
    int mHeight = 2412;
};
