/*
 * Checks the window geometry helpers with plain rectangles and no application object. Cascade
 * stacks windows in an area, FirstPlacement centres a first window on a screen, and OnScreen pulls
 * a stored rectangle back onto a list of screens, given a title bar height of 30.
 */
#include "VURWindowPlacement.h"

#include <QTest>

#include <climits>

using namespace VURWindowPlacement;

class tst_VURWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cascade_data();
    void cascade();
    void firstPlacement_data();
    void firstPlacement();
    void onScreen_data();
    void onScreen();
};

void tst_VURWindowPlacement::cascade_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRect>>("expected");
    const QSize area(1260, 700);
    QTest::newRow("one window fills the area") << area << 1 << QList<QRect>{QRect(0, 0, 1260, 700)};
    // With a step of 26 and three windows, each window is 1260-2*26 = 1208 wide and 700-2*26 = 648
    // high, shifted by 26 per window.
    QTest::newRow("three") << area << 3
                           << QList<QRect>{QRect(0, 0, 1208, 648), QRect(26, 26, 1208, 648),
                                           QRect(52, 52, 1208, 648)};
    // Never smaller than two thirds; the run starts again at the top.
    QList<QRect> many;
    // Twelve windows would shrink each to 700-11*26 = 414 in height, so height is held at two
    // thirds of 700, which is 466. Offsets can then only reach 234 = 9*26, so after ten windows
    // the cascade starts again at 0.
    for (int i = 0; i < 12; ++i) {
        const int offset = (i % 10) * 26;
        many.append(QRect(offset, offset, 974, 466));
    }
    QTest::newRow("twelve") << area << 12 << many;
    // An empty area yields no rectangles at all.
    QTest::newRow("no area") << QSize() << 2 << QList<QRect>();
}

void tst_VURWindowPlacement::cascade()
{
    QFETCH(QSize, area);
    QFETCH(int, count);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(Cascade(area, count, 26), expected);
}

void tst_VURWindowPlacement::firstPlacement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("toolbar");
    QTest::addColumn<QRect>("expected");
    // Up to a toolbar width of 800 the window is 800x560, centred: (1280-800)/2 = 240 and
    // (800-560)/2 = 120.
    QTest::newRow("narrow toolbar") << QRect(0, 0, 1280, 800) << 600 << QRect(240, 120, 800, 560);
    QTest::newRow("toolbar wider than 800") << QRect(0, 0, 1280, 800) << 830 << QRect(225, 120, 830, 560);
    // On a small screen the window is 90% of the available area (720x518), centred inside it: x =
    // 40 and y = 24+(576-518)/2 = 53.
    QTest::newRow("small screen") << QRect(0, 24, 800, 576) << 830 << QRect(40, 53, 720, 518);
    QTest::newRow("second screen") << QRect(1920, 0, 1920, 1080) << 830 << QRect(2465, 260, 830, 560);
}

void tst_VURWindowPlacement::firstPlacement()
{
    QFETCH(QRect, available);
    QFETCH(int, toolbar);
    QFETCH(QRect, expected);
    QCOMPARE(FirstPlacement(available, toolbar), expected);
}

void tst_VURWindowPlacement::onScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("on screen, kept") << QRect(100, 100, 800, 560) << QRect(100, 100, 800, 560);
    QTest::newRow("title bar above the top") << QRect(10, 0, 800, 560) << QRect(10, 30, 800, 560);
    QTest::newRow("partly off the right edge") << QRect(700, 100, 800, 560) << QRect(480, 100, 800, 560);
    // 1000..1800 overlaps the first screen by 280 and the second by 520, so the window moves to
    // the second screen. At x 700 the larger overlap is on the first screen, so the window shifts
    // left to 1280-800 = 480.
    QTest::newRow("mostly on the other screen") << QRect(1000, 100, 800, 560) << QRect(1280, 100, 800, 560);
    // A rectangle on no screen falls back to the first placement on the first screen.
    QTest::newRow("off every screen") << QRect(5000, 5000, 800, 560) << QRect(240, 120, 800, 560);
    // Height is cut to 800-30 = 770, the screen height less the title bar.
    QTest::newRow("taller than the screen") << QRect(0, 30, 1200, 9000) << QRect(0, 30, 1200, 770);
    QTest::newRow("on the second screen") << QRect(1400, 200, 800, 560) << QRect(1400, 200, 800, 560);
    // What a damaged settings file may hold: no overflow, the window on a
    // screen and no larger than it.
    QTest::newRow("the largest size") << FromStored(100, 100, INT_MAX, INT_MAX) << QRect(1280, 30, 1920, 1050);
    QTest::newRow("the largest place") << FromStored(INT_MAX, INT_MAX, 800, 560) << QRect(240, 120, 800, 560);
    QTest::newRow("the smallest place") << FromStored(INT_MIN, INT_MIN, 800, 560) << QRect(240, 120, 800, 560);
}

void tst_VURWindowPlacement::onScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    QCOMPARE(OnScreen(stored, 30, screens), expected);
}

QTEST_APPLESS_MAIN(tst_VURWindowPlacement)
#include "tst_VURWindowPlacement.moc"
