#pragma once

#include <QByteArray>
#include <QIODevice>

// The body of every request (empty for a GET). Qt re-sends a request by itself
// when the server closes the connection before answering, and it does so by
// rewinding the body; this device refuses to rewind once the request has
// started, so such a re-send fails with ContentReSendError instead of
// repeating an order or a payment, or adding to the client's own re-send.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    // Qt asks for a rewind only to send the request again: every rewind is
    // refused, also for an empty body, which Qt never reads.
    bool reset() override { return false; }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
};
