/*
 * Rates typed text against two address patterns: a full match of the exact one is Acceptable, of
 * the unfinished one Intermediate, and anything else Invalid.
 */
#include "app/Ipv4Validator.h"

#include "app/AddressPatterns.h"

Ipv4Validator::Ipv4Validator(QObject *parent) : QValidator(parent) {}

QValidator::State Ipv4Validator::validate(QString &input, int &) const
{
    if (AddressPatterns::ipv4Exact().match(input).hasMatch())
        return Acceptable;
    return AddressPatterns::ipv4Unfinished().match(input).hasMatch() ? Intermediate : Invalid;
}
