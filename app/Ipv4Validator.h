#pragma once

#include <QValidator>

// Judges an IPv4 address while it is typed: acceptable only when all four octets are
// written, intermediate while some are still empty, so that an address field's own state
// tells whether it holds a whole address. The neutral "0.0.0.0" is acceptable, so a field
// that shows it refuses a paste that would not fit, as any other field does.
class Ipv4Validator : public QValidator
{
    Q_OBJECT
public:
    explicit Ipv4Validator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};
