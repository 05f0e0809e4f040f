/*
 * Tests the colour helpers and the colour combo box: the name table, the box entries, translation
 * of entry texts, selection, conversion between stored colour values and QColor, and the
 * custom-colour chooser. init switches back to English before each test, because translateColorBox
 * switches to Polish partway through. customColor shows the box and opens the modal QColorDialog
 * with a key press. A ModalDriver callback handles the dialog, and the test reads the outcome once
 * Done reports it was handled.
 */
#include "VURColors.h"
#include "VURControls.h"
#include "VURLang.h"

#include "ModalDriver.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

using namespace VURColors;

class tst_VURControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void colorNames();
    void colorBoxEntries();
    void translateColorBox();
    void selection();
    void customColor_data();
    void customColor();
    void colors_data();
    void colors();
};

void tst_VURControls::init()
{
    // Clears any command-line language override and selects English, so each test starts from the
    // English texts.
    LangManager()->SetCommandLineOverride(QStringList());
    LangManager()->SetLanguage(QStringLiteral("enu"));
}

void tst_VURControls::colorNames()
{
    // The 53 names are the "Custom..." entry first and then the named colours, matching the box
    // count checked in colorBoxEntries.
    QCOMPARE(ColorNames().size(), 53);
    QCOMPARE(ColorNames().first().first, QStringLiteral("Custom..."));
    // ColorName returns the untranslated bilingual text, and an unknown identifier gives an empty
    // string.
    QCOMPARE(ColorName(QStringLiteral("clMaroon")), QStringLiteral("<PLK>Ciemnoczerwony<ENU>Maroon"));
    QCOMPARE(ColorName(QStringLiteral("clUnknown")), QString());
    // Every named colour of the colour box has a name.
    for (const TVURNamedColor &color : NamedColors())
        QVERIFY2(!ColorName(color.identifier).isEmpty(), qPrintable(color.identifier));
}

void tst_VURControls::colorBoxEntries()
{
    TVURColorBox box;
    QCOMPARE(box.count(), 53);
    QCOMPARE(box.itemText(0), QStringLiteral("Custom..."));
    // Before translation, the item texts are identifiers such as "clBlack", not display names.
    QCOMPARE(box.itemText(1), QStringLiteral("clBlack"));
    QCOMPARE(box.Identifier(2), QStringLiteral("clMaroon"));
    QVERIFY(!box.itemIcon(2).isNull());
}

void tst_VURControls::translateColorBox()
{
    TVURColorBox box;
    // An appended entry with no name shows that translation leaves unknown identifiers as their
    // own text.
    box.addItem(QStringLiteral("clNotNamed"));
    TranslateColorBox(&box);
    QCOMPARE(box.itemText(0), QStringLiteral("Custom..."));
    QCOMPARE(box.itemText(2), QStringLiteral("Maroon"));
    QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("clNotNamed"));
    // Named again after a change of language, from the identifier.
    LangManager()->SetLanguage(QStringLiteral("plk"));
    // This second pass has to work from the stored identifier, because the visible text is already
    // "Maroon".
    TranslateColorBox(&box);
    QCOMPARE(box.itemText(0), QStringLiteral("Własny..."));
    QCOMPARE(box.itemText(2), QStringLiteral("Ciemnoczerwony"));
}

void tst_VURControls::selection()
{
    TVURColorBox box;
    box.SetSelected(clMaroon);
    QCOMPARE(box.Identifier(box.currentIndex()), QStringLiteral("clMaroon"));
    QCOMPARE(box.Selected(), clMaroon);
    box.SetSelected(clWindowText);
    QCOMPARE(box.Identifier(box.currentIndex()), QStringLiteral("clWindowText"));
    // A colour without an entry is the custom one.
    box.SetSelected(0x123456);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.Selected(), TVURColor(0x123456));
}

void tst_VURControls::colors_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    // Maroon 0x000080 gives red 128, so the low byte is red and a value reads as 0xBBGGRR.
    QTest::newRow("maroon is 0x000080") << quint32(0x000080) << QColor(128, 0, 0);
    QTest::newRow("blue is 0xFF0000") << quint32(0xFF0000) << QColor(0, 0, 255);
    // Values with 0xFF in the top byte are system colours resolved through the palette. Here
    // 0x...05 gives Base and 0x...08 gives Text, while an unknown index and clNone give an invalid
    // QColor.
    QTest::newRow("window background") << quint32(0xFF000005) << QColor(1, 2, 3);
    QTest::newRow("window text") << quint32(0xFF000008) << QColor(4, 5, 6);
    QTest::newRow("none") << quint32(clNone) << QColor();
    QTest::newRow("unknown system colour") << quint32(0xFF0000EE) << QColor();
}

void tst_VURControls::colors()
{
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    QCOMPARE(ToQColor(value, palette), expected);
    // Only plain colours are converted back. System colours and invalid results do not map back to
    // the same value.
    if (expected.isValid() && !IsSystemColor(value))
        QCOMPARE(FromQColor(expected), TVURColor(value));
    QCOMPARE(ColorIdentifier(0x000080), QStringLiteral("clMaroon"));
}

void tst_VURControls::customColor_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<quint32>("selected");
    QTest::newRow("chooser cancelled: the colour stays") << false << quint32(clMaroon);
    // 0x563412 is QColor(0x12, 0x34, 0x56) stored in blue-green-red order.
    QTest::newRow("colour chosen") << true << quint32(0x563412);
}

void tst_VURControls::customColor()
{
    QFETCH(bool, accept);
    QFETCH(quint32, selected);
    TVURColorBox box;
    box.SetSelected(clMaroon);
    box.show();
    // The box must be exposed so that key clicks reach it and it can open its modal chooser.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &TVURColorBox::ColorChanged);
    QColor offered;
    // The callback gets each modal widget. It records the colour the dialog offers, then accepts
    // with Return or cancels with Escape, and returns true only for the colour dialog.
    ModalDriver user([&](QWidget *modal) {
        auto *chooser = qobject_cast<QColorDialog *>(modal);
        if (!chooser)
            return false;
        offered = chooser->currentColor();
        if (accept) {
            chooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            QTest::keyClick(chooser, Qt::Key_Return);
        } else {
            QTest::keyClick(chooser, Qt::Key_Escape);
        }
        return true;
    });
    // Home chooses the first entry, "Custom...", as a user's key does.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    // Done proves the chooser actually opened and was handled.
    QVERIFY(user.Done());
    // The chooser starts from the colour in use, not from black.
    QCOMPARE(offered, QColor(128, 0, 0));
    QCOMPARE(box.Selected(), TVURColor(selected));
    // ColorChanged is emitted once when a colour is chosen and not at all on cancel.
    QCOMPARE(changed.size(), accept ? 1 : 0);
}

// QTEST_MAIN is used because the tests create widgets.
QTEST_MAIN(tst_VURControls)
#include "tst_VURControls.moc"
