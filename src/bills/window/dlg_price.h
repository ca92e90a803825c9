#pragma once
// The price dialog of one goods line ("材料单价"): quantity, prices, discount ratio, tax rate and
// amounts; the base price, the ratio, the deal price and the tax-inclusive price can be changed,
// and every box that is left recomputes the rest through the line's price model. It works on a
// copy; the caller takes the copy when mRet is 1.

#include "bills/model/cls_mtl.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class dlgPrice : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPrice(QWidget *parent = nullptr);
    ~dlgPrice() override;

    // The dialog's copy of the line; the caller's stays untouched.
    void Init(const clsMtl &cMtl);

    clsMtl mcMtl;
    int mRet = 2;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtUnit = nullptr;
    QLineEdit *txtCess = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtPrice = nullptr;
    QLineEdit *txtOriginPrice = nullptr;
    QLineEdit *txtHK = nullptr;
    QLineEdit *txtAgio = nullptr;
    QLineEdit *txtSumCess = nullptr;
    QLineEdit *txtCJPrice = nullptr;
    QLineEdit *txtSumP = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The box's text as if typed and left.
    void Enter(QLineEdit *box, const QString &text);

private:
    void fill();
    void apply(QLineEdit *box);
};
