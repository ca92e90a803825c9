#pragma once
// The base of the settings and data administration windows: a dialog that loads when it is first
// shown (and closes again at once when loading refuses the user), and stores its position when
// it closes. Each window is deleted when closed, so the command that opens it makes a fresh one.

#include <QDialog>

class AdminWindow : public QDialog
{
    Q_OBJECT
public:
    AdminWindow(QWidget *parent, const QString &className, const QString &caption);

    // Loads the window (what the first showing does); false when the user was refused.
    bool Load();
    bool IsLoaded() const { return mLoaded; }
    virtual bool Form_Load() = 0;
    // Stores what the window keeps between runs; by default its position and size.
    virtual void Form_Unload();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mLoaded = false;
    bool mUnloaded = false;
};
