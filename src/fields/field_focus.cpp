/*
 * Fills drop-down lists on demand and resolves typed employee or supplier text. On focus the field
 * name is first reduced to its canonical name, which selects a query on gDbSys or gDbData or the
 * general list loader; IsLoadList on the item then keeps later focuses from querying again. On
 * Enter the typed text is looked up under the user's data scope, and a miss goes to a replaceable
 * picker that receives the same scope condition, so it is limited in the same way as the lookup.
 */
#include "fields/field_focus.h"

#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "fields/control_items.h"
#include "fields/field_names.h"
#include "fields/control_item.h"
#include "grid/pop_pickers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_condition.h"
#include "platform/db/sql_name.h"
#include "users/data_scope.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace mdlControl {

namespace {

// The code picker of the grid layer under the field, limited by the program-made scope condition.
bool GridPicker(ControlItem &item, const QString &typed, const QString &table, const SqlCondition &condition,
                QString &pickedCode, QString &pickedName)
{
    if (!item.mCtrl)
        return false;
    // pickedCode goes in holding the typed text and comes back holding the code of the chosen row.
    pickedCode = typed;
    return mdlGridEx::ShowPopCodeListByTextBoxEx(*item.mCtrl, pickedCode, table, pickedName, condition);
}

PopCodeListPicker &Picker()
{
    // A function-local static is built at first use, so a picker can be installed during start-up
    // without depending on the initialisation order of other files.
    static PopCodeListPicker picker = GridPicker;
    return picker;
}

// The user's data-scope condition of a group table; empty when it is not limited (or the rights
// cannot be read).
SqlCondition ScopeOrAll(const QString &groupTable)
{
    try {
        return mdlSystem::GetDataScope(groupTable, QStringLiteral("GroupID"));
    } catch (...) {
        return {};
    }
}

void LoadSql(QComboBox *cmb, DbTool *db, const QString &sql, bool remember, const QVariantList &values = {})
{
    if (!db)
        return;
    QString key;
    LoadComboListBySql(cmb, *db, sql, QStringLiteral("Name"), key, remember, values);
}

// The discount types follow the member card kind and are rebuilt at every focus.
void LoadDiscountTypes(ControlItems &items, ControlItem &item)
{
    ControlItem *card = items.GetItem(QStringLiteral("memcardtype"));
    if (!card)
        return;
    const QString kind = card->Text();
    bool enable = true;
    if (kind == QStringLiteral("折扣卡")) {
        item.cmbBox->clear();
        enable = false;
    } else if (kind == QStringLiteral("储值卡") || kind == QStringLiteral("计次卡")) {
        item.cmbBox->clear();
        LoadSql(item.cmbBox, gDbData.get(),
                kind == QStringLiteral("储值卡")
                    ? QStringLiteral("Select * From Mem_YHType Where YHType<>3 Order By OrderNo")
                    : QStringLiteral("Select * From Mem_YHType Where YHType=3 Order By OrderNo"),
                true);
    } else {
        return;
    }
    // The discount type and the two password fields are switched together; a form may lack either
    // password field.
    item.SetEnabled(enable);
    ControlItem *pwd = items.GetItem(QStringLiteral("pwd"));
    if (pwd)
        pwd->SetEnabled(enable);
    ControlItem *pwdEx = items.GetItem(QStringLiteral("pwdex"));
    if (!pwdEx)
        return;
    pwdEx->SetEnabled(enable);
}

} // namespace

void SetPopCodeListPicker(PopCodeListPicker picker)
{
    // Replaces the picker for the whole program, not for one form.
    Picker() = std::move(picker);
}

void CtrlItems_GotFocus(ControlItems &items, ControlItem &item, int context)
{
    if (item.ControlType != CtrlType::ComboBox || !item.cmbBox)
        return;
    QComboBox *cmb = item.cmbBox;
    // Taken before the load, because refilling a combo box can change its current text.
    const QString kept = item.Text();
    // Fields of the same kind share one case below: "lrman" arrives here as "empman" and gets the
    // employee list.
    const QString name = IsPersonField(item.FieldName.toLower());
    if (name == QLatin1String("corpcity"))
        return;
    // Must stay ahead of the IsLoadList test: this list depends on the card kind, which may have
    // changed since the last focus.
    if (name == QLatin1String("yhtype")) {
        LoadDiscountTypes(items, item);
        return;
    }
    if (item.IsLoadList)
        return;
    bool putBack = true;
    if (name == QLatin1String("corpcountry")) {
        LoadSql(cmb, gDbSys.get(), QStringLiteral("Select * From AreaGroup Where ParentID=0 Order By OrderNo"), false);
    } else if (name == QLatin1String("corpprovince") || name == QLatin1String("jiguan")) {
        LoadSql(cmb, gDbSys.get(), QStringLiteral("Select * From AreaGroup Where ParentID=1 Order By OrderNo"), false);
    } else if (name == QLatin1String("corptype") || name == QLatin1String("corpkind")) {
        mdlSystem::LoadCmbList(cmb, QStringLiteral("CorpKind"), true, 0);
    } else if (name == QLatin1String("primarybusiness") || name == QLatin1String("trade") ||
               name == QLatin1String("corpindustry")) {
        mdlSystem::LoadCmbList(cmb, QStringLiteral("trade"), true, 0);
    } else if (name == QLatin1String("nation")) {
        mdlSystem::LoadCmbList(cmb, QStringLiteral("nation"), true, 0);
    } else if (name == QLatin1String("empman") || name == QLatin1String("reqman") ||
               name == QLatin1String("pzempman") || name == QLatin1String("oldempman") ||
               name == QLatin1String("newempman")) {
        LoadSql(cmb, gDbData.get(), QStringLiteral("Select * From RS_Employee Where  1=1 LIMIT 50"), true);
    } else if (name == QLatin1String("customer") || name == QLatin1String("j_corpname")) {
        // In mode 1 the names come from Member and no group scope is applied; otherwise
        // Pub_Customer is read within the Pub_CusGroup scope. "Where 1=1" keeps the statement
        // valid when the scope text is empty, and the scope's values must travel with its text.
        const SqlCondition scope = glngSoft22Mode == 1 ? SqlCondition() : ScopeOrAll(QStringLiteral("Pub_CusGroup"));
        LoadSql(cmb, gDbData.get(),
                (glngSoft22Mode == 1 ? QStringLiteral("Select * From Member Where  1=1") : QStringLiteral("Select * From Pub_Customer Where 1=1"))
                    + scope.Text + QStringLiteral(" LIMIT 50"),
                false, scope.Values);
    } else if (name == QLatin1String("vender") || name == QLatin1String("y_corpname")) {
        const SqlCondition scope = ScopeOrAll(QStringLiteral("Pub_VenGroup"));
        LoadSql(cmb, gDbData.get(), QStringLiteral("Select * From Pub_Vender Where 1=1") + scope.Text + QStringLiteral(" LIMIT 50"), false,
                scope.Values);
    } else if (name == QLatin1String("dbid")) {
        // Uses the field name as spelled on the form rather than the canonical lower-case one, and
        // the earlier text is not put back afterwards.
        mdlSystem::LoadCmbList(cmb, item.FieldName, true, 0);
        putBack = false;
    } else {
        mdlSystem::LoadCmbList(cmb, name, true, context);
    }
    // From now on the test above returns early, so entries added to the table later do not appear
    // until something resets this flag.
    item.IsLoadList = true;
    if (putBack)
        item.SetText(kept);
}

void CtrlItems_KeyPress(ControlItems &, ControlItem &item, int keyAscii)
{
    if (keyAscii != 13)
        return;
    if (item.ControlType != CtrlType::TextBox && item.ControlType != CtrlType::ComboBox &&
        item.ControlType != CtrlType::DatePicker)
        return;
    // The plain field name is compared here, not the canonical one, so "lrman" does not react to
    // Enter although it shares the employee list.
    const QString name = item.FieldName.toLower();
    QString table, column;
    SqlCondition condition;
    if (name == QLatin1String("empman")) {
        table = QStringLiteral("RS_Employee");
        condition = ScopeOrAll(QStringLiteral("RS_EmpGroup"));
        // Employees are looked up by Code, suppliers by Name.
        column = QStringLiteral("Code");
    } else if (name == QLatin1String("vender")) {
        table = QStringLiteral("Pub_Vender");
        condition = ScopeOrAll(QStringLiteral("Pub_VenGroup"));
        column = QStringLiteral("Name");
    } else {
        return;
    }
    if (!gDbData)
        return;
    const QString typed = item.Text();
    // The typed text only ever travels as a bound value.
    const SqlName tableName = SqlName::Checked(table);
    // The typed text is bound first because its placeholder stands before those of the scope
    // condition.
    auto first = gDbData->OpenRecordset(
        SqlName::Fill(QStringLiteral("Select * From %1 Where %2=?"), {tableName, SqlName::Checked(column)}) + condition.Text,
        QVariantList{typed} + condition.Values);
    if (!first)
        return;
    QString code = typed;
    if (first->RecordCount() == 0) {
        QString pickedCode, pickedName;
        // The hook is tested before it is called, since calling an empty std::function throws.
        // Cancelling the picker leaves the typed text in the field.
        if (!Picker() || !Picker()(item, typed, table, condition, pickedCode, pickedName))
            return;
        // The field shows the picked name, while the lookup below goes on with the picked code.
        item.SetText(pickedName);
        code = pickedCode;
    }
    auto second = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where Code=?"), {tableName}), {code});
    if (!second)
        return;
    if (second->RecordCount() == 0 && item.mCtrl) {
        // sendEvent delivers synchronously and does not take ownership, so the event can live on
        // the stack.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(item.mCtrl, &tab);
    }
}

} // namespace mdlControl
