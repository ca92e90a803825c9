/*
 * Shows the entries of the Sys_Log table in a grid, limited by a date range, a search text and a
 * row count. Init has to run after construction: it sets the table and grid kind, and the loading
 * it starts fills in the filters before running the first query. The toolbar and the pop-up menu
 * are two routes to the same delete and export steps, each passing a rights check first. Closing
 * the window stores its position and the row count for the next opening.
 */
#include "users_windows/dlg_sys_log.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "export/grid_export.h"
#include "grid/dlg_grid_set.h"
#include "grid/grid_delete.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "users/right_check.h"
#include "window_kit/form_pos.h"

#include <QHash>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Form_Load reads the row count under this key and Form_Unload writes it back, so both must use
// the same one.
const QString kSetting = QStringLiteral("SysLogRsCount");
const QString kDeleteRefusal = QStringLiteral("没有对该操作的权限，需要具备管理员权限才能删除日志，请联系管理员为您开通权限！");
const QString kExportRefusal = QStringLiteral("没有对该操作的权限，需要具备管理员权限，才能导出日志，请联系管理员为您开通权限！");

QDateTimeEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *box = new QDateTimeEdit(parent);
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return box;
}

} // namespace

// Only builds the controls and their connections; no log rows are read here. Changing a date or
// the row count does not reload the list: the new values take effect at the next refresh or when
// Enter is pressed in the search box.
dlgSysLog::dlgSysLog(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("dlgSysLog"));
    setWindowTitle(QStringLiteral("系统日志"));

    dtpStart = dateBox(QStringLiteral("dtpStart"), this);
    dtpEnd = dateBox(QStringLiteral("dtpEnd"), this);
    cmbRsCount = new QComboBox(this);
    cmbRsCount->setObjectName(QStringLiteral("cmbRsCount"));
    cmbRsCount->setEditable(true);
    cmbRsCount->addItems({QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("5000")});
    // A provisional value: Form_Load replaces it with the stored count, which also falls back to
    // 500.
    cmbRsCount->setEditText(QStringLiteral("500"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setPlaceholderText(QStringLiteral("操作员、动作或内容"));
    txtFind->setMinimumWidth(160);
    connect(txtFind, &QLineEdit::returnPressed, this, &dlgSysLog::LoadLog);

    // The second word of each pair is the key handed to tbrTop_ButtonClick, which compares it in
    // lower case.
    tbrTop = mdlGridEx::MakeKeyedToolBar(this, QStringLiteral("tbrTop"),
                                         {{u"刷新", "Refresh"}, {u"删除", "Delete"}, {u"导出", "Export"},
                                          {u"打印", "PrintPreview"}, {u"取消", "Cancel"}, {u"保存", "Save"}, {u"退出", "Exit"}},
                                         [this](const QString &key) { tbrTop_ButtonClick(key); });
    mdlGridEx::KeyedButton(tbrTop, "Export")->setToolTip(QStringLiteral("导出到Excel"));
    // Printing, cancelling and saving have nothing to do in this window.
    for (const char *idle : {"PrintPreview", "Cancel", "Save"})
        mdlGridEx::KeyedButton(tbrTop, idle)->setVisible(false);

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetSelectionMode(flex::SelectionListBox);
    // Qt emits customContextMenuRequested only under this policy; without it the pop-up menu would
    // not open.
    grdPage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPage, &FlexGrid::customContextMenuRequested, this, [this] { ShowPopupMenu(0); });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("起始日期："), this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(QStringLiteral("终止日期："), this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(QStringLiteral("显示条数"), this));
    top->addWidget(cmbRsCount);
    top->addWidget(new QLabel(QStringLiteral("查找"), this));
    top->addWidget(txtFind, 1);
    top->addWidget(tbrTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdPage, 1);
    resize(980, 560);
}

// The grid kind and the table must be set before Form_Load, which uses the first for the columns
// and queries the second.
void dlgSysLog::Init(int lGridType)
{
    mGridType = lGridType;
    mTable = QStringLiteral("Sys_Log");
    Form_Load();
}

void dlgSysLog::Form_Load()
{
    const double count = mdlReg::GetRegSetting(kSetting, 500).toDouble();
    cmbRsCount->setEditText(QString::number(count));
    const QDate today = vb::Clock::Today();
    dtpEnd->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    // The range covers today and the 30 days before it: on 31 March it runs from 1 March 00:00:00
    // to 31 March 23:59:59.
    dtpStart->setDateTime(QDateTime(today.addDays(-30), QTime(0, 0, 0)));
    mdlGridEx::InitGridByType(*grdPage, mGridType, true, 0);
    mdlReg::LoadFormPos(this);
    mLoaded = true;
    LoadLog();
}

// QDialog routes accept, reject and closing a visible window through here, so the settings are
// saved whichever way the user leaves.
void dlgSysLog::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void dlgSysLog::Form_Unload()
{
    // Without a completed Form_Load the controls still hold their construction values, and saving
    // those would overwrite the user's stored position and count.
    if (!mLoaded)
        return;
    mdlReg::SaveFormPos(this);
    mdlReg::SaveRegSetting(kSetting, vb::Val(cmbRsCount->currentText()));
}

void dlgSysLog::LoadLog()
{
    if (!gDbData)
        return;
    // Fractions are rounded, halves away from zero, so 99.5 asks for 100 rows. Zero is accepted
    // and gives an empty list; a negative count is logged and the grid stays as it was.
    const qint64 count = std::llround(vb::Val(cmbRsCount->currentText()));
    if (count < 0) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadLog"), cmbRsCount->currentText(), 0, QStringLiteral("negative count"));
        return;
    }
    // A table name cannot be bound as a query parameter, so it goes through SqlName; if that
    // yields nothing, no query is run.
    const std::optional<SqlName> table = SqlName::From(mTable);
    if (!table)
        return;
    QString sql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE OccurTime > ? AND OccurTime <= ?"), {*table});
    QVariantList params{dtpStart->dateTime(), dtpEnd->dateTime()};
    const QString find = txtFind->text().trimmed();
    if (!find.isEmpty()) {
        // The text is escaped before the outer percent signs are added, so only those act as
        // wildcards: abc becomes %abc% and matches anywhere in a field.
        const QString pattern = QLatin1Char('%') + Dialect::LikeEscape(find) + QLatin1Char('%');
        sql += QStringLiteral(" AND (") + Dialect::LikeClause(QStringLiteral("LoginUserName")) + QStringLiteral(" OR ")
               + Dialect::LikeClause(QStringLiteral("Action")) + QStringLiteral(" OR ")
               + Dialect::LikeClause(QStringLiteral("Operation")) + QLatin1Char(')');
        // One pattern for each of the three clauses. The parameters are positional, so their order
        // must stay start, end, patterns, count.
        params << pattern << pattern << pattern;
    }
    // Newest first, so the limit drops the oldest entries; ID settles the order of entries with
    // the same time.
    sql += QStringLiteral(" ORDER BY OccurTime DESC, ID DESC LIMIT ?");
    params << count;
    auto rs = gDbData->OpenRecordset(sql, params);
    if (!rs) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadLog"), QString(), 0, gDbData->LastError());
        return;
    }
    mdlGridEx::LoadGridByRs(*grdPage, *rs);
    // Login rows keep their stored action words, which the login bookkeeping looks for; the
    // list shows them in Chinese.
    static const QHash<QString, QString> shown{{QStringLiteral("Login"), QStringLiteral("登陆")},
                                               {QStringLiteral("LoginOut"), QStringLiteral("退出")}};
    // Only whole-word matches are replaced, and only in the grid. The search runs on the stored
    // words, so typing Login finds the rows shown as 登陆.
    if (const int col = grdPage->ColIndex(u"Action"); col >= 0)
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
            if (const auto it = shown.constFind(grdPage->TextMatrix(r, col)); it != shown.cend())
                grdPage->SetTextMatrix(r, col, it.value());
}

// Both operations must be permitted; one denial is enough to refuse. The message is shown here, so
// callers simply do nothing on false.
bool dlgSysLog::allowed(int msgA, int operA, int msgB, int operB, const QString &refusal) const
{
    if (!mdlSystem::IsOperDenied(msgA, operA) && !mdlSystem::IsOperDenied(msgB, operB))
        return true;
    ui::MsgBox(mdlSystem::PermRefusalText(refusal), ui::vbExclamation, gstrAppTitle);
    return false;
}

void dlgSysLog::tbrTop_ButtonClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == QLatin1String("refresh")) {
        LoadLog();
    } else if (k == QLatin1String("delete")) {
        if (allowed(1249, 1, 1073, 4, kDeleteRefusal))
            deleteRows();
    } else if (k == QLatin1String("export")) {
        if (allowed(1249, 1, 1073, 4, kExportRefusal))
            exportRows();
    } else if (k == QLatin1String("exit")) {
        close();
    }
}

void dlgSysLog::ShowPopupMenu(int menuType)
{
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("Popup"));
    if (menuType == 0) {
        popup.addAction(QStringLiteral("删除日志"))->setData(1);
        popup.addAction(QStringLiteral("导出日志"))->setData(2);
        popup.addAction(QStringLiteral("显示隐藏列"))->setData(3);
    }
    // exec returns null when the menu is dismissed, and then nothing runs. Otherwise the number
    // stored in the chosen action selects the case in CmdBars_Execute.
    if (QAction *chosen = popup.exec(QCursor::pos()))
        CmdBars_Execute(chosen->data().toInt());
}

void dlgSysLog::CmdBars_Execute(int id)
{
    switch (id) {
    case 1:
        if (allowed(1073, 1, 1249, 1, kDeleteRefusal))
            deleteRows();
        break;
    case 2:
        if (allowed(1249, 1, 1073, 4, kExportRefusal))
            exportRows();
        break;
    case 3: {
        // The column settings of the log's grid kind, modeless beside the log.
        auto *set = new dlgGridSet(parentWidget() ? parentWidget() : this);
        // show returns at once and no pointer is kept here, so the window must free itself when
        // closed.
        set->setAttribute(Qt::WA_DeleteOnClose);
        set->Init(grdPage, mGridType, 0, nullptr);
        set->show();
        break;
    }
    default: break;
    }
}

// Makes no rights check of its own; callers must have passed allowed first. The same holds for
// exportRows.
void dlgSysLog::deleteRows()
{
    if (gDbData)
        mdlGridEx::GridDelFromDB(*grdPage, *gDbData, mTable, false, false, 0);
}

void dlgSysLog::exportRows()
{
    mdlIO::ProcExport(this, *grdPage, windowTitle());
}
