#pragma once

#include <QByteArray>

// Whether a message from the device answers a login: the login's own answer, or the device's
// refusal of the login.
bool isLoginAnswer(const QByteArray &message);
