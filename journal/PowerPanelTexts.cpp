/*
 * Turns power readings into fixed, locale-independent strings and builds the caption and value
 * label pairs that the power panels lay out. Every number goes through QString::number, so no
 * locale setting changes its form. deviceDateTime joins the device clock's date and time words
 * into one UTC moment, then shifts it by the device settings' offset when those settings exist.
 * timeText shows that moment or the no-reading text. addPair places a small caption next to a bold
 * label made by valueLabel.
 */
#include "journal/PowerPanelTexts.h"

#include "app/Overmind.h"
#include "journal/Journal.h"
#include "pages/settings/DeviceSettings.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

QString PowerPanelTexts::noReading()
{
    return QStringLiteral("---");
}

QString PowerPanelTexts::wholePercent(float value)
{
    const double number = double(value);
    // A negated comparison also catches NaN, because every comparison with NaN is false; zero and
    // negatives land here too.
    if (!(number > 0.0))
        return QStringLiteral("0");
    // The value is clamped before conversion because a double beyond the quint32 range has no
    // defined conversion; the fraction is cut, not rounded, so 57.9 reads "57".
    return QString::number(number >= 4294967295.0 ? 4294967295u : quint32(number));
}

QString PowerPanelTexts::fixed(double value, int decimals)
{
    // The 'f' format always shows exactly `decimals` places, so fixed(12.3, 2) gives "12.30" and
    // decimals 0 gives a whole number.
    return QString::number(value, 'f', decimals);
}

QString PowerPanelTexts::temperatureText(double celsius, const QString &invalid)
{
    // NaN and anything from 101 up read as the caller's invalid text; values below zero are not
    // filtered.
    if (std::isnan(celsius) || celsius >= 101.0)
        return invalid;
    // 'g' with 6 significant digits drops trailing zeros, so 23.50 reads "23.5 C".
    return QCoreApplication::translate("PowerPanelTexts", "%1 C")
        .arg(QString::number(celsius, 'g', 6));
}

QString PowerPanelTexts::timeText(const QDateTime &at)
{
    return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy   hh:mm:ss")) : noReading();
}

QString PowerPanelTexts::mainSourceLine(const QString &sourceText, double volts)
{
    // Only the text between the first and second "<p>" is kept, so "A<p>B<p>C" gives "B"; text
    // without "<p>" is used whole.
    const QStringList parts = sourceText.split(QStringLiteral("<p>"));
    const QString text = parts.size() > 1 ? parts.at(1) : sourceText;
    return QCoreApplication::translate("PowerPanelTexts", "%1 (%2 V)").arg(text, fixed(volts, 2));
}

QDateTime PowerPanelTexts::deviceDateTime(quint32 dateWord, quint32 timeWord)
{
    const QDate date = dateFromRtc(dateWord);
    const QTime time = timeFromRtc(timeWord);
    // Either word failing to decode gives a null QDateTime, which timeText shows as the no-reading
    // text.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Without an Overmind or device settings the offset stays 0 and the time reads as UTC;
    // toOffsetFromUtc takes the offset in seconds.
    int offset = 0;
    if (Overmind *overmind = Overmind::instance())
        if (DeviceSettings *settings = overmind->deviceSettings())
            offset = settings->tzOffset();
    return QDateTime(date, time, Qt::UTC).toOffsetFromUtc(offset);
}

QLabel *PowerPanelTexts::valueLabel(QWidget *owner, const char *name, const QString &initial)
{
    // Parenting to owner makes the owner delete the label.
    auto *label = new QLabel(initial, owner);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *PowerPanelTexts::addPair(QWidget *owner, QGridLayout *grid, int row, int column,
                                 const QString &caption, const char *name, const QString &initial)
{
    auto *text = new QLabel(caption, owner);
    QFont font = text->font();
    // Only the caption is shrunk to 8 points; the value keeps the default size and turns bold.
    font.setPointSize(8);
    text->setFont(font);
    grid->addWidget(text, row, column);
    QLabel *value = valueLabel(owner, name, initial);
    // The value sits one column right of its caption, so each pair takes two grid columns starting
    // at `column`.
    grid->addWidget(value, row, column + 1);
    return value;
}
