#pragma once
// The skin of the main window at start-up.

class frmMain;

namespace mdlSkin {

// Loads the saved skin ("SkinType", "SkinFile", "SkinColor", "SkinFontSize") into the main
// window's skin engine, the first step of its load. A skin kind other than 0 and 1, a place
// outside the list or a scheme the skin does not have leaves the window without a skin; kinds
// other than 0 and 1 also set glngSkinType to 2. Reports nothing.
void InitSkin(frmMain *frm);

} // namespace mdlSkin
