#pragma once
// The title and status of a bill window: the kind's caption, the audit, execution, void and
// reference marks, the amount still owed, the bill's date and number above the header fields, and
// who made and audited the bill below the lines. The bill window owns it (as its Qt child) and
// places its two frames.

#include <QObject>
#include <QString>

class clsOrder;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

class OrderStatusPanel : public QObject
{
public:
    // Builds the title frame (frameOrder) and the status frame (frameStatus) on the window.
    explicit OrderStatusPanel(QWidget &window);

    // The mark beside the title; red for a void bill.
    void ShowFlag(const QString &text, bool red = false);
    // "已审核"/"未审核", with "[已执行]" after it for an executed bill.
    void UpdateFlagLabel(const clsOrder &order);
    // The amount still to be received or paid on a receipt or issue (order types 31 and 41),
    // hidden on other bills and on a void one.
    void ShowUnpaid(const clsOrder &order, int orderType);
    void ShowReferenced(bool referenced);
    // Who made and audited the bill, and when.
    void ShowStamps(const clsOrder &order);

    QFrame *frameOrder = nullptr;
    QFrame *frameStatus = nullptr;
    QLabel *lblOrderName = nullptr;
    QLabel *lblFlag = nullptr;
    QLabel *lblFlagF = nullptr;
    QLabel *lblSFK = nullptr;
    QLineEdit *txtCode = nullptr;
    QDateTimeEdit *dtpDate = nullptr;
    QLineEdit *txtBillMan = nullptr;
    QLineEdit *txtBillDate = nullptr;
    QLineEdit *txtAuthMan = nullptr;
    QLineEdit *txtAuthDate = nullptr;
    // The caption "日期" of the date picker, and the caption of a box of the status line.
    QLabel *lblDate = nullptr;
    QLabel *CaptionOf(const QLineEdit *box) const;
};
