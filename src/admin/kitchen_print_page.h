#pragma once
// The options window's kitchen-printing page "打印设置" of the front-desk editions: the front-desk
// printer, one kitchen printer for every order ("启用统一后厨打印") or a kitchen printer per goods
// class ("按照商品类别设置后厨打印", the class's DftPrint). The four settings are the ones start-up
// reads; the class printers are stored in the account set.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>

class DbTool;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QWidget;

class KitchenPrintPage : public QObject
{
    Q_OBJECT
public:
    explicit KitchenPrintPage(QWidget *owner);

    QWidget *Page() const { return mPage; }

    // The settings as loaded at start-up into the controls, and the goods classes with their
    // printers (the system's default printer where a class names none).
    void Show();
    // The four settings the page writes, in the order they are written.
    QList<QPair<QString, QVariant>> Settings() const;
    // Stores the class printers of the grid in one transaction; "" when stored, otherwise why not.
    QString SaveClassPrinters(DbTool &db) const;

    // One kitchen printer hides the per-class frame; without it the frame shows.
    void chkPrintAfter_Click();

    std::array<QComboBox *, 2> cmbPrint{};
    QCheckBox *chkPrintAfter = nullptr;
    QCheckBox *chkPrintByType = nullptr;
    QGroupBox *frameByType = nullptr;
    FlexGrid *grdPrint = nullptr;

private:
    void grdPrint_BeforeEdit(int row, int col, bool &cancel);

    QWidget *mPage = nullptr;
};
