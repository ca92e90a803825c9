#pragma once
// A window that opened a picker and records what the picker handed back to it.

#include <QStringList>
#include <QWidget>

class PickerCaller : public QWidget
{
    Q_OBJECT
public:
    // One "code|text|id" per row handed back, in order.
    QStringList received;
public slots:
    void SetControlText(const QString &code, const QString &text, qint64 id);
};
