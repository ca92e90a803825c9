#pragma once
// An error with a fixed number (381, 3265, ... see the callers), for the procedures whose handlers act on
// the number (skip 381 and 3265, log the rest). Description() is the text a log line shows.

#include <QString>
#include <stdexcept>

// The error numbers several subsystems log or act on, defined once.
namespace VbErr {
// A failure of the data layer (the generic failure, E_FAIL).
inline constexpr int DbFailure = -2147467259;
// "Object variable not set": no connection, or a routine not registered.
inline constexpr int NoObject = 91;
// "Type mismatch".
inline constexpr int TypeMismatch = 13;
// "Invalid index" of a grid row or column.
inline constexpr int BadIndex = 381;
// "Key already exists" in a collection.
inline constexpr int KeyExists = 457;
// "Item not found in this collection" (a missing field or column).
inline constexpr int ItemNotFound = 3265;
} // namespace VbErr

struct VbError : std::runtime_error {
    VbError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), Number(number), Text(description)
    {
    }
    int Number;
    QString Text;
    const QString &Description() const { return Text; }
};
