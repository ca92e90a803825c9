// The source-bill picker: its layout, the source query and the hand-over to the opener.

#include "bills/window/dlg_rel_order.h"

#include "shell/rel_order_target.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/keyed_toolbar.h"
#include "grid/pop_pickers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

// Only builds the widgets. Init, InitEx or InitRel must set the opener and the list's grid kind
// before the dialog is shown, because the first showEvent loads the data from them.
dlgRelOrder::dlgRelOrder(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRelOrder"));
    setWindowTitle(QStringLiteral("相关订单"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildUi();
}

dlgRelOrder::~dlgRelOrder() = default;

void dlgRelOrder::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);

    auto *frameSql = new QWidget(this);
    frameSql->setObjectName(QStringLiteral("frameSql"));
    auto *dates = new QHBoxLayout(frameSql);
    dates->setContentsMargins(0, 0, 0, 0);
    dtpStart = new QDateEdit(frameSql);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpEnd = new QDateEdit(frameSql);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    for (QDateEdit *d : {dtpStart, dtpEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    cmbUserID = new QComboBox(frameSql);
    cmbUserID->setObjectName(QStringLiteral("cmbUserID"));
    cmbUserID->setEditable(true);
    cmbUserID->setMinimumWidth(vb::TwipsToPixelsX(1500));
    dates->addWidget(new QLabel(QStringLiteral("起始日期"), frameSql));
    dates->addWidget(dtpStart);
    dates->addWidget(new QLabel(QStringLiteral("终止日期"), frameSql));
    dates->addWidget(dtpEnd);
    dates->addWidget(new QLabel(QStringLiteral("制单员"), frameSql));
    dates->addWidget(cmbUserID);
    dates->addStretch();
    main->addWidget(frameSql);

    auto *frameSQLCon = new QWidget(this);
    frameSQLCon->setObjectName(QStringLiteral("frameSQLCon"));
    auto *cons = new QGridLayout(frameSQLCon);
    cons->setContentsMargins(0, 0, 0, 0);
    chkSqlLike = new QCheckBox(QStringLiteral("模糊查询"), frameSQLCon);
    chkSqlLike->setObjectName(QStringLiteral("chkSqlLike"));
    cons->addWidget(chkSqlLike, 0, 0);
    // Keeps the member that GetFieldSql reads in step with the box; InitFormInfo reads the box
    // once more at the first show.
    connect(chkSqlLike, &QCheckBox::toggled, this, [this](bool on) { mlngSqlLike = on ? 1 : 0; });
    // Six fixed condition slots, each a label, an editable box and a picker button. They start
    // hidden, and InitSqlField shows as many as the list's grid kind asks for.
    for (int i = 0; i < 6; ++i) {
        lblField[i] = new QLabel(QStringLiteral("查询条件"), frameSQLCon);
        lblField[i]->setObjectName(QStringLiteral("lblField%1").arg(i));
        cmbField[i] = new QComboBox(frameSQLCon);
        cmbField[i]->setObjectName(QStringLiteral("cmbField%1").arg(i));
        cmbField[i]->setEditable(true);
        cmbField[i]->setMinimumWidth(vb::TwipsToPixelsX(2000));
        cmdField[i] = new QToolButton(frameSQLCon);
        cmdField[i]->setObjectName(QStringLiteral("cmdField%1").arg(i));
        cmdField[i]->setText(QStringLiteral("..."));
        connect(cmdField[i], &QToolButton::clicked, this, [this, i] { cmdField_Click(i); });
        // Two slots to a row, three columns each, with column 0 left to the check box. Slot 3
        // lands in row 1, column 4: its label in 4, its box in 5, its button in 6. The boxes'
        // columns 2 and 5 take the stretch.
        const int row = i / 2, col = 1 + (i % 2) * 3;
        cons->addWidget(lblField[i], row, col);
        cons->addWidget(cmbField[i], row, col + 1);
        cons->addWidget(cmdField[i], row, col + 2);
        lblField[i]->setVisible(false);
        cmbField[i]->setVisible(false);
        cmdField[i]->setVisible(false);
    }
    cons->setColumnStretch(2, 1);
    cons->setColumnStretch(5, 1);
    // Both condition strips keep their height, so extra height goes to the two grids, shared 3 to
    // 2.
    frameSQLCon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frameSql->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    main->addWidget(frameSQLCon);

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetEditable(flex::EditNone);
    grdPage->SetSelectionMode(flex::SelectionListBox);
    grdPage->setMinimumHeight(vb::TwipsToPixelsY(1500));
    main->addWidget(grdPage, 3);

    // The line grid has a frame of its own so that LoadRelOrder can hide it for sources without a
    // line list.
    elcProp = new QWidget(this);
    elcProp->setObjectName(QStringLiteral("elcProp"));
    auto *prop = new QVBoxLayout(elcProp);
    prop->setContentsMargins(0, 0, 0, 0);
    grdProp = new FlexGrid(elcProp);
    grdProp->setObjectName(QStringLiteral("grdProp"));
    grdProp->SetEditable(flex::EditNone);
    grdProp->SetSelectionMode(flex::SelectionListBox);
    grdProp->setMinimumHeight(vb::TwipsToPixelsY(1200));
    prop->addWidget(grdProp);
    main->addWidget(elcProp, 2);

    tbrPropEx = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrPropEx"),
                                            {{u"确定", "Insert"}, {u"取消", "Close"}, {u"查看", "Find"}},
                                            [this](const QString &key) { ButtonClick(key); });
    mdlGridEx::KeyedButton(tbrPropEx, "Insert")->setToolTip(QStringLiteral("增加联系记录"));
    main->addWidget(tbrPropEx);

    // Moving between columns of one row reloads nothing. Until mblnLoaded is set the row changes
    // of the first load are ignored too; showEvent then loads the lines once.
    connect(grdPage, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow && mblnLoaded)
            LoadProp();
    });
    // A double click above hands over the list grid, one below only the selected lines.
    connect(grdPage, &FlexGrid::DblClick, this, [this] { ProcInsert(); });
    connect(grdProp, &FlexGrid::DblClick, this, [this] { ProcInsertMtl(); });
    connect(grdPage, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            ShowPopupMenu(*grdPage, false);
    });
    connect(grdProp, &FlexGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
        if (b == Qt::RightButton)
            ShowPopupMenu(*grdProp, true);
    });
    resize(vb::TwipsToPixelsX(11400), vb::TwipsToPixelsY(8400));
}

// Leaves mlngRelOrderType as it was; LoadRelOrder takes the source type from the query's answer.
void dlgRelOrder::Init(const QString &sVender, const QString &sCustromer, int lngOrderType, int lngRelGridType,
                       RelOrderTarget *frmP)
{
    mfrmOpener = frmP;
    mstrVender = sVender;
    mstrCustomer = sCustromer;
    mlngOpenerType = lngOrderType;
    mlngListGridType = lngRelGridType;
    mstrDateField = QStringLiteral("BillDate");
}

// For an opener that names the source type itself; supplier and customer go in empty. LoadRelOrder
// sends this type with the request and afterwards keeps the type the query reports.
void dlgRelOrder::InitEx(int lngOrderType, int lngRelOrderType, int lngRelGridType, RelOrderTarget *frmP)
{
    Init(QString(), QString(), lngOrderType, lngRelGridType, frmP);
    mlngRelOrderType = lngRelOrderType;
}

// Lists a table named by the opener, with its own date column. The opener type -1 also steers
// PopupCommand, which then hands over the grid instead of going bill by bill.
void dlgRelOrder::InitRel(const QString &strTableRel, const QString &strDateCode, int lngRelGridType,
                          RelOrderTarget *frmP)
{
    mfrmOpener = frmP;
    mlngRelOrderType = -1;
    mlngOpenerType = -1;
    mlngListGridType = lngRelGridType;
    mstrRelTable = strTableRel;
    mstrDateField = strDateCode;
}

// Loads once: a later show returns early and keeps the list and the conditions. The order matters,
// since the condition boxes come from the grid kind and the list query reads the maker box.
void dlgRelOrder::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mblnLoaded)
        return;
    // Every step runs even when an earlier one fails.
    try {
        InitFormInfo();
    } catch (const std::exception &) {
    }
    // The conditions shown change the strip's height before the first paint.
    for (QLayout *l : findChildren<QLayout *>())
        l->activate();
    mdlReg::LoadFormPos(this);
    // The range starts 30 days back: opened on 31 March, it runs from 1 March to 31 March.
    dtpStart->setDate(QDate::currentDate().addDays(-30));
    dtpEnd->setDate(QDate::currentDate());
    // Emptied before the load because LoadRelOrder passes this box's text on as the maker.
    cmbUserID->setEditText(QString());
    try {
        // The first list is loaded with an empty condition; the date range and the condition boxes
        // count only from the Find button on.
        LoadRelOrder({});
    } catch (const std::exception &) {
    }
    if (gDbData) {
        QString key;
        mdlControl::LoadComboListBySql(cmbUserID, *gDbData,
                                       QStringLiteral("Select ID, Name From Sys_Users Where ParentID <> 0 Order By OrderNo"),
                                       QStringLiteral("Name"), key, true);
    }
    // No maker filter until the user picks one.
    cmbUserID->setCurrentIndex(-1);
    cmbUserID->setEditText(QString());
    // Set after all loading, so the row-change handler stayed quiet until now; the lines of the
    // current row are then fetched by one direct call.
    mblnLoaded = true;
    LoadProp();
}

// A failure to store the position or the column widths must not keep the window open, so the event
// is accepted in any case. Widths are stored under the list's grid kind, and 0 means there is
// none.
void dlgRelOrder::closeEvent(QCloseEvent *event)
{
    try {
        mdlReg::SaveFormPos(this);
        if (mlngListGridType != 0)
            mdlGridEx::SaveGridColWidth(*grdPage, mlngListGridType);
    } catch (const std::exception &) {
    }
    event->accept();
}

void dlgRelOrder::InitFormInfo()
{
    mlngSqlLike = chkSqlLike->isChecked() ? 1 : 0;
    InitSqlField(mlngListGridType);
}

// Turns the columns of the grid kind's layout that carry SQLFlag 1 into condition boxes, in layout
// order. Grid kind 0 has no layout and leaves the slots as they are.
void dlgRelOrder::InitSqlField(int lngGridType)
{
    if (lngGridType == 0)
        return;
    for (int i = 0; i < 6; ++i) {
        lblField[i]->setVisible(false);
        cmbField[i]->setVisible(false);
        cmdField[i]->setVisible(false);
    }
    // The table for group boxes is settled once. When gstrTableGroup is empty the first flagged
    // column decides by its caption, and later columns keep that choice: a customer column first
    // gives Pub_CusGroup even if a supplier column follows.
    QString group = gstrTableGroup;
    auto &cache = mdlGridEx::gcolGridDisp();
    const QString cacheKey = mdlGridEx::GridDispKey(lngGridType);
    auto disp = cache.value(cacheKey);
    if (!disp) {
        disp = std::make_shared<clsGridDisp>();
        disp->SetFixRows(1);
        disp->SetRowHeightMin(300);
        // The cache holds a shared pointer, so the columns that CreatePage adds below appear in
        // the cached layout too, and the next user of this grid kind finds them.
        cache.insert(cacheKey, disp);
    }
    // Covers a layout just made as well as a cached one that has no columns yet.
    if (disp->Count() == 0)
        disp->CreatePage(lngGridType);
    int i = 0;
    for (const clsGridCol &col : *disp) {
        if (col.SQLFlag != 1)
            continue;
        // Further flagged columns are dropped: with eight of them, the first six get a box.
        if (i >= 6)
            break;
        lblField[i]->setText(col.Caption);
        lblField[i]->setVisible(true);
        cmbField[i]->setVisible(true);
        cmbField[i]->clear();
        cmbField[i]->addItem(QStringLiteral("所有"));
        if (group.isEmpty()) {
            if (col.Caption.contains(QStringLiteral("客户")))
                group = QStringLiteral("Pub_CusGroup");
            else if (col.Caption.contains(QStringLiteral("供应商")) || col.Caption.contains(QStringLiteral("商品")))
                group = QStringLiteral("Pub_VenGroup");
            else
                group = QStringLiteral("Pub_CJGroup");
        }
        const QString key = col.Key;
        if (key.compare(QLatin1String("groupid"), Qt::CaseInsensitive) == 0) {
            // A table name cannot be bound as a query parameter, so it passes through
            // SqlName::From before it is put into the statement. Without a usable name or a
            // database the box keeps just its first entry.
            if (const auto groups = SqlName::From(group); gDbData && groups) {
                QString remember;
                mdlControl::LoadComboListBySql(cmbField[i], *gDbData,
                                               SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {*groups}),
                                               QStringLiteral("Name"), remember, false);
            }
        } else {
            mdlSystem::LoadCmbList(cmbField[i], key, false);
            if (key.compare(QLatin1String("billman"), Qt::CaseInsensitive) == 0)
                cmbField[i]->setEditText(QStringLiteral("所有"));
        }
        // Ties the box to its column: cmdField_Click picks its table by this key, and GetFieldSql
        // sends it along with the condition.
        cmbField[i]->setProperty("Tag", key);
        if (key == QLatin1String("CLCode") || key == QLatin1String("CLName") || key == QLatin1String("Vender")
            || key == QLatin1String("Customer"))
            cmdField[i]->setVisible(true);
        ++i;
    }
}

void dlgRelOrder::cmdField_Click(int index)
{
    // The goods, supplier or customer picker; the chosen name (the code for a goods code) goes in.
    const QString key = cmbField[index]->property("Tag").toString();
    // The default serves both goods keys, CLCode and CLName.
    QString table = QStringLiteral("Pub_CJB");
    if (key == QLatin1String("Vender"))
        table = QStringLiteral("Pub_Vender");
    else if (key == QLatin1String("Customer"))
        table = QStringLiteral("Pub_Customer");
    // The entry for "all" is not a code, so the picker starts with an empty one instead of
    // searching for that word.
    QString code = cmbField[index]->currentText() == QStringLiteral("所有") ? QString() : cmbField[index]->currentText();
    QString name;
    // Without a choice the box keeps its text.
    if (!mdlGridEx::ShowPopCodeListByTextBoxEx(*cmbField[index], code, table, name))
        return;
    cmbField[index]->setEditText(key == QLatin1String("CLCode") ? code : name);
}

// Sends the opener's settings and the condition to BuildRelOrderQuery, lays out both grids from
// the answer and then runs the query it returned. Without a database nothing happens.
void dlgRelOrder::LoadRelOrder(const BillSources::SqlPart &condition)
{
    if (!gDbData)
        return;
    BillSources::RelOrderRequest req;
    req.openerType = mlngOpenerType;
    req.relOrderType = mlngRelOrderType;
    req.vender = mstrVender;
    req.customer = mstrCustomer;
    req.relTable = mstrRelTable;
    req.condition = condition;
    req.yyCheck = glngYYCheck;
    req.dbVer = glngDBVer;
    req.billMan = cmbUserID->currentText();
    BillSources::RelOrderQuery q = BillSources::BuildRelOrderQuery(req);
    // An unknown kind of source stops here, before any member or grid has changed, so the previous
    // list stays usable.
    if (!q.known) {
        ui::MsgBox(QStringLiteral("该类型订单无相关订单信息"), ui::vbExclamation);
        return;
    }
    mQuery = q;
    mdlGridEx::InitGridByType(*grdPage, mlngListGridType, true, 0);
    // The answer is kept in the members because LoadProp and the insert routines work from it. The
    // source table and type also go into the next request, so a repeated search starts from what
    // this one settled.
    mstrRelTable = q.sourceTable;
    mstrLineTable = q.lineTable;
    mlngLineGridType = q.lineGridType;
    mlngRelOrderType = q.relOrderType;
    if (mlngLineGridType > 0) {
        // With a line list, the type to remember is the query's keptType, not its relOrderType;
        // ProcInsertMtl passes it to the opener.
        mlngRelOrderType = q.keptType;
        mdlGridEx::InitGridByType(*grdProp, mlngLineGridType, true, 0);
        elcProp->setVisible(true);
    } else {
        elcProp->setVisible(false); // sources without a line list
    }
    auto rs = gDbData->OpenRecordset(q.sql, q.params);
    if (!rs) {
        // The statement goes into the log with the database's message, and the list is cut back to
        // its heading rows so that the results of an earlier search do not pass for the new ones.
        mdlFile::WriteErrLog(this, QStringLiteral("LoadRelOrder"), QStringLiteral("[数据库应该升级]") + q.sql, 0,
                             gDbData->LastError());
        grdPage->SetRows(grdPage->FixedRows());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs);
}

// Describes all six slots, hidden ones included with visible false, and leaves the building of the
// condition to BillSources.
BillSources::SqlPart dlgRelOrder::GetFieldSql()
{
    QList<BillSources::FieldCondition> conditions;
    for (int i = 0; i < 6; ++i) {
        BillSources::FieldCondition c;
        c.key = cmbField[i]->property("Tag").toString();
        // isHidden asks about the box itself; isVisible would also be false whenever the dialog is
        // not on screen.
        c.visible = !cmbField[i]->isHidden();
        c.text = cmbField[i]->currentText();
        // Looked up by text because typing in an editable box need not move its current index. A
        // stored number goes along only if the text equals an entry that has one; free text is
        // sent as text alone.
        const int at = cmbField[i]->findText(c.text);
        if (at >= 0 && cmbField[i]->itemData(at).isValid()) {
            c.hasItemData = true;
            c.itemData = cmbField[i]->itemData(at).toLongLong();
        }
        const int col = grdPage->ColIndex(c.key);
        // The column's type comes from the list grid, and is 0 when the grid has no such column.
        c.dataType = col >= 0 ? grdPage->ColDataType(col) : 0;
        conditions << c;
    }
    BillSources::FieldSqlContext ctx;
    ctx.sqlLike = mlngSqlLike == 1;
    ctx.barCodeRange = glngAutoCalcCMtlAmount == 1;
    ctx.curDept = gstrCurDept;
    // Either of the two denied operations is enough to set the restriction.
    ctx.ownDepartmentOnly = mdlSystem::IsOperDenied(1073, 1) || mdlSystem::IsOperDenied(1249, 1);
    QString notice;
    BillSources::SqlPart part = BillSources::GetFieldSql(conditions, ctx, &notice);
    // The notice only informs: the condition is still returned and the search goes on with it.
    if (!notice.isEmpty())
        ui::MsgBox(QStringLiteral("用户") + gstrUserName + notice
                       + QStringLiteral("\r\r您也可以 单击 【文件】再选择【用户设置】或者【操作员管理】进行操作授权！"),
                   ui::vbExclamation);
    return part;
}

// Joins the date range, on the date column the opener's Init call chose, with the condition boxes.
BillSources::SqlPart dlgRelOrder::GetFindSql()
{
    return BillSources::GetFindSql(mstrDateField, dtpStart->date(), dtpEnd->date(), GetFieldSql());
}

// Fetches the lines of the bill in the list's current row, found by its Code column. It runs from
// a row-change signal and from showEvent, and exceptions must not travel through Qt's event
// handling, so they end in the log.
void dlgRelOrder::LoadProp()
{
    try {
        if (mlngLineGridType <= 0 || !gDbData)
            return;
        const int row = grdPage->Row();
        // With no bill under the cursor, as in an empty list, the lines are cleared to the
        // headings so that those of another bill do not stay on view.
        if (row < grdPage->FixedRows() || row >= grdPage->Rows()) {
            grdProp->SetRows(grdProp->FixedRows());
            return;
        }
        const int codeCol = grdPage->ColIndex(u"Code");
        const QString code = codeCol >= 0 ? grdPage->TextMatrix(row, codeCol) : QString();
        const BillSources::SqlPart s = BillSources::LinesOfSource(mstrLineTable, mlngLineGridType, code);
        auto rs = gDbData->OpenRecordset(s.text, s.params);
        if (!rs)
            return;
        mdlGridEx::LoadGridByRs(*grdProp, *rs);
        const int mark = grdProp->ColIndex(u"CusText5");
        // In this grid kind the lines whose CusText5 equals the current user's name get a green
        // background. Column 0 is left as it is.
        if (mlngLineGridType == 120 && mark >= 0) {
            for (int r = grdProp->FixedRows(); r < grdProp->Rows(); ++r)
                if (grdProp->TextMatrix(r, mark) == gstrUserName)
                    grdProp->SetCell(flex::CellBackColor, r, 1, r, grdProp->Cols() - 1, QColor(128, 255, 0));
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Find is the way the date range and the conditions enter the query. An unknown key does nothing.
void dlgRelOrder::ButtonClick(const QString &key)
{
    if (key == QLatin1String("Insert"))
        ProcInsert();
    else if (key == QLatin1String("Find"))
        LoadRelOrder(GetFindSql());
    else if (key == QLatin1String("Close"))
        close();
}

// Passes the list grid itself, so the opener reads the rows it wants. The dialog stays open, and
// more can be inserted.
void dlgRelOrder::ProcInsert()
{
    try {
        if (mfrmOpener)
            mfrmOpener->InsertRelOrderInfo(*grdPage);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcInsert"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Hands over the selected lines of the current bill one by one. The grid kind decides the call: 37
// passes the related bill's code and type, 120 the current bill's code with the line's goods code
// and ID. Other kinds insert nothing.
void dlgRelOrder::ProcInsertMtl()
{
    try {
        if (!mfrmOpener || grdPage->Row() < grdPage->FixedRows())
            return;
        const int codeCol = grdPage->ColIndex(u"Code");
        const QString code = codeCol >= 0 ? grdPage->TextMatrix(grdPage->Row(), codeCol) : QString();
        // A column missing from the grid's layout reads as empty text.
        const auto cell = [&](int row, const char16_t *key) {
            const int c = grdProp->ColIndex(QStringView(key));
            return c >= 0 ? grdProp->TextMatrix(row, c) : QString();
        };
        for (int i = 0; i < grdProp->SelectedRows(); ++i) {
            const int row = grdProp->SelectedRow(i);
            // Heading rows can be part of the selection and are passed over: with one fixed row
            // and rows 0, 2 and 3 selected, 2 and 3 are handed on.
            if (row < grdProp->FixedRows())
                continue;
            if (mlngLineGridType == 37)
                mfrmOpener->InsertFeeBySQD(cell(row, u"RelBillCode"), int(vb::Val(cell(row, u"RelOrderType"))));
            else if (mlngLineGridType == 120)
                mfrmOpener->InsertMtlByRelOrder(code, mlngRelOrderType, cell(row, u"CLCode"),
                                                qint64(vb::Val(cell(row, u"ID"))));
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcInsertMtl"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Takes each selected bill as a whole, unlike ProcInsertMtl: the opener gets only the bill's code
// and type, with no line named.
void dlgRelOrder::ProcInsertRelOrder()
{
    try {
        if (!mfrmOpener)
            return;
        const int codeCol = grdPage->ColIndex(u"Code"), typeCol = grdPage->ColIndex(u"OrderType");
        for (int i = 0; i < grdPage->SelectedRows(); ++i) {
            const int row = grdPage->SelectedRow(i);
            // Without a Code column there is nothing to name a bill by, so no row is handed over.
            if (row < grdPage->FixedRows() || codeCol < 0)
                continue;
            // The row's own bill type is the source type of its lines.
            const int type = typeCol >= 0 ? int(vb::Val(grdPage->TextMatrix(row, typeCol))) : mlngRelOrderType;
            mfrmOpener->InsertMtlByRelOrder(grdPage->TextMatrix(row, codeCol), type);
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ProcInsertRelOrder"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// The numbers are those ShowPopupMenu stores in its entries: 1 and 2 belong to the list, 3 and 4
// to the lines. The two places must change together.
void dlgRelOrder::PopupCommand(int id)
{
    switch (id) {
    case 1:
        // Openers set up by InitRel (-1) and the types 4702, 4703 and 4704 get the list grid
        // itself; for other types each selected bill is passed by code and type.
        if (mlngOpenerType == -1 || (mlngOpenerType >= 4702 && mlngOpenerType <= 4704))
            ProcInsert();
        else
            ProcInsertRelOrder();
        break;
    case 3: ProcInsertMtl(); break;
    case 2:
    case 4: {
        // The column settings of the list's grid kind.
        FlexGrid &grid = id == 2 ? *grdPage : *grdProp;
        const int kind = id == 2 ? mlngListGridType : mlngLineGridType;
        // Grid kind 0 means no stored layout, so there are no columns to set.
        if (kind == 0)
            break;
        dlgGridSet set(this);
        set.Init(&grid, kind, 0, nullptr);
        set.exec();
        break;
    }
    default: break;
    }
}

// Both grids share this menu; lines selects the texts and the command numbers.
void dlgRelOrder::ShowPopupMenu(FlexGrid &grid, bool lines)
{
    try {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Popup"));
        menu.addAction(lines ? QStringLiteral("插入引用") : QStringLiteral("插入订单"))->setData(lines ? 3 : 1);
        menu.addSeparator();
        menu.addAction(QStringLiteral("显示隐藏列"))->setData(lines ? 4 : 2);
        // exec waits for the choice and returns null when the menu is dismissed, in which case no
        // command runs.
        if (QAction *chosen = menu.exec(grid.mapToGlobal(grid.rect().center())))
            PopupCommand(chosen->data().toInt());
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("ShowPopupMenu"), {}, 0, QString::fromUtf8(e.what()));
    }
}
