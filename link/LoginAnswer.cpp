#include "link/LoginAnswer.h"

#include "link/ProtocolTypes.h"

namespace {
// A message holds its operation, a 16-bit identifier and the payload; the payload of an error
// answer starts with the operation refused.
constexpr int operationOffset = 0;
constexpr int payloadOffset = 3;
} // namespace

bool isLoginAnswer(const QByteArray &message)
{
    if (message.size() <= operationOffset)
        return false;
    const quint8 operation = quint8(message.at(operationOffset));
    if (operation == _UsbLogin)
        return true;
    return operation == _UsbErrorAnswer && message.size() > payloadOffset &&
           quint8(message.at(payloadOffset)) == _UsbLogin;
}
