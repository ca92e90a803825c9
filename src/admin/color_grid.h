#pragma once
// The colour settings grid: the edition's colour entries under their categories, each with a
// text and a background colour chosen through a cell button. A window that hosts it (the colour
// page of the system options) loads it, stores it on Apply or OK and resets it from the default
// colours; nothing is written before Save.

#include <QColor>
#include <QString>
#include <QWidget>

class FlexGrid;
class QPushButton;

class ColorSettingsGrid : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSettingsGrid(QWidget *parent = nullptr);

    // Fills the grid from the stored colours; the grid's own background from "ObjBackColor9".
    void Load();
    // Stores every entry's colours and the grid's background; "" or why nothing was stored.
    QString Save();
    // Entries 0 to 10 take the default colours of "SysInfo.ini"; the grid's background becomes the
    // window colour. Stored by the next Save.
    void Reset();

    // The grid's own background colour ("设置背景色" of the options window).
    QColor ObjBackColor() const { return mObjBackColor; }
    void SetObjBackColor(const QColor &color);

    FlexGrid *grdColor = nullptr;
    QPushButton *cmdBackColor = nullptr;  // "设置背景色": the grid's background, chosen in a colour dialog
    QPushButton *cmdResetColor = nullptr; // "恢复默认颜色(&R)": Reset

public slots:
    void grdColor_CellButtonClick(int row, int col);

private:
    QColor mObjBackColor;
};
