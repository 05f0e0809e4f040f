// The single-instance protocol's reader over any message body up to the
// longest a later start may send: the arguments decoded, encoded again with
// their length, and decoded to the same arguments.
#include "FuzzInput.h"
#include "VURAppInstances.h"

#include <QtEndian>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Longer messages are refused before they are read.
    if (qint64(size) > TVURAppInstances::kMaxMessageBytes)
        return 0;
    const QStringList arguments = TVURAppInstances::DecodeMessage(FuzzBytes(data, size));
    const QByteArray message = TVURAppInstances::EncodeMessage(arguments);
    const QByteArray body = message.mid(4);
    if (qFromBigEndian<quint32>(message.constData()) != quint32(body.size()))
        std::abort();
    if (TVURAppInstances::DecodeMessage(body) != arguments)
        std::abort();
    return 0;
}
