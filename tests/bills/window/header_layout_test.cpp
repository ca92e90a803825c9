// The header of every seeded bill kind: no caption lies over another field, button or caption,
// so every caption reads whole beside its own field and no click lands on a caption by mistake.

#include "bill_window_fixture.h"

#include <QApplication>
#include <QLabel>

namespace {

using HeaderLayoutTest = BillWindowTest;

TEST_P(HeaderLayoutTest, NoCaptionOverlapsAControlOnAnyKind)
{
    std::vector<int> seeded;
    auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT ID FROM OrderList ORDER BY ID"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        seeded.push_back(int(rs->Number(QStringLiteral("ID"))));
    int kinds = 0;
    int captions = 0;
    for (const int kind : seeded) {
        SCOPED_TRACE(kind);
        dlgOrder *w = open(kind, 0);
        ASSERT_TRUE(w->CtrlItems());
        QApplication::processEvents();
        const QWidget *frame = w->frameLine;
        QList<const QWidget *> shown;
        for (const QWidget *c : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(frame) && !c->geometry().isEmpty())
                shown << c;
        for (const QWidget *c : std::as_const(shown)) {
            const auto *caption = qobject_cast<const QLabel *>(c);
            if (!caption || caption->text().isEmpty())
                continue;
            ++captions;
            for (const QWidget *other : std::as_const(shown))
                if (other != c)
                    EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                        << caption->text().toStdString() << " over " << other->objectName().toStdString();
            // The whole caption fits its rectangle.
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString();
        }
        if (kind == 31)
            if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
                w->grab().save(dir + QStringLiteral("/receipt_header.png"));
        w->close();
        ++kinds;
    }
    EXPECT_GE(kinds, 40);
    EXPECT_GE(captions, 50);
}

INSTANTIATE_ENGINES(HeaderLayoutTest);

} // namespace
