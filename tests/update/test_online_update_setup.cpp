/*
 * Tests the online update setup dialog against QSettings. It covers what the dialog stores on
 * first opening, what Ok saves and shows again, what the defaults button asks and stores, and
 * which keystrokes its fields refuse. Each test starts from cleared settings and a fresh
 * ModalRecorder, which answers and records the message boxes the dialog raises.
 */
#include "app/ContentAwareLineEdit.h"
#include "app/SpinBoxWithValidator.h"
#include "support/ModalRecorder.h"
#include "update/OnlineUpdateSetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>

namespace {
// Clears the field, types the text key by key and returns what the field kept, so refused keys
// show up as missing characters.
QString typed(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    return edit->text();
}

// Keys go to the spin box, which handles them, while the result is read from its inner line edit;
// that text is empty when every key was refused.
QString typed(QSpinBox *box, const QString &text)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    edit->clear();
    QTest::keyClicks(box, text);
    return edit->text();
}
} // namespace

class TestOnlineUpdateSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        // Cleared before each test, so no value stored by another test reaches the dialog.
        QSettings().clear();
        boxes = std::make_unique<ModalRecorder>();
    }
    // Each test gets its own recorder, and the previous one is released here.
    void cleanup() { boxes.reset(); }

    void firstOpeningStoresTheDefaultServer()
    {
        {
            // Only constructing the dialog already stores the default server.
            OnlineUpdateSetup dialog;
            QCOMPARE(QSettings().value("server").toString(), OnlineUpdateSetup::DefaultServer);
            QVERIFY(!dialog.gbProxy->isChecked());
            QCOMPARE(dialog.cbType->currentText(), QStringLiteral("Defaultp proxy"));
            QCOMPARE(dialog.cbType->count(), 6);
            dialog.reject();
        }
        // Rejecting keeps what construction stored.
        QCOMPARE(QSettings().value("server").toString(), OnlineUpdateSetup::DefaultServer);
        QVERIFY(QSettings().value("server").toString().contains(".example:9000"));
    }

    // A port nobody set shows as none and Ok keeps it none; a stored port shows and stays.
    void okKeepsTheStoredPort_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        // With no stored port the spin box shows 0 and its text is "0", and Ok then stores 0.
        QTest::newRow("first run") << QVariant() << 0;
        QTest::newRow("stored 3128") << QVariant(3128) << 3128;
        QTest::newRow("stored 65535") << QVariant(65535) << 65535;
    }
    void okKeepsTheStoredPort()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        if (stored.isValid())
            QSettings().setValue("proxy_port", stored);
        OnlineUpdateSetup dialog;
        QCOMPARE(dialog.sbPort->value(), shown);
        QCOMPARE(dialog.sbPort->text(), QString::number(shown));
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(QSettings().value("proxy_port").toInt(), shown);
    }

    void okSavesEveryField()
    {
        OnlineUpdateSetup dialog;
        dialog.gbProxy->setChecked(true);
        // Index 3 is read back as "Http proxy" when the dialog opens again below.
        dialog.cbType->setCurrentIndex(3);
        dialog.leHost->setText("proxy.example");
        dialog.sbPort->setValue(8080);
        dialog.leUser->setText("user1");
        dialog.lePassword->setText("p@ss");
        dialog.leServer->setText("http://10.1.2.3:9000");
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QSettings settings;
        QCOMPARE(settings.value("proxy_on").toInt(), 1);
        QCOMPARE(settings.value("proxy_type").toInt(), 3);
        QCOMPARE(settings.value("proxy_host").toString(), QStringLiteral("proxy.example"));
        QCOMPARE(settings.value("proxy_port").toInt(), 8080);
        QCOMPARE(settings.value("proxy_user").toString(), QStringLiteral("user1"));
        QCOMPARE(settings.value("proxy_password").toString(), QStringLiteral("p@ss"));
        QCOMPARE(settings.value("server").toString(), QStringLiteral("http://10.1.2.3:9000"));

        OnlineUpdateSetup again;
        again.show();
        // The second dialog is shown and grabbed into a PNG beside the test binary.
        QVERIFY(again.grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("online_update_setup.png"),
            "PNG"));
        QVERIFY(again.gbProxy->isChecked());
        QCOMPARE(again.cbType->currentText(), QStringLiteral("Http proxy"));
        QCOMPARE(again.sbPort->value(), 8080);
    }

    void defaultsAskFirstAndSaveAtOnce()
    {
        OnlineUpdateSetup dialog;
        // Answering No leaves both the group box and the settings untouched.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        dialog.pbDefault->click();
        QCOMPARE(boxes->seen.last().title, QStringLiteral("Reset settings"));
        QVERIFY(!dialog.gbProxy->isChecked());
        QVERIFY(!QSettings().contains("proxy_on"));

        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        dialog.pbDefault->click();
        // Yes stores the defaults at once, so rejecting the dialog afterwards keeps them.
        dialog.reject();
        QSettings settings;
        QCOMPARE(settings.value("proxy_on").toInt(), 1);
        QCOMPARE(settings.value("proxy_type").toInt(), 3);
        QCOMPARE(settings.value("proxy_port").toInt(), 3128);
        QCOMPARE(settings.value("proxy_host").toString(), OnlineUpdateSetup::DefaultProxyHost);
    }

    // Each row types input into one field and expects kept, the text the field leaves. In "port
    // 65536" the last 6 is refused, leaving 6553, and "port 0" leaves the spin box empty. "server
    // over 31" keeps the first 31 characters. The capital U of "User9x" and the _ and space of the
    // host are dropped.
    void inputRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("server with port") << "leServer"
                                          << "http://fw.example:9000"
                                          << "http://fw.example:9000";
        QTest::newRow("server port too big") << "leServer"
                                             << "http://fw.example:65536"
                                             << "http://fw.example:6553";
        QTest::newRow("server over 31") << "leServer"
                                        << "http://a234567890123456789012345.example"
                                        << "http://a23456789012345678901234";
        QTest::newRow("host signs") << "leHost"
                                    << "a-b.c/d_e f"
                                    << "a-b.c/def";
        QTest::newRow("user lower case") << "leUser"
                                         << "User9x"
                                         << "ser9x";
        QTest::newRow("port 65535") << "sbPort"
                                    << "65535"
                                    << "65535";
        QTest::newRow("port 65536") << "sbPort"
                                    << "65536"
                                    << "6553";
        QTest::newRow("port 70000") << "sbPort"
                                    << "70000"
                                    << "7000";
        QTest::newRow("port 0") << "sbPort"
                                << "0"
                                << "";
        QTest::newRow("server unfinished") << "leServer"
                                           << "http://"
                                           << "http://";
    }

    void inputRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        OnlineUpdateSetup dialog;
        // Checked first so the proxy fields inside the group box are enabled and take keys.
        dialog.gbProxy->setChecked(true);
        if (field == "sbPort")
            QCOMPARE(typed(dialog.sbPort, input), kept);
        else
            QCOMPARE(typed(dialog.findChild<QLineEdit *>(field), input), kept);
        if (field != "leServer")
            return;
        // Ok stores a server the field takes; one it does not is told and not stored.
        const bool whole = dialog.leServer->hasAcceptableInput();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(QSettings().value("server").toString(),
                 whole ? kept : OnlineUpdateSetup::DefaultServer);
        QCOMPARE(boxes->count("warning"), whole ? 0 : 1);
        QCOMPARE(dialog.result() == QDialog::Accepted, whole);
    }
};

// QTEST_MAIN supplies main, which creates the application object and then runs every private slot.
QTEST_MAIN(TestOnlineUpdateSetup)
#include "test_online_update_setup.moc"
