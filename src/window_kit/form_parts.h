#pragma once
// Parts the windows' forms share: the row of command buttons at the bottom and the blue notes.

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

struct ButtonSpec {
    QPushButton **Button; // receives the button
    const char *Name;     // its object name
    QString Caption;
};

QHBoxLayout *RightButtonRow(QWidget *parent, std::initializer_list<ButtonSpec> buttons);

// A word-wrapped note in blue.
QLabel *BlueNote(const QString &text, QWidget *parent);
