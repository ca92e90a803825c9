#pragma once
// The code-and-name dialog: asks for the code (代号) and the display name (名称) of a new account
// set. The name must not be empty; the code may be, and the caller decides what that means.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

class dlgInputDB : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInputDB(QWidget *parent = nullptr);

    // Sets the caption and the two boxes; Modal becomes 2 until OK is pressed.
    void Init(const QString &caption, const QString &code, const QString &name);

    // 1 after OK, 2 otherwise.
    int Modal = 2;
    // The trimmed boxes, set by OK.
    QString mstrCode;
    QString mstrName;

    // The refusal of a code ("" when it is accepted): OK shows it and the dialog stays open with
    // what was typed, the code selected. Without a check every code is accepted.
    std::function<QString(const QString &code)> CodeCheck;

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtName = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
};
