/*
 * A QDoubleSpinBox that accepts '.' or ',' as the decimal separator by turning both into the
 * locale's separator before validating and parsing. Values the base class accepts are then judged
 * by UnshownValues.
 */
#include "app/DecimalSpinBox.h"

#include "pages/radio/UnshownValues.h"

DecimalSpinBox::DecimalSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {}

QString DecimalSpinBox::withLocaleSeparator(QString text) const
{
    // The special value text is left as it is.
    if (!specialValueText().isEmpty() && text == specialValueText())
        return text;
    // Only characters between the prefix and the suffix change: with a ',' locale, "1.5" becomes
    // "1,5".
    const int begin = text.startsWith(prefix()) ? prefix().size() : 0;
    const int end = text.endsWith(suffix()) ? text.size() - suffix().size() : text.size();
    const QChar separator = locale().decimalPoint();
    for (int at = begin; at < end; ++at)
        if (text.at(at) == QLatin1Char('.') || text.at(at) == QLatin1Char(','))
            text[at] = separator;
    return text;
}

QValidator::State DecimalSpinBox::validate(QString &input, int &pos) const
{
    // The same length: the cursor stays where the user typed.
    input = withLocaleSeparator(input);
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    // Intermediate and invalid states, and the special text, are returned unchanged.
    if (state != QValidator::Acceptable ||
        (!specialValueText().isEmpty() && input == specialValueText()))
        return state;
    return UnshownValues::judgedByOwnRange(this, valueFromText(input), value());
}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    // The same swap is needed here so that text with a '.' parses.
    return QDoubleSpinBox::valueFromText(withLocaleSeparator(text));
}
