#pragma once
// An account set and a system database made from the templates (gDbData, gDbSys) with the grid
// layouts read, and small builders of payroll sets, employees, months and lines.

#include "fields/sys_fields_fixture.h"

#include "core/mdl_reg.h"
#include "grid/grid_layouts.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/test_script.h"
#include "users/users_globals.h"

#include <QCoreApplication>
#include <QWidget>

#include <initializer_list>

class PayrollTest : public SysFieldsTest
{
protected:
    void SetUp() override
    {
        SysFieldsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gdicUserPerm.Clear();
        mdlReg::Reset();
        mdlGridEx::gcolGridDisp().clear();
        mdlGridEx::InitGridDispFromDB();
    }
    void TearDown() override
    {
        mdlGridEx::gcolGridDisp().clear();
        mdlReg::Reset();
        SysFieldsTest::TearDown();
    }

    // A payroll set with employees `employees` (each made when missing).
    void addSet(qint64 id, const QString &name, std::initializer_list<qint64> employees = {})
    {
        exec(QStringLiteral("Insert Into GZ_ZTB (ID, Code, Name, OrderNo) Values (?, ?, ?, ?)"),
             {id, QString::number(id), name, id});
        for (const qint64 emp : employees)
            addMember(id, emp);
    }
    void addEmployee(qint64 id)
    {
        if (value(QStringLiteral("Select Count(*) From RS_Employee Where ID = ?"), {id}).toInt() == 0)
            exec(QStringLiteral("Insert Into RS_Employee (ID, Code, Name) Values (?, ?, ?)"),
                 {id, QStringLiteral("E%1").arg(id), QStringLiteral("员工%1").arg(id)});
    }
    void addMember(qint64 set, qint64 emp, bool withEmployee = true)
    {
        if (withEmployee)
            addEmployee(emp);
        const qint64 id = value(QStringLiteral("Select Coalesce(Max(ID), 0) + 1 From GZ_ZTRYB")).toLongLong();
        exec(QStringLiteral("Insert Into GZ_ZTRYB (ID, ZTID, EmpID, OrderNo) Values (?, ?, ?, ?)"), {id, set, emp, id});
    }
    void addMonth(qint64 id, qint64 set, int year, int month, int isDft = 0)
    {
        exec(QStringLiteral("Insert Into GZ_GZZT (ID, ZTID, Name, GZYear, GZMonth, GZDays, IsDft, IsJZ) "
                            "Values (?, ?, ?, ?, ?, 30, ?, 0)"),
             {id, set, QStringLiteral("%1年%2月").arg(year).arg(month), year, month, isDft});
    }
    void addLine(qint64 id, qint64 month, qint64 emp)
    {
        exec(QStringLiteral("Insert Into GZ_GZDetail (ID, ObjID, EmpID) Values (?, ?, ?)"), {id, month, emp});
    }

    QVariant value(const QString &sql, const QVariantList &params = {}) { return db().Scalar(sql, params); }
    int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    // A statement of this test refused by the database from now on: a trigger that raises on
    // `event` ("INSERT", "UPDATE" or "DELETE") of `table` when `condition` (on NEW or OLD) holds.
    void refuse(const QString &table, const QString &event, const QString &condition)
    {
        if (engine() == testkit::SQLite) {
            exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(event, table, condition));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION refuse_it() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                            "LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION refuse_it()")
                 .arg(event, table, condition));
    }

    // The cell of column `key`, "" when the grid has no such column.
    static QString cell(const FlexGrid &grid, int row, const char *key)
    {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        return col < 0 ? QString() : grid.TextMatrix(row, col);
    }
    static int dataRows(const FlexGrid &grid) { return grid.Rows() - grid.FixedRows(); }

    // A picture of a window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
    static void sayShot(QWidget &w, const char *name)
    {
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
    }
};
