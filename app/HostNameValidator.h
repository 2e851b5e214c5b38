#pragma once

#include <QRegularExpressionValidator>

// Judges a host name by the host pattern, and takes a name with a label erased to be typed
// again (".example.ru", "cms..ru", "cms.example.") as one still being written, as selecting the
// label and typing over it would leave it.
class HostNameValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    explicit HostNameValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    // True when a label of the name is empty: the name is not finished.
    static bool hasEmptyLabel(const QString &text);

private:
    // The text with a character in each empty label.
    static QString withLabelsFilled(const QString &text);
};
