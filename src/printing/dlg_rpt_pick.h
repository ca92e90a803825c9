#pragma once
// The choosers of the template designer: the data wizard ("设置取数向导", the fields of the
// report's data as "@Field" or "#Field") and the formula wizard ("公式向导", the formulas the
// sheet computes). The chosen entry's text goes into the current cell.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class Recordset;

class dlgRptPick : public QDialog
{
    Q_OBJECT
public:
    explicit dlgRptPick(QWidget *parent = nullptr);

    // Entries as (what the list shows, the cell text it stands for), under `title` and `prompt`.
    void Init(const QString &title, const QString &prompt, const QList<QPair<QString, QString>> &entries);
    // The fields of the master row set ("@Field") and of the detail row set ("#Field"); either may
    // be null.
    static QList<QPair<QString, QString>> FieldEntries(const Recordset *master, const Recordset *detail);
    // The formulas the sheet computes; the sum is over the column `col` above the formula.
    static QList<QPair<QString, QString>> FormulaEntries(int col);

    // The cell text of the chosen entry; empty until one is chosen.
    QString Chosen() const { return mChosen; }
    int Count() const;

    QLabel *lblPrompt = nullptr;
    QListWidget *lstItems = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void accept() override;
    QString mChosen;
};
