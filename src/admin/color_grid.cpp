/*
 * Builds a grid of colour entries with two buttons beneath it and passes loading, saving,
 * resetting and picking on to the mdlColor functions. Entry colours live in the grid's cells,
 * while the grid's own background is kept in mObjBackColor and mirrored in the palette by
 * SetObjBackColor. Load has to run before Save, because Save stores whatever the cells and that
 * field hold at the moment.
 */
#include "admin/color_grid.h"

#include "grid/color_settings.h"
#include "core/mdl_reg.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

ColorSettingsGrid::ColorSettingsGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorSettingsGrid"));
    grdColor = new FlexGrid(this);
    grdColor->setObjectName(QStringLiteral("grdColor"));
    grdColor->SetCols(6);
    grdColor->SetFixedCols(1);
    grdColor->SetFixedRows(1);
    grdColor->SetRows(1);
    // Widths are in twips. The keys are plain ASCII and the captions are UTF-8, which is why the
    // loop below converts the two differently. The column order matters: hiding and the cell
    // buttons address columns 3, 4 and 5 by number.
    const struct { const char *key; const char *caption; int twips; } columns[]{
        {"", "", 300}, {"Name1", "类别", 1500}, {"Name", "名称", 2200},
        {"ForeColor", "前景颜色", 1300}, {"BackColor", "背景颜色", 1300}, {"ID", "", 0}};
    for (int c = 0; c < 6; ++c) {
        grdColor->SetColKey(c, QString::fromLatin1(columns[c].key));
        grdColor->SetTextMatrix(0, c, QString::fromUtf8(columns[c].caption));
        grdColor->SetColWidth(c, columns[c].twips);
    }
    grdColor->SetColHidden(5, true);
    grdColor->SetColComboList(3, QStringLiteral("..."));
    grdColor->SetColComboList(4, QStringLiteral("..."));
    grdColor->SetOutlineCol(1);
    // Editing is switched on here and each edit is refused in BeforeEdit below; change the two
    // together.
    grdColor->SetEditable(flex::EditKeyboardMouse);
    // Colours are chosen through the cell buttons only; no cell takes typed text.
    connect(grdColor, &FlexGrid::BeforeEdit, this, [](int, int, bool &cancel) { cancel = true; });
    connect(grdColor, &FlexGrid::CellButtonClick, this, &ColorSettingsGrid::grdColor_CellButtonClick);
    cmdBackColor = new QPushButton(QStringLiteral("设置背景色"), this);
    cmdBackColor->setObjectName(QStringLiteral("cmdBackColor"));
    cmdResetColor = new QPushButton(QStringLiteral("恢复默认颜色(&R)"), this);
    cmdResetColor->setObjectName(QStringLiteral("cmdResetColor"));
    // Both change only what the page shows; Apply or OK stores it.
    connect(cmdBackColor, &QPushButton::clicked, this, [this] {
        // The dialog's result is taken over only when PickColor returns true, otherwise the
        // background stays as it is.
        QColor chosen;
        if (ui::PickColor(QStringLiteral("背景颜色"), mObjBackColor, chosen))
            SetObjBackColor(chosen);
    });
    connect(cmdResetColor, &QPushButton::clicked, this, &ColorSettingsGrid::Reset);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdBackColor);
    buttons->addWidget(cmdResetColor);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdColor);
    layout->addLayout(buttons);
}

void ColorSettingsGrid::SetObjBackColor(const QColor &color)
{
    // The field is kept beside the palette because Save reads the field, so a colour set on the
    // palette alone would not be stored.
    mObjBackColor = color;
    QPalette pal = grdColor->palette();
    pal.setColor(QPalette::Base, color);
    grdColor->setPalette(pal);
}

void ColorSettingsGrid::Load()
{
    mdlColor::InitSetting(*grdColor);
    const QVariant stored = mdlReg::GetRegSetting(QStringLiteral("ObjBackColor9"));
    bool ok = false;
    // Text that is no whole number, such as "abc", leaves ok false, and the background then falls
    // back to the application's base colour.
    const qint64 value = stored.toString().toLongLong(&ok);
    SetObjBackColor(ok ? mdlColor::FromOleColor(value) : QApplication::palette().color(QPalette::Base));
}

QString ColorSettingsGrid::Save()
{
    return mdlColor::SaveColorSetting(*grdColor, mdlColor::ToOleColor(mObjBackColor));
}

void ColorSettingsGrid::Reset()
{
    mdlColor::ResetColorSetting(*grdColor);
    // Going through the setter changes field and palette together, so the next Save stores this
    // colour too.
    SetObjBackColor(QApplication::palette().color(QPalette::Base));
}

void ColorSettingsGrid::grdColor_CellButtonClick(int row, int col)
{
    qint64 color = 0;
    mdlColor::PickGridColor(*grdColor, row, col, color);
}
