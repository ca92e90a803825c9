/*
 * Carries a file's rows from a preview grid into a database table or another grid. Init, InitEx or
 * InitTree first sets the target and its captions; LoadImpFile then opens the source and FillTable
 * shows its first rows, after which AutoMatchCols or the user's picks tie columns to target
 * fields. ProcImpData checks rows, mapping and file before it hands over to a writer chosen by
 * mlngImpType. The open source and the sheet position noted by FillTable are shared with
 * collectRows and lineBatches, which use them to resume behind the preview.
 */
#include "import/dlg_imp_data.h"

#include "import/grid_copy.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "fields/combo_sources.h"
#include "fields/metadata_lookups.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_order.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "users/data_scope.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kName = QStringLiteral("dlgImpData");
const QString kNoData = QStringLiteral("无数据内容可导入！      ");

QColor InfoBackground()
{
    return QPalette().color(QPalette::ToolTipBase);
}

} // namespace

// Builds the widgets, then wires them, then restores the settings. That order matters: Form_Load
// ticks the boxes, and their toggled signals are what brings the mlng flags into step.
dlgImpData::dlgImpData(QWidget *parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("导入记录"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);

    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"导入", "Import"}, {u"隐藏", "Cancel"}, {u"退出", "Exit"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });

    auto *typeBox = new QGroupBox(QStringLiteral("导入类型："), this);
    auto *typeLayout = new QHBoxLayout(typeBox);
    const char16_t *types[] = {u"&1.电子表格(*.xls)", u"&2.Access数据库(*.mdb)", u"&3.CSV 文件(.csv)"};
    for (int i = 0; i < 3; ++i) {
        optDbType[i] = new QRadioButton(QString::fromUtf16(types[i]), typeBox);
        typeLayout->addWidget(optDbType[i]);
    }
    auto *rangeBox = new QGroupBox(QStringLiteral("范围："), this);
    auto *rangeLayout = new QHBoxLayout(rangeBox);
    optRang[0] = new QRadioButton(QStringLiteral("全部行"), rangeBox);
    optRang[1] = new QRadioButton(QStringLiteral("选定行"), rangeBox);
    rangeLayout->addWidget(optRang[0]);
    rangeLayout->addWidget(optRang[1]);

    txtFile = new QLineEdit(this);
    txtFile->setReadOnly(true);
    cmdBrow = new QPushButton(QStringLiteral("..."), this);
    cmdBrow->setFixedWidth(32);
    cmdBrowEx = new QPushButton(QStringLiteral("重新载入"), this);
    cmbSheet = new QComboBox(this);
    cmbSheet->setMinimumContentsLength(12);
    lblGroup = new QLabel(QStringLiteral("请选择导入组"), this);
    cmbGroup = new QComboBox(this);
    cmbGroup->setMinimumContentsLength(14);
    chkAutoGroup = new QCheckBox(QStringLiteral("自动匹配分组"), this);
    chkCheck = new QCheckBox(QStringLiteral("编码相同时弹出提示"), this);
    chkCheckName = new QCheckBox(QStringLiteral("名称相同时弹出提示"), this);
    chkCodeAuto = new QCheckBox(QStringLiteral("根据编码自动填充信息"), this);
    chkDftDate = new QCheckBox(QStringLiteral("日期为空时默认为当前日期"), this);
    chkImpCol = new QCheckBox(QStringLiteral("编码相同时合并导入内容"), this);
    chkImpRowPos = new QCheckBox(QStringLiteral("导入内容插入到选定行之后"), this);

    grdTbl = new FlexGrid(this);
    grdTbl->setObjectName(QStringLiteral("grdTbl"));
    grdTbl->SetRows(2);
    grdTbl->SetCols(1);
    grdTbl->SetFixedRows(1);
    grdTbl->SetFixedCols(1);
    grdTbl->SetSelectionMode(flex::SelectionListBox);
    grdTbl->SetEditable(flex::EditKeyboardMouse);
    // Both handlers take `cancel` by reference, so they have to run inside the grid's signal; a
    // queued call would come after the edit had gone on.
    connect(grdTbl, &FlexGrid::BeforeEdit, this, &dlgImpData::grdTbl_BeforeEdit, Qt::DirectConnection);
    connect(grdTbl, &FlexGrid::ValidateEdit, this, &dlgImpData::grdTbl_ValidateEdit, Qt::DirectConnection);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    root->addWidget(tbrTop);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrameP"));
    auto *grid = new QGridLayout(frame);
    auto *top = new QHBoxLayout;
    top->addWidget(typeBox, 3);
    top->addWidget(rangeBox, 1);
    grid->addLayout(top, 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("从文件导入："), frame), 1, 0);
    auto *file = new QHBoxLayout;
    file->addWidget(txtFile, 1);
    file->addWidget(cmdBrow);
    file->addWidget(cmdBrowEx);
    file->addWidget(new QLabel(QStringLiteral("工作表："), frame));
    file->addWidget(cmbSheet);
    grid->addLayout(file, 1, 1, 1, 5);
    grid->addWidget(lblGroup, 2, 0);
    auto *group = new QHBoxLayout;
    group->addWidget(cmbGroup);
    group->addWidget(chkAutoGroup);
    group->addStretch();
    grid->addLayout(group, 2, 1, 1, 5);
    grid->addWidget(chkCheck, 3, 0, 1, 2);
    grid->addWidget(chkCheckName, 3, 2);
    grid->addWidget(chkCodeAuto, 3, 3);
    grid->addWidget(chkDftDate, 4, 0, 1, 2);
    grid->addWidget(chkImpCol, 4, 2);
    grid->addWidget(chkImpRowPos, 4, 3);
    grid->setColumnStretch(5, 1);
    root->addWidget(frame);
    root->addWidget(grdTbl, 1);
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->hide();
    root->addWidget(lblPreview);

    const std::pair<QCheckBox *, int dlgImpData::*> boxes[] = {
        {chkAutoGroup, &dlgImpData::mlngAutoGroup}, {chkCheck, &dlgImpData::mlngCheckCode},
        {chkCheckName, &dlgImpData::mlngCheckName}, {chkCodeAuto, &dlgImpData::mlngCodeAuto},
        {chkDftDate, &dlgImpData::mlngDftDate},     {chkImpCol, &dlgImpData::mlngImpCol},
        {chkImpRowPos, &dlgImpData::mlngImpRowPos}};
    for (const auto &[box, member] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, member = member](bool on) { this->*member = on ? 1 : 0; });
    connect(chkAutoGroup, &QCheckBox::toggled, cmbGroup, &QWidget::setDisabled);
    connect(cmdBrow, &QPushButton::clicked, this, &dlgImpData::cmdBrow_Click);
    connect(cmdBrowEx, &QPushButton::clicked, this, [this] { LoadImpFile(1); });
    connect(cmbSheet, &QComboBox::activated, this, [this] { cmbSheet_Click(); });
    // Index -1 means that nothing is chosen and has no item data; skipping it keeps the group that
    // Init took from its parent ID.
    connect(cmbGroup, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            mlngGroupID = int(cmbGroup->itemData(i).toLongLong());
    });
    Form_Load();
}

dlgImpData::~dlgImpData()
{
    Form_Unload();
}

void dlgImpData::Form_Load()
{
    const int type = mdlReg::GetRegSetting(QStringLiteral("ImportDataDbType"), 0).toInt();
    optDbType[type >= 0 && type < 3 ? type : 0]->setChecked(true);
    const int range = mdlReg::GetRegSetting(QStringLiteral("ImportDataRang"), 0).toInt();
    optRang[range == 1 ? 1 : 0]->setChecked(true);
    const std::pair<QCheckBox *, const char *> saved[] = {{chkImpRowPos, "chkImpRowPos"}, {chkCheck, "chkCheck"},
                                                          {chkCheckName, "chkCheckName"}, {chkCodeAuto, "chkCodeAuto"},
                                                          {chkDftDate, "chkDftDate"},     {chkAutoGroup, "chkAutoGroup"}};
    for (const auto &[box, name] : saved)
        box->setChecked(mdlReg::GetRegSetting(kName + QLatin1String(name), 0).toInt() == 1);
    setImportEnabled(false);
}

// Closes the source and saves the settings once, whether closeEvent or the destructor gets here
// first. In the destructor's body the child widgets read here still exist, because Qt deletes them
// later, in the base class.
void dlgImpData::Form_Unload()
{
    if (mUnloaded)
        return;
    mUnloaded = true;
    mSource.close();
    mdlReg::SaveRegSetting(QStringLiteral("ImportDataFile"), txtFile->text());
    mdlReg::SaveRegSetting(QStringLiteral("ImportDataRang"), optRang[0]->isChecked() ? 0 : 1);
    const std::pair<QCheckBox *, const char *> saved[] = {{chkImpRowPos, "chkImpRowPos"}, {chkCheck, "chkCheck"},
                                                          {chkCheckName, "chkCheckName"}, {chkCodeAuto, "chkCodeAuto"},
                                                          {chkDftDate, "chkDftDate"},     {chkAutoGroup, "chkAutoGroup"}};
    for (const auto &[box, name] : saved)
        mdlReg::SaveRegSetting(kName + QLatin1String(name), box->isChecked() ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        if (optDbType[i]->isChecked())
            mdlReg::SaveRegSetting(QStringLiteral("ImportDataDbType"), i);
    mdlReg::SaveFormPosEx(this, QString::number(mlngGridType));
}

void dlgImpData::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Rebuilds the captions offered in the mapping row and the dictionary that turns a caption into a
// field key. When loading throws, the list shrinks to a bare separator and the window still opens.
void dlgImpData::newTargetFields(bool withNone)
{
    mdicCols = {};
    try {
        mstrColList = mdlSystem::LoadGridDispList(mlngGridType, mdicCols, QStringLiteral("Caption"));
    } catch (const std::exception &) {
        mstrColList = QStringLiteral("|");
    }
    if (withNone)
        mstrColList = QStringLiteral("无|") + mstrColList;
}

// Fills the group box once in the life of the window. An empty table name or a missing database
// returns before the flag is set, so a later Init tries again; a name that is no valid identifier
// or no existing table sets it and is not tried again.
void dlgImpData::loadGroups()
{
    if (mGroupsLoaded || mstrTableGroup.isEmpty() || !gDbData)
        return;
    mGroupsLoaded = true;
    const std::optional<SqlName> groupTable = SqlName::From(mstrTableGroup);
    if (!groupTable || !gDbData->HasTable(mstrTableGroup))
        return;
    // For these group tables the list is narrowed by the user's data scope. The condition's text
    // goes before Order By and its values travel separately as parameters, so the two must stay
    // together.
    const QString lower = mstrTableGroup.toLower();
    SqlCondition scope;
    if (lower == QLatin1String("pub_cusgroup") || lower == QLatin1String("equip_group") || lower == QLatin1String("mem_group")
        || lower == QLatin1String("ht_group"))
        scope = mdlSystem::GetDataScope(mstrTableGroup, QStringLiteral("ID"));
    const QString sql = SqlName::Fill(QStringLiteral("Select * From %1 Where 1=1"), {*groupTable}) + scope.Text
                        + QStringLiteral(" Order By OrderNo");
    QString key = QStringLiteral("-");
    // Filling the box could otherwise fire currentIndexChanged and overwrite mlngGroupID with the
    // group of some listed item.
    const QSignalBlocker block(cmbGroup);
    mdlControl::LoadComboListBySql(cmbGroup, *gDbData, sql, QStringLiteral("Name"), key, false, scope.Values);
    cmbGroup->setCurrentIndex(-1);
}

void dlgImpData::Init(QWidget *frmP, int lngParentID, int lngGridType, const QString &strTableGroup, const QString &strTable,
                      FlexGrid *grid, const QString &strCaption, int lImpType)
{
    mfrmParent = frmP;
    mlngParentID = lngParentID;
    mlngGroupID = lngParentID;
    mlngGridType = lngGridType;
    mstrTableGroup = strTableGroup;
    mstrTable = strTable;
    mgrdTarget = grid;
    mlngImpType = lImpType;
    newTargetFields(true);
    if (strCaption != mstrCaption) {
        mstrCaption = strCaption;
        setWindowTitle(QStringLiteral("导入记录[") + strCaption + QStringLiteral("]"));
    }
    const bool first = !mGroupsLoaded;
    loadGroups();
    cmbGroup->setVisible(mlngImpType != 1);
    lblGroup->setVisible(mlngImpType != 1);
    const int at = cmbGroup->findData(QVariant::fromValue(qint64(mlngParentID)));
    if (at >= 0)
        cmbGroup->setCurrentIndex(at);
    if (first)
        mdlReg::LoadFormPosEx(this, QString::number(mlngGridType), true);
}

// Clears a line handler left from an earlier target, so SetLineImport has to come after this call.
// The import type, the barcode handler and the captions are set before the sheet is read again,
// because FillTable tests the first two and AutoMatchCols looks up the third.
void dlgImpData::InitEx(QWidget *frmP, FlexGrid *grid, int lngGridType, const QString &strTable, int lObjID,
                        const QString &strField, std::function<void(FlexGrid &)> barCodeImport)
{
    mfrmParent = frmP;
    mgrdTarget = grid;
    mlngGridType = lngGridType;
    mstrTableEx = strTable;
    mlngObjID = lObjID;
    mstrField = strField;
    mBarCodeImport = std::move(barCodeImport);
    mLineImport = {};
    mlngImpType = 1;
    newTargetFields(false);
    cmbGroup->hide();
    lblGroup->hide();
    // A barcode list takes every row of the sheet from the grid: a preview of the first rows is read again whole.
    if (mMoreRows && mBarCodeImport)
        LoadImpFile(1);
}

void dlgImpData::InitTree(QWidget *frmP, int lngGridType, const QString &strTable)
{
    mfrmParent = frmP;
    mlngGridType = lngGridType;
    mstrTable = strTable;
    // A tree's rows go into its table through the list writer, which reports them without a grid.
    mlngImpType = 0;
    mlngTreeMode = 1;
    mgrdTarget = nullptr;
    newTargetFields(false);
    cmbGroup->hide();
    lblGroup->hide();
}

void dlgImpData::setImportEnabled(bool on)
{
    if (QAction *a = mdlGridEx::KeyedButton(tbrTop, "Import"))
        a->setEnabled(on);
}

void dlgImpData::cmdBrow_Click()
{
    QString folder = QFileInfo(txtFile->text()).absolutePath();
    if (txtFile->text().isEmpty())
        folder = gstrDftPathOutput;
    static const char16_t *filters[] = {u"电子表格文件(*.xlsx;*.xls)|*.xlsx;*.xls|所有文件(*.*)|*.*",
                                        u"数据库文件(*.mdb;*.accdb;*.sys)|*.mdb;*.accdb;*.sys|所有文件(*.*)|*.*",
                                        u"CSV 文件(*.csv)|*.csv|所有文件(*.*)|*.*"};
    int type = 0;
    for (int i = 0; i < 3; ++i)
        if (optDbType[i]->isChecked())
            type = i;
    txtFile->setText(ui::GetOpenFile(QStringLiteral("打开"), QString::fromUtf16(filters[type]), folder));
    LoadImpFile(0);
}

// Disables Import first, so an early return leaves it off; FillTable enables it again on success.
// A CSV has no sheet list: it is filled as sheet 0 with a blank mapping row and goes without
// AutoMatchCols.
void dlgImpData::LoadImpFile(int lngReload)
{
    setImportEnabled(false);
    const QString path = txtFile->text().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Taken before the box is cleared. With lngReload 1 the third sheet (index 2) stays chosen
    // while the file has three or more; if it now has two, 2 < 2 fails and sheet 0 is shown.
    const int reloadIndex = cmbSheet->currentIndex() < 0 ? 0 : cmbSheet->currentIndex();
    int type = 0;
    for (int i = 0; i < 3; ++i)
        if (optDbType[i]->isChecked())
            type = i;
    QString error;
    {
        ui::WaitCursor wait;
        if (!mSource.open(type, path, &error)) {
            ui::MsgBox(error, ui::vbInformation);
            return;
        }
    }
    const QSignalBlocker block(cmbSheet);
    cmbSheet->clear();
    if (type == mdlIO::SourceCsv) {
        FillTable(0);
        return;
    }
    cmbSheet->addItems(mSource.sheets());
    if (cmbSheet->count() == 0)
        return;
    cmbSheet->setCurrentIndex(lngReload == 1 && reloadIndex < cmbSheet->count() ? reloadIndex : 0);
    cmbSheet_Click();
}

void dlgImpData::cmbSheet_Click()
{
    if (cmbSheet->currentIndex() < 0)
        return;
    if (FillTable(cmbSheet->currentIndex()))
        AutoMatchCols(0);
}

// Reads one sheet into memory up to the preview limits and then rebuilds the grid from it. Reading
// comes first so that a failed read leaves the grid's cells as they were. mPreviewRows and
// mMoreRows record where the preview stopped and steer the later read of the rest.
bool dlgImpData::FillTable(int index)
{
    mdlIO::SourceTable table;
    QString error;
    const QFileInfo file(txtFile->text().trimmed());
    // A barcode list is taken from the grid whole; other targets take the rows past the preview from the file.
    const bool whole = mlngImpType == 1 && mBarCodeImport;
    bool more = false;
    int fileRows = 0;
    qsizetype cells = 0;
    qsizetype chars = 0;
    {
        ui::WaitCursor wait;
        const bool read = mSource.read(index, &table.names, [&](int number, const QStringList &texts) {
            qsizetype length = 0;
            for (const QString &t : texts)
                length += t.size();
            cells += texts.size();
            chars += length;
            // The row is counted before the test, so the one that crosses a limit is left out:
            // with 3,000 cells a row, 333 rows make 999,000 and row 334 would bring 1,002,000, so
            // 333 are shown. Row 1 passes the cell and character limits however wide it is.
            if (!whole && (number > kPreviewRows || (number > 1 && (cells > kPreviewCells || chars > kPreviewChars)))) {
                more = true;
                return false;
            }
            fileRows = number;
            table.rows.push_back(texts);
            return true;
        }, &error);
        if (!read) {
            mSheetIndex = -1;
            mMoreRows = false;
            lblPreview->hide();
            ui::MsgBox(error, ui::vbInformation);
            return false;
        }
    }
    mSheetIndex = index;
    // The file's number of the last row kept, not a count of grid rows: collectRows and
    // lineBatches skip up to this number when they read the sheet again.
    mPreviewRows = fileRows;
    mMoreRows = more;
    mFileSize = file.size();
    mFileTime = file.lastModified();
    lblPreview->setText(QStringLiteral("预览只显示前%1行；导入全部行时，其余各行直接从文件中读取。").arg(fileRows));
    lblPreview->setVisible(more);
    const bool csv = optDbType[mdlIO::SourceCsv]->isChecked();
    int cols = table.names.size();
    for (const QStringList &r : table.rows)
        cols = std::max<int>(cols, r.size());
    grdTbl->SetRedraw(false);
    grdTbl->Clear();
    grdTbl->SetRows(2);
    grdTbl->SetCols(cols + 1);
    grdTbl->SetFixedCols(1);
    for (int c = 0; c <= cols; ++c)
        grdTbl->SetColKey(c, QString());
    grdTbl->SetRows(int(table.rows.size()) + 2);
    for (int c = 0; c < table.names.size(); ++c) {
        grdTbl->SetTextMatrix(0, c + 1, table.names[c]);
        grdTbl->SetTextMatrix(1, c + 1, csv ? QString() : table.names[c]);
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        grdTbl->SetTextMatrix(int(r) + 2, 0, QString::number(r + 1));
        grdTbl->SetRowCells(int(r) + 2, 1, table.rows[r]);
    }
    if (cols > 0)
        grdTbl->SetCell(flex::CellBackColor, 1, 1, 1, cols, InfoBackground());
    grdTbl->AutoSize(1, cols);
    grdTbl->SetRedraw(true);
    setImportEnabled(true);
    return true;
}

// Looks up each data column's text from the mapping row, or from the first data row when that is
// blank, as in a CSV whose first line holds the headings. A hit writes the upper-case text to rows
// 0 and 1, and UpdateColKeys later looks the key up again from row 0; a miss leaves the column as
// it is.
void dlgImpData::AutoMatchCols(int lngMode)
{
    for (int c = grdTbl->FixedCols(); c < grdTbl->Cols(); ++c) {
        QString text = grdTbl->TextMatrix(1, c);
        if (text.isEmpty() && grdTbl->Rows() > 2)
            text = grdTbl->TextMatrix(2, c);
        text = text.toUpper();
        const QString key = text.isEmpty() ? QString() : mdlSystem::FindCalcParm(mdicCols, text);
        if (key.isEmpty())
            continue;
        grdTbl->SetTextMatrix(0, c, text);
        grdTbl->SetTextMatrix(1, c, text);
        grdTbl->SetColKey(c, key);
    }
    // The removed heading row still counts in mPreviewRows, which goes by file rows, so reading
    // the rest of the file neither brings it back nor loses a row.
    if (lngMode == 1 && grdTbl->Rows() > 2)
        grdTbl->RemoveItem(2);
}

void dlgImpData::UpdateColKeys()
{
    for (int c = grdTbl->FixedCols(); c < grdTbl->Cols(); ++c)
        grdTbl->SetColKey(c, mdlSystem::FindCalcParm(mdicCols, grdTbl->TextMatrix(0, c)));
}

void dlgImpData::SetMapping(int col, const QString &caption)
{
    grdTbl->SetTextMatrix(1, col, caption);
    grdTbl->SetTextMatrix(0, col, caption);
    grdTbl->SetColKey(col, mdlSystem::FindCalcParm(mdicCols, caption));
}

// The combo list is set on the grid as a whole, so it is chosen anew at each edit: captions in the
// mapping row, an empty list in the data rows, whose edited cells are what gets imported.
void dlgImpData::grdTbl_BeforeEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(col);
    Q_UNUSED(cancel);
    grdTbl->SetComboList(row == 1 ? mstrColList : QString());
}

void dlgImpData::grdTbl_ValidateEdit(int row, int col, bool &cancel)
{
    Q_UNUSED(cancel);
    if (row != 1)
        return;
    const QString text = grdTbl->EditText();
    // Row 0 has to follow the pick, because ProcImpData and UpdateColKeys go by it; with the
    // source's name still there, the key set here would be replaced at import.
    grdTbl->SetTextMatrix(0, col, text);
    grdTbl->SetColKey(col, mdlSystem::FindCalcParm(mdicCols, text));
}

QList<int> dlgImpData::importRows() const
{
    QList<int> rows;
    for (int r = 2; r < grdTbl->Rows(); ++r)
        if (optRang[0]->isChecked() || grdTbl->IsSelected(r))
            rows << r;
    return rows;
}

// Keys and cells run over the same columns from FixedCols on, so entry 0 of both is grid column 1.
// Unmapped columns go along with an empty key.
mdlIO::ImportRows dlgImpData::collectRows(const QList<int> &rows)
{
    mdlIO::ImportRows out;
    for (int c = grdTbl->FixedCols(); c < grdTbl->Cols(); ++c)
        out.keys << grdTbl->ColKey(c);
    for (int r : rows) {
        QStringList cells;
        for (int c = grdTbl->FixedCols(); c < grdTbl->Cols(); ++c)
            cells << grdTbl->TextMatrix(r, c);
        out.cells.push_back(cells);
        out.gridRows.push_back(r - 1);
    }
    // All rows of a longer sheet: after the grid's rows (as the user may have edited them) the
    // rest come from the file; the grid's columns are the file's, one for one.
    if (optRang[0]->isChecked() && mMoreRows) {
        // Sheet index and row number are copied, but the read goes through this window's mSource,
        // so the window must outlive the use of `more`.
        out.more = [this, index = mSheetIndex, skip = mPreviewRows](const mdlIO::ImportRowFn &row, QString *error) {
            QStringList names;
            // True keeps the read going: with 1,000 rows previewed, rows 1 to 1,000 are passed
            // over and row 1,001 is the first the writer gets.
            return mSource.read(index, &names, [&](int number, const QStringList &texts) {
                return number <= skip || row(number, texts);
            }, error);
        };
    }
    return out;
}

// Hands the preview grid over first, then collects the remaining file rows in a spare grid and
// passes it on whenever it is full. The receiver ends the run by returning false, which is no
// failure; the result is false when reading the file fails.
mdlIO::LineBatches dlgImpData::lineBatches()
{
    return [this](const mdlIO::LineBatchFn &take, QString *error) {
        if (!take(*grdTbl) || !optRang[0]->isChecked() || !mMoreRows)
            return true;
        // The file's rows after the grid's in a grid of the same columns and keys; the grid's
        // columns are the file's, one for one.
        FlexGrid batch;
        batch.SetFixedRows(1);
        batch.SetRows(1);
        batch.SetCols(grdTbl->Cols());
        batch.SetFixedCols(1);
        for (int c = 0; c < grdTbl->Cols(); ++c) {
            batch.SetColKey(c, grdTbl->ColKey(c));
            batch.SetTextMatrix(0, c, grdTbl->TextMatrix(0, c));
        }
        const int width = grdTbl->Cols() - 1;
        bool goOn = true;
        // The receiver works on selected rows, so the whole batch is selected before the call.
        // Cutting it back to one row keeps the header with its captions and keys for the next
        // round.
        const auto handOver = [&] {
            batch.Select(1, 0, batch.Rows() - 1, batch.Cols() - 1);
            goOn = take(batch);
            batch.SetRows(1);
            return goOn;
        };
        QStringList names;
        const bool read = mSource.read(mSheetIndex, &names, [&](int number, const QStringList &texts) {
            if (number <= mPreviewRows)
                return true;
            const int r = batch.Rows();
            batch.SetRows(r + 1);
            batch.SetTextMatrix(r, 0, QString::number(number));
            // Cells past the previewed columns have no key and are cut off: with five columns
            // shown, a later row of seven gives its first five.
            batch.SetRowCells(r, 1, texts.size() > width ? texts.mid(0, width) : texts);
            // Rows() counts the header, so 1,001 means a full batch of 1,000. Of 2,500 further
            // rows two batches go out here and the last 500 after the read.
            return batch.Rows() <= kLineBatchRows || handOver();
        }, error);
        if (!read)
            return false;
        if (goOn && batch.Rows() > 1)
            handOver();
        return true;
    };
}

// Matters when the rest of the sheet is read again: skipping by row number joins the preview to
// the file correctly as long as the content is the same. Imports that come from the grid alone
// pass without a look at the file.
bool dlgImpData::previewedFileUnchanged()
{
    if (!mMoreRows || !optRang[0]->isChecked())
        return true;
    const QFileInfo file(txtFile->text().trimmed());
    if (file.exists() && file.size() == mFileSize && file.lastModified() == mFileTime)
        return true;
    ui::MsgBox(QStringLiteral("文件在载入之后已经改变，请重新载入后再导入！"), ui::vbExclamation);
    return false;
}

mdlIO::ImportOptions dlgImpData::options() const
{
    mdlIO::ImportOptions o;
    o.GroupID = mlngGroupID;
    o.AutoGroup = mlngAutoGroup == 1;
    o.CheckCode = mlngCheckCode == 1;
    o.CheckName = mlngCheckName == 1;
    o.DftDate = chkDftDate->isChecked();
    o.Merge = mlngImpCol == 1;
    o.TreeMode = mlngTreeMode == 1;
    return o;
}

// Runs its checks before anything is handed over, then takes the path set by mlngImpType: 1 for a
// bill's lines, 2 for detail rows, other values for list and tree records. A failed check ends the
// run with the grid still loaded, so the user can correct it and try again.
void dlgImpData::ProcImpData()
{
    if (grdTbl->Cols() <= 1) {
        ui::MsgBox(kNoData, ui::vbExclamation);
        return;
    }
    if (optRang[0]->isChecked() && grdTbl->Rows() <= 2) {
        ui::MsgBox(kNoData, ui::vbExclamation);
        return;
    }
    // The line receivers go by selection and would take a selected mapping row for data; for the
    // same reason the rows in range are selected further down.
    grdTbl->SetIsSelected(1, false);
    const QList<int> rows = importRows();
    if (optRang[1]->isChecked() && rows.isEmpty()) {
        ui::MsgBox(QStringLiteral("请选定数据内容，再导入！      "), ui::vbExclamation);
        return;
    }
    if (mlngAutoGroup == 1) {
        mdicGroups = {};
        if (SqlTypes::IsIdentifier(mstrTableGroup))
            mdlSystem::LoadListByTable(mstrTableGroup, mdicGroups);
    }
    bool mapped = false;
    for (int c = 0; c < grdTbl->Cols() && !mapped; ++c)
        mapped = !mdlSystem::FindCalcParm(mdicCols, grdTbl->TextMatrix(0, c)).isEmpty();
    if (!mapped) {
        ui::MsgBox(QStringLiteral("请至少选定一列匹配，在第一行中下拉选择，再导入！      "), ui::vbExclamation);
        return;
    }
    UpdateColKeys();
    if (!previewedFileUnchanged())
        return;
    if (mlngImpType == 1) {
        for (int r : rows)
            grdTbl->SetIsSelected(r, true);
        if (mBarCodeImport && !mstrField.isEmpty()) {
            mBarCodeImport(*grdTbl);
            ui::DoEvents();
        } else if (mLineImport) {
            mLineImport(lineBatches(), mlngCodeAuto == 1, mlngImpRowPos, mlngCheckCode == 1);
        } else if (mgrdTarget) {
            const QString said = mdlSystem::GridCopySrcToDst(lineBatches(), *mgrdTarget, mlngCodeAuto == 1, mstrTableEx,
                                                             mlngObjID, mlngImpRowPos, mlngCheckCode == 1);
            if (!said.isEmpty())
                ui::MsgBox(said, ui::vbInformation);
        }
        return;
    }
    if (mlngImpType == 2)
        ProcImpProp(rows);
    else
        ProcInsDataEx(rows);
}

// Stores list or tree records and then adds them to the target grid. mLastResult has to be set
// before showTargetRows, which reads the stored count from it; tree mode skips that step, as
// InitTree leaves no grid.
void dlgImpData::ProcInsDataEx(const QList<int> &rows)
{
    if (rows.isEmpty() || !gDbData)
        return;
    ui::WaitCursor wait;
    const auto ask = [](const QString &q) { return ui::MsgBox(q, ui::vbQuestion | ui::vbYesNo) == ui::vbYes; };
    mLastResult = mdlIO::ImportRecords(*gDbData, mstrTable, mdicGroups, options(), collectRows(rows), ask);
    if (mLastResult.ok && mlngTreeMode != 1)
        showTargetRows(mLastResult.firstID, mlngImpRowPos == 1);
    ui::MsgBox(mLastResult.message, mLastResult.information ? ui::vbInformation : ui::vbExclamation);
}

void dlgImpData::ProcImpProp(const QList<int> &rows)
{
    if (rows.isEmpty() || !gDbData)
        return;
    ui::WaitCursor wait;
    const auto ask = [](const QString &q) { return ui::MsgBox(q, ui::vbQuestion | ui::vbYesNo) == ui::vbYes; };
    mLastResult = mdlIO::ImportDetails(*gDbData, mstrTable, mstrTableGroup, mlngParentID, mlngGroupID, options(),
                                       collectRows(rows), ask);
    if (mLastResult.ok)
        showTargetRows(mLastResult.firstID, false);
    ui::MsgBox(mLastResult.message, mLastResult.information ? ui::vbInformation : ui::vbExclamation);
}

// Loads the new records by reading from firstID upwards, which relies on the database giving later
// rows higher IDs. When nothing was stored there is nothing to add, so it returns early; the table
// name goes through SqlName because a name cannot be bound like the ID.
void dlgImpData::showTargetRows(int firstID, bool insertBelow)
{
    const std::optional<SqlName> table = SqlName::From(mstrTable);
    if (!mgrdTarget || !gDbData || mLastResult.stored == 0 || !table)
        return;
    auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID>=? ORDER BY ID"), {*table}), {firstID});
    if (!rs)
        return;
    // Insertion needs a current data row; when the grid stands on its header or on no row, the
    // load gets 0 instead.
    const bool below = insertBelow && mgrdTarget->Row() >= mgrdTarget->FixedRows();
    mdlGridEx::LoadGridByRs(*mgrdTarget, *rs, false, 0, false, below ? 1 : 0);
    if (insertBelow)
        mdlGridEx::RefreshOrderNo(*mgrdTarget, 1, mgrdTarget->Rows() - 1, true, gDbData.get(), mstrTable);
}

void dlgImpData::ProcCancel()
{
    hide();
}

// Cancel hides the window and keeps file, mapping and options for the next show; Exit closes it,
// which saves the settings and deletes the window. Keys are compared in lower case.
void dlgImpData::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("import"))
        ProcImpData();
    else if (k == QLatin1String("cancel"))
        ProcCancel();
    else if (k == QLatin1String("exit"))
        close();
}
