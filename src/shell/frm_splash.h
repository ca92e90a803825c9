#pragma once
// The window shown while the program starts: the title (the brand word and the edition's
// caption), the version and a fixed status line over the splash picture. It takes no input.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // How the title is shown: its text (one or two lines) and its size in points.
    struct TitleLayout
    {
        QString text;
        int pointSize = 24;
    };
    // Wider than 2000 twips the title shrinks to 20 points; wider than 2500 to 16 points on two
    // lines, the brand text over the edition caption indented by one blank per 360 twips the
    // brand text is wider (kept on one line when the caption is the wider one). `twipsWide`
    // measures a text in the window's own font.
    static TitleLayout LayoutTitle(const QString &title, const QString &corpName, const QString &softCaption,
                                   const std::function<int(const QString &)> &twipsWide);

    // Lays the title out again from the application title: the start-up calls it once the
    // edition's row has given the edition's caption.
    void ShowTitle();

    QLabel *lblTilte = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblStatus = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Load();
};
