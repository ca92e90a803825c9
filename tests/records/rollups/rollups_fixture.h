#pragma once
// An account set made from the template, connected as gDbData (the rights fixture), on which the
// roll-up runs the way a save runs it: inside a transaction on that connection, committed
// afterwards. Every roll-up is run twice; the rows a case watches must come out of the second run
// as they came out of the first.

#include "fields/member_grades.h"
#include "platform/db/recordset.h"
#include "records/rollups/update_rel_table_data.h"
#include "users/rights_fixture.h"

#include <QDateTime>
#include <QStringList>

class RollupTest : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gdicMemGrade.Clear(); // grades are cached per run; each test has its own account set
    }

    void TearDown() override
    {
        gdicMemGrade.Clear();
        RightsTest::TearDown();
    }

    DbTool &data() { return *gDbData; }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(data().Execute(sql, params)) << sql.toStdString() << ": " << data().LastError().toStdString();
    }

    // One roll-up in a committed transaction; false (with the reason in `error`) when it failed and
    // the transaction was rolled back.
    bool rollupOnce(const QString &table, int objID, int id, const mdlControl::RollupFields *fields = nullptr,
                    QString *error = nullptr)
    {
        Transaction t(data());
        if (!mdlControl::UpdateRelTableData(data(), fields, table, objID, id, now, error))
            return false;
        return t.Commit();
    }

    // The roll-up twice; the rows of `watch` must not change the second time.
    void rollup(const QString &table, int objID, int id, const QString &watch,
                const mdlControl::RollupFields *fields = nullptr)
    {
        QString error;
        ASSERT_TRUE(rollupOnce(table, objID, id, fields, &error)) << error.toStdString();
        const QString first = rows(watch);
        ASSERT_TRUE(rollupOnce(table, objID, id, fields, &error)) << error.toStdString();
        EXPECT_EQ(rows(watch), first) << "a second run changed " << watch.toStdString();
    }

    // Every row and column of a query as text, rows on lines, columns joined by "|".
    QString rows(const QString &sql, const QVariantList &params = {})
    {
        const auto rs = data().OpenRecordset(sql, params);
        if (!rs)
            return QStringLiteral("failed: ") + data().LastError();
        QStringList lines;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << cellText(rs->Field(i));
            lines << cells.join(u'|');
        }
        return lines.join(u'\n');
    }

    // One row's columns as "a|b|c" (numbers in their shortest form, dates as yyyy-MM-dd[ HH:mm:ss]).
    QString row(const QString &sql, const QVariantList &params = {}) { return rows(sql, params); }

    static QString cellText(const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("");
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime d = v.toDateTime();
            return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                           : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (ok && v.typeId() != QMetaType::QString)
            return QString::number(n, 'g', 15);
        return v.toString();
    }

    QDateTime now{QDate(2025, 1, 15), QTime(10, 0)};
};
