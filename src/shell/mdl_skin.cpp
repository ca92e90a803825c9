/*
 * Applies the skin held in the saved globals to the main window's engine, narrowing by kind, then
 * list position, then an exact match on both colour and font size.
 */
#include "shell/mdl_skin.h"

#include "core/globals.h"
#include "core/machine_info.h"
#include "shell/frm_main.h"
#include "shell/skin_framework.h"

namespace mdlSkin {

void InitSkin(frmMain *frm)
{
    if (!frm)
        return;
    // This exit comes before the engine is touched, so nothing is loaded or applied here.
    if (mdlSystem::IsWow64()) {
        glngSkinType = 2;
        return;
    }
    SkinFramework &skin = *frm->Skin();
    if (glngSkinType != 0 && glngSkinType != 1) {
        glngSkinType = 2;
        skin.LoadSkin(QString(), QString());
        return;
    }
    const QList<SkinDescription> skins = SkinFramework::EnumerateSkins(glngSkinType);
    bool matched = false;
    // Zero-based position: with three skins 0 to 2 pass, while -1 or 3 leaves matched false.
    if (glngSkinFile >= 0 && glngSkinFile < skins.size()) {
        const SkinDescription &d = skins.at(glngSkinFile);
        // Every matching scheme is loaded in turn: the last one stays.
        for (const SkinScheme &s : d.Schemes) {
            if (s.ColorScheme == gstrSkinColor && s.FontSize == gstrSkinFontSize) {
                skin.LoadSkin(d.Path, s.IniFile);
                matched = true;
            }
        }
    }
    skin.ApplyWindow(frm);
    // OR keeps the options already set.
    skin.SetApplyOptions(skin.ApplyOptions() | SkinFramework::ApplyMetrics);
    if (!matched)
        skin.LoadSkin(QString(), QString());
}

} // namespace mdlSkin
