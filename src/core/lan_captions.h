#pragma once
// The caption tables of the second interface language in the language database (gDbLan):
// FrmList holds one row per captioned object (a window, or a menu, toolbar, tree, list, grid or
// tab strip handed over on its own) and FrmDetail one row per caption of such an object.
//
// Collecting only ever adds rows, so a translation typed into Title survives every later
// collection; applying reads the object's rows once and hands them to the caption walker, which
// knows the widgets. The walker lives with the windows and registers itself here.

#include "platform/sys/ordered_dict.h"

#include <QString>

#include <functional>

class QObject;

namespace mdlReg {

// Walks the captions of one object: collect (load false) stores each caption with
// SetLanCtrlCaption, apply (load true) replaces each caption that has a row by its Title.
using LanWalker = std::function<void(QObject *target, int objID, bool load)>;
// The walker the windows' layer registers; an empty one leaves every object as it is.
void SetLanWalker(LanWalker walker);

// Finds the object's FrmList row by code and hands the object to the walker. Collecting makes the
// row (named `name`) when there is none, and a bill window keeps its row's name up to date in
// translator mode; applying an object without a row does nothing. Without an open language
// database nothing happens. Failures go to the error log.
void SerialLan(QObject *target, const QString &code, const QString &name, bool load);

// Stores one caption of object objID unless the object already has a row with that code: the
// stored row, translation and all, is never changed.
void SetLanCtrlCaption(int objID, const QString &code, const QString &name, const QString &title);

// Code → Title of every caption row of the object, the first row of a code winning; codes compare
// exactly. Empty when the database cannot be read.
vb::OrderedDict<QString> LoadLanDict(int objID);

} // namespace mdlReg
