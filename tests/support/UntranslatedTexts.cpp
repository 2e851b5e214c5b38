/*
 * Installs itself as the application's translator for as long as it lives. Each text asked for is
 * checked against the program's and Qt's Russian translations, both loaded from resources. Any
 * text that neither holds goes into a set guarded by a mutex, and verifyNone reports that set and
 * empties it.
 */
#include "support/UntranslatedTexts.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTest>

namespace {

// Qt's own classes ask for their texts too; those are Qt's translation's business and some of
// them have none in Russian at all. The program's contexts that look like Qt's stay checked.
bool isQtsOwn(const QString &context)
{
    // Matches a capital Q followed by a capital letter: "QLineEdit" matches and "Quick" does not.
    // The three names listed below match as well but are kept checked.
    static const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
    static const QStringList programContexts{QStringLiteral("QObject"),
                                             QStringLiteral("QApplication"),
                                             QStringLiteral("QCoreApplication")};
    return qtClass.match(context).hasMatch() && !programContexts.contains(context);
}

} // namespace

UntranslatedTexts::UntranslatedTexts()
{
    // isLoaded is true only when both files load; when the program's file fails, && skips loading
    // Qt's.
    m_loaded = m_program.load(QStringLiteral(":/tr/translations/velmis.qm")) &&
               m_qt.load(QStringLiteral(":/tr/translations/qtbase_ru.qm"));
    QCoreApplication::installTranslator(this);
}

UntranslatedTexts::~UntranslatedTexts()
{
    QCoreApplication::removeTranslator(this);
}

QStringList UntranslatedTexts::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList list(m_texts.cbegin(), m_texts.cend());
    list.sort();
    return list;
}

QString UntranslatedTexts::translate(const char *context, const char *sourceText,
                                     const char *disambiguation, int n) const
{
    // A missing or empty source has nothing to translate and is never noted.
    if (!sourceText || !*sourceText)
        return QString();
    const QString contextName = QString::fromUtf8(context);
    // A text is noted only when both translators give a null result for the same context, source,
    // disambiguation and count.
    if (isQtsOwn(contextName) ||
        !m_program.translate(context, sourceText, disambiguation, n).isNull() ||
        !m_qt.translate(context, sourceText, disambiguation, n).isNull())
        return QString();
    // Context "MainWindow", source "Open" and disambiguation "menu" give MainWindow: "Open"
    // (menu); the set holds one entry however often that text is asked for.
    QString text = contextName + QStringLiteral(": \"") + QString::fromUtf8(sourceText) + '"';
    if (disambiguation && *disambiguation)
        text += QStringLiteral(" (") + QString::fromUtf8(disambiguation) + ')';
    QMutexLocker lock(&m_mutex);
    m_texts.insert(text);
    // The null result leaves the lookup to the other installed translators, so the program shows
    // what it would without this one.
    return QString();
}

void UntranslatedTexts::verifyNone()
{
    // Copied and then cleared in two separate steps, each taken under the lock.
    const QStringList found = texts();
    {
        QMutexLocker lock(&m_mutex);
        m_texts.clear();
    }
    if (found.isEmpty())
        return;
    const QByteArray message = QStringLiteral("texts asked without a Russian translation:\n%1")
                                   .arg(found.join('\n'))
                                   .toUtf8();
    // Inside a test function the failure is recorded against that test; outside one, qFatal ends
    // the program.
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", message.constData());
}
