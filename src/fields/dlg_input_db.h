#pragma once
// The code-and-name dialog: asks for a code (代号) and a name (名称) under the caller's caption;
// it names account sets and groups. An empty name box is refused; the code may be empty.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;

class dlgInputDB : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInputDB(QWidget *parent = nullptr);

    // Keeps the caption and offers code and name (mstrCode and mstrName hold them until OK);
    // Modal becomes 2 until OK is pressed.
    void Init(const QString &caption, const QString &code, const QString &name);

    // Shows the dialog modally over `owner` with the caption and the offered code and name; after
    // OK code and name hold the answer and the result is true. `check`, when given, refuses codes
    // as CodeCheck does.
    static bool Ask(QWidget *owner, const QString &caption, QString &code, QString &name,
                    const std::function<QString(const QString &code)> &check = {});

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

protected:
    // The dialog comes back where it was last closed.
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The boxes and the caption from Init, then the place the dialog was last closed at.
    void Form_Load();
    void Form_Unload();

    QString mCaption;
    bool mPlaced = false;
};
