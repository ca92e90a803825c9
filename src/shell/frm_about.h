#pragma once
// The about box: title, version, support telephone numbers and the maker's web address as a link.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QLabel *lblTelePhone = nullptr;
    QLabel *lblUrl = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

public slots:
    void cmdClose_Click();

private:
    void Form_Load();
    // The link lights up under the mouse and goes dark over the rest of the box; a press on it
    // opens the address in the browser.
    void lblUrl_MouseMove();
    void Form_MouseMove();
    void lblUrl_MouseDown();
    // Red and underlined while the mouse is over the link, black otherwise.
    void SetLinkHot(bool hot);
};
