#pragma once
// The skin engine of the main window. A skin is a widget style with its colour schemes; loading
// one puts its style and colours on every window of the program. There are two sets of skins:
// the program's own ("本地皮肤") and the styles the desktop's toolkit offers on this machine
// ("系统皮肤"). No skin ("无皮肤") is the look the program started with.
//
// Own skins, by their place in the list (the setting "SkinFile" of kind 0):
//   0 "明亮" the Fusion style, light; schemes "Blue", "Silver", "Olive"
//   1 "深色" the Fusion style, dark; schemes "Blue", "Black"
//   2 "经典" the Windows style with its own colours; scheme "Blue"
// System skins are the installed styles in the toolkit's order, each with its own colours under
// the scheme "Standard". Every scheme has the font size "NormalSize".
//
// The options bits: 1 metrics (the skin's font size), 2 frame skin (the skin's style), 4 colours
// (the skin's palette). A cleared bit keeps the starting look for that part.

#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

// One colour scheme of a skin: its name, its font size, and the name that loads it.
struct SkinScheme {
    QString ColorScheme;
    QString FontSize;
    QString IniFile;
};

struct SkinDescription {
    QString Name; // shown in the skin list
    QString Path; // what LoadSkin takes
    QList<SkinScheme> Schemes;
};

class SkinFramework : public QObject
{
    Q_OBJECT
public:
    enum Option { ApplyMetrics = 1, ApplyFrameSkin = 2, ApplyColors = 4 };

    explicit SkinFramework(QObject *parent = nullptr);

    // The skins of a kind: 0 the program's own, 1 the installed styles; none for another kind.
    static QList<SkinDescription> EnumerateSkins(int kind);

    // Makes the skin at `path` with the scheme `iniFile` current; two empty texts remove the skin.
    // False, and nothing changed, for a skin or scheme that does not exist.
    bool LoadSkin(const QString &path, const QString &iniFile);
    // Puts the current skin on a window (the whole program shares it; the window is redrawn).
    void ApplyWindow(QWidget *window);

    int ApplyOptions() const { return m_options; }
    // Takes effect at once on the current skin.
    void SetApplyOptions(int options);

    // The current skin and scheme; empty without a skin.
    QString SkinPath() const { return m_path; }
    QString SkinIni() const { return m_ini; }

private:
    void apply();

    QString m_path;
    QString m_ini;
    int m_options = ApplyFrameSkin | ApplyColors;
};
