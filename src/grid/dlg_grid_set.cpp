/*
 * Edits the column definitions of one grid kind, held as GridDisp rows with shared settings in
 * GridList, and carries the result over to the caller's grids. Init must run before the dialog is
 * shown, since the first show loads everything through Form_Load, InitSetting and cmbGrid_Click.
 * Edits in the list only set IsChangeGrid; SaveGridSetting writes them in one transaction on OK or
 * Apply, and ProcApply then refreshes the layout. Adding a row is different: it reaches the
 * database at once, so Cancel does not take it back. mGridType is the kind being edited, while
 * mGridTypeInit stays the kind the dialog was opened for.
 */
#include "grid/dlg_grid_set.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/grid_delete.h"
#include "grid/grid_layouts.h"
#include "grid/grid_row_order.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Each item pairs the stored number with the text shown for it: "#5;数字型" displays 数字型 for a
// DataType of 5. The numbers before the semicolons must match what GridDisp holds.
const QString kDataTypes = QStringLiteral("#0;自动型|#8;字符串|#5;数字型|#11;布尔型|#7;日期型");
const QString kAlignments = QStringLiteral("#1;左对齐|#4;居中|#7;右对齐");
const QString kSortModes = QStringLiteral("Asc|Desc");
const QString kEditTypes = QStringLiteral("tpEdit|tpButtonEdit|tpDropDown|tpRead|tpDate|tpCheck");

// One column of the definition list. The key is how the rest of the dialog finds the column
// through ColIndex, so renaming a key here means changing the lookups too.
struct ListCol
{
    const char *key;
    const char16_t *caption;
    int width;
    int type;
};
// The array order is the column order on screen. The first entry has an empty key and is the fixed
// column that shows OrderNo; the constructor takes the column count from the array size, so a new
// entry needs no other count changed.
constexpr ListCol kCols[] = {
    {"", u"", 600, flex::TypeInteger},
    {"ID", u"", 552, flex::TypeAuto},
    {"IsShow", u"显示", 552, flex::TypeBoolean},
    {"Key", u"编码", 1560, flex::TypeAuto},
    {"Name", u"名称", 1260, flex::TypeAuto},
    {"Caption", u"显示标题", 1680, flex::TypeAuto},
    {"SqlNo", u"排序次序", 900, flex::TypeAuto},
    {"SortMode", u"升降序", 864, flex::TypeAuto},
    {"Width", u"宽度", 852, flex::TypeAuto},
    {"DataType", u"数据类型", 948, flex::TypeAuto},
    {"Format", u"格式", 828, flex::TypeAuto},
    {"EditType", u"编辑方式", 1380, flex::TypeAuto},
    {"Alignment", u"对齐方式", 852, flex::TypeAuto},
    {"SQLFlag", u"查询标志", 828, flex::TypeBoolean},
};

// Keys the layouts compute or join in: they are no column of the grid kind's table.
const QSet<QString> kDerivedKeys{
    QStringLiteral("groupname"), QStringLiteral("sumcost"),   QStringLiteral("sumhk"),   QStringLiteral("fzunit"),
    QStringLiteral("uamount1"),  QStringLiteral("uamount2"),  QStringLiteral("ubamount"), QStringLiteral("uprice1"),
    QStringLiteral("uprice2"),   QStringLiteral("pihao"),     QStringLiteral("sumlr"),   QStringLiteral("sumlrrate"),
    QStringLiteral("pwdex"),     QStringLiteral("age"),       QStringLiteral("objcode"), QStringLiteral("objname"),
    QStringLiteral("perjs"),
};

// System columns a layout cannot do without.
const QSet<QString> kProtectedKeys{QStringLiteral("id"),   QStringLiteral("groupid"), QStringLiteral("orderno"),
                                   QStringLiteral("code"), QStringLiteral("name"),    QStringLiteral("seqno")};

// Accepts both the text form and the numeric form of a flag: "True", "true", "1" and "-1" are
// true, while "False", "0" and an empty cell are false.
bool isTrue(const QString &text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || vb::Val(text) != 0;
}

// Rounds to the nearest whole number with halves going away from zero, so "12.5" becomes 13. Text
// without a number becomes 0.
int number(const QString &text)
{
    return int(std::lround(vb::Val(text)));
}

} // namespace

dlgGridSet::dlgGridSet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dlgGridSet"));
    setWindowTitle(QStringLiteral("表格设置"));

    lblGrid = new QLabel(QStringLiteral("当前表格："), this);
    cmbGrid = new QComboBox(this);
    cmbGrid->setObjectName(QStringLiteral("cmbGrid"));
    cmbGrid->setMinimumWidth(260);
    // The second text of each pair is the key handed to tbrTop_ButtonClick, which compares it in
    // lower case; only the captions can be changed freely.
    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"顶部", "Top"}, {u"向上", "Up"}, {u"向下", "Down"}, {u"底部", "Bottom"},
                                          {u"增加", "Add"}, {u"删除", "Delete"}, {u"确定", "OK"}, {u"应用", "Apply"},
                                          {u"取消", "Cancel"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });

    grdCols = new FlexGrid(this);
    grdCols->setObjectName(QStringLiteral("grdCols"));
    grdCols->SetCols(int(std::size(kCols)));
    grdCols->SetFixedRows(1);
    grdCols->SetFixedCols(1);
    // Only the header row exists at first; cmbGrid_Click appends one row per GridDisp record.
    grdCols->SetRows(1);
    for (int c = 0; c < int(std::size(kCols)); ++c) {
        grdCols->SetColKey(c, QString::fromLatin1(kCols[c].key));
        grdCols->SetTextMatrix(0, c, QString::fromUtf16(kCols[c].caption));
        grdCols->SetColWidth(c, kCols[c].width);
        grdCols->SetColDataType(c, kCols[c].type);
    }
    // ID stays a hidden column because SaveGridSetting needs it to address the GridDisp record of
    // each row.
    grdCols->SetColHidden(grdCols->ColIndex(u"ID"), true);
    grdCols->SetColHidden(grdCols->ColIndex(u"Name"), true);
    grdCols->SetColHidden(grdCols->ColIndex(u"EditType"), true);
    grdCols->SetEditable(flex::EditKeyboardMouse);
    connect(grdCols, &FlexGrid::BeforeEdit, this, &dlgGridSet::grdCols_BeforeEdit);
    connect(grdCols, &FlexGrid::ValidateEdit, this, &dlgGridSet::grdCols_ValidateEdit);

    chkShow = new QCheckBox(QStringLiteral("隐藏不显示的列"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    // The clicked signal comes from the user's click and not from setChecked, so restoring the box
    // in Form_Load does not filter the rows by itself.
    connect(chkShow, &QCheckBox::clicked, this, &dlgGridSet::chkShow_Click);
    chkSqlNo = new QCheckBox(QStringLiteral("显示排序设置（次序>0才参与排序）"), this);
    chkSqlNo->setObjectName(QStringLiteral("chkSqlNo"));
    chkSqlNo->setVisible(false);
    connect(chkSqlNo, &QCheckBox::clicked, this, &dlgGridSet::chkSqlNo_Click);
    chkWordWrap = new QCheckBox(QStringLiteral("表格宽度不够时文字自动换行"), this);
    chkWordWrap->setObjectName(QStringLiteral("chkWordWrap"));
    txtRowHeigh = new QLineEdit(QStringLiteral("300"), this);
    txtRowHeigh->setObjectName(QStringLiteral("txtRowHeigh"));
    txtRowHeigh->setMaximumWidth(70);
    txtFixRows = new QLineEdit(QStringLiteral("1"), this);
    txtFixRows->setObjectName(QStringLiteral("txtFixRows"));
    txtFixRows->setMaximumWidth(50);

    auto *top = new QHBoxLayout;
    top->addWidget(lblGrid);
    top->addWidget(cmbGrid);
    top->addWidget(tbrTop, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkShow);
    bottom->addWidget(chkSqlNo);
    bottom->addWidget(chkWordWrap);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("行高"), this));
    bottom->addWidget(txtRowHeigh);
    bottom->addWidget(new QLabel(QStringLiteral("列表头行数"), this));
    bottom->addWidget(txtFixRows);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdCols, 1);
    layout->addLayout(bottom);
    // A little wider than the 12120 x 5472 twips of the design, so long keys show whole.
    resize(840, 380);
}

// Stores the request without loading anything. The pointers are kept, not copied, so the grids
// must outlive their use by the dialog. Clearing mLoaded makes the next show load again for the
// new kind; a null Grid or GridSum is allowed and skips the steps for it.
void dlgGridSet::Init(FlexGrid *Grid, int lGridType, int lShowSqlNo, FlexGrid *GridSum)
{
    mGrid = Grid;
    mGridSum = GridSum;
    mGridType = lGridType;
    mGridTypeInit = lGridType;
    mShowSqlNo = lShowSqlNo;
    mLoaded = false;
}

void dlgGridSet::showEvent(QShowEvent *event)
{
    // A show event also comes when a hidden dialog reappears. The flag keeps that from reloading
    // the list and throwing away unsaved edits.
    if (!mLoaded)
        Form_Load();
    QDialog::showEvent(event);
}

void dlgGridSet::Form_Load()
{
    mLoaded = true;
    // The box is open for choice only when the caller named no particular kind, that is, passed 0
    // or less.
    cmbGrid->setEnabled(mGridType <= 0);
    chkShow->setChecked(mdlReg::GetRegSetting(QStringLiteral("chkShow") + QString::number(mGridType), 0).toInt() != 0);
    mdlReg::LoadFormPosEx(this, QString::number(mGridType));
    InitSetting();
    // Must follow InitSetting, as it works on the rows which that call has just filled.
    chkShow_Click();
}

void dlgGridSet::InitSetting()
{
    cmbGrid->clear();
    if (!gDbSys)
        return;
    // The query is limited to the requested kind, so the title and the box show only that kind. On
    // a failed read the list is left unfilled and the reason is logged.
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM GridList WHERE GridType = ?"), {mGridType});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("InitSetting"), QStringLiteral("ndParent"), 0, gDbSys->LastError());
        return;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->Text(QStringLiteral("ChineseName"));
        setWindowTitle(QStringLiteral("列设置[") + name + QStringLiteral("][GridType=") + QString::number(mGridType)
                       + QLatin1Char(']'));
        cmbGrid->addItem(name + rs->Text(QStringLiteral("TblName")) + QStringLiteral(" GridType=") + QString::number(mGridType),
                         mGridType);
    }
    // Called directly so that the list is filled on opening. It also runs when no record was
    // found, and then falls back on mGridType.
    cmbGrid_Click();
}

void dlgGridSet::cmbGrid_Click()
{
    // An empty box has index -1, and in that case the current kind is kept.
    const int kind = cmbGrid->currentIndex() >= 0 ? cmbGrid->currentData().toInt() : mGridType;
    // The question has to come before mGridType changes, because SaveGridSetting writes under
    // mGridType and the rows on screen still belong to the old kind.
    if (kind != mGridType && IsChangeGrid
        && ui::MsgBox(QStringLiteral("网格设置已经更改，是否保存更改？"), ui::vbYesNo | ui::vbQuestion, gstrAppTitle) == ui::vbYes)
        SaveGridSetting();
    mGridType = kind;
    // Row height, word wrap and header rows come from the cached layout, while the column rows
    // below come from the database. Without a cached layout the kind cannot be shown, so the
    // method logs that and stops.
    const auto layout = mdlGridEx::gcolGridDisp().value(mdlGridEx::GridDispKey(kind));
    if (!layout) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbGrid_Click"), QStringLiteral("ndParent"), 0,
                             QStringLiteral("no layout of grid kind ") + QString::number(kind));
        return;
    }
    txtRowHeigh->setText(QString::number(layout->GetRowHeightMin()));
    chkWordWrap->setChecked(layout->GetWordWrap() != 0);
    txtFixRows->setText(QString::number(layout->GetFixRows()));
    mTable = gDbSys->Scalar(QStringLiteral("SELECT TblName FROM GridList WHERE GridType = ?"), {kind}).toString();

    // Dropping back to the fixed rows removes the previous kind's rows; otherwise the new ones
    // would be appended below them.
    grdCols->SetRows(grdCols->FixedRows());
    grdCols->SetColComboList(grdCols->ColIndex(u"DataType"), kDataTypes);
    grdCols->SetColComboList(grdCols->ColIndex(u"Alignment"), kAlignments);
    grdCols->SetColComboList(grdCols->ColIndex(u"SortMode"), kSortModes);
    applyView();
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT * FROM GridDisp WHERE GridType = ? ORDER BY OrderNo"), {kind});
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("cmbGrid_Click"), QStringLiteral("ndParent"), 0, gDbSys->LastError());
        return;
    }
    grdCols->SetOutlineCol(1);
    grdCols->SetOutlineBar(flex::OutlineBarSimpleLeaf);
    // Both helpers hold the recordset by reference, so they always read the record the loop stands
    // on. `num` also normalises the text, turning an empty field into "0", which the choice lists
    // can match.
    const auto text = [&rs](const char *field) { return rs->Text(QString::fromLatin1(field)); };
    const auto num = [&rs](const char *field) { return QString::number(number(rs->Text(QString::fromLatin1(field)))); };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int row = grdCols->Rows();
        grdCols->SetRows(row + 1);
        const auto set = [this, row](const char16_t *key, const QString &value) {
            grdCols->SetTextMatrix(row, grdCols->ColIndex(QStringView(key)), value);
        };
        // The fixed column is addressed by index because its key is empty. The IsShow cell set
        // below is the inverse of the stored IsHidden, so IsHidden 1 shows as False;
        // SaveGridSetting turns it round again.
        grdCols->SetTextMatrix(row, 0, num("OrderNo"));
        set(u"ID", num("ID"));
        set(u"SqlNo", num("SqlNo"));
        set(u"Key", text("Key"));
        set(u"Caption", text("Caption"));
        set(u"Width", text("Width"));
        set(u"Format", text("Format"));
        set(u"SortMode", text("SortMode"));
        set(u"EditType", text("EditType"));
        set(u"DataType", num("DataType"));
        set(u"Alignment", num("Alignment"));
        set(u"IsShow", number(text("IsHidden")) != 0 ? QStringLiteral("False") : QStringLiteral("True"));
        set(u"SQLFlag", number(text("SQLFlag")) != 0 ? QStringLiteral("True") : QStringLiteral("False"));
        set(u"Name", text("Name"));
        // A caption with a line break needs room for a second line.
        if (text("Caption").contains(QLatin1Char('\r')))
            grdCols->SetRowHeight(row, 600);
        // Every row is an outline node at level 0, the same form AddGridRow gives to a new row.
        grdCols->SetIsSubtotal(row, true);
        grdCols->SetRowOutlineLevel(row, 0);
    }
}

// Shows either the layout columns or the sorting columns, as mShowSqlNo says. It runs on each load
// of a kind, so the view chosen earlier carries over.
void dlgGridSet::applyView()
{
    const bool sortView = mShowSqlNo != 0;
    for (const char16_t *key : {u"Width", u"DataType", u"Alignment", u"Format"})
        grdCols->SetColHidden(grdCols->ColIndex(QStringView(key)), sortView);
    for (const char16_t *key : {u"SqlNo", u"SortMode"})
        grdCols->SetColHidden(grdCols->ColIndex(QStringView(key)), !sortView);
}

void dlgGridSet::chkSqlNo_Click()
{
    // The choice is stored as well as applied, so that applyView starts from it the next time a
    // kind is loaded.
    mShowSqlNo = chkSqlNo->isChecked() ? 1 : 0;
    const bool sortView = mShowSqlNo != 0;
    for (const char16_t *key : {u"Width", u"DataType", u"Alignment", u"Format"})
        grdCols->SetColHidden(grdCols->ColIndex(QStringView(key)), sortView);
    for (const char16_t *key : {u"SqlNo", u"SQLFlag"})
        grdCols->SetColHidden(grdCols->ColIndex(QStringView(key)), !sortView);
}

// Hides or shows the rows whose IsShow is not true, following the check box; rows marked as shown
// are not touched. This affects the list only, and SaveGridSetting still writes the hidden rows.
void dlgGridSet::chkShow_Click()
{
    const int col = grdCols->ColIndex(u"IsShow");
    for (int r = grdCols->FixedRows(); r < grdCols->Rows(); ++r) {
        // An empty flag is written out as False, so that the cell holds a definite value.
        if (grdCols->TextMatrix(r, col).isEmpty())
            grdCols->SetTextMatrix(r, col, QStringLiteral("False"));
        if (!isTrue(grdCols->TextMatrix(r, col)))
            grdCols->SetRowHidden(r, chkShow->isChecked());
    }
}

// Works from a list of permitted columns: a column whose key is not in it, such as ID, Name or the
// numbering column, refuses the edit. A new column in kCols therefore stays read-only until its
// key is added here.
void dlgGridSet::grdCols_BeforeEdit(int, int col, bool &cancel)
{
    static const QSet<QString> kEditable{QStringLiteral("Key"),    QStringLiteral("IsShow"),   QStringLiteral("Caption"),
                                         QStringLiteral("Format"), QStringLiteral("Width"),    QStringLiteral("SqlNo"),
                                         QStringLiteral("SQLFlag"), QStringLiteral("SortMode"), QStringLiteral("DataType"),
                                         QStringLiteral("Alignment"), QStringLiteral("EditType")};
    const QString key = grdCols->ColKey(col);
    if (!kEditable.contains(key)) {
        cancel = true;
        return;
    }
    // This list is set when editing begins, unlike those of DataType, Alignment and SortMode,
    // which cmbGrid_Click attaches to the whole column.
    if (key == QLatin1String("EditType"))
        grdCols->SetComboList(kEditTypes);
}

void dlgGridSet::grdCols_ValidateEdit(int, int col, bool &cancel)
{
    // Being denied either of the two rights is enough to refuse the change of the query flag; the
    // user must hold both.
    if (grdCols->ColKey(col) == QLatin1String("SQLFlag")
        && (mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1))) {
        ui::MsgBox(QStringLiteral("只有管理员权限才能设置查询标志！"), ui::vbExclamation, gstrAppTitle);
        cancel = true;
    }
    // Without this flag SaveGridSetting writes only the GridList settings and skips the column
    // rows.
    IsChangeGrid = true;
}

// Maps a button key to its action. OK and Cancel both end in done, so the window position is
// remembered either way; Apply leaves the dialog open.
void dlgGridSet::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("ok")) {
        ProcApply();
        accept();
    } else if (k == QLatin1String("apply")) {
        ProcApply();
    } else if (k == QLatin1String("cancel")) {
        reject();
    } else if (const int move = mdlGridEx::GridMoveCode(k)) {
        if (gDbSys)
            mdlGridEx::ProcGridMove(*grdCols, move, true, gDbSys.get(), QStringLiteral("GridDisp"));
    } else if (k == QLatin1String("add")) {
        AddGridRow();
    } else if (k == QLatin1String("delete")) {
        DeleteRows();
    }
}

void dlgGridSet::AddGridRow()
{
    if (!gDbSys)
        return;
    DbTool &db = *gDbSys;
    const int current = grdCols->Row();
    // Without a data row, or with the header as current row, the new row becomes the first one;
    // otherwise it goes right below the current row.
    const bool first = grdCols->Rows() <= grdCols->FixedRows() || current < grdCols->FixedRows();
    // A position counted from 0. With one fixed row and current row 3 it is 3 - 1 + 1 = 3, so
    // OrderNo becomes 4 and the row is inserted at 4, which agrees with the numbering in
    // SaveGridSetting.
    const int position = first ? 0 : current - grdCols->FixedRows() + 1;
    int id = 0;
    {
        // GridDisp numbers its rows itself: an ID given here would leave the server's counter
        // behind the table.
        Transaction trans(db);
        // RETURNING hands back the ID the database assigned, which is needed to read the record
        // again and to tie the grid row to it.
        id = db.Scalar(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Width, Alignment) VALUES (?, ?, 1000, 1) RETURNING ID"),
                       {mGridType, position + 1})
                 .toInt();
        // The grid is changed only after a successful commit, so a failed insert leaves no row on
        // screen without a record.
        if (id <= 0 || !trans.Commit()) {
            mdlFile::WriteErrLog(this, QStringLiteral("AddGridRow"), QString(), 0, db.LastError());
            return;
        }
    }
    const int row = first ? grdCols->FixedRows() : current + 1;
    grdCols->InsertRows(row, 1);
    grdCols->SetIsSubtotal(row, true);
    grdCols->SetRowOutlineLevel(row, 0);
    // cmbGrid_Click derives the two flags from stored numbers; a new row gets their text here so
    // that neither cell starts out empty.
    grdCols->SetTextMatrix(row, grdCols->ColIndex(u"IsShow"), QStringLiteral("False"));
    grdCols->SetTextMatrix(row, grdCols->ColIndex(u"SQLFlag"), QStringLiteral("False"));
    // Reads the stored record back, so the row shows the values the database filled in as well as
    // those given to the insert.
    if (auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM GridDisp WHERE ID = ?"), {id}))
        mdlGridEx::RefreshGridRowByRs(grdCols, *rs, row);
    grdCols->SetRowData(row, id);
    mdlGridEx::GridSetRowNum(*grdCols);
}

void dlgGridSet::DeleteRows()
{
    const int row = grdCols->Row();
    // The header row is no column definition and cannot be deleted.
    if (row < grdCols->FixedRows() || !gDbSys)
        return;
    // The key is lowered before the lookup because the set holds lower-case names: "GroupID" is
    // found as "groupid".
    if (kProtectedKeys.contains(grdCols->TextMatrix(row, grdCols->ColIndex(u"Key")).toLower())) {
        ui::MsgBox(QStringLiteral(" ID GroupID OrderN Code Name等字段为系统字段，不允许删除，如果不想显示这些字段可以隐藏，因为删除可能会导致意外的错误！"),
                   ui::vbExclamation, gstrAppTitle);
        return;
    }
    mdlGridEx::GridDelFromDB(*grdCols, *gDbSys, QStringLiteral("GridDisp"), true, false, 0);
}

// Answers true when it cannot check, with no table name or no account database open, so that
// columns are not marked as missing merely for lack of information. "groupname" counts as present
// without asking the database.
bool dlgGridSet::IsExistField(const QString &sField) const
{
    if (mTable.isEmpty() || !gDbData)
        return true;
    if (sField.compare(QLatin1String("groupname"), Qt::CaseInsensitive) == 0)
        return true;
    return gDbData->HasColumn(mTable, sField);
}

void dlgGridSet::SaveGridSetting()
{
    if (!gDbSys)
        return;
    DbTool &db = *gDbSys;
    // At least one header row is kept: "0", "0.6" or text without a number all become 1, and the
    // corrected value is shown in the box.
    if (vb::Val(txtFixRows->text()) < 1)
        txtFixRows->setText(QStringLiteral("1"));
    const int rowHeight = number(txtRowHeigh->text());
    const int fixRows = number(txtFixRows->text());

    QStringList missing;
    // The GridList settings and all column rows share one transaction, so an error part way does
    // not commit half a layout.
    Transaction trans(db);
    bool ok = db.Execute(QStringLiteral("UPDATE GridList SET RowHeight = ?, FixRows = ?, WordWrap = ? WHERE GridType = ?"),
                         {rowHeight, fixRows, chkWordWrap->isChecked() ? 1 : 0, mGridType});
    if (ok && IsChangeGrid) {
        QSet<QString> keys;
        const auto cell = [this](int row, const char16_t *key) {
            return grdCols->TextMatrix(row, grdCols->ColIndex(QStringView(key)));
        };
        for (int r = grdCols->FixedRows(); ok && r < grdCols->Rows(); ++r) {
            const QString key = cell(r, u"Key");
            // The first row with a key is stored and later ones with exactly the same text are
            // skipped with a message; the remaining rows are still saved. Upper and lower case
            // count as different here.
            if (keys.contains(key)) {
                ui::MsgBox(QStringLiteral("编码【") + key + QStringLiteral("】已经存在！重复编码将不能保持，请更改重复的编码使其唯一"),
                           ui::vbExclamation, gstrAppTitle);
                continue;
            }
            keys.insert(key);
            const int id = number(cell(r, u"ID"));
            // A key that is no column of the table is flagged in its record but stored all the
            // same. It is reported to the user only if it is not one of the derived keys, which
            // are expected to be absent.
            if (!IsExistField(key)) {
                ok = db.Execute(QStringLiteral("UPDATE GridDisp SET DBNotExist = 1 WHERE ID = ?"), {id});
                if (!mTable.isEmpty() && !kDerivedKeys.contains(key.toLower()))
                    missing << key;
            }
            // The current grid position becomes OrderNo: with one fixed row, row 3 is stored as 3
            // - 1 + 1 = 3. A skipped duplicate leaves a gap in the numbers, which does not disturb
            // the order.
            ok = ok
                 && db.Execute(QStringLiteral("UPDATE GridDisp SET Key = ?, IsHidden = ?, Caption = ?, Format = ?, OrderNo = ?,"
                                              " Width = ?, Alignment = ?, DataType = ?, SqlNo = ?, SQLFlag = ?, SortMode = ?,"
                                              " EditType = ? WHERE ID = ?"),
                               {key, isTrue(cell(r, u"IsShow")) ? 0 : 1, cell(r, u"Caption"), cell(r, u"Format"),
                                r - grdCols->FixedRows() + 1, number(cell(r, u"Width")), number(cell(r, u"Alignment")),
                                number(cell(r, u"DataType")), number(cell(r, u"SqlNo")), isTrue(cell(r, u"SQLFlag")) ? 1 : 0,
                                cell(r, u"SortMode"), cell(r, u"EditType"), id});
        }
    }
    if (!ok || !trans.Commit()) {
        mdlFile::WriteErrLog(this, QStringLiteral("SaveGridSetting"), QString::number(mGridType), 0, db.LastError());
        ui::MsgBox(QStringLiteral("表格设置保存失败：") + db.LastError(), ui::vbExclamation, gstrAppTitle);
        return;
    }
    // The caller's grid is touched only after the commit, so it does not show settings the
    // database refused.
    if (mGrid) {
        // Heights below 270 are replaced by 300: 200 gives 300, while 270 stays 270. GridList
        // keeps the number as entered.
        mGrid->SetRowHeightMin(rowHeight < 270 ? 300 : rowHeight);
        mGrid->SetWordWrap(chkWordWrap->isChecked());
        // The grid needs at least as many rows as it has fixed ones: with 1 row and 2 header rows
        // asked for, a row is added first.
        if (fixRows > mGrid->Rows())
            mGrid->SetRows(mGrid->Rows() + 1);
        mGrid->SetFixedRows(fixRows);
    }
    if (!missing.isEmpty())
        ui::MsgBox(QLatin1Char('[') + missing.join(QLatin1Char(','))
                       + QStringLiteral("]等字段在数据库中不存在,可能无法起作用，该提示对系统正常使用毫无影响！"),
                   ui::vbInformation, gstrAppTitle);
}

// Saves first and then refreshes the layout. The refresh uses mGridTypeInit because the caller's
// grids belong to the kind the dialog was opened for, whichever kind is being edited now.
void dlgGridSet::ProcApply()
{
    SaveGridSetting();
    if (mGrid) {
        mdlGridEx::UpdateGridDisp(*mGrid, mGridTypeInit, mMsgID);
    } else {
        // No grid of the caller: the cached layout is rebuilt through a grid of its own.
        FlexGrid scratch;
        // Uses 270 as the lower limit, so an entry of 200 gives 270 and one of 350 stays 350.
        scratch.SetRowHeightMin(std::max(number(txtRowHeigh->text()), 270));
        scratch.SetWordWrap(chkWordWrap->isChecked());
        mdlGridEx::UpdateGridDisp(scratch, mGridTypeInit, mMsgID);
    }
    if (mGridSum)
        mdlGridEx::InitGridByType(*mGridSum, mGridTypeInit, false, 0);
}

// Accepting, rejecting and the window's close button all pass through here in Qt, which makes it
// the one place to store the window state.
void dlgGridSet::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgGridSet::Form_Unload()
{
    // A dialog that was never shown has no position or check box state worth storing, and saving
    // would overwrite the remembered one.
    if (!mLoaded)
        return;
    // The settings are stored under the grid kind, with the same names that Form_Load reads, so
    // each kind remembers its own position and filter.
    mdlReg::SaveFormPosEx(this, QString::number(mGridType));
    mdlReg::SaveRegSetting(QStringLiteral("chkShow") + QString::number(mGridType), chkShow->isChecked() ? 1 : 0);
}
