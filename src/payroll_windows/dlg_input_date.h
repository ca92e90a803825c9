#pragma once
// The small modal dialog "时间选择" that asks for a year and a month. The caller calls Init before
// every showing, shows it modally, and reads Modal (1 OK, 2 cancelled) and, after OK, the year and
// the month as plain decimal texts. OK refuses an empty year or month, a year that reads as 0 and
// a month outside 1 to 12, and stays open.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class dlgInputDate : public QDialog
{
    Q_OBJECT
public:
    explicit dlgInputDate(QWidget *parent = nullptr);

    void Init() { Modal = 2; }
    // A caption the next showing puts in place of "时间选择" when it is not empty.
    void SetCaption(const QString &strCaption) { mstrCaption = strCaption; }

    int Modal = 2;
    QString mlngYear;
    QString mlngMonth;

    QLineEdit *txtYear = nullptr;
    QToolButton *UpDownYearUp = nullptr;
    QToolButton *UpDownYearDown = nullptr;
    QComboBox *cmbPeriod = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    // The spinner's arrows: the year shown steps by `step`.
    void UpDownYear_Change(int step);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();

    QString mstrCaption;
    int mYearSpin = 0;
    bool mLoaded = false;
};
