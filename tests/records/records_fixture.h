#pragma once
// A fresh system database and account set (the list-window fixture) with the record dialog joined
// to the list window, and helpers that define test record types and open the dialog as its
// callers do (Init, setters, show).

#include "grid/grid_layouts.h"
#include "shell/list_services.h"
#include "lists/lists_fixture.h"
#include "platform/db/recordset.h"
#include "records/dialog/dlg_input_ex.h"
#include "records/dialog/record_dialog_windows.h"

#include <QCoreApplication>

#include <initializer_list>
#include <memory>

class RecordTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterRecordDialog();
    }
    void sys(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gDbSys->Execute(sql, values)) << sql.toStdString() << ": " << gDbSys->LastError().toStdString();
    }

    // A record type on `table`: `fields` are "Field:Style" in layout order, one row each.
    void defineType(int type, const QString &table, const QString &group, const QStringList &fields,
                    const QString &extraColumns = {}, const QString &extraValues = {})
    {
        // The test's definition stands in for a seeded one of the same type.
        sys(QStringLiteral("DELETE FROM DBTblField WHERE ObjID = ?"), {type});
        sys(QStringLiteral("DELETE FROM DBTblList WHERE ID = ?"), {type});
        sys(QStringLiteral("INSERT INTO DBTblList (ID, GridType, Name, Caption, tblName, TableGroup, TGField, MsgID, "
                           "AutoCode, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight%1) VALUES "
                           "(?, ?, '测试记录', '测试记录', ?, ?, 'GroupID', 0, 0, 300, 2000, 1000, 100, 60%2)")
                .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns,
                     extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues),
            {type, type, table, group});
        int row = 0;
        for (const QString &f : fields) {
            const QStringList parts = f.split(QLatin1Char(':'));
            ++row;
            sys(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, "
                               "RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, \"NotNull\", CmbStyle, Name) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 1, 1, 0, 8, 0, 0, 0, 0, ?)"),
                {type * 100 + row, type, type, parts.at(0), parts.at(0), parts.at(0), parts.value(1).toInt(), row,
                 parts.at(0)});
        }
    }

    // A detail grid kind whose columns are `keys`, one header row.
    void gridKind(int kind, std::initializer_list<const char *> keys)
    {
        sys(QStringLiteral("DELETE FROM GridDisp WHERE GridType = ?"), {kind});
        sys(QStringLiteral("DELETE FROM GridList WHERE GridType = ?"), {kind});
        sys(QStringLiteral("INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows) VALUES (?, '', '明细', 300, 1)"),
            {kind});
        int order = 0;
        for (const char *key : keys)
            sys(QStringLiteral("INSERT INTO GridDisp (GridType, OrderNo, Key, Caption, Width, DataType, IsHidden) "
                               "VALUES (?, ?, ?, ?, 1000, 8, 0)"),
                {kind, ++order, QString::fromLatin1(key), QString::fromLatin1(key)});
        mdlGridEx::gcolGridDisp().clear();
        mdlGridEx::InitGridDispFromDB();
    }

    // Opens the dialog as the record operations do: the record's row (or none for an add) from
    // the account set's connection, Init, then shown.
    std::unique_ptr<dlgInputEx> open(int oper, int type, const QString &table, qint64 id = -1, int parentID = 0,
                                     FlexGrid *owner = nullptr, const QString &group = {})
    {
        auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"),
                                         {oper == 2 ? -1 : id});
        EXPECT_TRUE(rs) << gDbData->LastError().toStdString();
        if (rs && rs->RecordCount() > 0)
            rs->MoveFirst();
        auto d = std::make_unique<dlgInputEx>();
        d->Init(oper, type, parentID, owner, rs.get(), {}, nullptr, group, 0);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }

    // A trigger `name` that makes every `event` (INSERT, UPDATE) on `table` fail inside a save.
    void refuse(const QString &name, const QString &event, const QString &table)
    {
        if (GetParam() == testkit::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(name, event, table));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql")
                 .arg(name));
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table));
    }

    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return gDbData->Scalar(sql, values);
    }
    int count(const QString &table)
    {
        return gDbData->Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
};
