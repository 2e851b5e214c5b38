#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The program speaks Russian whatever the system's locale: started as it starts, under a
// locale without Russian, Qt's own texts and the day names are Russian too.
class TestStartupLanguage : public QObject
{
    Q_OBJECT

private slots:
    void russianWhateverTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C.UTF-8") << "C.UTF-8";
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
        QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8";
    }
    void russianWhateverTheLocale()
    {
        QFETCH(QString, locale);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.remove(QStringLiteral("LANGUAGE"));
        probe.setProcessEnvironment(environment);
        // Text mode: Windows ends the probe's lines with "\r\n".
        probe.start(QStringLiteral(STARTUP_PROBE_PATH), QStringList(),
                    QIODevice::ReadWrite | QIODevice::Text);
        QVERIFY(probe.waitForFinished(240000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList shown =
            QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(shown.value(0), QStringLiteral("Да"));
        QCOMPARE(shown.value(1), QStringLiteral("Нет"));
        QCOMPARE(shown.value(2), QStringLiteral("понедельник"));
        QCOMPARE(shown.value(3), QStringLiteral("неизвестна"));
    }
};

QTEST_GUILESS_MAIN(TestStartupLanguage)
#include "test_startup_language.moc"
