/*
 * Runs each data row's context, source text and disambiguation through QCoreApplication::translate
 * with a fresh UntranslatedTexts recorder listening, then compares whether the recorder noted
 * anything with the row's expectation. A noted text is also checked to carry the source.
 */
#include "support/UntranslatedTexts.h"

#include <QCoreApplication>
#include <QTest>

// The recorder the end-to-end tests run with notes exactly the texts a user would see in
// English: not the program's translated ones, not Qt's own.
class TestUntranslatedTexts : public QObject
{
    Q_OBJECT
private slots:
    void notesOnlyTextsWithoutARussianTranslation_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("disambiguation");
        QTest::addColumn<bool>("noted");
        QTest::newRow("program's text")
            << QByteArray("Sensor") << QByteArray("Water leakage") << QByteArray() << false;
        // The disambiguation is part of the lookup: this text with this one must count as
        // translated.
        QTest::newRow("same text, other disambiguation")
            << QByteArray("Sensor") << QByteArray("Open") << QByteArray("KPButtons") << false;
        QTest::newRow("container reader's text")
            << QByteArray("DMIA") << QByteArray("Header crc is broken") << QByteArray() << false;
        QTest::newRow("unknown text of a class")
            << QByteArray("Sensor") << QByteArray("No such text") << QByteArray() << true;
        // A context named like a Qt class is still the program's: a text missing from it is noted.
        QTest::newRow("program's text in a Qt-like context")
            << QByteArray("QObject") << QByteArray("No such text") << QByteArray() << true;
        QTest::newRow("Qt's own, translated by Qt")
            << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QByteArray() << false;
        // Qt's own contexts are passed over even where Qt leaves a text untranslated.
        QTest::newRow("Qt's own, left by Qt")
            << QByteArray("QShortcut") << QByteArray("No such key") << QByteArray() << false;
    }
    void notesOnlyTextsWithoutARussianTranslation()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, disambiguation);
        QFETCH(bool, noted);
        // A new recorder per row, so texts() holds only what this one call noted.
        UntranslatedTexts recorder;
        QVERIFY(recorder.isLoaded());
        // An empty disambiguation goes as nullptr, so the lookup is made without one rather than
        // with an empty string.
        QCoreApplication::translate(context.constData(), source.constData(),
                                    disambiguation.isEmpty() ? nullptr
                                                             : disambiguation.constData());
        QCOMPARE(!recorder.texts().isEmpty(), noted);
        // The first noted entry must contain the source text; on failure that entry is printed.
        if (noted)
            QVERIFY2(recorder.texts().constFirst().contains(QString::fromUtf8(source)),
                     qPrintable(recorder.texts().constFirst()));
    }
};

QTEST_GUILESS_MAIN(TestUntranslatedTexts)
#include "test_untranslated_texts.moc"
