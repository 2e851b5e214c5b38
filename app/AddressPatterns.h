#pragma once

#include <QRegularExpression>

// Address patterns shared by the address inputs; built once on first use.
namespace AddressPatterns {
// A dotted IPv4 address or a host name, optionally after a short scheme.
const QRegularExpression &host();
// A complete dotted IPv4 address written as the device writes it: four octets, no leading
// zeros. This is what an address field must hold before it is saved.
const QRegularExpression &ipv4Exact();
// Up to four octets written that way, any of them still empty: an address being typed.
const QRegularExpression &ipv4Unfinished();
// IPv6 addresses in their usual shortened and mixed forms.
QString ipv6Pattern();
} // namespace AddressPatterns
