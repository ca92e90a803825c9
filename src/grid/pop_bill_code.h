#pragma once
// The code picker that opens right under a grid cell or a text box: a borderless window holding
// one grid. Enter or a double click accepts the current row (ModalResult 1), Escape cancels (2).

#include <QDialog>

class FlexGrid;

class popBillCode : public QDialog
{
    Q_OBJECT
public:
    explicit popBillCode(QWidget *parent = nullptr);

    FlexGrid *grdPage;
    int ModalResult = 0;
    // While false a single left click in the grid accepts.
    bool IsDblClick = true;

public slots:
    // Key presses the window sees before its grid: 13 accepts, 27 cancels.
    void Form_KeyPress(int keyAscii);
    void grdPage_DblClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(int result);
};
