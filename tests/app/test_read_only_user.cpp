#include "app/BaseSettingsWidget.h"
#include "app/EditRights.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Protocol.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "sim/SimCommunicator.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

// A user with access level 1 against the simulated communicator: every settings page is
// shown as stored and read-only, and leaving one asks nothing.
class TestReadOnlyUser : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> m_boxes;
    std::unique_ptr<RadioSession> m_session;

    Ui_MainWindow *ui() { return m_session->window()->form(); }

    // Asked of the page itself: a tab disabled as a whole must not hide a page's fault.
    static void verifyChangesDisabled(QWidget *page)
    {
        const QStringList writing = {"pbSave", "pbReset", "pbResetMac"};
        for (QWidget *control : page->findChildren<QWidget *>()) {
            if (!writing.contains(control->objectName()) && !EditRights::isMarked(control))
                continue;
            QVERIFY2(!control->isEnabledTo(page),
                     qPrintable(page->objectName() + QLatin1Char(' ') + control->objectName()));
        }
    }

    // A settings page's controls take no edit from this user: what is changed could not be
    // saved. A page may grey itself as a whole; a field a box owns is judged by its box.
    static void verifyNoTyping(QWidget *page)
    {
        if (page->testAttribute(Qt::WA_ForceDisabled))
            return;
        QStringList open;
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            if (!edit->isReadOnly() && edit->isEnabledTo(page) &&
                !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
                !qobject_cast<QComboBox *>(edit->parentWidget()))
                open << edit->objectName();
        for (QAbstractSpinBox *box : page->findChildren<QAbstractSpinBox *>())
            if (!box->isReadOnly() && box->isEnabledTo(page))
                open << box->objectName();
        for (QComboBox *box : page->findChildren<QComboBox *>())
            if (box->isEnabledTo(page))
                open << box->objectName();
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
            if (button->isCheckable() && button->isEnabledTo(page))
                open << button->objectName();
        QVERIFY2(open.isEmpty(),
                 qPrintable(page->objectName() + QLatin1Char(' ') + open.join(", ")));
    }

    void clickTab(QWidget *page)
    {
        QTabBar *bar = ui()->twMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->tabRect(ui()->twMain->indexOf(page)).center());
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_session = std::make_unique<RadioSession>();
        m_session->device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 1, 1);
        QVERIFY(m_session->logInAndLoad());
        QVERIFY(!m_session->overmind()->canEdit());
        // Every page is judged on its own, not behind the tab its user cannot open.
        for (int index = 0; index < ui()->twMain->count(); ++index)
            ui()->twMain->setTabEnabled(index, true);
        m_boxes->seen.clear();
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_boxes.reset();
    }

    void everySettingsPageIsReadOnlyAndLeavingAsksNothing()
    {
        // The stored indication stays shown as it is, not as switched off.
        QTRY_VERIFY(ui()->ledsSettingsWidget->findChild<QGroupBox *>("gbFrontLEDs")->isChecked());

        ui()->twMain->setCurrentWidget(ui()->tabSettings);
        QListWidget *list = ui()->settingsList;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isHidden())
                continue;
            list->setCurrentRow(row);
            QTRY_COMPARE(list->currentRow(), row);
            QWidget *page = ui()->swSettings->currentWidget();
            verifyChangesDisabled(page);
            verifyNoTyping(page);
            QVERIFY2(m_session->window()->confirmLeave(), qPrintable(page->objectName()));
        }
        clickTab(ui()->tabStatus);
        QTRY_COMPARE(ui()->twMain->currentWidget(), ui()->tabStatus);

        ui()->twMain->setCurrentWidget(ui()->tabChannels);
        clickTab(ui()->tabJournal);
        QTRY_COMPARE(ui()->twMain->currentWidget(), ui()->tabJournal);
        QVERIFY2(m_boxes->seen.isEmpty(), qPrintable(m_boxes->seen.value(0).text));
    }

    // The module's status answer powers the SIM panels; it enables no change for this user.
    void statusAnswersEnableNoChange()
    {
        QWidget *status = ui()->gsmStatusWidget;
        auto *simPanel = status->findChild<QGroupBox *>("gbSIM1");
        QTRY_VERIFY_WITH_TIMEOUT(simPanel->isEnabledTo(status), 30000);
        verifyChangesDisabled(ui()->tabStatus);
        for (QWidget *page : {ui()->tabPartitions, ui()->tabChannels, ui()->tabJournal})
            verifyChangesDisabled(page);
    }

    // A locked card opens the PIN window; this user is told who may enter the PIN, and
    // nothing goes to the card or the GSM settings.
    void pinWindowExplainsAndSendsNothing_data()
    {
        QTest::addColumn<quint8>("event");
        QTest::newRow("PIN asked") << quint8(12);
        QTest::newRow("PUK asked") << quint8(16);
    }

    void pinWindowExplainsAndSendsNothing()
    {
        QFETCH(quint8, event);
        SimPinDialog *dialog = ui()->gsmSettingsWidget->pinDialog();
        m_session->device().clearCommands();
        QByteArray status(8, '\0');
        status[0] = char(event);
        status[2] = 3;
        m_session->device().send(SimCommunicator::message(_SimControlStatus, 0, status));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 30000);

        QCOMPARE(dialog->findChild<QLabel *>("lblPinChangeSuccess")->text(),
                 SimPinDialog::tr("The SIM card needs its PIN code. A user with the right to "
                                  "edit settings must enter it."));
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            QVERIFY2(!edit->isVisibleTo(dialog), qPrintable(edit->objectName()));
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->objectName() != QLatin1String("pbOk"))
                QVERIFY2(!button->isEnabledTo(dialog), qPrintable(button->objectName()));
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());

        QVERIFY(m_session->settle());
        QVERIFY(m_session->device().commandsOf(_SimControlStatus).isEmpty());
        QVERIFY(m_session->device().commandsOf(_MenuConfigWriteGSM).isEmpty());
    }

    // In the best-channel mode the radio page enables the automatic change box; not for
    // this user.
    void radioPageInBestChannelMode()
    {
        constexpr int ModeAt = 54;
        m_boxes->seen.clear();
        SimCommunicator &device = m_session->device();
        QByteArray block = device.record(_MenuConfigReadWireless, 0);
        QVERIFY(block.size() > ModeAt);
        block[ModeAt] = char(quint8(block.at(ModeAt)) | 1);
        device.setRecord(_MenuConfigReadWireless, 0, SimCommunicator::sealBlock(block));
        m_session->overmind()->protocol()->readWirelessData();
        QWidget *page = ui()->wirelessSettingsWidget;
        ui()->twMain->setCurrentWidget(ui()->tabSettings);
        ui()->swSettings->setCurrentWidget(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QAbstractButton *>("rbBestSelect")->isChecked(),
                                 30000);
        verifyChangesDisabled(page);
        verifyNoTyping(page);
        QVERIFY(m_session->window()->confirmLeave());
        QVERIFY2(m_boxes->seen.isEmpty(), qPrintable(m_boxes->seen.value(0).text));
    }
};

QTEST_MAIN(TestReadOnlyUser)
#include "test_read_only_user.moc"
