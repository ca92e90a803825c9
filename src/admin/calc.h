#pragma once
// A set of named numbers and the value of arithmetic formulas written with those names: each
// name in a formula is replaced by its number and the text that remains is evaluated. Names
// match without regard to case; a name is found only as a whole token, that is the text between
// two of + - * / ( ) or an end of the formula, blanks included.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QString>

class clsCalc
{
public:
    // Stores the number under the name; a record of the same name in any case is removed first,
    // and the new record goes to the end. The record's key is the upper-case name followed by "K".
    void Add(const QString &sName, double dValue);
    // The record whose key is the name followed by "K"; throws VbError 5 when there is none.
    clsCalcParm &Item(const QString &IndexKey);
    const clsCalcParm &Item(const QString &IndexKey) const;
    int Count() const { return int(mCol.Count()); }
    // Removes the record at a 1-based position, or under a full key (a name with its "K");
    // throws VbError 5 when there is none.
    void Remove(int vntIndex);
    void Remove(const QString &vntIndex);
    // The value of the formula; 0 when it cannot be evaluated (the reason goes to the error log).
    double Value(const QString &sExpr) const;
    // True when some record's name equals sKey without regard to case.
    bool Exist(const QString &sKey) const;
    void Clear() { mCol.Clear(); }
    // A new object with its own records of the same names and numbers, in the same order.
    clsCalc Clone() const;

    // Walks the records in order (each with .key and .value).
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

private:
    vb::OrderedDict<clsCalcParm> mCol{Qt::CaseInsensitive};
};
