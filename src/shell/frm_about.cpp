/*
 * Builds a fixed-size dialog in code, fills its labels from application globals and centres it on
 * the screen. The web address is a plain label made to act as a link: the event filter catches the
 * mouse over the label, and the dialog's own mouse move handler catches it elsewhere. Both end in
 * SetLinkHot, so the link's look follows whichever of the two saw the mouse last.
 */
#include "shell/frm_about.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "shell/shell_services.h"
#include "shell/song_font.h"
#include "window_kit/form_pos.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Without tracking, moves arrive only while a button is held, and the link would stay lit
    // after the mouse left it.
    setMouseTracking(true);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Frame1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    lblTelePhone = new QLabel(this);
    lblTelePhone->setObjectName(QStringLiteral("lblTelePhone"));
    lblUrl = new QLabel(this);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    QFont urlFont = SongFont(10);
    urlFont.setPointSizeF(10.8);
    lblUrl->setFont(urlFont);
    lblUrl->setCursor(Qt::PointingHandCursor);
    lblUrl->setMouseTracking(true);
    lblUrl->installEventFilter(this);
    QPalette urlPalette = lblUrl->palette();
    urlPalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    lblUrl->setPalette(urlPalette);

    cmdClose = new QPushButton(QStringLiteral("确定"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(lblVersion);
    layout->addWidget(separator);
    layout->addWidget(lblTelePhone);
    layout->addWidget(lblUrl);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog is held at its layout's size hint, so it follows the label texts that Form_Load
    // sets afterwards.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("关于 ") + gstrAppTitle);
    lblVersion->setText(QStringLiteral("版本：%1.%2.%3 小版本号：%4")
                            .arg(App::Major)
                            .arg(App::Minor)
                            .arg(App::Revision)
                            .arg(glngSubVer));
    lblUrl->setText(gstrURL);
    lblTelePhone->setText(QStringLiteral("技术支持电话：") + gstrTelePhone + QStringLiteral(" 手机：") + gstrMobile);

    // Designed to open in the middle of the screen; the box never saves its place.
    adjustSize();
    // Half the box is taken off the screen's centre: on a 1920x1080 screen at 0,0 a 360x200 box
    // goes to 959-179, 539-99, that is 780,440. It needs the final size, hence adjustSize first.
    if (const QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    mdlReg::LoadFormPos(this);
}

void frmAbout::SetLinkHot(bool hot)
{
    // The label's present font and palette are copied and changed, so the size set in the
    // constructor survives.
    QFont font = lblUrl->font();
    font.setUnderline(hot);
    lblUrl->setFont(font);
    QPalette p = lblUrl->palette();
    p.setColor(QPalette::WindowText, hot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    lblUrl->setPalette(p);
}

void frmAbout::cmdClose_Click()
{
    accept();
}

void frmAbout::lblUrl_MouseMove()
{
    SetLinkHot(true);
}

void frmAbout::Form_MouseMove()
{
    SetLinkHot(false);
}

void frmAbout::lblUrl_MouseDown()
{
    QString address = lblUrl->text();
    mdlSystem::GoWebURL(address);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Enter lights the link too but is passed on; a press is consumed once the address has been
    // handed over.
    if (watched == lblUrl) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            lblUrl_MouseMove();
            // Kept from the box, whose own mouse move would turn the link back at once.
            return event->type() == QEvent::MouseMove;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            lblUrl_MouseDown();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}
