/*
 * Keeps the chosen skin as a pair of path and scheme name and turns it into the style and palette
 * of the whole application. EnumerateSkins offers skins, LoadSkin checks and stores a pair,
 * SetApplyOptions stores which parts count, and both then call apply. apply works from the
 * starting look each time, so the result depends on the stored values and not on the skins used
 * before.
 */
#include "shell/skin_framework.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QHash>
#include <QStyleFactory>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Marks a path that names a desktop style: the rest is the key for QStyleFactory. EnumerateSkins
// adds it; LoadSkin and apply cut it off.
const QString kSystemPrefix = QStringLiteral("style:");

// The look the program started with, taken before the first skin changes it.
struct StartingLook {
    QString style;
    QPalette palette;
};

const StartingLook &Starting()
{
    // Filled once, at the first call, and unchanged afterwards; it reads the application's style
    // and palette, so the QApplication must already exist.
    static const StartingLook look{QApplication::style()->name(), QApplication::palette()};
    return look;
}

QPalette LightPalette(const QColor &highlight, const QColor &window)
{
    // The factory hands over ownership, so the style made just for its palette is freed on return.
    // The roles not set below keep Fusion's colours.
    const std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    QPalette p = fusion ? fusion->standardPalette() : QPalette();
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight.darker(110));
    return p;
}

QPalette DarkPalette(const QColor &highlight, const QColor &window, const QColor &base)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::BrightText, Qt::red);
    // The bevel shades follow from the window colour: for a grey of 0x35 (53), darker(120) gives
    // about 53 / 1.2 = 44.
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(120));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, highlight.lighter(130));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    // Must come after the calls above: setColor without a group sets all groups and would
    // overwrite the disabled grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// The style and colours of one scheme of one of the program's own skins.
struct OwnScheme {
    const char *skin;
    const char *scheme;
    const char *style;
    // A function instead of a finished palette, so that colours are built when the skin is applied
    // and not during static initialisation. Null means the scheme has no colours of its own.
    QPalette (*palette)();
};

// The rows must agree with the skins EnumerateSkins lists for kind 0, since LoadSkin refuses a
// pair that has no row here.
const OwnScheme kOwnSchemes[] = {
    {"fusion-light", "Blue", "Fusion", [] { return LightPalette(QColor(0x30, 0x6e, 0xc8), QColor(0xef, 0xf0, 0xf1)); }},
    {"fusion-light", "Silver", "Fusion", [] { return LightPalette(QColor(0x7a, 0x80, 0x8c), QColor(0xec, 0xec, 0xec)); }},
    {"fusion-light", "Olive", "Fusion", [] { return LightPalette(QColor(0x5f, 0x7f, 0x26), QColor(0xee, 0xef, 0xe6)); }},
    {"fusion-dark", "Blue", "Fusion",
     [] { return DarkPalette(QColor(0x2a, 0x82, 0xda), QColor(0x35, 0x35, 0x35), QColor(0x25, 0x25, 0x25)); }},
    {"fusion-dark", "Black", "Fusion",
     [] { return DarkPalette(QColor(0x60, 0x60, 0x60), QColor(0x20, 0x20, 0x20), QColor(0x12, 0x12, 0x12)); }},
    {"windows", "Blue", "Windows", nullptr},
};

// Both names must match exactly, case included. The result points into the static table and is not
// to be freed.
const OwnScheme *FindOwn(const QString &path, const QString &ini)
{
    for (const OwnScheme &s : kOwnSchemes) {
        if (path == QLatin1String(s.skin) && ini == QLatin1String(s.scheme))
            return &s;
    }
    return nullptr;
}

SkinScheme Scheme(const char *name)
{
    return {QString::fromLatin1(name), QStringLiteral("NormalSize"), QString::fromLatin1(name)};
}

} // namespace

SkinFramework::SkinFramework(QObject *parent) : QObject(parent)
{
    Starting();
}

QList<SkinDescription> SkinFramework::EnumerateSkins(int kind)
{
    if (kind == 0) {
        return {{QStringLiteral("明亮"), QStringLiteral("fusion-light"), {Scheme("Blue"), Scheme("Silver"), Scheme("Olive")}},
                {QStringLiteral("深色"), QStringLiteral("fusion-dark"), {Scheme("Blue"), Scheme("Black")}},
                {QStringLiteral("经典"), QStringLiteral("windows"), {Scheme("Blue")}}};
    }
    // A kind other than 0 and 1 gives an empty list.
    QList<SkinDescription> skins;
    if (kind == 1) {
        // The desktop's styles by a Chinese name; one the program does not know is numbered.
        static const QHash<QString, QString> names{{QStringLiteral("fusion"), QStringLiteral("平滑样式")},
                                                   {QStringLiteral("windows"), QStringLiteral("经典样式")},
                                                   {QStringLiteral("windowsvista"), QStringLiteral("系统样式")},
                                                   {QStringLiteral("macos"), QStringLiteral("系统样式")}};
        int other = 0;
        for (const QString &style : QStyleFactory::keys())
            skins.append({names.value(style.toLower(), QStringLiteral("桌面样式%1").arg(++other)), kSystemPrefix + style,
                          {Scheme("Standard")}});
    }
    return skins;
}

bool SkinFramework::LoadSkin(const QString &path, const QString &iniFile)
{
    // Two empty names mean no skin: apply then restores the starting look.
    if (path.isEmpty() && iniFile.isEmpty()) {
        m_path.clear();
        m_ini.clear();
        apply();
        return true;
    }
    const bool system = path.startsWith(kSystemPrefix);
    // A desktop style must be installed under exactly that key and be paired with "Standard":
    // "style:Fusion" is looked up as "Fusion". A refusal returns before the members change, so the
    // current skin stays in force.
    if (system ? !QStyleFactory::keys().contains(path.mid(kSystemPrefix.size())) || iniFile != QLatin1String("Standard")
               : !FindOwn(path, iniFile))
        return false;
    m_path = path;
    m_ini = iniFile;
    apply();
    return true;
}

// The look is set for the whole application, so a single window needs no more than a repaint; null
// is ignored.
void SkinFramework::ApplyWindow(QWidget *window)
{
    if (window)
        window->update();
}

// Takes effect at once on the skin already loaded.
void SkinFramework::SetApplyOptions(int options)
{
    m_options = options;
    apply();
}

void SkinFramework::apply()
{
    QString style = Starting().style;
    QPalette palette = Starting().palette;
    // Without a skin both starting values pass through unchanged.
    if (!m_path.isEmpty()) {
        QString skinStyle;
        std::optional<QPalette> skinPalette;
        if (m_path.startsWith(kSystemPrefix)) {
            skinStyle = m_path.mid(kSystemPrefix.size());
        } else if (const OwnScheme *own = FindOwn(m_path, m_ini)) {
            skinStyle = QString::fromLatin1(own->style);
            if (own->palette)
                skinPalette = own->palette();
        }
        // The two flags work independently: with ApplyColors alone, the starting style is drawn in
        // the skin's colours.
        if (m_options & ApplyFrameSkin)
            style = skinStyle;
        if (m_options & ApplyColors) {
            // A skin without colours of its own brings its style's.
            if (!skinPalette) {
                // The style is created just to read its palette and freed again; if it cannot be
                // created, the starting palette stays.
                if (const std::unique_ptr<QStyle> s{QStyleFactory::create(skinStyle)})
                    skinPalette = s->standardPalette();
            }
            if (skinPalette)
                palette = *skinPalette;
        }
    }
    // Setting a style again would make the application restyle its widgets for nothing. Case is
    // ignored because a style's name and its factory key may differ in it.
    if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(style);
    // Comes after setStyle, so the palette chosen above holds whatever the change of style did to
    // the colours.
    QApplication::setPalette(palette);
}
