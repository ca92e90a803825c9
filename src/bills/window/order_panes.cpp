// The bill window's header and lines split by a bar the user drags, and the sizes of that split
// and of the front desk's pick pane kept per bill kind.

#include "bills/window/order_panes.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_code_detail.h"
#include "bills/window/order_status_panel.h"
#include "window_kit/form_helpers.h"

#include <QFrame>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of the split are heights (4), columns of the lines' splitter widths (5).
constexpr int kHeight = 4;
constexpr int kWidth = 5;

QString paneKey(const char *word, int kindID)
{
    return QStringLiteral("dlgOrder") + QLatin1String(word) + QString::number(kindID);
}

// A pane of the split: the widgets of `main` from `from` up to (not including) `to`, moved in order.
QWidget *takeRange(QVBoxLayout &main, int from, int to, QWidget *parent)
{
    auto *pane = new QWidget(parent);
    auto *box = new QVBoxLayout(pane);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(main.spacing());
    for (int i = from; i < to; ++i) {
        const int stretch = main.stretch(from);
        QLayoutItem *item = main.takeAt(from);
        if (!item)
            break;
        if (QWidget *w = item->widget()) {
            box->addWidget(w, stretch);
            delete item;
        } else if (QLayout *l = item->layout()) {
            box->addLayout(l, stretch);
        } else {
            delete item;
        }
    }
    return pane;
}

} // namespace

OrderPanes::OrderPanes(dlgOrder &window) : QObject(&window), mWin(window)
{
    setObjectName(QStringLiteral("OrderPanes"));
    auto *main = qobject_cast<QVBoxLayout *>(mWin.layout());
    QSplitter *lines = mWin.Codes().Split();
    QWidget *header = mWin.Status().frameOrder;
    if (!main || !lines || !header)
        return;
    const int top = main->indexOf(header);
    const int fields = main->indexOf(mWin.frameLine);
    const int bottom = main->indexOf(lines);
    if (top < 0 || fields < top || bottom <= fields)
        return;
    elcMain = new QSplitter(Qt::Vertical, &mWin);
    elcMain->setObjectName(QStringLiteral("elcMain"));
    // Neither pane goes below what it needs: the header keeps its fields, the lines a few rows.
    elcMain->setChildrenCollapsible(false);
    QWidget *linesPane = takeRange(*main, fields + 1, bottom + 1, elcMain);
    linesPane->setObjectName(QStringLiteral("elcBottom"));
    QWidget *headerPane = takeRange(*main, top, fields + 1, elcMain);
    headerPane->setObjectName(QStringLiteral("elcTop"));
    elcMain->addWidget(headerPane);
    elcMain->addWidget(linesPane);
    elcMain->setStretchFactor(0, 0);
    elcMain->setStretchFactor(1, 1);
    main->insertWidget(top, elcMain, 1);
}

OrderPanes *OrderPanes::Of(const dlgOrder &window)
{
    return window.findChild<OrderPanes *>(QStringLiteral("OrderPanes"), Qt::FindDirectChildrenOnly);
}

void OrderPanes::Restore()
{
    const int kind = mWin.KindID();
    int state = 1;
    if (elcMain) {
        // A header the user never sized is as high as its fields.
        elcMain->setSizes({elcMain->widget(0)->sizeHint().height(),
                           std::max(0, elcMain->height() - elcMain->widget(0)->sizeHint().height())});
        mdlControl::RegLoadSaveElasticPos(paneKey("elcRight", kind), elcMain, kHeight, 0, state);
    }
    QSplitter *lines = mWin.Codes().Split();
    QWidget *pick = mWin.findChild<QWidget *>(QStringLiteral("frameLeft"));
    if (lines && pick && lines->indexOf(pick) >= 0 && pick->isVisibleTo(&mWin))
        mdlControl::RegLoadSaveElasticPos(paneKey("elcBottom", kind), lines, kWidth, lines->indexOf(pick), state);
    // The code pane once more, now that the lines have their full width.
    mWin.Codes().RestoreWidth();
}

void OrderPanes::Save() const
{
    const int kind = mWin.KindID();
    if (elcMain && elcMain->isVisibleTo(&mWin))
        mdlControl::RegSaveElasticPos(paneKey("elcRight", kind), elcMain, kHeight, 0, 1);
    QSplitter *lines = mWin.Codes().Split();
    QWidget *pick = mWin.findChild<QWidget *>(QStringLiteral("frameLeft"));
    if (lines && pick && lines->indexOf(pick) >= 0 && pick->isVisibleTo(&mWin))
        mdlControl::RegSaveElasticPos(paneKey("elcBottom", kind), lines, kWidth, lines->indexOf(pick), 1);
}
