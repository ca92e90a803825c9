#pragma once
// Builds the labelled entry fields of a record form from its field-definition rows,
// laid out in rows and columns (all distances in twips).

#include <QString>
#include <functional>
#include <memory>

class ControlItems;
class DbTool;
class QComboBox;
class Recordset;

namespace mdlControl {

// Twips between a caption and its box, and the least width a box keeps beside a long caption.
constexpr int CaptionGap = 60;
constexpr int LeastBoxWidth = 600;

// The twips a caption and its gap take before its box: `lblWidth`, or more when the text needs
// it and the box keeps its least width within `room`. The caption's label is CaptionGap narrower.
int CaptionWidth(const QString &caption, int lblWidth, int room);

// The field rows of record type `gridType` with its layout sizes, in the order Row, Col; null
// when the system database refused (LastError says why).
std::unique_ptr<Recordset> OpenEntryFieldRows(DbTool &sys, int gridType);

// Creates every label, control, "..." button and up-down of the rows into `items`
// (already bound to its form and frame). Leaves `rs` at its end. Errors are logged.
void InitControls(ControlItems &items, Recordset &rs);

// The step that fills a new combo box for its field. Without a hook the builder loads the
// "zzcxtype" list at once and puts the user's department into "department" fields when the
// account set asks for it (glngUseDftDept 1); the bill model's field lists may install their own.
using LoadCmbListByFieldHook = std::function<void(QComboBox &cmb, const QString &fieldCode)>;
void SetLoadCmbListByFieldHook(LoadCmbListByFieldHook hook);
// Fills a new combo box for its field through the hook in force (or the built-in step).
void LoadCmbListByField(QComboBox &cmb, const QString &fieldCode);

} // namespace mdlControl
