/*
 * Builds two small pieces of a form, a right-aligned button row and a coloured note.
 */
#include "window_kit/form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The buttons belong to the parent widget, but the returned row has no parent yet: the caller must
// add it to a layout.
QHBoxLayout *RightButtonRow(QWidget *parent, std::initializer_list<ButtonSpec> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const ButtonSpec &spec : buttons) {
        auto *button = new QPushButton(spec.Caption, parent);
        button->setObjectName(QString::fromLatin1(spec.Name));
        row->addWidget(button);
        *spec.Button = button;
    }
    return row;
}

QLabel *BlueNote(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #0000ff;"));
    return label;
}
