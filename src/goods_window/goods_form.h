#pragma once
// The goods record form: the input fields of record type 4 (DBTblField rows of the goods' record
// type in the system database) laid out by the field builder, bound to one Pub_CJB row. It adds a
// goods, adds one like the current goods, or edits one; Save stores the row, with the change of a
// code carried into everything that names the goods, in one transaction (mdlMtl::SaveMtlRecord).

#include <QDialog>

#include <memory>

class ControlItems;
class DbTool;
class Recordset;
class QWidget;

class GoodsForm : public QDialog
{
    Q_OBJECT
public:
    // oper: 2 add, 8 add like `recordID`, 3 edit `recordID`; groupID the group of a new goods.
    GoodsForm(QWidget *parent, DbTool &db, int oper, int groupID, int recordID);
    ~GoodsForm() override;

    // Shows the form modally; the ID of the saved goods, 0 when nothing was saved.
    static int Run(QWidget *parent, DbTool &db, int oper, int groupID, int recordID);

    // Stores the fields; false (after saying why) when the row was not stored.
    bool Save();
    int SavedID() const { return mSavedID; }
    ControlItems *Items() const { return mItems; }

private:
    DbTool &mDb;
    int mOper = 2;
    int mGroupID = 0;
    int mSavedID = 0;
    QString mOldCode;
    ControlItems *mItems = nullptr;
    QWidget *mFrame = nullptr;
    std::unique_ptr<Recordset> mRs;
};
