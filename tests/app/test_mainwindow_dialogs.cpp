/*
 * Tests the factory reset window and the device chooser through their widgets, with no device
 * attached. Before every test the settings store is seeded with a remembered login, so the reset
 * tests can tell whether it was replaced. The reset window is checked on its own and as the one
 * parentless top-level window that Overmind shows and hides. The chooser is checked for its
 * preselection across list rebuilds, its serial parsing, its buttons, its answer through the modal
 * hook and its placement over the main window.
 */
#include "app/FactoryResetWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/SelectKorvel.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Each call opens the same store by organisation and application name. QSettings cannot be copied,
// so this relies on C++17 building the returned prvalue in place.
QSettings appSettings()
{
    return QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"));
}

// Gives one entry per radio button, in the order findChildren returns them, and stars the checked
// one. For example, two devices with the first ticked give "Korvel GSM, serial = S1*" and "Korvel
// GSM, serial = S2".
QStringList buttonTexts(const SelectKorvel &dialog)
{
    QStringList texts;
    for (QRadioButton *button : dialog.findChildren<QRadioButton *>())
        texts << button->text() + (button->isChecked() ? "*" : "");
    return texts;
}

// Returns the first top-level FactoryResetWidget, or nullptr when none exists. The tests use it to
// see whether Overmind has made the window and whether a second show reuses the same object.
FactoryResetWidget *factoryResetWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<FactoryResetWidget *>(widget))
            return window;
    return nullptr;
}
} // namespace

// The factory reset window and the device chooser, without a device.
class TestMainWindowDialogs : public QObject
{
    Q_OBJECT

    // The main window's start-up offer is answered, not shown.
    ModalRecorder boxes;

private slots:
    // The store is cleared before it is seeded, so keys written by an earlier test cannot leak
    // into the comparisons.
    void init()
    {
        QSettings settings = appSettings();
        settings.clear();
        settings.setValue("lastlogin", "engineer");
        settings.setValue("password", "c2VjcmV0");
        settings.setValue("rememberpassword", true);
    }

    // Cancel hides the window without emitting accepted, and the login init wrote is still stored.
    void cancelBeforeConfirmChangesNothing()
    {
        FactoryResetWidget window;
        QSignalSpy accepted(&window, &FactoryResetWidget::accepted);
        window.show();
        QTest::mouseClick(window.findChild<QPushButton *>("pbCancel"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(appSettings().value("lastlogin").toString(), QString("engineer"));
        QCOMPARE(appSettings().value("password").toString(), QString("c2VjcmV0"));
    }

    // The remembered login changes only when the wait ends without a refusal: the login
    // dialog hides the window when the device is back.
    void confirmWaitsThenWritesTheDefaultLogin()
    {
        FactoryResetWidget window;
        QSignalSpy accepted(&window, &FactoryResetWidget::accepted);
        window.show();
        QTest::mouseClick(window.findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        // Confirming only starts the wait: accepted fires and the window reports running, but the
        // old login stays stored until the window is hidden.
        QCOMPARE(accepted.count(), 1);
        QVERIFY(window.isRunning());
        QCOMPARE(appSettings().value("lastlogin").toString(), QString("engineer"));
        QCOMPARE(appSettings().value("password").toString(), QString("c2VjcmV0"));
        QCOMPARE(window.findChild<QLabel *>("label")->text(),
                 QString("Restoring factory settings. Do not turn off device."));
        QVERIFY(window.findChild<QPushButton *>("pbConfirm")->isHidden());
        QVERIFY(window.findChild<QPushButton *>("pbCancel")->isHidden());
        QVERIFY(window.findChild<QLabel *>("lblWait")->movie());

        // While the wait runs, close() is refused and the window stays up. Only hide() ends the
        // wait, and the comparisons after it show that this is when the default login is written
        // and remembering is kept on.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        window.hide();
        QCOMPARE(appSettings().value("lastlogin").toString(), QString("admin"));
        QCOMPARE(appSettings().value("password").toString(), QString("vorte"));
        QCOMPARE(appSettings().value("rememberpassword").toBool(), true);
    }

    void hidingReturnsToTheWarning()
    {
        FactoryResetWidget window;
        window.show();
        // onConfirm is called directly instead of clicking. Hiding then puts back the warning,
        // both buttons and no wait animation, and close() is accepted again.
        window.onConfirm();
        window.hide();
        QVERIFY(!window.isRunning());
        window.show();
        QCOMPARE(window.findChild<QLabel *>("label")->text(),
                 QString("Warning! All settings will be lost!"));
        QVERIFY(!window.findChild<QPushButton *>("pbConfirm")->isHidden());
        QVERIFY(!window.findChild<QPushButton *>("pbCancel")->isHidden());
        QVERIFY(!window.findChild<QLabel *>("lblWait")->movie());
        QVERIFY(window.close());
    }

    void resetActionShowsOneWindowForTheRun()
    {
        Overmind overmind;
        MainWindow main;
        // No reset window exists until Overmind is first asked to show it.
        QVERIFY(!factoryResetWindow());
        overmind.showFactoryResetWidget();
        FactoryResetWidget *window = factoryResetWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
        QVERIFY(!window->parent());
        window->onConfirm();
        // The login dialog's appearance hides it again, back in its first state.
        overmind.hideFactoryResetWidget();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->isRunning());
        overmind.showFactoryResetWidget();
        QCOMPARE(factoryResetWindow(), window);
        QVERIFY(window->isVisible());
        overmind.hideFactoryResetWidget();
        // The window has no parent, so the test deletes it itself.
        delete window;
    }

    // A list rebuilt while the chooser is open (a device plugged or unplugged) keeps what is
    // ticked; a ticked device that went away leaves none ticked and Connect waits for a pick.
    void chooserListsTheDevicesFirstSelected_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("picked"); // -1: the preselected first left as it is
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a third plugged")
            << QStringList{"S1", "S2"} << 1 << QStringList{"S1", "S2", "S3"} << "S2";
        QTest::newRow("the first unplugged")
            << QStringList{"S1", "S2", "S3"} << 2 << QStringList{"S2", "S3"} << "S3";
        // The ticked S2 is removed, so nothing stays ticked and Connect is disabled until the user
        // picks a device.
        QTest::newRow("the picked one unplugged")
            << QStringList{"S1", "S2", "S3"} << 1 << QStringList{"S1", "S3"} << "";
        QTest::newRow("a new one listed first, nothing picked")
            << QStringList{"S1", "S2"} << -1 << QStringList{"S3", "S1", "S2"} << "S1";
        QTest::newRow("all unplugged") << QStringList{"S1", "S2"} << 1 << QStringList{} << "";
    }

    void chooserListsTheDevicesFirstSelected()
    {
        QFETCH(QStringList, before);
        QFETCH(int, picked);
        QFETCH(QStringList, after);
        QFETCH(QString, selected);
        // Builds one connect_info per serial, all with the same model name.
        const auto devices = [](const QStringList &serials) {
            QList<connect_info> list;
            for (const QString &serial : serials)
                list.append({"Korvel GSM", serial});
            return list;
        };
        SelectKorvel dialog;
        auto *connectButton = dialog.findChild<QPushButton *>("pbConnect");
        dialog.setDevices(devices(before));
        // setDevices ticks the first device on its own, and this ticked device is what enables
        // Connect.
        QCOMPARE(buttonTexts(dialog).first(), "Korvel GSM, serial = " + before.first() + "*");
        QCOMPARE(dialog.selectedSerial(), before.first());
        QVERIFY(connectButton->isEnabled());
        if (picked >= 0) {
            // The index is taken in the order of before; this relies on the radio buttons being
            // found in list order.
            dialog.findChildren<QRadioButton *>().at(picked)->setChecked(true);
            QCOMPARE(dialog.selectedSerial(), before.at(picked));
        }
        dialog.setDevices(devices(after));
        QCOMPARE(dialog.findChildren<QRadioButton *>().size(), after.size());
        QCOMPARE(dialog.selectedSerial(), selected);
        QCOMPARE(connectButton->isEnabled(), !selected.isEmpty());
        // A new opening preselects the first device again.
        dialog.showDevices(devices(after));
        // value(0) gives an empty string for an empty list, so in "all unplugged" there is no
        // selection and Connect is disabled.
        QCOMPARE(dialog.selectedSerial(), after.value(0));
        QCOMPARE(connectButton->isEnabled(), !after.isEmpty());
    }

    void serialIsReadAfterTheLastSeparator()
    {
        SelectKorvel dialog;
        // The name itself contains " = ", so the serial is read only after the last separator.
        dialog.addDevice({"Odd = name", "80001234"});
        QCOMPARE(dialog.selectedSerial(), QString("80001234"));
    }

    void chooserButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // Stored as int because QDialog::result() returns int.
        QTest::newRow("Connect") << "pbConnect" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "pbCancel" << int(QDialog::Rejected);
    }

    void chooserButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        SelectKorvel dialog;
        QCOMPARE(dialog.windowTitle(), QString("Multiple devices detected"));
        dialog.setDevices({{"Korvel GSM", "S1"}, {"Korvel GSM", "S2"}});
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    void chooserAnswersThroughTheModalHook()
    {
        SelectKorvel dialog;
        dialog.setDevices({{"Korvel GSM", "S1"}, {"Korvel LTE", "S2"}});
        // The reply is an index into the recorded buttons: 1 picks the second device, S2. The -1
        // reply below makes exec() return Rejected.
        boxes.reply = [](const ModalAnswerer::Request &) { return 1; };
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedSerial(), QString("S2"));
        QCOMPARE(boxes.seen.last().title, QString("Multiple devices detected"));
        QCOMPARE(boxes.seen.last().buttons,
                 QStringList({"Korvel GSM, serial = S1", "Korvel LTE, serial = S2"}));
        boxes.reply = [](const ModalAnswerer::Request &) { return -1; };
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // Clears the canned answer so that later boxes are not answered by it.
        boxes.reply = nullptr;
    }

    void chooserFollowsTheMainWindow()
    {
        Overmind overmind;
        MainWindow main;
        overmind.setMainWindow(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.move(100, 50);
        SelectKorvel dialog;
        dialog.resize(400, 240);
        dialog.showDevices({{"Korvel GSM", "S1"}});
        // The 400 x 240 dialog is centred on the main window, so half its size, 200 and 120, is
        // subtracted from the window's centre. With the window at (100, 50) and width W, x is 100
        // + W/2 - 200.
        QCOMPARE(dialog.pos(), QPoint(100 + main.width() / 2 - 200, 50 + main.height() / 2 - 120));
        main.move(300, 80);
        // A retrying compare is used because the dialog follows the main window only once the move
        // has been processed.
        QTRY_COMPARE(dialog.pos(),
                     QPoint(300 + main.width() / 2 - 200, 80 + main.height() / 2 - 120));
    }
};

// Creates the application object and runs the slots in order, calling init before each test.
QTEST_MAIN(TestMainWindowDialogs)
#include "test_mainwindow_dialogs.moc"
