#pragma once
// The shared strings of a workbook, which every text cell of its sheets names by number. A sheet
// of many distinct texts has as many of them, so they are kept as UTF-8 side by side, and once
// their text passes a few megabytes in a temporary file read back a string at a time: a long
// sheet costs a few bytes per string in memory, whatever its texts.

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace Office {

class SharedStrings
{
public:
    SharedStrings();
    ~SharedStrings();
    SharedStrings(const SharedStrings &) = delete;
    SharedStrings &operator=(const SharedStrings &) = delete;

    void clear();
    // Adds the next string; false when the temporary file cannot be written.
    bool append(const QString &text);
    qsizetype size() const { return qsizetype(mEnds.size()); }
    // String `index`; "" when there is none or it cannot be read back.
    QString at(qsizetype index) const;

    // Text kept in memory before the strings go to a file (a sheet of some ten thousand rows of
    // distinct texts stays in memory; a longer one costs the same memory whatever its length).
    static constexpr qsizetype kInMemoryBytes = 1024 * 1024;

private:
    QByteArray mText;               // the strings' UTF-8 while they are held in memory
    std::vector<quint32> mEnds;     // where each string ends in the text
    quint32 mLength = 0;            // the text's whole length
    std::unique_ptr<QTemporaryFile> mFile; // the text once it grew past kInMemoryBytes
    // A sheet names its strings nearly in the order they were added, so the file is read back in
    // windows: most strings come out of the last window read, not out of a read of their own.
    static constexpr qsizetype kWindowBytes = 64 * 1024;
    mutable QByteArray mWindow;
    mutable quint32 mWindowStart = 0;
};

} // namespace Office
