#pragma once
// The date picker that edits the date cells of a line grid in place of the grid's own editor. It
// opens over the cell with the cell's date (yesterday when the cell holds none), writes every
// change into the cell at once, puts the cell's old text back on Escape, and closes on Enter or
// when it loses the focus. While it is open the mouse wheel does not scroll the grid under it.

#include <QObject>
#include <QString>

#include <functional>

class FlexGrid;
class QDateEdit;

class GridDatePicker : public QObject
{
    Q_OBJECT
public:
    // `changed` runs after the picker wrote a cell (also when Escape put the old text back).
    GridDatePicker(FlexGrid &grid, std::function<void(int row, int col)> changed);

    void Open(int row, int col);
    bool IsOpen() const;
    QDateEdit *Editor() const { return mEdit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Escape puts the cell's old text back and closes, Enter closes; true when the key was taken.
    bool dtPick_KeyDown(int key);
    void dtPick_LostFocus();
    void write(const QString &text);
    void close();

    FlexGrid &mGrid;
    QDateEdit *mEdit = nullptr;
    std::function<void(int, int)> mChanged;
    QString mTag; // the cell's text before the picker opened
    int mRow = -1;
    int mCol = -1;
    bool mOpening = false;
};
