#pragma once
// The user manual opened at one of its sections (the anchor of a heading of "使用手册.html").

#include <QString>

class QWidget;

namespace mdlSystem {

// Opens the manual at section `anchor`; a missing manual, or a desktop that cannot open it at a
// section, falls back to the manual as a whole, which tells what is wrong.
void ShowHelpSection(QWidget *owner, const QString &anchor);

} // namespace mdlSystem
