#include "app/FileChooser.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/ChangeCommands.h"
#include "link/Protocol.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/reporting/DirectionsWidget.h"
#include "sim/SimCommunicator.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const char typedText[] = "1234";

// A window that asks for text gets some, so its buttons act as for a user who typed.
void typeInto(QWidget *window)
{
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(window) || !edit->isEnabledTo(window) || edit->isReadOnly())
            continue;
        edit->setText(QLatin1String(typedText));
        emit edit->textEdited(edit->text());
    }
}
} // namespace

// A user with access level 1 clicks every control of every page, dialog and device window
// the program shows, each tab enabled by the test itself so that every page stands on its
// own. The simulated communicator receives no command that changes it; arming and
// disarming stay the user's. The walk finds the controls: a new page needs no new test.
class TestReadOnlyClicks : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> m_boxes;
    std::unique_ptr<RadioSession> m_session;
    QList<QPointer<QWidget>> m_walkedWindows;
    QSet<QString> m_walkedKinds;
    QTimer m_modalAnswerer;
    int m_clicks = 0;
    // What the user last did, and each command the gate kept back after it: a failure
    // names the control that should have been disabled.
    QString m_lastAction;
    QStringList m_keptBack;

    Ui_MainWindow *ui() { return m_session->window()->form(); }

    // Windows shown with exec() that answer no test hook get text, then are closed.
    void answerModalWindow()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox *>(dialog))
            return;
        typeInto(dialog);
        dialog->accept();
    }

    bool isWalkable(QWidget *window) const
    {
        return window->isVisible() && window != m_session->window() &&
               window != m_session->overmind()->loginWidget() && !m_walkedWindows.contains(window);
    }

    // Every window a click opened is walked, a level deep, and closed. Windows of one kind
    // differ in their data only: the first is walked, unless each shows another device.
    void walkNewWindows(int depth, bool eachWindow = false)
    {
        QCoreApplication::processEvents();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!isWalkable(window))
                continue;
            m_walkedWindows.append(window);
            QPointer<QWidget> guard(window);
            const QString kind = QLatin1String(window->metaObject()->className());
            typeInto(window);
            if (depth < 2 && (eachWindow || !m_walkedKinds.contains(kind)))
                clickControls(window, depth + 1);
            m_walkedKinds.insert(kind);
            if (guard)
                guard->close();
        }
    }

    static QString described(const QWidget *control)
    {
        QString text;
        if (auto *button = qobject_cast<const QAbstractButton *>(control))
            text = button->text();
        return QStringLiteral("%1 %2 \"%3\" in %4")
            .arg(QLatin1String(control->metaObject()->className()), control->objectName(), text,
                 QLatin1String(control->window()->metaObject()->className()));
    }

    static void pickEveryEntry(QComboBox *combo)
    {
        QPointer<QComboBox> guard(combo);
        for (int entry = 0; guard && entry < guard->count(); ++entry) {
            guard->setCurrentIndex(entry);
            emit guard->activated(entry);
        }
    }

    // Buttons, check boxes, radio buttons and combo entries that are shown and enabled as
    // their window or page stands: a disabled tab does not hide a page's own fault.
    void clickControls(QWidget *root, int depth)
    {
        QList<QPointer<QWidget>> controls;
        for (QWidget *control : root->findChildren<QWidget *>())
            if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control))
                controls.append(control);
        for (const QPointer<QWidget> &control : controls) {
            if (!control || !control->isVisibleTo(root) || !control->isEnabledTo(root))
                continue;
            m_lastAction = described(control);
            if (auto *combo = qobject_cast<QComboBox *>(control))
                pickEveryEntry(combo);
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->click();
            ++m_clicks;
            walkNewWindows(depth);
        }
    }

    // Every tab of the page's own tab widgets, each walked.
    void walkPage(QWidget *page)
    {
        clickControls(page, 0);
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                tabs->setCurrentIndex(index);
                clickControls(tabs->widget(index), 0);
            }
        }
        openEveryRow(page);
    }

    // A double-click on every row of the page's lists opens what it opens: editors,
    // dialogs, device windows.
    void openEveryRow(QWidget *page)
    {
        for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>()) {
            if (!view->isVisibleTo(page) || !view->model() || qobject_cast<SensorListView *>(view))
                continue;
            const int rows = view->model()->rowCount(view->rootIndex());
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
                const QPoint centre = view->visualRect(index).center();
                m_lastAction = QStringLiteral("row %1 of %2").arg(row).arg(described(view));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
                walkNewWindows(0);
            }
        }
    }

    void walkSettingsPages()
    {
        ui()->twMain->setCurrentWidget(ui()->tabSettings);
        QListWidget *list = ui()->settingsList;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isHidden())
                continue;
            m_lastAction = QStringLiteral("showing settings page %1").arg(row);
            list->setCurrentRow(row);
            walkPage(ui()->swSettings->currentWidget());
        }
    }

    void walkDirections()
    {
        auto *directions = ui()->tabChannels->findChild<DirectionsWidget *>();
        QVERIFY(directions);
        ui()->twMain->setCurrentWidget(ui()->tabChannels);
        QTableWidget *table = directions->table();
        for (int row = 0; row < table->rowCount(); ++row) {
            const QPoint centre = table->visualRect(table->model()->index(row, 0)).center();
            m_lastAction = QStringLiteral("direction row %1").arg(row);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
            walkNewWindows(0);
            clickControls(directions, 0);
        }
    }

    // Each partition page with its own controls, then by double-click the window of one
    // device of every type: the windows of a type are alike.
    void walkPartitions()
    {
        QSet<int> openedTypes;
        for (QWidget *widget : m_session->window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(widget);
            if (!page)
                continue;
            ui()->twMain->setCurrentWidget(ui()->tabPartitions);
            m_lastAction = QStringLiteral("showing %1").arg(described(page));
            if (page->button())
                page->button()->setChecked(true);
            QCoreApplication::processEvents();
            clickControls(page, 0);
            SensorListView *cards = page->sensorView();
            cards->doItemsLayout();
            for (int row = 0; row < page->sensorModel()->rowCount(); ++row) {
                const Sensor::SPtr device = page->sensorModel()->sensorAt(row);
                if (!device || openedTypes.contains(int(device->type())))
                    continue;
                openedTypes.insert(int(device->type()));
                m_lastAction = QStringLiteral("card %1 of %2").arg(row).arg(described(page));
                RadioSession::openCard(cards, page->sensorModel()->index(row, 0));
                walkNewWindows(0, true);
            }
        }
    }

    QStringList changesReceived() const
    {
        QStringList changes;
        for (const QByteArray &command : m_session->device().commands())
            if (ChangeCommands::contains(quint8(command.at(0))))
                changes << QString::fromLatin1(command.left(3).toHex());
        return changes;
    }

    int rightsWarnings() const
    {
        const QString text = Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
        int count = 0;
        for (const ModalAnswerer::Request &request : m_boxes->seen)
            count += request.text == text ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_boxes->reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("dialog") ? 0 : int(QMessageBox::Yes);
        };
        // File dialogs are cancelled: files are no concern of the device.
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        // Every device family, so that every kind of device window opens.
        m_session = std::make_unique<RadioSession>(true);
        m_session->device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 1, 1);
        QVERIFY(m_session->logInAndLoad());
        QVERIFY(!m_session->overmind()->canEdit());
        // The module's status answer is in: its controls stand as they will.
        QWidget *status = ui()->gsmStatusWidget;
        QTRY_VERIFY_WITH_TIMEOUT(status->findChild<QWidget *>("gbSIM1")->isEnabledTo(status),
                                 30000);
        connect(m_session->overmind()->protocol(), &Protocol::changeRefused, this,
                [this](quint8 operation) {
                    m_keptBack << QStringLiteral("0x%1 after %2")
                                      .arg(operation, 2, 16, QLatin1Char('0'))
                                      .arg(m_lastAction);
                });
        connect(&m_modalAnswerer, &QTimer::timeout, this, &TestReadOnlyClicks::answerModalWindow);
        m_modalAnswerer.start(20);
    }

    void cleanupTestCase()
    {
        m_modalAnswerer.stop();
        m_session.reset();
        m_boxes.reset();
        FileChooser::clearHandler();
    }

    void clickingEverythingChangesNothing()
    {
        m_session->device().clearCommands();
        m_boxes->seen.clear();
        m_keptBack.clear();
        QTabWidget *tabs = ui()->twMain;
        for (int index = 0; index < tabs->count(); ++index)
            tabs->setTabEnabled(index, true);

        for (int index = 0; index < tabs->count(); ++index) {
            QWidget *page = tabs->widget(index);
            // The update page talks to the update server and picks firmware files; its
            // device commands are firmware commands, held back like every other change.
            if (page == ui()->tabUpdate || page == ui()->tabSettings || page == ui()->tabChannels ||
                page == ui()->tabPartitions)
                continue;
            m_lastAction = QStringLiteral("showing tab %1").arg(index);
            tabs->setCurrentIndex(index);
            walkPage(page);
        }
        walkSettingsPages();
        walkDirections();
        walkPartitions();
        QVERIFY(m_session->settle());
        // A walk that found nothing to click would prove nothing.
        QVERIFY(m_clicks > 100);
        QVERIFY(m_walkedWindows.size() > 10);

        QVERIFY2(changesReceived().isEmpty(), qPrintable(changesReceived().join(' ')));
        QVERIFY(m_session->overmind()->isLoggedIn());
        // Every control that would change the device is disabled and a page shown or left
        // sends no change on its own: nothing reaches the gate, so no box explains a refusal
        // the user never asked for. A failure names the commands and what came before them.
        const QString keptBack = m_keptBack.join(QLatin1Char('\n'));
        QVERIFY2(m_keptBack.isEmpty(), qPrintable(keptBack));
        QVERIFY2(rightsWarnings() == 0, qPrintable(keptBack));
    }
};

QTEST_MAIN(TestReadOnlyClicks)
#include "test_read_only_clicks.moc"
