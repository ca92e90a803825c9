/*
 * Builds a colour-and-size key whose separator keeps 1_12 distinct from 11_2.
 */
#include "bills/model/cls_size_amount.h"

QString clsMtlSL::Key() const
{
    return QString::number(ColorID) + QLatin1Char('_') + QString::number(SizeID);
}
