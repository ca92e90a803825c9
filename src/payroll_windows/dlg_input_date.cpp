/*
 * Asks for a year and a month and hands them back as plain decimal texts. The first showing fills
 * in today's date; the arrows and typing change only the boxes, and OK checks them before copying
 * them to mlngYear and mlngMonth. The caller judges the outcome by Modal, which Init must set back
 * to 2 before each showing. Every way of finishing the dialog passes through done, where the
 * position is saved.
 */
#include "payroll_windows/dlg_input_date.h"

#include "payroll/payroll_months.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The leading number of a text as a whole number ("2024abc" → 2024, "" → 0).
int leadingNumber(const QString &text)
{
    return int(vb::CLng(vb::Val(text.trimmed())));
}

} // namespace

dlgInputDate::dlgInputDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgInputDate"));
    setWindowTitle(QStringLiteral("时间选择"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    txtYear = new QLineEdit(frame);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setMinimumWidth(90);
    UpDownYearUp = new QToolButton(frame);
    UpDownYearUp->setObjectName(QStringLiteral("UpDownYearUp"));
    UpDownYearUp->setArrowType(Qt::UpArrow);
    UpDownYearDown = new QToolButton(frame);
    UpDownYearDown->setObjectName(QStringLiteral("UpDownYearDown"));
    UpDownYearDown->setArrowType(Qt::DownArrow);
    for (QToolButton *arrow : {UpDownYearUp, UpDownYearDown}) {
        arrow->setFixedSize(18, 12);
        // Holding an arrow down emits clicked repeatedly, so the year keeps stepping.
        arrow->setAutoRepeat(true);
    }
    connect(UpDownYearUp, &QToolButton::clicked, this, [this] { UpDownYear_Change(1); });
    connect(UpDownYearDown, &QToolButton::clicked, this, [this] { UpDownYear_Change(-1); });
    auto *spinner = new QVBoxLayout;
    spinner->setSpacing(0);
    spinner->addWidget(UpDownYearUp);
    spinner->addWidget(UpDownYearDown);

    cmbPeriod = new QComboBox(frame);
    cmbPeriod->setObjectName(QStringLiteral("cmbPeriod"));
    cmbPeriod->setEditable(true);
    // A typed month stays in the edit box and is not added to the list of 1 to 12.
    cmbPeriod->setInsertPolicy(QComboBox::NoInsert);
    cmbPeriod->setMinimumWidth(90);

    auto *fields = new QGridLayout(frame);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("年份："), frame), 0, 0);
    auto *yearRow = new QHBoxLayout;
    yearRow->setSpacing(1);
    yearRow->addWidget(txtYear, 1);
    yearRow->addLayout(spinner);
    fields->addLayout(yearRow, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("月份："), frame), 1, 0);
    fields->addWidget(cmbPeriod, 1, 1);

    cmdOK = new QPushButton(QStringLiteral("确定(&Y)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &dlgInputDate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgInputDate::cmdCancel_Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Ties the dialog's size to its layout, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void dlgInputDate::showEvent(QShowEvent *event)
{
    if (!mLoaded) {
        // The defaults are set only once; showing the same dialog again keeps the year and month
        // last left in the boxes.
        mLoaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void dlgInputDate::Form_Load()
{
    for (int month = 1; month <= 12; ++month)
        cmbPeriod->addItem(QString::number(month));
    const QDate today = vb::Clock::Today();
    // The result fields hold today's date from the start, and only OK replaces them. Their being
    // filled is therefore no sign that the user confirmed.
    mlngYear = QString::number(today.year());
    mlngMonth = QString::number(today.month());
    mYearSpin = today.year();
    txtYear->setText(mlngYear);
    // On an editable combo box this sets the text and not the selected index, so the month must be
    // read through currentText, as cmdOK_Click does.
    cmbPeriod->setCurrentText(mlngMonth);
    if (!mstrCaption.isEmpty())
        setWindowTitle(mstrCaption);
    mdlReg::LoadFormPos(this);
}

void dlgInputDate::UpDownYear_Change(int step)
{
    // The arrows step from the year in the box, so a typed year is not lost.
    const int typed = leadingNumber(txtYear->text());
    // A box that is empty or reads as 0 falls back on the last year set here or by Form_Load. With
    // "2024abc" in the box the up arrow gives 2025; with an empty box and mYearSpin at 2030 it
    // gives 2031.
    mYearSpin = (typed > 0 ? typed : mYearSpin) + step;
    txtYear->setText(QString::number(mYearSpin));
}

void dlgInputDate::cmdOK_Click()
{
    if (txtYear->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("年份不能为空!"), ui::vbExclamation);
        txtYear->setFocus();
        return;
    }
    if (cmbPeriod->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("月份不能为空!"), ui::vbExclamation);
        cmbPeriod->setFocus();
        return;
    }
    // Only the number at the front of each text counts, so text such as "abc" passes the empty
    // checks above but becomes 0 and is left for CheckYearMonth to refuse.
    const int year = leadingNumber(txtYear->text());
    const int month = leadingNumber(cmbPeriod->currentText());
    if (const QString refusal = mdlPayroll::CheckYearMonth(year, month); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        // The focus goes to the box at fault: year 0 sends it to the year, while 2024 with month
        // 13 sends it to the month.
        if (year <= 0)
            txtYear->setFocus();
        else
            cmbPeriod->setFocus();
        return;
    }
    // The numbers are written back as text, not the typed strings, so "03" is returned as "3".
    mlngYear = QString::number(year);
    mlngMonth = QString::number(month);
    // Set before accept, which ends the modal showing and lets the caller read it.
    Modal = 1;
    accept();
}

void dlgInputDate::cmdCancel_Click()
{
    Modal = 2;
    reject();
}

void dlgInputDate::done(int result)
{
    // accept and reject both end in this method, so the position is stored after OK and after
    // cancelling alike, while the window is still on screen.
    mdlReg::SaveFormPos(this);
    QDialog::done(result);
}
