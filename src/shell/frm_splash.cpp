/*
 * Builds the start-up window from three labels over a painted background. The constructor fixes
 * the size, creates the labels and places the status line; Form_Load then centres the window, has
 * ShowTitle fit the title and puts the version above the status line. LayoutTitle only computes
 * text and size, so ShowTitle can run again whenever the global title texts change.
 */
#include "shell/frm_splash.h"

#include "core/globals.h"
#include "platform/sys/runtime.h"
#include "shell/song_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(vb::TwipsToPixelsX(8616), vb::TwipsToPixelsY(5616));
    setFont(SongFont(9));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    // The labels inherit this palette, so their text is white on the dark field that paintEvent
    // draws.
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    lblTilte = new QLabel(this);
    lblTilte->setObjectName(QStringLiteral("lblTilte"));
    lblTilte->setFont(SongFont(24, true));
    lblTilte->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblStatus = new QLabel(QStringLiteral("系统正在初始化，请稍候..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->adjustSize();
    lblStatus->move(24, height() - 16 - lblStatus->height());

    // Comes last because Form_Load uses all three labels and measures from the placed status line.
    Form_Load();
}

frmSplash::TitleLayout frmSplash::LayoutTitle(const QString &title, const QString &corpName,
                                              const QString &softCaption,
                                              const std::function<int(const QString &)> &twipsWide)
{
    TitleLayout layout{title, 24};
    const int wide = twipsWide(title);
    if (wide > 2000)
        layout.pointSize = 20;
    if (wide > 2500) {
        layout.pointSize = 16;
        // With a brand text of 1800 twips and a caption of 720 the indent is (1800 - 720) / 360 =
        // 3 blanks. A negative result keeps the title on one line, still at 16 points.
        const auto n = vb::CLng((twipsWide(corpName) - twipsWide(softCaption)) / 360.0);
        if (n >= 0)
            layout.text = corpName + QLatin1Char('\n') + QString(static_cast<int>(n), QLatin1Char(' ')) + softCaption;
    }
    return layout;
}

void frmSplash::Form_Load()
{
    if (const QScreen *s = screen()) {
        const QRect screenRect = s->geometry();
        // The screen's own left and top are added so that the window is also centred on a screen
        // that does not start at 0,0.
        move(screenRect.left() + (screenRect.width() - width()) / 2,
             screenRect.top() + (screenRect.height() - height()) / 2);
    }

    ShowTitle();

    lblVersion->setText(QStringLiteral("版本：%1.%2.%3").arg(App::Major).arg(App::Minor).arg(App::Revision));
    lblVersion->adjustSize();
    lblVersion->move(24, lblStatus->y() - 8 - lblVersion->height());
}

void frmSplash::ShowTitle()
{
    // The limits in LayoutTitle are meant for the window's 9 point font, not for the label's
    // larger one, so a repeated call measures alike whatever size the label has now.
    const QFontMetrics metrics(font());
    const TitleLayout title = LayoutTitle(gstrAppTitle, gstrCorpName, gstrSoftCaption, [&metrics](const QString &text) {
        return vb::PixelsToTwipsX(metrics.horizontalAdvance(text));
    });
    QFont titleFont = lblTilte->font();
    titleFont.setPointSize(title.pointSize);
    lblTilte->setFont(titleFont);
    lblTilte->setText(title.text);
    lblTilte->adjustSize();
    // The label's middle sits at two fifths of the height, above the line drawn at three fifths;
    // adjustSize must run first.
    lblTilte->move((width() - lblTilte->width()) / 2, height() * 2 / 5 - lblTilte->height() / 2);
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // The splash picture: a deep blue field that the white texts stand out on.
    QPainter painter(this);
    QLinearGradient field(0, 0, 0, height());
    field.setColorAt(0, QColor(24, 74, 142));
    field.setColorAt(1, QColor(10, 38, 82));
    painter.fillRect(rect(), field);
    painter.setPen(QColor(255, 255, 255, 90));
    painter.drawLine(24, height() * 3 / 5, width() - 24, height() * 3 / 5);
    painter.setPen(QColor(8, 28, 60));
    // The outline falls one pixel beyond the rectangle at the right and bottom, so it is shrunk to
    // stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
