#pragma once
// The code-and-name dialog: asks for a code (代号) and a name (名称) under the caller's caption;
// it names account sets and groups. An empty name box is refused; the code may be empty.

#include <QDialog>
#include <QString>

class QLineEdit;

class dlgInputDB : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInputDB(QWidget *parent = nullptr);

    // Sets the caption and the two boxes; Modal becomes 2 until OK is pressed.
    void Init(const QString &caption, const QString &code, const QString &name);

    // Shows the dialog modally over `owner` with the caption and the offered code and name; after
    // OK code and name hold the answer and the result is true.
    static bool Ask(QWidget *owner, const QString &caption, QString &code, QString &name);

    // 1 after OK, 2 otherwise.
    int Modal = 2;
    // The trimmed boxes, set by OK.
    QString mstrCode;
    QString mstrName;

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtName = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
};
