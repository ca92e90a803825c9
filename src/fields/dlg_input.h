#pragma once
// The small modal input dialog through which windows ask for one answer. The caller picks a mode
// with Init, fills the lists the mode needs, shows the dialog, reads mRet (1 after OK, 2 after
// Cancel) and the answer from the controls, and lets the dialog go.
//
// Built so far: mode 3, the batch edit of one column of many grid rows: cmbField lists the
// columns ("key|heading"), choosing one fills cmbEdit with that field's drop-down list (for
// "GroupID" the names of the group table given to Init), and the chosen column is remembered per
// grid kind.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class dlgInput : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInput(QWidget *parent = nullptr);
    ~dlgInput() override;

    // The grid kind of the column lists and the suffix of the remembered field choice.
    void SetGridType(int lGridType) { mlngGridType = lGridType; }
    int GridType() const { return mlngGridType; }
    // Sets the mode up; modes 3 and 9 take the grid kind from the message (0 when not a number).
    void Init(int lType, const QString &strMsg, const QString &strTable = {});
    void SetMsg(const QString &strMsg);
    // Chooses the entry of cmbField remembered for the grid kind (the first when none is).
    void RegLoadCmbField();

    int mRet = 0;
    QLabel *lblInput = nullptr;
    QComboBox *cmbField = nullptr;
    QLineEdit *txtEdit = nullptr;
    QComboBox *cmbEdit = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Fills cmbEdit with the value list of the chosen field.
    void cmbField_Click();

private:
    QString RememberKey() const;

    int mlngType = 0;
    int mlngGridType = 0;
    QString mstrTable;
};
