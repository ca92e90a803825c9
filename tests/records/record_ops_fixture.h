#pragma once
// A fresh system database and account set on one engine, as the list window tests have them,
// with the record operations registered and a scratch picture folder.

#include "lists/lists_fixture.h"

#include "core/globals.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "records/list_ops/record_list_ops.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class RecordOpsTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        RegisterRecordListOps();
        ASSERT_TRUE(photos.isValid());
        savedPhoto = gstrDftPathPhoto;
        gstrDftPathPhoto = photos.path();
        savedAutoLog = glngAutoLog;
        savedOnlyOperMe = glngOnlyOperMe;
        glngAutoLog = 0;
        glngOnlyOperMe = 0;
    }
    void TearDown() override
    {
        gstrDftPathPhoto = savedPhoto;
        glngAutoLog = savedAutoLog;
        glngOnlyOperMe = savedOnlyOperMe;
        ListTest::TearDown();
    }
    void sysExec(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(sys.db().Execute(sql, values)) << sql.toStdString() << ": " << sys.db().LastError().toStdString();
    }
    qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return data().Scalar(sql, values).toLongLong();
    }
    // A trigger that makes every `event` (INSERT, UPDATE or DELETE) on `table` fail.
    void failOn(const QString &table, const QString &event)
    {
        if (GetParam() == 0) {
            exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                     .arg(table, event));
        } else {
            exec(QStringLiteral("CREATE FUNCTION fail_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                                "'refused by test'; END $$")
                     .arg(table));
            exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION fail_%1()").arg(table, event));
        }
    }

    // List `softID` opened as its command opens it, with the property pages shown; `setUp` runs
    // before it is shown.
    std::unique_ptr<dlgCustomer> open(int softID, const std::function<void(dlgCustomer &)> &setUp = {})
    {
        auto w = std::make_unique<dlgCustomer>();
        w->Init(softID, nullptr);
        w->SetMsgID(softID == 2 ? 1242 : 0);
        w->SetShowProp(true);
        if (setUp)
            setUp(*w);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static int rowOf(const FlexGrid &g, qint64 id)
    {
        const int col = g.ColIndex(u"ID");
        for (int r = g.FixedRows(); col >= 0 && r < g.Rows(); ++r)
            if (g.TextMatrix(r, col).toLongLong() == id)
                return r;
        return -1;
    }
    QTemporaryDir photos;

private:
    QString savedPhoto;
    int savedAutoLog = 0;
    int savedOnlyOperMe = 0;
};
