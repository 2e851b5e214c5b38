#include "app/DialogPlacement.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

// The window as a new user first sees it: placed to suit the screen, its tab captions whole
// at every width, its boxes over it, and a word on what to do without a device.

namespace {
// The font the tab captions are drawn in: the one the bar's style sheet gives its tabs.
QFont captionFont(const QTabBar *bar)
{
    static const QRegularExpression rule(
        QStringLiteral("QTabBar::tab\\s*\\{[^}]*font:\\s*(\\d+)pt\\s*\"([^\"]+)\""));
    const QRegularExpressionMatch match = rule.match(bar->styleSheet());
    QFont font = bar->font();
    if (match.hasMatch()) {
        font.setFamily(match.captured(2));
        font.setPointSize(match.captured(1).toInt());
    }
    return font;
}

// Captions whose text is wider, in the drawn font, than their tab.
QStringList cutCaptions(const QTabBar *bar)
{
    const QFontMetrics metrics(captionFont(bar));
    QStringList cut;
    for (int index = 0; index < bar->count(); ++index) {
        if (!bar->isTabVisible(index))
            continue;
        const QString text = QString(bar->tabText(index)).remove(QLatin1Char('&'));
        const int needed = metrics.horizontalAdvance(text);
        if (needed > bar->tabRect(index).width())
            cut << QStringLiteral("%1 (%2 > %3)")
                       .arg(text)
                       .arg(needed)
                       .arg(bar->tabRect(index).width());
    }
    return cut;
}
} // namespace

class TestMainWindowFirstStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;
    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        overmind = std::make_unique<Overmind>();
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup()
    {
        boxes.reset();
        overmind.reset();
    }

    // Without a saved place the window takes most of the screen's free area, in its middle;
    // a screen too small for it at all gets it maximised.
    void firstStartPlace_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("size");
        const QSize minimum(1000, 600);
        QTest::newRow("1366 x 768 less a task bar")
            << QRect(0, 0, 1366, 728) << minimum << QSize(1229, 655);
        QTest::newRow("1920 x 1080 less a task bar")
            << QRect(0, 0, 1920, 1040) << minimum << QSize(1728, 936);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1366, 728) << minimum << QSize(1229, 655);
        QTest::newRow("room for the minimum only")
            << QRect(0, 0, 1050, 640) << minimum << QSize(1000, 600);
        QTest::newRow("narrower than the window") << QRect(0, 0, 800, 600) << minimum << QSize();
        QTest::newRow("lower than the window") << QRect(0, 0, 1366, 560) << minimum << QSize();
    }
    void firstStartPlace()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, minimum);
        QFETCH(QSize, size);
        const QRect place = MainWindow::firstStartGeometry(available, minimum);
        if (!size.isValid()) {
            QVERIFY(place.isNull());
            return;
        }
        QCOMPARE(place.size(), size);
        QVERIFY(available.contains(place));
        QVERIFY((place.center() - available.center()).manhattanLength() <= 1);
    }

    // The window itself on the offscreen screen: placed by the same rule, or maximised.
    void windowTakesItsFirstPlace()
    {
        MainWindow window;
        window.show();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect place = MainWindow::firstStartGeometry(available, window.minimumSizeHint());
        if (place.isNull()) {
            QTRY_VERIFY(window.isMaximized());
        } else {
            QTRY_COMPARE(window.geometry().size(), place.size());
            QVERIFY((window.geometry().center() - available.center()).manhattanLength() <= 2);
        }
    }

    // Every caption, in Russian and in the font it is drawn in, fits its tab from the
    // narrowest window to a wide screen; what does not fit scrolls.
    void tabCaptionsAreWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest") << 0;
        QTest::newRow("1024") << 1024;
        QTest::newRow("1366") << 1366;
        QTest::newRow("1920") << 1920;
    }
    void tabCaptionsAreWhole()
    {
        QFETCH(int, width);
        RussianScreen russian;
        QVERIFY(russian.isLoaded());
        MainWindow window;
        window.setDebugHidden(false);
        window.show();
        window.setWindowState(Qt::WindowNoState);
        window.resize(qMax(width, window.minimumSizeHint().width()), 700);
        QCoreApplication::processEvents();
        QTabBar *bar = window.form()->twMain->tabBar();
        const QStringList cut = cutCaptions(bar);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
        // The bar scrolls rather than squeezes: together the tabs may be wider than it.
        int tabs = 0;
        for (int index = 0; index < bar->count(); ++index)
            tabs += bar->tabRect(index).width();
        QVERIFY(tabs <= bar->width() || bar->usesScrollButtons());
    }

    // Without a device the window says what to do; once the tabs are in use it says nothing.
    void noDeviceHintSaysWhatToDo()
    {
        RussianScreen russian;
        MainWindow window;
        window.show();
        auto *hint = window.findChild<QLabel *>(QStringLiteral("lblNoDeviceHint"));
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QVERIFY2(hint->text().contains(window.form()->actionViewconfig->text()),
                 qPrintable(hint->text()));
        window.enableAllTabs();
        QVERIFY(!hint->isVisible());
        window.showDisconnectedState();
        QVERIFY(hint->isVisible());
    }

    // A box or window of the program opens over the main window, and stays on the screen
    // where centring would push it off.
    void dialogsOpenOverTheWindow_data()
    {
        QTest::addColumn<QRect>("windowPlace");
        QTest::newRow("middle") << QRect(100, 80, 600, 400);
        QTest::newRow("at the right edge") << QRect(560, 100, 240, 200);
    }
    void dialogsOpenOverTheWindow()
    {
        QFETCH(QRect, windowPlace);
        QWidget window;
        window.setGeometry(windowPlace);
        window.show();
        QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"),
                        QStringLiteral("Открыть файл конфигурации для просмотра?"),
                        QMessageBox::Yes | QMessageBox::Cancel);
        DialogPlacement::centreWhenShown(&box, &window);
        for (const QPoint &move : {QPoint(), QPoint(-40, 30)}) {
            window.move(window.pos() + move);
            box.show();
            QCoreApplication::processEvents();
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QRect centred(QPoint(), box.frameGeometry().size());
            centred.moveCenter(window.frameGeometry().center());
            QVERIFY(screen.contains(box.frameGeometry()));
            if (screen.contains(centred))
                QCOMPARE(box.frameGeometry().topLeft(), centred.topLeft());
            else
                QVERIFY(box.frameGeometry().intersects(window.frameGeometry()));
            box.hide();
        }
    }

    // One rule places every window the program opens, installed once; pop-ups and the anchor
    // itself keep their own place.
    void everyWindowRuleLeavesPopupsAlone()
    {
        QWidget window;
        window.setGeometry(100, 80, 600, 400);
        DialogPlacement::placeEveryWindowOver(&window);
        DialogPlacement::placeEveryWindowOver(&window);
        QCOMPARE(window.findChildren<QObject *>(QStringLiteral("windowWatcher")).size(), 1);
        window.show();
        QCOMPARE(window.geometry().topLeft(), QPoint(100, 80));

        QDialog dialog(&window);
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(dialog.frameGeometry().intersects(window.frameGeometry()));

        QWidget popup(&window, Qt::Popup);
        popup.setGeometry(5, 6, 50, 40);
        popup.show();
        QCoreApplication::processEvents();
        QCOMPARE(popup.geometry().topLeft(), QPoint(5, 6));
        popup.hide();
    }
};

QTEST_MAIN(TestMainWindowFirstStart)
#include "test_mainwindow_first_start.moc"
