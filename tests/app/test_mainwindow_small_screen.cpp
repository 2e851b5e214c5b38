#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/SavedGeometry.h"
#include "app/Ui_MainWindow.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <limits>

// The main window on a laptop screen: it fits, every tab caption can be read and every
// control of every page can be reached, in the Russian the program shows.

namespace {
// 1366 x 768 less a task bar, and 1280 x 720 less a task bar and a title bar.
const QSize Laptop(1366, 728);
const QSize SmallLaptop(1280, 650);

bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

// Inside the window's visible area, or inside the contents of a scroll area that can
// bring it into view.
bool reachable(const QWidget *control, const QWidget *window)
{
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(up))
            if (area->widget() && area->widget()->isAncestorOf(control))
                return QRect(QPoint(), area->widget()->size())
                    .contains(control->rect().translated(control->mapTo(area->widget(), {})));
    return window->rect().contains(control->rect().translated(control->mapTo(window, {})));
}

QStringList unreachableControls(QWidget *page, const QWidget *window)
{
    QStringList names;
    for (QWidget *widget : page->findChildren<QWidget *>())
        if (isControl(widget) && widget->isVisible() && widget->isEnabled() &&
            !qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) &&
            !reachable(widget, window))
            names << widget->objectName() + QLatin1Char('/') + widget->metaObject()->className();
    return names;
}

// A record as QWidget::saveGeometry writes it: the screen's width from version 2, the
// window's own place from version 3.
QByteArray geometryRecord(quint16 major, const QRect &frame, const QRect &normal, qint32 screen,
                          bool maximised, qint32 screenWidth, const QRect &own)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << major << quint16(0) << frame << normal << screen
           << quint8(maximised) << quint8(false);
    if (major >= 2)
        stream << screenWidth;
    if (major >= 3)
        stream << own;
    return record;
}

QString describe(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QStringLiteral("state %1, frame %2,%3 %4x%5")
        .arg(int(window->windowState()))
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// As much of the window as the screen can hold lies in its available area.
bool showsOnTheScreen(const QWidget *window)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect shown = available.intersected(frame);
    return window->isVisible() && shown.width() >= qMin(frame.width(), available.width()) &&
           shown.height() >= qMin(frame.height(), available.height());
}

void saveShot(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    window->grab().save(QStringLiteral("screenshots/small_screen_%1.png").arg(name));
}
} // namespace

class TestMainWindowSmallScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }

    void cleanup() { boxes.reset(); }

    void everyPageFitsALaptopScreen_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::newRow("1366 x 768") << Laptop;
        QTest::newRow("1280 x 720") << SmallLaptop;
    }
    void everyPageFitsALaptopScreen()
    {
        QFETCH(QSize, area);
        RadioSession session;
        MainWindow *window = session.window();
        window->show();
        QVERIFY2(window->minimumSizeHint().width() <= area.width() &&
                     window->minimumSizeHint().height() <= area.height(),
                 qPrintable(QStringLiteral("at start %1 x %2")
                                .arg(window->minimumSizeHint().width())
                                .arg(window->minimumSizeHint().height())));
        QVERIFY(session.logInAndLoad());
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(QRect(QPoint(0, 0), area));
        QTRY_COMPARE(window->size(), area);

        Ui_MainWindow *form = window->form();
        QTabWidget *tabs = form->twMain;
        const QString size = QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->isTabEnabled(index) || !tabs->tabBar()->isTabVisible(index))
                continue;
            tabs->setCurrentIndex(index);
            QCoreApplication::processEvents();
            QCOMPARE(window->size(), area);
            QWidget *page = tabs->widget(index);
            // The whole caption shows, and the tab lies within the bar.
            QTabBar *bar = tabs->tabBar();
            const QRect tab = bar->tabRect(index);
            QVERIFY2(bar->rect().contains(tab), qPrintable(tabs->tabText(index)));
            QVERIFY2(tab.width() > bar->fontMetrics().horizontalAdvance(tabs->tabText(index)),
                     qPrintable(tabs->tabText(index)));
            saveShot(window, size + QLatin1Char('_') + page->objectName());
            if (page == form->tabSettings) {
                for (int row = 0; row < form->settingsList->count(); ++row) {
                    if (form->settingsList->item(row)->isHidden())
                        continue;
                    form->settingsList->setCurrentRow(row);
                    QCoreApplication::processEvents();
                    QCOMPARE(window->size(), area);
                    QWidget *shown = form->swSettings->currentWidget();
                    saveShot(window, size + QLatin1Char('_') + shown->objectName());
                    const QStringList lost = unreachableControls(shown, window);
                    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
                }
            }
            const QStringList lost = unreachableControls(page, window);
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
        }
    }

    // A damaged place whose rects are single points passes the saved place's own checks, yet
    // Qt made the window as tall as the widget limit from it, with a backing store to match.
    void damagedPlaceIsDropped()
    {
        const QByteArray damaged = QByteArray::fromHex(
            "01d9d0cb00030000000000000000000000000000000000000000000000000000000000000000"
            "00000005330000000000032c00000002000000020000053636000003");
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
            .setValue(QStringLiteral("geometry"), damaged);
        RadioSession session;
        MainWindow *window = session.window();
        window->show();
        QTRY_VERIFY(window->isMaximized());
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(window->normalGeometry().height() <=
                qMax(desktop.height(), window->minimumSizeHint().height()));
    }

    // The offscreen screen is 800 x 600, narrower than the window's least size: a place saved
    // on a larger screen, or off it, does not fit it, and neither does a smaller one, as the
    // window grows to its least size when shown.
    void savedPlaceComesBackOnlyWhereItFits_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("smaller than the window can be") << QRect(20, 30, 600, 400) << true;
        QTest::newRow("larger than the screen") << QRect(0, 0, 1584, 855) << true;
        QTest::newRow("beyond the screen") << QRect(1900, 100, 600, 400) << true;
    }
    void savedPlaceComesBackOnlyWhereItFits()
    {
        QFETCH(QRect, saved);
        QFETCH(bool, maximised);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            QRect(20, 30, 600, 400)));
        QWidget probe;
        probe.setGeometry(saved);
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
            .setValue(QStringLiteral("geometry"), probe.saveGeometry());
        QVERIFY(SavedGeometry(probe.saveGeometry()).isValid());

        RadioSession session;
        MainWindow *window = session.window();
        window->show();
        QTRY_COMPARE(window->isMaximized(), maximised);
        // The window is not made smaller than its contents allow.
        if (!maximised)
            QCOMPARE(window->geometry().topLeft(), saved.topLeft());
    }

    // Whether a saved place fits the 800 x 600 screen once the window has grown to a least
    // size: every place Qt takes from the record counts, as the record's version has them,
    // and the screen's width it was saved on.
    void savedPlaceFitsOnceGrown_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<bool>("fits");
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const qint32 width = QGuiApplication::primaryScreen()->geometry().width();
        const QSize least(300, 200);
        const QRect good(20, 30, 600, 400);
        const QRect small(available.topLeft(), QSize(3, 3));
        const QRect leastAtTheCorner(available.bottomRight() - QPoint(299, 199), least);
        const QRect frameBeyondTheEdges = available.adjusted(-8, -8, 8, 8);
        const QRect nearTheLimit(QPoint(std::numeric_limits<qint32>::max() - 10, 0),
                                 QPoint(std::numeric_limits<qint32>::max(), 10));
        const auto record = [&](quint16 major, const QRect &place) {
            return geometryRecord(major, place, place, 0, false, width, place);
        };
        const auto at = [&](const QPoint &corner) {
            QRect place = small;
            place.moveBottomRight(corner);
            return record(3, place);
        };
        const QByteArray whole = record(3, good);
        QTest::newRow("sound") << whole << least << true;
        QTest::newRow("sound, version 2") << record(2, good) << least << true;
        QTest::newRow("sound, version 1") << record(1, good) << least << true;
        QTest::newRow("maximised, frame beyond the screen's edges")
            << geometryRecord(3, frameBeyondTheEdges, good, 0, true, width, available) << least
            << true;
        QTest::newRow("small at the top left, grows where it is")
            << record(3, small) << least << true;
        QTest::newRow("least size at the bottom right")
            << record(3, leastAtTheCorner) << least << true;
        QTest::newRow("least size a pixel beyond the bottom right")
            << record(3, leastAtTheCorner.translated(1, 0)) << least << false;
        QTest::newRow("small at the bottom right") << at(available.bottomRight()) << least << false;
        QTest::newRow("small at the bottom left")
            << at(QPoint(available.left() + 2, available.bottom())) << least << false;
        QTest::newRow("small at the top right")
            << at(QPoint(available.right(), available.top() + 2)) << least << false;
        QTest::newRow("version 2, small at the bottom right")
            << geometryRecord(2, leastAtTheCorner.translated(1, 1),
                              leastAtTheCorner.translated(1, 1), 0, false, width, QRect())
            << least << false;
        QTest::newRow("own place off the screen")
            << geometryRecord(3, good, good, 0, false, width, good.translated(1900, 0)) << least
            << false;
        QTest::newRow("own place near the int limit")
            << geometryRecord(3, good, good, 0, false, width, nearTheLimit) << least << false;
        QTest::newRow("maximised, own place off the screen")
            << geometryRecord(3, good, good, 0, true, width, good.translated(1900, 0)) << least
            << true;
        QTest::newRow("saved on a screen a fifth wider")
            << geometryRecord(3, good, good, 0, false, width * 6 / 5, good) << least << true;
        QTest::newRow("saved on a screen twice as wide")
            << geometryRecord(3, good, good, 0, false, width * 2, good) << least << false;
        QTest::newRow("saved on a screen of no width")
            << geometryRecord(3, good, good, 0, false, 0, good) << least << false;
        QTest::newRow("screen beyond the last, width of the first")
            << geometryRecord(3, good, good, 5, false, width, good) << least << true;
        QTest::newRow("least size wider than the screen") << whole << QSize(1265, 356) << false;
        QTest::newRow("cut in its own place") << whole.left(whole.size() - 8) << least << false;
        QTest::newRow("cut before its own place")
            << whole.left(whole.size() - 16) << least << false;
    }
    void savedPlaceFitsOnceGrown()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QSize, least);
        QFETCH(bool, fits);
        QCOMPARE(SavedGeometry(stored).fitsAScreen(least), fits);
    }

    // The window takes its size from the saved normal place, and a maximised one goes back
    // to it when the user restores it; one neither maximised nor full screen takes its own
    // saved geometry, and grows to its least size as it is shown. A damaged place (far off
    // every screen and wider than any, or with corners near the limits of int, or a place on
    // a screen numbered below zero, which Qt moves off every screen, or a small place in a
    // corner the grown window does not fit, or a record cut short) is not taken, the window
    // opens maximised instead, and restored it lies on the screen.
    void damagedNormalPlace_data()
    {
        QTest::addColumn<QByteArray>("stored");
        const QRect wide(QPoint(-1778253526, 2359296), QPoint(-16777216, 16580608));
        // Its height does not fit an int.
        const QRect tall(QPoint(4, -2147483644), QPoint(8, 8));
        const QRect good(20, 30, 600, 400);
        const qint32 lowest = std::numeric_limits<qint32>::min();
        const qint32 highest = std::numeric_limits<qint32>::max();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const qint32 width = QGuiApplication::primaryScreen()->geometry().width();
        const auto damagedNormal = [&](bool maximised, const QRect &normal, qint32 screen) {
            return geometryRecord(3, good, normal, screen, maximised, width, good);
        };
        const auto small = [](const QPoint &corner) {
            QRect place(0, 0, 3, 3);
            place.moveBottomRight(corner);
            return place;
        };
        const QRect bottomRight = small(available.bottomRight());
        const QRect bottomLeft = small(QPoint(available.left() + 2, available.bottom()));
        const QRect topRight = small(QPoint(available.right(), available.top() + 2));
        const QRect nearTheLimit(QPoint(highest - 10, highest - 10), QPoint(highest, highest));
        const QRect spanning(QPoint(lowest, lowest), QPoint(highest, highest));
        const QRect offTheScreen(1900, 100, 600, 400);
        const QRect aboveTheScreen(20, -500, 600, 400);
        const QByteArray whole = geometryRecord(3, good, good, 0, false, width, good);

        QTest::newRow("window, wide") << damagedNormal(false, wide, 0);
        QTest::newRow("maximised window, wide") << damagedNormal(true, wide, 0);
        QTest::newRow("window, taller than int") << damagedNormal(false, tall, 0);
        QTest::newRow("maximised window, taller than int") << damagedNormal(true, tall, 0);
        QTest::newRow("maximised window, screen -3") << damagedNormal(true, good, -3);
        QTest::newRow("maximised window, lowest screen number")
            << damagedNormal(true, good, lowest);
        QTest::newRow("window, screen -3") << damagedNormal(false, good, -3);
        QTest::newRow("window, small at the bottom right")
            << geometryRecord(3, bottomRight, bottomRight, 0, false, width, bottomRight);
        QTest::newRow("window, small at the bottom left")
            << geometryRecord(3, bottomLeft, bottomLeft, 0, false, width, bottomLeft);
        QTest::newRow("window, small at the top right")
            << geometryRecord(3, topRight, topRight, 0, false, width, topRight);
        QTest::newRow("version 2 window, small at the bottom right")
            << geometryRecord(2, bottomRight, bottomRight, 0, false, width, QRect());
        QTest::newRow("window, own place near the int limit")
            << geometryRecord(3, good, good, 0, false, width, nearTheLimit);
        QTest::newRow("window, own place spanning int")
            << geometryRecord(3, good, good, 0, false, width, spanning);
        QTest::newRow("window, own place off the screen")
            << geometryRecord(3, good, good, 0, false, width, offTheScreen);
        QTest::newRow("window, own place above the screen")
            << geometryRecord(3, good, good, 0, false, width, aboveTheScreen);
        QTest::newRow("window, saved on a screen twice as wide")
            << geometryRecord(3, good, good, 0, false, width * 2, good);
        QTest::newRow("window, saved on a screen of no width")
            << geometryRecord(3, good, good, 0, false, 0, good);
        QTest::newRow("window, cut in its own place") << whole.left(whole.size() - 8);
        QTest::newRow("window, cut before its own place") << whole.left(whole.size() - 16);
    }
    void damagedNormalPlace()
    {
        QFETCH(QByteArray, stored);
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
            .setValue(QStringLiteral("geometry"), stored);

        RadioSession session;
        MainWindow *window = session.window();
        window->show();
        QTRY_VERIFY2(window->isMaximized(), qPrintable(describe(window)));
        QVERIFY(window->isVisible());
        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        const QRect place = window->normalGeometry();
        QVERIFY(place.width() <= qMax(desktop.width(), window->minimumSizeHint().width()));
        QVERIFY(place.height() <= qMax(desktop.height(), window->minimumSizeHint().height()));
        window->showNormal();
        QTRY_VERIFY(!window->isMaximized());
        QTRY_VERIFY2(showsOnTheScreen(window), qPrintable(describe(window)));
    }
};

QTEST_MAIN(TestMainWindowSmallScreen)
#include "test_mainwindow_small_screen.moc"
