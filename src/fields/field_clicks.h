#pragma once
// The shared click routine of entry fields: a "..." button opens the picker, dictionary, tree or
// file dialog its field calls for; a combo box or a check box applies its field's rule to the
// neighbouring fields. The pickers of the list, goods and dictionary windows live above this
// layer: they register themselves in FieldPickers, and a picker nobody registered does nothing.

#include "platform/db/sql_condition.h"

#include <QString>

#include <functional>

class ControlItem;
class ControlItems;
class QWidget;

namespace mdlControl {

// What the dictionary editor is asked to show, and what the user chose in it.
struct DictionaryRequest
{
    QString selector;    // the dictionary's ID followed by "K"
    QString detailTable; // Pub_TypeDetail, or CW_SubjectNew for the chart of accounts
    bool readOnly = false;
    bool asTree = false;
    QWidget *form = nullptr;
    ControlItem *entry = nullptr;
};
struct DictionaryChoice
{
    bool accepted = false;
    bool shownAsTree = false;
    bool hasNode = false; // tree: a node was selected
    QString nodeText;     // tree: the selected node's text
    qint64 nodeID = 0;    // tree: the record behind the selected node
    qint64 id = 0;        // grid: the current row's ID
    QString name;         // grid: the current row's Name
};

// The name of a chosen dictionary tree node: its text after the code and "|" ("01|华东" gives
// "华东"), the whole text when it has no code.
QString NodeName(const DictionaryChoice &choice);

struct FieldPickers
{
    std::function<void(QWidget *form, int multi, const QString &param)> ShowCustomerPick;
    std::function<void(QWidget *form, int multi, const QString &param)> ShowVenderPick;
    std::function<void(QWidget *form, int multi)> ShowCustomerPick7; // the employee list
    std::function<void(QWidget *form, int multi, const SqlCondition &condition)> ShowCustomerPick6; // the asset list
    std::function<void(QWidget *form)> ShowGoodsPick;
    std::function<void(QWidget *form, ControlItems &items, ControlItem &item)> ShowTypeDetailPick;
    std::function<void(QWidget *form, ControlItems &items, ControlItem &item)> ShowDBTblListPick2;
    std::function<void(QWidget *form)> ShowDBTblListPick;
    std::function<DictionaryChoice(const DictionaryRequest &request)> ShowTypeSet;
    std::function<void(QWidget *form, int multi)> ShowUserPick; // the users, by group when "UseGroup" is 1
};
FieldPickers &Pickers();

// The dictionary editor on the dictionary of `item`'s field (its Tag, else the dictionary named
// by the field, remembered in the Tag), modal; what the user chose there becomes the field's text.
void DictionaryPick(ControlItems &items, ControlItem &item, QWidget *form);

// Runs the button, combo-box or check-box reaction of `item`; errors are logged, never shown.
void CtrlItems_Click(ControlItems &items, ControlItem &item);

} // namespace mdlControl
