#pragma once
// The front desk's printing in the bill window: the seat's bill through the kind's template, only
// the consumption added since the last print, the kitchen tickets on the printers of the goods
// groups and the central kitchen printer, each named on its own print job (the system's default
// printer and the program's job printer stay as they are), and the printed mark of the
// consumption lines. The front-desk controller gathers what a print shows; this panel prints it.
// One per window, its child, made on first use.

#include "bills/desk/desk_print.h"

#include <QObject>

class dlgOrder;
class QAction;
class QCheckBox;

class OrderDeskPrinting : public QObject
{
    Q_OBJECT
public:
    // The window's panel, made on the first call.
    static OrderDeskPrinting &Of(dlgOrder &window);

    // The front desk's print controls for operation `msgID`: "按照商品类别打印" on the print bar;
    // on the consumption bar (adding consumption) "打印", which prints the new consumption.
    void InitHotelUI(int msgID);

    // The print of the bill `in` describes: refused without the print right or the template;
    // adding consumption first prints the kitchen tickets ("PrintByType") or sends the bill to the
    // central kitchen printer ("PrintAfter"). `lngDirectToPrint` 1 prints without the preview.
    // Once anything went to a printer the bill's consumption lines count as printed.
    void ProcPrintPreview(mdlHotelDesk::DeskPrintInput in, int lngDirectToPrint);
    // The kitchen tickets of the bill `in` describes, each on its group's printer; how many printed.
    int ProcPrintPreviewEx(const mdlHotelDesk::DeskPrintInput &in);

    QCheckBox *chkPrintGroup = nullptr;
    QAction *PrintNew = nullptr;

private:
    explicit OrderDeskPrinting(dlgOrder &window);

    dlgOrder &mWin;
};
