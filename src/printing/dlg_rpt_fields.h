#pragma once
// The data wizard of the template designer ("设置取数向导"): the fields of the report's data, the
// master record's and the detail records', to put into the current cell as "@Field" or "#Field".

#include <QDialog>
#include <QPair>
#include <QStringList>

class QListWidget;
class QPushButton;
class Recordset;

class dlgRptFields : public QDialog
{
    Q_OBJECT
public:
    explicit dlgRptFields(QWidget *parent = nullptr);

    // The fields of the master row set (either may be null) and of the detail row set.
    void Init(const Recordset *master, const Recordset *detail);
    // The cell text of the chosen field ("@Name" or "#Name"); empty until one is chosen.
    QString Chosen() const { return mChosen; }
    int Count() const;

    QListWidget *lstFields = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void accept() override;
    QString mChosen;
};
