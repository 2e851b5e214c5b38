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
// Four numbers and three dots as written, each number read in decimal whatever zeros lead it:
// the address in its device form ("192.168.010.010" gives "192.168.10.10"). Empty when the
// text is no such address, a number above 255 included.
QString decimalAddress(const QString &text);
// Numbers and dots only: no host name, whatever it holds.
bool isNumbersAndDots(const QString &text);
// IPv6 addresses in their usual shortened and mixed forms, written in lower case.
QString ipv6Pattern();
// The same addresses with hex digits in either case: what an IPv6 field takes.
const QRegularExpression &ipv6();
} // namespace AddressPatterns
