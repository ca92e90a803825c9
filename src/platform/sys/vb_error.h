#pragma once
// An error with a fixed number (381, 3265, ... see the callers), for the procedures whose handlers act on
// the number (skip 381 and 3265, log the rest). Description() is the text a log line shows.

#include <QString>
#include <stdexcept>

struct VbError : std::runtime_error {
    VbError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), Number(number), Text(description)
    {
    }
    int Number;
    QString Text;
    const QString &Description() const { return Text; }
};
