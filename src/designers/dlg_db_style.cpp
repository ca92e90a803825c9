#include "designers/dlg_db_style.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "shell/shell_services.h"

#include <QAction>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char *key;
    const char *caption;
    int twips;
};
const Column kColumns[]{{"ID", "编号", 900}, {"Caption", "名称", 2600}, {"tblName", "数据表", 1800}, {"ParentID", "上级", 900}};

} // namespace

dlgDBStyle::dlgDBStyle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgDBStyle"));
    setWindowTitle(QStringLiteral("数据字段设置"));
    resize(560, 360);

    tbrTop = new QToolBar(this);
    tbrTop->setObjectName(QStringLiteral("tbrTop"));
    tbrTop->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const auto &[key, caption] : {std::pair{"OK", "确定"}, std::pair{"Close", "关闭"}}) {
        QAction *action = tbrTop->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        action->setObjectName(k);
        connect(action, &QAction::triggered, this, [this, k] { tbrTop_ButtonClick(k); });
    }
    mdlSystem::InitDlgIcons(tbrTop);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));

    grdPage = new FlexGrid(this);
    grdPage->setObjectName(QStringLiteral("grdPage"));
    grdPage->SetFixedRows(1);
    grdPage->SetFixedCols(1);
    grdPage->SetCols(1 + int(std::size(kColumns)));
    grdPage->SetRows(1);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        grdPage->SetColKey(i + 1, QString::fromLatin1(kColumns[i].key));
        grdPage->SetTextMatrix(0, i + 1, QString::fromUtf8(kColumns[i].caption));
        grdPage->SetColWidth(i + 1, kColumns[i].twips);
    }
    grdPage->SetColWidth(0, 300);
    connect(grdPage, &FlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { grdPage_AfterRowColChange(oldRow, newRow); });
    connect(grdPage, &FlexGrid::DblClick, this, [this] { tbrTop_ButtonClick(QStringLiteral("OK")); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbrTop);
    layout->addWidget(lblMsg);
    layout->addWidget(grdPage, 1);
}

int dlgDBStyle::ChooseGroupType(QWidget *owner, int gridType, int softID, int baseGridType, int current,
                                const QString &groupName)
{
    dlgDBStyle designer(owner);
    designer.InitEx(gridType, softID, QStringLiteral("DBTblDftRpt"));
    designer.SetGroupType(baseGridType, current, groupName);
    designer.exec();
    return designer.mRet == 1 ? designer.GetSelObj() : 0;
}

void dlgDBStyle::InitEx(int lngGridType, int lngSoftID, const QString &strDftTblRptFile)
{
    mstrListTable = QStringLiteral("DBTblList");
    mlngObjID = lngGridType;
    mlngSoftID = lngSoftID;
    mstrRptTable = strDftTblRptFile;
}

void dlgDBStyle::SetGroupType(int lngGridType, int lngGridTypeSel, const QString &sGName)
{
    mblnGroupMode = true;
    mlngGroupGridType = lngGridType;
    if (lngGridTypeSel > 0)
        mlngObjID = lngGridTypeSel;
    mstrGroupName = sGName;
}

void dlgDBStyle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mbLoaded)
        return;
    mbLoaded = true;
    LoadTableList();
    if (mblnGroupMode)
        lblMsg->setText(QStringLiteral("请为分组【") + mstrGroupName + QStringLiteral("】选择录入界面格式【")
                        + QString::number(mlngObjID) + QStringLiteral("】"));
}

void dlgDBStyle::LoadTableList()
{
    grdPage->SetRows(grdPage->FixedRows());
    if (!gDbSys || !mblnGroupMode)
        return;
    // The base type first, its styles as its children.
    const QString sql = QStringLiteral("Select ID, Caption, tblName, ParentID From ") + mstrListTable
                        + QStringLiteral(" Where (GridType = ? Or ParentID = ?) Order By ID");
    int current = -1;
    const bool ok = gDbSys->ReadRows(sql, {mlngGroupGridType, mlngGroupGridType}, [&](const QSqlQuery &q) {
        const int row = grdPage->Rows();
        grdPage->SetRows(row + 1);
        for (int c = 0; c < 4; ++c)
            grdPage->SetTextMatrix(row, c + 1, q.value(c).toString());
        const int id = q.value(0).toInt();
        grdPage->SetRowData(row, id);
        grdPage->SetRowOutlineLevel(row, q.value(3).toInt() == mlngGroupGridType && id != mlngGroupGridType ? 1 : 0);
        if (id == mlngObjID)
            current = row;
        return true;
    });
    if (!ok) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadTableList"), sql, VbErr::DbFailure, gDbSys->LastError());
        return;
    }
    if (current >= 0) {
        const bool loaded = mbLoaded;
        mbLoaded = false; // the first choice keeps the opening status line
        grdPage->SetRow(current);
        mbLoaded = loaded;
    }
}

void dlgDBStyle::grdPage_AfterRowColChange(int oldRow, int newRow)
{
    if (newRow == oldRow || newRow < grdPage->FixedRows() || newRow >= grdPage->Rows())
        return;
    mlngObjID = grdPage->RowData(newRow).toInt();
    if (mbLoaded)
        lblMsg->setText(QStringLiteral("分组【") + mstrGroupName + QStringLiteral("】录入界面格式【") + QString::number(mlngObjID)
                        + QStringLiteral("】"));
}

void dlgDBStyle::tbrTop_ButtonClick(const QString &key)
{
    if (key == QLatin1String("OK")) {
        mRet = 1;
        accept();
    } else if (key == QLatin1String("Close")) {
        mRet = 2;
        reject();
    }
}
