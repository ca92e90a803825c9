#include "fields/dlg_input.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "fields/cmb_lists.h"
#include "fields/combo_sources.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

dlgInput::dlgInput(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgInput"));
    setWindowTitle(QStringLiteral("输入框"));
    setModal(true);

    lblInput = new QLabel(QStringLiteral("请选择相应字段"), this);
    lblInput->setObjectName(QStringLiteral("lblInput"));
    lblInput->setWordWrap(true);
    cmbField = new QComboBox(this);
    cmbField->setObjectName(QStringLiteral("cmbField"));
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    cmbEdit = new QComboBox(this);
    cmbEdit->setObjectName(QStringLiteral("cmbEdit"));
    cmbEdit->setEditable(true);
    cmbEdit->setInsertPolicy(QComboBox::NoInsert);
    cmdOK = new QPushButton(QStringLiteral("确  定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取  消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInput);
    layout->addWidget(cmbField);
    layout->addWidget(txtEdit);
    layout->addWidget(cmbEdit);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(vb::TwipsToPixelsX(5652), vb::TwipsToPixelsY(2412));

    connect(cmdOK, &QPushButton::clicked, this, &dlgInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgInput::cmdCancel_Click);
    connect(cmbField, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cmbField_Click(); });
}

dlgInput::~dlgInput()
{
    mdlReg::SaveFormPosEx(this, QString::number(mlngType));
}

void dlgInput::Init(int lType, const QString &strMsg, const QString &strTable)
{
    mlngType = lType;
    setWindowTitle(QStringLiteral("输入框"));
    if (lType == 3) {
        mlngGridType = int(vb::CLng(vb::Val(strMsg)));
        lblInput->setText(QStringLiteral("请选择对应的字段信息进行批量修改"));
        cmbField->show();
        cmbEdit->show();
        txtEdit->hide();
    }
    mdlReg::LoadFormPosEx(this, QString::number(lType), true);
    txtEdit->selectAll();
    mstrTable = strTable;
}

void dlgInput::SetMsg(const QString &strMsg)
{
    lblInput->setText(strMsg);
}

QString dlgInput::RememberKey() const
{
    return objectName() + cmbField->objectName() + QString::number(mlngGridType);
}

void dlgInput::RegLoadCmbField()
{
    if (cmbField->count() == 0)
        return;
    const int index = mdlReg::GetRegSetting(RememberKey(), 0).toInt();
    cmbField->setCurrentIndex(index >= 0 && index < cmbField->count() ? index : -1);
    cmbField_Click();
}

void dlgInput::cmbField_Click()
{
    const QString key = cmbField->currentText().section(QLatin1Char('|'), 0, 0);
    cmbEdit->clear();
    if (key.isEmpty())
        return;
    mdlSystem::LoadCmbList(cmbEdit, key, true);
    if (key == QLatin1String("GroupID")) {
        cmbEdit->clear();
        // The group table comes from the calling window's code, never from typing.
        if (!mstrTable.isEmpty() && gDbData && SqlTypes::IsIdentifier(mstrTable)) {
            QString remembered;
            mdlControl::LoadComboListBySql(cmbEdit, *gDbData, QStringLiteral("Select * From ") + mstrTable,
                                           QStringLiteral("Name"), remembered, true);
        }
    }
}

void dlgInput::cmdOK_Click()
{
    mRet = 1;
    if (cmbField->count() > 0)
        mdlReg::SaveRegSetting(RememberKey(), cmbField->currentIndex());
    hide();
    done(QDialog::Accepted);
}

void dlgInput::cmdCancel_Click()
{
    mRet = 2;
    done(QDialog::Rejected);
}
