/*
 * Fills a combo box from its field name. LoadCmbList walks one if/else chain over the mapped,
 * lower-cased name; a branch may append query rows, choose another dictionary code, or do nothing,
 * and the flag `dictionary` decides whether addDictionary runs afterwards. Names the chain does
 * not know go to AddFixedList, whose answer sets the same flag. Rows read here are added without
 * selecting, so a selection comes from a later, explicit step. Queries go to gDbData, except the
 * "dbid" list, which reads gDbSys.
 */
#include "fields/cmb_lists.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/field_names.h"
#include "fields/fixed_lists.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "users/data_scope.h"

#include <QComboBox>
#include <QVariant>

#include <optional>

int glngSoft22Mode = 0;

namespace mdlSystem {

namespace {

// Appends without selecting: a combo box would otherwise pick the first entry of an empty list.
void append(QComboBox &cmb, const QString &text, int data)
{
    // On an empty list keep is -1; addItem moves the index to 0, and setting -1 again leaves
    // nothing chosen.
    const int keep = cmb.currentIndex();
    cmb.addItem(text, data);
    if (cmb.currentIndex() != keep)
        cmb.setCurrentIndex(keep);
}

// Overrides whatever selection an earlier step restored; an empty list is left alone.
void selectFirst(QComboBox &cmb)
{
    if (cmb.count() > 0)
        cmb.setCurrentIndex(0);
}

// Appends one entry per row (text = displayCol, item data = ID) and restores the selection the
// settings store remembers for this combo box. A query that gives no rows changes nothing.
void fillByQuery(QComboBox &cmb, DbTool *db, const QString &sql, const QVariantList &params,
                 const QString &displayCol = QStringLiteral("Name"))
{
    if (!db)
        return;
    auto rs = db->OpenRecordset(sql, params);
    // A failed query is logged with its text and display column, and the list keeps what it had.
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), QStringLiteral("LoadComboListBySql"),
                             sql + QLatin1Char('|') + displayCol, 0, db->LastError());
        return;
    }
    if (rs->IsEOF())
        return;
    for (; !rs->IsEOF(); rs->MoveNext())
        append(cmb, rs->Text(displayCol), int(vb::CLng(rs->Number(QStringLiteral("ID")))));
    if (cmb.count() > 0) {
        const QWidget *form = cmb.window();
        // The key joins window name and box name without a separator: "frmA" and "cmbB" give
        // "frmAcmbB". LoadComboListByRs builds its default key the same way, so both must change
        // together.
        const QString setting = (form ? form->objectName() : QString()) + cmb.objectName();
        int index = mdlReg::GetRegSetting(setting, 0).toInt();
        // The list may have shrunk since the index was stored: 7 in a list of 5 selects entry 4,
        // and a negative index selects entry 0. With nothing stored the default 0 picks the first
        // entry.
        if (index < 0)
            index = 0;
        if (index >= cmb.count())
            index = cmb.count() - 1;
        cmb.setCurrentIndex(index);
    }
}

// A table name cannot be bound to a placeholder, so it enters the text through SqlName. The table
// needs the columns OrderNo, Name and ID.
void fillByTable(QComboBox &cmb, const QString &table)
{
    fillByQuery(cmb, gDbData.get(), SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {SqlName::Checked(table)}), {});
}

// The warehouses the signed-in user may see: a limited user gets only his, the first selected.
void fillWarehouses(QComboBox &cmb)
{
    SqlCondition condition;
    try {
        condition = GetDataScope(QStringLiteral("JXC_CK"), QStringLiteral("ID"));
    } catch (const VbError &) {
        return; // rights unreadable: show no warehouse rather than all of them
    }
    // The condition's text is appended straight after "1=1", so it must bring its own leading AND,
    // and its values must be in the order of its placeholders. The box is cleared here even if the
    // caller asked to keep its entries.
    if (!condition.IsEmpty()) {
        cmb.clear();
        fillByQuery(cmb, gDbData.get(), QStringLiteral("Select * From JXC_CK where 1=1") + condition.Text + QStringLiteral("  Order By OrderNo"),
                    condition.Values);
        // Replaces the remembered choice that fillByQuery has just restored.
        selectFirst(cmb);
    } else {
        // An empty condition means no limit: all warehouses are listed and the remembered choice
        // stays.
        fillByQuery(cmb, gDbData.get(), QStringLiteral("Select * From JXC_CK   Order By OrderNo"), {});
    }
}

// Appends the entries of the dictionary `listCode` and sets the tag text to its ID.
void addDictionary(QComboBox &cmb, const QString &fieldName, const QString &listCode)
{
    if (!gDbData)
        return;
    // Pub_TypeList holds one head row per dictionary. An unknown code leaves both the list and the
    // tag as they were.
    auto list = gDbData->OpenRecordset(QStringLiteral("Select * From Pub_TypeList Where Code = ?"), {listCode});
    if (!list || list->IsEOF())
        return;
    const QString tblName = list->Text(QStringLiteral("tblName")).trimmed();
    list.reset();

    QString sql;
    QVariantList params;
    // A head row can name a table that supplies the entries; with a blank name they come from
    // Pub_TypeDetail, joined to the head row by ObjID.
    if (!tblName.isEmpty()) {
        // The table name is metadata; it must still name a table of the account set.
        const std::optional<SqlName> table = SqlName::From(tblName);
        if (!table || !gDbData->HasTable(tblName)) {
            mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("LoadCmbList"), tblName, 0,
                                 QStringLiteral("no such table"));
            return;
        }
        sql = SqlName::Fill(QStringLiteral("SELECT * From %1 Order By  OrderNo"), {*table});
    } else {
        sql = QStringLiteral("SELECT D.*, L.Code FROM Pub_TypeDetail AS D INNER JOIN Pub_TypeList AS L ON D.ObjID = L.ID "
                             " Where L.Code = ? Order By L.OrderNo,D.OrderNo");
        params = {listCode};
    }
    auto rs = gDbData->OpenRecordset(sql, params);
    if (!rs) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("LoadCmbList"), sql, 0, gDbData->LastError());
        return;
    }
    // A head row may also name Pub_TypeDetail itself, and its rows count as dictionary entries
    // just the same. Rows of another table get item data 0 and leave objID at 0.
    const bool ownEntries = tblName.isEmpty() || tblName.toLower() == QLatin1String("pub_typedetail");
    const bool hasData = rs->HasField(QStringLiteral("ID")) && rs->HasField(QStringLiteral("Data"));
    // For this field the item data is the entry's Data column; other fields get the entry's ID.
    const bool byData = fieldName.toLower() == QLatin1String("memcerttype");
    int objID = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString text = rs->Text(QStringLiteral("Name"));
        if (ownEntries && hasData) {
            const double data = rs->Number(byData ? QStringLiteral("Data") : QStringLiteral("ID"));
            append(cmb, text, int(vb::CLng(data)));
        } else {
            append(cmb, text, 0);
        }
        // Each row overwrites the value, so the tag ends up with the ObjID of the last row read.
        if (ownEntries && rs->HasField(QStringLiteral("ObjID")))
            objID = int(vb::CLng(rs->Number(QStringLiteral("ObjID"))));
    }
    // Reached even when the query gave no rows, and then the tag becomes "0"; the early returns
    // above leave an older tag in place.
    cmb.setProperty("Tag", QString::number(objID));
    // No remembered choice is restored for dictionaries, so this list gets its first entry
    // explicitly. The fields "skmode" and "fkmode" arrive here through their shared code.
    if (listCode.toLower() == QLatin1String("sfkmode"))
        selectFirst(cmb);
}

} // namespace

void LoadCmbList(QComboBox *cmb, const QString &fieldName, bool clear, int context)
{
    if (!cmb)
        return;
    if (clear)
        cmb->clear();
    // The chain compares this mapped name, while dictCode starts from fieldName as passed, so a
    // field without a code of its own looks up the dictionary under its unmapped name.
    const QString name = mdlControl::IsPersonField(fieldName).toLower();
    QString dictCode = fieldName; // the dictionary step's list code, unless a row names another
    // Stays true unless a branch clears it. Branches with an empty body therefore still load the
    // dictionary named after the field.
    bool dictionary = true;
    DbTool *const db = gDbData.get();

    // Names passed in must be lower case, because `name` is and the comparison is exact.
    auto is = [&name](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };

    // This field gets no entries at all; with clear set, its box ends up empty.
    if (is({"clcode"})) {
        dictionary = false;
    } else if (is({"flowcurstep"})) {
        // With any other context the steps come from the dictionary instead.
        if (context == 6085) {
            fillByQuery(*cmb, db, QStringLiteral("Select * From OA_FlowDetail where ObjID=1 Order By OrderNo"), {});
            dictionary = false;
        }
    } else if (is({"billman"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From Sys_Users Where ParentID<>0 Order By OrderNo"), {});
        // Runs after the query because fillByQuery has just restored a remembered index. An
        // editable box shows the user's name even if it is not listed; a pick-only box selects it
        // if found and otherwise keeps the restored choice.
        if (cmb->isEditable())
            cmb->setEditText(gstrUserName);
        else if (const int i = cmb->findText(gstrUserName); i >= 0)
            cmb->setCurrentIndex(i);
        dictionary = false;
    } else if (is({"remark", "unit", "corpcountry", "corpprovince"})) {
    } else if (is({"headship", "oldheadship", "newheadship"})) {
        // Several fields share one dictionary, so the lookup code changes while fieldName is still
        // passed on unchanged.
        dictCode = QStringLiteral("HeadShip");
    } else if (is({"inck", "outck", "ckname", "ckset"})) {
        fillWarehouses(*cmb);
        dictionary = false;
    } else if (is({"color"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From FZ_Color Order By OrderNo"), {});
        dictionary = false;
    } else if (is({"sizeex"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From FZ_Size Order By OrderNo"), {});
        dictionary = false;
    } else if (is({"memcardtype"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From Mem_CardType Order By OrderNo"), {});
        dictionary = false;
    } else if (is({"tech", "zcname"})) {
        dictCode = QStringLiteral("Tech");
    } else if (is({"pyzw"})) {
        dictCode = QStringLiteral("headship");
    } else if (is({"zzmm"})) {
        dictCode = QStringLiteral("Visage");
    } else if (is({"skmode", "fkmode"})) {
        dictCode = QStringLiteral("SFKMode");
    } else if (is({"inaccount", "outaccount", "accountcode", "accountname"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From Pub_Bank Order By OrderNo"), {});
        dictionary = false;
    } else if (is({"pzempman", "oldempman", "newempman", "empman"})) {
        // Offers at most 80 users, those with the lowest IDs; a stored name may therefore be
        // absent from the list.
        fillByQuery(*cmb, db, QStringLiteral("Select ID,Code,Name  From Sys_Users Order By ID LIMIT 80"), {});
        dictionary = false;
    } else if (is({"customer", "j_corpname"})) {
        // The mode is read at the moment of filling, so a box filled before it changed keeps its
        // old entries until it is loaded again.
        if (glngSoft22Mode == 1)
            fillByQuery(*cmb, db, QStringLiteral("Select ID,Code,Name From Member LIMIT 80"), {});
        else
            fillByQuery(*cmb, db, QStringLiteral("Select ID,Code,Name From Pub_Customer LIMIT 50"), {});
        dictionary = false;
    } else if (is({"vender", "fbvender", "y_corpname"})) {
        // The flag stays set, so entries of a dictionary coded like the field follow these rows,
        // as they also do for "ztid" and "sccj".
        fillByQuery(*cmb, db, QStringLiteral("Select ID,Code,Name From Pub_Vender LIMIT 80"), {});
    } else if (is({"certtype", "idclass"})) {
        dictCode = QStringLiteral("certtype");
    } else if (is({"ztid"})) {
        fillByTable(*cmb, QStringLiteral("GZ_ZTB"));
    } else if (is({"memcerttype"})) {
    } else if (is({"yhtype"})) {
        fillByTable(*cmb, QStringLiteral("Mem_YHType"));
        dictionary = false;
    } else if (is({"memgrade"})) {
        fillByTable(*cmb, QStringLiteral("Mem_Grade"));
        dictionary = false;
    } else if (is({"ratetype"})) {
        // No charging methods are defined in this program: the list stays as it was.
        dictionary = false;
    } else if (is({"sizegroupid"})) {
        // The entry with data 0 means that no group is set. It goes in before the query, so after
        // a clear the remembered index counts it: 0 is this entry and 1 the first group.
        append(*cmb, QStringLiteral("无尺码组设置"), 0);
        fillByQuery(*cmb, db, QStringLiteral("Select * From FZ_SizeGroup "), {});
        dictionary = false;
    } else if (is({"colorgroupid"})) {
        // Same arrangement as for size groups: the no-group entry first, then the rows.
        append(*cmb, QStringLiteral("无颜色组设置"), 0);
        fillByQuery(*cmb, db, QStringLiteral("Select * From FZ_ColorGroup "), {});
        dictionary = false;
    } else if (is({"changetype"})) {
        // A context other than 0 narrows the entries to that in/out type; 0 lists them all.
        if (context != 0)
            fillByQuery(*cmb, db, QStringLiteral("Select * From Pub_TypeDetail Where InOutType=? And ObjID=72 Order By OrderNo"), {context});
        else
            fillByQuery(*cmb, db, QStringLiteral("Select * From Pub_TypeDetail Where  ObjID=72 Order By OrderNo"), {});
        dictionary = false;
    } else if (is({"sccj"})) {
        fillByTable(*cmb, QStringLiteral("SC_CJB"));
    } else if (is({"projname"})) {
        // With the switch off, the names come from the dictionary; with it on, from HTB with the
        // latest BeginDate first.
        if (glngHTProjName == 1) {
            fillByQuery(*cmb, db, QStringLiteral("Select ID,Code,Name From HTB Order By BeginDate Desc "), {});
            dictionary = false;
        }
    } else if (is({"flowid"})) {
        fillByTable(*cmb, QStringLiteral("OA_FlowList"));
        dictionary = false;
    } else if (is({"dbid"})) {
        // The index list is the edition's own text: a list that is not made of whole numbers lists nothing.
        bool allWhole = false;
        const SqlInList ids = SqlInList::WholeNumbers(gstrDBIDIndex, &allWhole);
        // SQL does not accept an empty IN list in general, so an empty index skips the query.
        // Marks supplies the placeholders, Values the numbers bound to them.
        if (allWhole && !ids.IsEmpty())
            fillByQuery(*cmb, gDbSys.get(), QStringLiteral("Select * From DBTblList Where ID In (") + ids.Marks + QStringLiteral(")"),
                        ids.Values, QStringLiteral("Caption"));
        dictionary = false;
    } else if (is({"department"})) {
        // Older account databases skip Sys_UGroup and take the departments from the dictionary.
        if (glngDBVer >= 15) {
            fillByQuery(*cmb, db, QStringLiteral("Select * From Sys_UGroup Order By ParentID,ID"), {});
            dictionary = false;
        }
    } else if (is({"permid"})) {
        fillByQuery(*cmb, db, QStringLiteral("Select * From Sys_PermGroup Order By ParentID,ID"), {});
        dictionary = false;
    } else {
        // Unless the answer is Ends, the dictionary is still appended after whatever AddFixedList
        // put in the box.
        const FixedListEnd end = AddFixedList(*cmb, name, context);
        dictionary = end != FixedListEnd::Ends;
    }

    if (dictionary)
        addDictionary(*cmb, fieldName, dictCode);
}

} // namespace mdlSystem
