#include "platform/grid/cell_row.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace cellrow {
namespace {

constexpr qsizetype NarrowLimit = 0xFFFF;

bool isWide(const QString &buf) { return buf.at(0).unicode() != 0; }

qsizetype headerLength(bool wide, int cols) { return 1 + qsizetype(cols) * (wide ? 2 : 1); }

qsizetype endOf(const QString &buf, bool wide, int col)
{
    if (col < 0)
        return 0;
    if (!wide)
        return buf.at(1 + col).unicode();
    const qsizetype i = 1 + qsizetype(col) * 2;
    return qsizetype(buf.at(i).unicode()) | (qsizetype(buf.at(i + 1).unicode()) << 16);
}

void setEnd(QString &buf, bool wide, int col, qsizetype end)
{
    QChar *d = buf.data();
    if (!wide) {
        d[1 + col] = QChar(char16_t(end));
        return;
    }
    const qsizetype i = 1 + qsizetype(col) * 2;
    d[i] = QChar(char16_t(end & 0xFFFF));
    d[i + 1] = QChar(char16_t((end >> 16) & 0xFFFF));
}

// Writes a fresh buffer from a list of views; empty when every cell is empty.
QString encode(const QStringView *cells, int cols)
{
    qsizetype total = 0;
    for (int c = 0; c < cols; ++c)
        total += cells[c].size();
    if (total == 0)
        return {};
    const bool wide = total > NarrowLimit;
    const qsizetype header = headerLength(wide, cols);
    QString buf(header + total, Qt::Uninitialized);
    QChar *d = buf.data();
    d[0] = QChar(char16_t(wide ? 1 : 0));
    qsizetype pos = 0;
    for (int c = 0; c < cols; ++c) {
        std::copy(cells[c].begin(), cells[c].end(), d + header + pos);
        pos += cells[c].size();
        setEnd(buf, wide, c, pos);
    }
    return buf;
}

QList<QStringView> views(const QString &buf, int cols)
{
    QList<QStringView> out(cols);
    if (!buf.isNull())
        for (int c = 0; c < cols; ++c)
            out[c] = Cell(buf, cols, c);
    return out;
}

} // namespace

QStringView Cell(const QString &buf, int cols, int col)
{
    if (buf.isNull())
        return {};
    const bool wide = isWide(buf);
    const qsizetype start = endOf(buf, wide, col - 1);
    const qsizetype end = endOf(buf, wide, col);
    return QStringView(buf).mid(headerLength(wide, cols) + start, end - start);
}

void SetCell(QString &buf, int cols, int col, QStringView text)
{
    if (buf.isNull()) {
        if (text.isEmpty())
            return;
        // The first text of an empty row: no ends to carry over.
        const bool wide = text.size() > NarrowLimit;
        const qsizetype header = headerLength(wide, cols);
        // Room for the row's other cells as they come (about eight characters each); the
        // spare is given back by Squeeze() once the row is written.
        buf.reserve(header + std::max<qsizetype>(text.size(), qsizetype(cols) * 8));
        buf.resize(header + text.size());
        QChar *d = buf.data();
        d[0] = QChar(char16_t(wide ? 1 : 0));
        for (int c = 0; c < cols; ++c)
            setEnd(buf, wide, c, c < col ? 0 : text.size());
        std::copy(text.begin(), text.end(), buf.data() + header);
        return;
    }
    const bool wide = isWide(buf);
    const qsizetype header = headerLength(wide, cols);
    const qsizetype start = endOf(buf, wide, col - 1);
    const qsizetype oldLen = endOf(buf, wide, col) - start;
    const qsizetype total = endOf(buf, wide, cols - 1);
    const qsizetype delta = text.size() - oldLen;
    const qsizetype newTotal = total + delta;
    if (newTotal == 0) {
        buf = QString();
        return;
    }
    if ((newTotal > NarrowLimit) != wide
        || (!text.isEmpty() && text.data() >= buf.constData() && text.data() < buf.constData() + buf.size())) {
        // The end format changes (or the new text lives inside this buffer): rebuild.
        const QString copy = text.toString();
        QList<QStringView> cells = views(buf, cols);
        cells[col] = copy;
        buf = encode(cells.constData(), cols);
        return;
    }
    // A row filled cell by cell grows by doubling; Squeeze() gives the room back afterwards.
    const qsizetype newSize = header + newTotal;
    if (newSize > buf.capacity())
        buf.reserve(std::max(newSize, 2 * buf.capacity()));
    // Move the cells after this one, then write the text in place.
    const qsizetype tail = header + start + oldLen;
    const qsizetype tailLength = buf.size() - tail;
    if (delta > 0) {
        buf.resize(newSize);
        QChar *d = buf.data();
        std::memmove(d + tail + delta, d + tail, size_t(tailLength) * sizeof(QChar));
    } else if (delta < 0) {
        QChar *d = buf.data();
        std::memmove(d + tail + delta, d + tail, size_t(tailLength) * sizeof(QChar));
        buf.resize(newSize);
    }
    std::copy(text.begin(), text.end(), buf.data() + header + start);
    if (delta != 0)
        for (int c = col; c < cols; ++c)
            setEnd(buf, wide, c, endOf(buf, wide, c) + delta);
}

void Squeeze(QString &buf)
{
    if (buf.capacity() > buf.size() + buf.size() / 4 + 8)
        buf.squeeze();
}

QString Build(int cols, int first, const QStringList &cells)
{
    // Every loaded row takes this path: views on the list's texts, no copies before the one buffer.
    QVarLengthArray<QStringView, 64> views(cols);
    for (int c = 0; c < cols; ++c) {
        const qsizetype i = qsizetype(c) - first;
        views[c] = (i >= 0 && i < cells.size()) ? QStringView(cells.at(i)) : QStringView();
    }
    return encode(views.constData(), cols);
}

void RowWriter::AddUtf8(const char *text, qsizetype size)
{
    // Stateless: a sequence broken at a cell's end is not carried into the next cell; a byte
    // order mark at the start is left out, as QString::fromUtf8 leaves it out.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype at = chars.size();
    chars.resize(at + decoder.requiredSpace(size));
    const QChar *end = decoder.appendToBuffer(chars.data() + at, QByteArrayView(text, size));
    chars.truncate(end - chars.constData());
    ends.append(chars.size());
}

QString RowWriter::Take(int cols) const
{
    const qsizetype total = chars.size();
    if (total == 0)
        return {};
    const bool wide = total > NarrowLimit;
    const qsizetype header = headerLength(wide, cols);
    QString buf(header + total, Qt::Uninitialized);
    buf.data()[0] = QChar(char16_t(wide ? 1 : 0));
    std::copy(chars.begin(), chars.end(), buf.data() + header);
    for (int c = 0; c < cols; ++c)
        setEnd(buf, wide, c, c < ends.size() ? ends[c] : total);
    return buf;
}

QStringList Split(const QString &buf, int cols)
{
    QStringList out;
    out.reserve(cols);
    for (int c = 0; c < cols; ++c)
        out.append(Cell(buf, cols, c).toString());
    return out;
}

void InsertColumns(QString &buf, int cols, int at, int count)
{
    if (buf.isNull() || count <= 0)
        return;
    QList<QStringView> cells = views(buf, cols);
    cells.insert(at, count, QStringView());
    buf = encode(cells.constData(), cols + count);
}

void RemoveColumns(QString &buf, int cols, int at, int count)
{
    if (buf.isNull() || count <= 0)
        return;
    QList<QStringView> cells = views(buf, cols);
    cells.remove(at, count);
    buf = encode(cells.constData(), cols - count);
}

void MoveColumn(QString &buf, int cols, int from, int to)
{
    if (buf.isNull() || from == to)
        return;
    QList<QStringView> cells = views(buf, cols);
    cells.move(from, to);
    buf = encode(cells.constData(), cols);
}

qsizetype TextLength(const QString &buf, int cols)
{
    if (buf.isNull() || cols <= 0)
        return 0;
    return endOf(buf, isWide(buf), cols - 1);
}

} // namespace cellrow
