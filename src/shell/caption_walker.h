#pragma once
// The caption walker of the second interface language: goes over the captions of one object (a
// window with its labels, check boxes, command buttons and frames; the main window's command
// bars; a grid's column captions; a tree's nodes; a toolbar's buttons; a list's items; a tab
// strip's tabs) and either stores each caption in the language database or shows the stored
// translation. Each item has a key, its row's Code, and a default translation made from the key,
// so an untranslated window in the second language still reads sensibly.
//
// Command-bar controls are keyed by their command id, ".", and their place in the bar, so that
// id 12 at place 3 and id 1 at place 23 are two rows. Rows of older language databases keyed by
// the digits run together are still read where no two controls of the bars share those digits.

#include <QString>

class QObject;

namespace mdlReg {

// One walk: load true applies the object's rows, false collects its captions.
void SerialLanCtrl(QObject *target, int objID, bool load);
// Makes SerialLanCtrl the walker of mdlReg::SerialLan (lan_captions.h).
void RegisterCaptionWalker();

// The default translations: a window's name without "frm"; a control's name without
// "lblframeParent", then "lbl", "chk" and "cmd".
QString FormDefaultTitle(const QString &name);
QString ControlDefaultTitle(const QString &name);

} // namespace mdlReg
