/*
 * Turns a click on an entry field into changes of its neighbours or into a picker. CtrlItems_Click
 * normalises the field name and sends the item to comboRule, checkRule or buttonClick by its
 * control type. The rules look neighbours up by name: setText and enable skip a missing one,
 * required throws VbError. Such an error ends the rule and is logged in CtrlItems_Click, while
 * changes already made stay. Windows are opened through the callbacks in Pickers(), which have to
 * be registered before the click.
 */
#include "fields/field_clicks.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/field_checks.h"
#include "fields/field_fillins.h"
#include "fields/field_names.h"
#include "fields/list_codes.h"
#include "fields/member_grades.h"
#include "fields/sys_combo_lists.h"
#include "fields/trees/dlg_tree.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRegularExpression>

namespace mdlControl {

// One object, built on the first call and shared by every form. It is returned by reference so
// that a window can register itself by assigning its callback.
FieldPickers &Pickers()
{
    static FieldPickers pickers;
    return pickers;
}

namespace {

const QString kModule = QStringLiteral("mdlControl");
const QString kProc = QStringLiteral("CtrlItems_Click");

// A field the rule needs: missing, the rule ends with a logged error.
ControlItem &required(ControlItems &items, const QString &name)
{
    ControlItem *item = items.GetItem(name);
    if (!item)
        throw VbError(91, QStringLiteral("字段 ") + name + QStringLiteral(" 不存在"));
    return *item;
}

// Unlike required(), a missing field is passed over here, so one rule can serve forms with
// different sets of fields.
void setText(ControlItems &items, const QString &name, const QString &text)
{
    if (ControlItem *item = items.GetItem(name))
        item->SetText(text);
}

void enable(ControlItems &items, const QString &name, bool on)
{
    if (ControlItem *item = items.GetItem(name))
        item->SetEnabled(on);
}

// Throws when no account database is open, so the rules can use the reference without a test.
// Rules on gDbSys test that pointer themselves.
DbTool &data()
{
    if (!gDbData)
        throw VbError(91, QStringLiteral("没有打开帐套"));
    return *gDbData;
}

// The first row of a query, or null.
std::unique_ptr<Recordset> firstRow(DbTool &db, const QString &sql, const QVariantList &params)
{
    // A failed query throws with the database's error text, so a null result means only that no
    // row matched.
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(-1, db.LastError());
    return rs->IsEOF() ? nullptr : std::move(rs);
}

// Clears a field's list and fills it from a query.
void reload(ControlItem &item, DbTool &db, const QString &sql, const QVariantList &params, const QString &column,
            bool remember)
{
    QComboBox *cmb = item.cmbBox;
    if (!cmb)
        return;
    // The list is emptied before the query runs. If the query fails, the box stays empty instead
    // of offering entries that belong to the previous choice.
    cmb->clear();
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        return;
    QString key;
    LoadComboListByRs(cmb, *rs, column, key, remember);
}

// The record ID is the data stored with the selected row. 0 stands for no selection or no combo
// box, and also for row data that is no number.
qint64 chosenID(const ControlItem &item)
{
    return item.cmbBox && item.cmbBox->currentIndex() >= 0 ? item.cmbBox->currentData().toLongLong() : 0;
}

// An absent label gives an empty caption, which is then passed to the picker as it is.
QString labelCaption(ControlItems &items, const QString &field)
{
    ControlItem *label = items.GetLableItem(field);
    auto *lbl = label ? qobject_cast<QLabel *>(label->mCtrl.data()) : nullptr;
    return lbl ? lbl->text() : QString();
}

// ---- combo boxes ----

void comboRule(ControlItems &items, ControlItem &item, const QString &name)
{
    // Text and ID are read once, before a branch changes anything. The name arrives in lower case,
    // so a new branch must compare with a lower-case literal or it will not match.
    const QString text = item.Text();
    const qint64 id = chosenID(item);
    if (name == QStringLiteral("wxstate")) {
        enable(items, QStringLiteral("wxenddate"), text == QStringLiteral("已结束"));
    } else if (name == QStringLiteral("zzstate")) {
        // The choice is judged by the row's ID here, not by its caption. A form without LZDate
        // ends the rule with a logged error.
        required(items, QStringLiteral("LZDate")).SetEnabled(id == 1);
    } else if (name == QStringLiteral("flowid")) {
        setText(items, QStringLiteral("flowname"), text);
    } else if (name == QStringLiteral("corpprovince")) {
        ControlItem *city = items.GetItem(QStringLiteral("CorpCity"));
        // Cities hang on their province through ObjID: a province row with ID 12 lists the
        // AreaCity rows whose ObjID is 12.
        if (city && city->cmbBox && gDbSys)
            reload(*city, *gDbSys, QStringLiteral("Select * From AreaCity Where ObjID = ? Order By OrderNo"), {id},
                   QStringLiteral("City"), false);
    } else if (name == QStringLiteral("corpcity")) {
        ControlItem *city = items.GetItem(QStringLiteral("CorpCity"));
        ControlItem *province = items.GetItem(QStringLiteral("CorpProvince"));
        ControlItem *post = items.GetItem(QStringLiteral("CorpPost"));
        if (!city || !province || !post || !post->txtBox || province->Text().isEmpty() || city->Text().isEmpty() || !gDbSys)
            return;
        if (auto row = firstRow(*gDbSys, QStringLiteral("Select * From AreaCity Where ID = ?"), {chosenID(*city)}))
            post->SetText(row->Field(0).toString());
    } else if (name == QStringLiteral("yhtype")) {
        // The dictionary keys are "K" plus the ID, so ID 3 is looked up as "K3". An unknown type
        // throws before the Tag is touched.
        const clsCalcParm *type = gdicYHType.Item(QStringLiteral("K") + QString::number(id));
        if (!type)
            throw VbError(5, QStringLiteral("没有这种优惠类型"));
        item.SetTag(QString::number(type->Value));
    } else if (name == QStringLiteral("memgrade")) {
        auto row = firstRow(data(), QStringLiteral("Select * From Mem_Grade Where ID = ?"), {id});
        // The Tag carries the grade's Agio as a number, or "1" when the grade has no row. The
        // yhagio field then shows the same value.
        item.SetTag(row ? QString::number(vb::Val(row->Text(QStringLiteral("Agio")))) : QStringLiteral("1"));
        setText(items, QStringLiteral("yhagio"), item.Tag());
    } else if (name == QStringLiteral("memcardtype")) {
        ControlItem *type = items.GetItem(QStringLiteral("yhtype"));
        if (!type)
            return;
        const bool stored = text == QStringLiteral("储值卡");
        const bool counted = text == QStringLiteral("计次卡");
        // A text other than the three card types leaves the neighbouring fields as they are.
        if (!stored && !counted && text != QStringLiteral("折扣卡"))
            return;
        // Clearing here matters for 折扣卡, which skips the reload below: yhtype ends up empty and
        // disabled.
        if (type->cmbBox)
            type->cmbBox->clear();
        type->SetEnabled(stored || counted);
        // 储值卡 offers the types other than 3 and 计次卡 only type 3, so the list has to be rebuilt
        // whenever the card type changes.
        if (stored || counted)
            reload(*type, data(),
                   stored ? QStringLiteral("Select * From Mem_YHType Where YHType <> 3 Order By OrderNo")
                          : QStringLiteral("Select * From Mem_YHType Where YHType = 3 Order By OrderNo"),
                   {}, QStringLiteral("Name"), true);
        enable(items, QStringLiteral("pwd"), stored || counted);
        enable(items, QStringLiteral("pwdex"), stored || counted);
    } else if (name == QStringLiteral("sfkname")) {
        auto row = firstRow(data(), QStringLiteral("Select * From HT_SFJH Where ID = ?"), {id});
        // This test comes before the first write, so a missing plan leaves the old amounts and Tag
        // in place.
        if (!row)
            throw VbError(3021, QStringLiteral("收付计划不存在"));
        item.SetTag(QString::number(vb::Val(row->Text(QStringLiteral("HTSFType")))));
        setText(items, QStringLiteral("YSMoney"), QString::number(vb::Val(row->Text(QStringLiteral("YSMoney")))));
        setText(items, QStringLiteral("WSFMoney"), QString::number(vb::Val(row->Text(QStringLiteral("WSFMoney")))));
        // The date is handed over as a field value through SetValue, whereas the amounts go in as
        // text.
        if (ControlItem *date = items.GetItem(QStringLiteral("YSDate")))
            date->SetValue(row->Field(QStringLiteral("YSDate")));
        setText(items, QStringLiteral("YiShouMoney"), row->Text(QStringLiteral("YiShouMoney")));
    } else if (name == QStringLiteral("accountcode")) {
        if (auto row = firstRow(data(), QStringLiteral("Select * From Pub_Bank Where Code = ?"), {text}))
            setText(items, QStringLiteral("AccountName"), row->Text(QStringLiteral("Name")));
    } else if (name == QStringLiteral("accountname")) {
        if (auto row = firstRow(data(), QStringLiteral("Select * From Pub_Bank Where Name = ?"), {text}))
            setText(items, QStringLiteral("AccountCode"), row->Text(QStringLiteral("BANKAccount")));
    } else if (name == QStringLiteral("projname")) {
        // An ID of 0 makes SetObjInfo search by name. The ID it writes back is dropped.
        qint64 none = 0;
        SetObjInfo(QStringLiteral("HTB"), items, text, none);
    } else if (name == QStringLiteral("gclb")) {
        // Name and ID must both match, so a text that does not belong to the selected row fills in
        // nothing.
        if (auto row = firstRow(data(), QStringLiteral("Select * From Pub_TypeDetail Where Name = ? And ID = ?"), {text, id}))
            required(items, QStringLiteral("GCLBCode")).SetText(row->Text(QStringLiteral("Code")));
    } else if (name == QStringLiteral("department")) {
        if (auto row = firstRow(data(), QStringLiteral("Select * From Pub_TypeDetail Where Name = ?"), {text}))
            setText(items, QStringLiteral("deptcode"), row->Text(QStringLiteral("Code")));
        // The department code above is filled in either way. Only with UseGroup set to 1 does the
        // department also narrow BGMan to its own members; a missing setting counts as 0.
        if (gdicParmSet.value(QStringLiteral("UseGroup"), QStringLiteral("0")).toInt() != 1)
            return;
        ControlItem &man = required(items, QStringLiteral("BGMan"));
        reload(man, data(), QStringLiteral("Select * From v_RS_Employee Where GroupID = ? And AuthGrade > 0"), {id},
               QStringLiteral("Name"), true);
        man.IsLoadList = true;
    } else if (name == QStringLiteral("equiptype")) {
        ControlItem *sub = items.GetItem(QStringLiteral("equiptypex"));
        if (!sub)
            return;
        sub->IsLoadList = false;
        // An empty type lists every sub-type.
        if (text.isEmpty())
            reload(*sub, data(), QStringLiteral("Select * From Equip_TypeX"), {}, QStringLiteral("Name"), true);
        else
            reload(*sub, data(), QStringLiteral("Select * From Equip_TypeX Where EquipType = ?"), {text}, QStringLiteral("Name"), true);
        sub->IsLoadList = true;
    } else if (name == QStringLiteral("empman")) {
        // Employees are found by name here, so of several with the same name the first row
        // returned supplies the data.
        if (auto row = firstRow(data(), QStringLiteral("Select NewDepartMent, Tel, MobileTel From RS_Employee Where Name = ?"), {text})) {
            setText(items, QStringLiteral("custom3"), row->Text(QStringLiteral("Tel")));
            setText(items, QStringLiteral("NewDepartMent"), row->Text(QStringLiteral("NewDepartMent")));
        }
    } else if (name == QStringLiteral("jhtype")) {
        // ID 2 closes the three fields. Any other choice opens them, including no selection, which
        // reads as 0.
        for (const char *field : {"DateL", "PeriodUnit", "Period"})
            enable(items, QString::fromLatin1(field), id != 2);
    } else if (name == QStringLiteral("wxtype")) {
        enable(items, QStringLiteral("BYType"), text == QStringLiteral("保养"));
        enable(items, QStringLiteral("WXEndDate"), text == QStringLiteral("保养"));
    } else if (name == QStringLiteral("period") || name == QStringLiteral("periodunit")) {
        CalcNextDate(items);
    } else if (name == QStringLiteral("dbid")) {
        setText(items, QStringLiteral("DBName"), text);
    }
}

// ---- check boxes ----

void checkRule(ControlItems &items, ControlItem &item)
{
    // The field's own name is used, not the one mapped by IsPersonField that the other two kinds
    // of control get.
    const QString name = item.FieldName.toLower();
    const int value = item.Value().toInt();
    if (name == QStringLiteral("zzstate")) {
        required(items, QStringLiteral("LZDate")).SetEnabled(value == 1); // ticked: left the company
    } else if (name == QStringLiteral("usedaysflag")) {
        required(items, QStringLiteral("EndDate")).SetEnabled(value != 0);
    } else if (name == QStringLiteral("wxcorptype")) {
        // The box switches between two sets: ticked closes these seven fields and opens JHEndDate,
        // any other value does the reverse.
        for (const char *field : {"PZMan", "SendDate", "WXCust1", "WXDate", "WXCust3", "ReqMan", "WXEndDate"})
            enable(items, QString::fromLatin1(field), value != 1);
        enable(items, QStringLiteral("JHEndDate"), value == 1);
    }
}

// ---- buttons ----

// The relative folder as plain names below the share: ".." and "." levels are dropped, so the
// folder never leaves the share.
QString insideFolder(const QString &relPath)
{
    // Levels are dropped, not resolved: "a\..\b/./c" gives "a/b/c". Both slashes separate, and
    // doubled or leading ones leave no empty part.
    QStringList parts;
    for (const QString &part : relPath.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        if (part != QStringLiteral("..") && part != QStringLiteral("."))
            parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

void attachFile(ControlItems &items, ControlItem &item)
{
    QString fileType = QStringLiteral("doc");
    const QString path = mdlFile::ShowOpenDlg(QString(), fileType);
    QWidget *window = items.mForm;
    QString relPath;
    // Only a form with an invokable GetRelPath() takes part. The direct connection makes the call
    // finish before the next statement, so relPath is filled by then.
    if (window && window->metaObject()->indexOfMethod("GetRelPath()") >= 0) {
        QMetaObject::invokeMethod(window, "GetRelPath", Qt::DirectConnection, Q_RETURN_ARG(QString, relPath));
        // Set before the test for an empty path, so the form's property is overwritten with an
        // empty text as well.
        window->setProperty("mstrFileName", path);
    }
    if (path.isEmpty())
        return;
    ControlItem *entry = items.GetItem(item.FieldName);
    const QFileInfo chosen(path);
    // With server sharing on, the file is copied to the share and the field keeps only its name.
    // Otherwise nothing is copied and the field keeps the full path.
    if (vb::Val(gstrUseServerShare) == 1) {
        const QString share = QDir::cleanPath(gstrServerSharePath);
        const QString rel = insideFolder(relPath);
        const QString folder = rel.isEmpty() ? share : QDir(share).filePath(rel);
        const QString refusal = QStringLiteral("创建文件失败，请确定服务器是否开放了文件上传权限，正确设置服务器共享问题！");
        // mkpath also succeeds when the folder already exists, so repeated uploads to one folder
        // pass.
        if (share.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            ui::MsgBox(refusal);
            return;
        }
        const QString target = QDir(folder).filePath(chosen.fileName());
        if (QFileInfo::exists(target)) {
            if (ui::MsgBox(QStringLiteral("文件[") + chosen.fileName() + QStringLiteral("]已经存在，是否覆盖？"),
                           ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
                return;
            // QFile::copy does not overwrite, so the old file has to go first. If it cannot be
            // removed, the copy fails and the refusal is shown.
            QFile::remove(target);
        }
        if (!QFile::copy(path, target)) {
            ui::MsgBox(refusal);
            return;
        }
        if (entry)
            entry->SetText(chosen.fileName());
        // RelPath must name the folder really used, so the cleaned path replaces the one the form
        // gave.
        relPath = rel;
    } else if (entry) {
        entry->SetText(path);
    }
    // The split is at the last dot: "report.v2.doc" gives FileExt "doc" and FileName "report.v2".
    setText(items, QStringLiteral("FileExt"), chosen.suffix());
    setText(items, QStringLiteral("FileName"), chosen.completeBaseName());
    setText(items, QStringLiteral("RelPath"), relPath);
}

void dictionaryPick(ControlItems &items, ControlItem &item, QWidget *form)
{
    ControlItem &entry = required(items, item.FieldName);
    // The Tag caches the dictionary's number. It is looked up by field name on the first click and
    // reused later, so a Tag set beforehand decides which dictionary opens.
    if (vb::Val(entry.Tag()) == 0)
        entry.SetTag(QString::number(mdlSystem::GetCmbListCode(entry.FieldName)));
    // Without a dictionary (none made when asked) there is nothing to edit.
    if (vb::Val(entry.Tag()) == 0 || !Pickers().ShowTypeSet)
        return;
    DictionaryRequest request;
    // A Tag of 197 becomes the selector "197K", and that dictionary is also one of the two opened
    // read-only.
    request.selector = QString::number(qint64(vb::Val(entry.Tag()))) + QLatin1Char('K');
    request.detailTable = QStringLiteral("Pub_TypeDetail");
    const int tag = int(vb::Val(entry.Tag()));
    request.readOnly = tag == 197 || tag == 227;
    const QString lower = entry.FieldName.toLower();
    request.asTree = lower == QStringLiteral("address") || lower == QStringLiteral("lbsubject");
    request.form = form;
    request.entry = &entry;
    const DictionaryChoice choice = Pickers().ShowTypeSet(request);
    if (!choice.accepted)
        return;
    // The branch follows what the picker reports it showed, not request.asTree. A tree choice sets
    // only the text and skips the list reload and the code update below.
    if (choice.shownAsTree) {
        if (!choice.hasNode)
            return;
        entry.SetText(NodeName(choice));
        return;
    }
    entry.IsLoadList = false;
    // The user may have edited the dictionary, so the list is loaded again before the chosen name
    // is set.
    if (entry.cmbBox)
        mdlSystem::LoadCmbList(entry.cmbBox, entry.FieldName, true, 0);
    // This can refuse the choice, for instance a seal that is already lent out. The field then
    // does not receive the chosen name.
    if (UpdateCtrlCodeByName(items, entry.FieldName, choice.id))
        entry.SetText(choice.name);
}

void chartOfAccounts(ControlItems &items, ControlItem &item, QWidget *form)
{
    if (!Pickers().ShowTypeSet)
        return;
    // The values follow the member order of DictionaryRequest: not read-only, shown as a tree, no
    // entry field. Reordering the struct would silently change their meaning.
    DictionaryRequest request{QStringLiteral("191K"), QStringLiteral("CW_SubjectNew"), false, true, form, nullptr};
    const DictionaryChoice choice = Pickers().ShowTypeSet(request);
    if (!choice.accepted || !choice.hasNode)
        return;
    const int bar = choice.nodeText.indexOf(QLatin1Char('|'));
    // The bar is required here, where NodeName would fall back to the whole text. "1001|现金" gives
    // "现金"; a node without a bar throws and the field stays unchanged.
    if (bar < 0)
        throw VbError(5, QStringLiteral("科目节点没有名称"));
    required(items, item.FieldName).SetText(choice.nodeText.mid(bar + 1));
}

void departmentTree(ControlItems &items, ControlItem &item, QWidget *form)
{
    ControlItem &entry = required(items, item.FieldName);
    QComboBox *cmb = entry.cmbBox;
    if (!cmb)
        throw VbError(91, QStringLiteral("部门字段不是下拉框"));
    // The text is taken before the list is loaded, so the search below still uses what the field
    // showed at the click.
    const QString text = entry.Text();
    if (cmb->currentIndex() < 0)
        mdlSystem::LoadCmbList(cmb, QStringLiteral("department"), true, 0);
    const int at = cmb->findText(text);
    if (at >= 0)
        cmb->setCurrentIndex(at);
    // A group of 0 is passed on when the text matches no department and nothing is selected.
    const qint64 groupID = cmb->currentIndex() >= 0 ? cmb->currentData().toLongLong() : 0;
    // The form must offer an invokable GetMsgID() returning int. Without it the rule ends with
    // error 438 and no tree opens.
    if (!form || form->metaObject()->indexOfMethod("GetMsgID()") < 0)
        throw VbError(438, QStringLiteral("窗口没有 GetMsgID"));
    int msgID = 0;
    QMetaObject::invokeMethod(form, "GetMsgID", Qt::DirectConnection, Q_RETURN_ARG(int, msgID));
    mdlDoc::ShowTreePick(form, msgID, groupID, QStringLiteral("Sys_UGroup"), 0);
}

void buttonClick(ControlItems &items, ControlItem &item, const QString &name)
{
    QWidget *form = items.mForm;
    FieldPickers &p = Pickers();
    // Names with a window of their own are tested first; the last branch sends any other button to
    // the dictionary editor. A department button reaches it too unless glngUseSysUGruopDept is 1.
    if (name == QStringLiteral("filepath") || name == QStringLiteral("gdpath")) {
        attachFile(items, item);
    } else if (name == QStringLiteral("customer")) {
        if (p.ShowCustomerPick)
            p.ShowCustomerPick(form, 0, labelCaption(items, QStringLiteral("customer")));
    } else if (name == QStringLiteral("vender") || name == QStringLiteral("y_corpname")) {
        // Both field names use the caption of the vender label, so a form without that label
        // passes an empty text.
        if (p.ShowVenderPick)
            p.ShowVenderPick(form, 0, labelCaption(items, QStringLiteral("vender")));
    } else if (name == QStringLiteral("j_corpname")) {
        if (p.ShowCustomerPick)
            p.ShowCustomerPick(form, 0, QString());
    } else if (name == QStringLiteral("clcode")) {
        if (p.ShowGoodsPick)
            p.ShowGoodsPick(form);
    } else if (name == QStringLiteral("htcode") || name == QStringLiteral("projname")) {
        if (p.ShowTypeDetailPick)
            p.ShowTypeDetailPick(form, items, item);
    } else if (name == QStringLiteral("xmname")) {
        if (p.ShowDBTblListPick2)
            p.ShowDBTblListPick2(form, items, item);
    } else if (name == QStringLiteral("zlcode") || name == QStringLiteral("zlname")) {
        if (p.ShowDBTblListPick)
            p.ShowDBTblListPick(form);
    } else if (name == QStringLiteral("empman") || name == QStringLiteral("userlistsee")) {
        if (p.ShowCustomerPick7)
            p.ShowCustomerPick7(form, 0);
    } else if (name == QStringLiteral("subname")) {
        chartOfAccounts(items, item, form);
    } else if (name == QStringLiteral("department") && glngUseSysUGruopDept == 1) {
        departmentTree(items, item, form);
    } else {
        dictionaryPick(items, item, form);
    }
}

} // namespace

QString NodeName(const DictionaryChoice &choice)
{
    const int bar = choice.nodeText.indexOf(QLatin1Char('|'));
    return bar >= 0 ? choice.nodeText.mid(bar + 1) : choice.nodeText;
}

// Goes straight to the shared routine without the catch of CtrlItems_Click, so a VbError, such as
// one for a missing field, reaches the caller.
void DictionaryPick(ControlItems &items, ControlItem &item, QWidget *form)
{
    dictionaryPick(items, item, form);
}

void CtrlItems_Click(ControlItems &items, ControlItem &item)
{
    const int kind = item.ControlType;
    if (kind != CtrlType::ComboBox && kind != CtrlType::CheckBox && kind != CtrlType::Button)
        return;
    // Lowered again after the mapping, because the branches compare with lower-case names whatever
    // case IsPersonField returns.
    const QString name = IsPersonField(item.FieldName.toLower()).toLower();
    try {
        if (kind == CtrlType::ComboBox)
            comboRule(items, item, name);
        else if (kind == CtrlType::CheckBox)
            checkRule(items, item);
        else
            buttonClick(items, item, name);
    } catch (const VbError &e) {
        // Only VbError is caught; other exceptions pass through. A check box is logged without its
        // field name.
        mdlFile::WriteErrLog(kModule, kProc, kind == CtrlType::CheckBox ? QString() : name, e.Number, e.Text);
    }
}

} // namespace mdlControl
