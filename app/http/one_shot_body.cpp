#include "http/one_shot_body.h"

#include <cstring>

OneShotBody::OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data)) {
    // Unbuffered: pos() is then where the next readData starts.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool OneShotBody::seek(qint64 pos) {
    // Forward only: going back is how a re-send would start.
    if (pos < QIODevice::pos())
        return false;
    return QIODevice::seek(pos);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 left = m_data.size() - QIODevice::pos();
    const qint64 count = std::min(maxSize, left);
    if (count <= 0)
        return left < 0 ? -1 : 0;
    std::memcpy(data, m_data.constData() + QIODevice::pos(), static_cast<size_t>(count));
    return count;
}
