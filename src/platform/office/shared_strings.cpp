#include "platform/office/shared_strings.h"

#include <algorithm>
#include <limits>

namespace Office {

SharedStrings::SharedStrings() = default;
SharedStrings::~SharedStrings() = default;

void SharedStrings::clear()
{
    mText.clear();
    mText.squeeze();
    mEnds.clear();
    mEnds.shrink_to_fit();
    mLength = 0;
    mFile.reset();
    mWindow.clear();
    mWindow.squeeze();
    mWindowStart = 0;
}

bool SharedStrings::append(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The part holding the strings is capped far below this, so offsets fit.
    if (quint64(mLength) + quint64(bytes.size()) > std::numeric_limits<quint32>::max())
        return false;
    if (!mFile && mText.size() + bytes.size() > kInMemoryBytes) {
        mFile = std::make_unique<QTemporaryFile>();
        if (!mFile->open() || mFile->write(mText) != mText.size())
            return false;
        mText.clear();
        mText.squeeze();
    }
    if (mFile) {
        // A string read back in between moved the file's position: the text goes at its end.
        if (!mFile->seek(mLength) || mFile->write(bytes) != bytes.size())
            return false;
    } else {
        mText.append(bytes);
    }
    mLength += quint32(bytes.size());
    mEnds.push_back(mLength);
    return true;
}

QString SharedStrings::at(qsizetype index) const
{
    if (index < 0 || index >= size())
        return {};
    const quint32 start = index == 0 ? 0 : mEnds[size_t(index - 1)];
    const quint32 length = mEnds[size_t(index)] - start;
    if (!mFile)
        return QString::fromUtf8(mText.constData() + start, length);
    if (start < mWindowStart || qint64(start) + length > qint64(mWindowStart) + mWindow.size()) {
        // Reading moves the file's position only; what was written is read back through the same
        // handle. A window never holds bytes past those written, so a later append stays outside it.
        if (!mFile->seek(start))
            return {};
        mWindow = mFile->read(std::max<qint64>(kWindowBytes, length));
        mWindowStart = start;
        if (mWindow.size() < qsizetype(length))
            return {};
    }
    return QString::fromUtf8(mWindow.constData() + (start - mWindowStart), length);
}

} // namespace Office
