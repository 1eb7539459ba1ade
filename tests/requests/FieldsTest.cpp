/*
 * Drives the three entry widgets with synthesized key events and checks the text each one keeps,
 * what the code field derives from it, and the beeps the masked field counts. typeText sends one
 * key click per character, so each character goes through the widget's key handling, unlike
 * setText. Each test builds its own widgets; some show a window to test focus or painting, and one
 * writes to the application clipboard. PrintTo makes gtest print QString values in failure
 * messages.
 */
#include "widgets/CNPEdit.h"
#include "widgets/MaskedNumberEdit.h"
#include "widgets/NumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace kovara;

namespace {

void typeText(QWidget *w, const char *text)
{
    QTest::keyClicks(w, QString::fromLatin1(text));
}

TEST(CnpField, TypingGoesThroughTheRules)
{
    CNPEdit edit;
    // A 0 typed into the empty field is dropped, so "07" leaves only 7. Later, the fourteenth
    // digit and the non-digit keys are ignored and the complete code stays intact.
    typeText(&edit, "07");
    EXPECT_EQ(edit.text(), "7");
    edit.clear();
    typeText(&edit, "19005024012301");
    EXPECT_EQ(edit.text(), "1900502401230") << "the 14th digit is ignored";
    typeText(&edit, "ab-.");
    EXPECT_EQ(edit.text(), "1900502401230");
    EXPECT_TRUE(edit.Corect());
    EXPECT_EQ(edit.NascutLa(), QDate(1990, 5, 2));
    EXPECT_EQ(edit.Sex(), "masculin");
}

TEST(CnpField, KeypadCaretAndSelection)
{
    CNPEdit edit;
    QTest::keyClick(&edit, Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "42");
    // Home puts the caret before the 4, so the 1 goes in there. Delete then removes the 4 after
    // the caret, and Shift+End selects the rest for Backspace to remove.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_1);
    EXPECT_EQ(edit.text(), "142");
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
    EXPECT_FALSE(edit.Corect());
    // setAcceptGol(true) lets the empty field pass Corect.
    edit.setAcceptGol(true);
    EXPECT_TRUE(edit.Corect());
}

TEST(CnpField, PastingIsRefused)
{
    CNPEdit edit;
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "");
}

TEST(CnpField, ShowsBirthDateAndSexOnlyForACompleteValidCode)
{
    // The info text is the birth date as dd.MM.yyyy followed by the sex, with no sex for first
    // digit 9. It stays empty for an incomplete code, a wrong check digit or first digit 3.
    // 6850101700011 gives 2085 because first digit 6 fixes the 2000s.
    const std::pair<const char *, const char *> cases[] = {
        {"1900502401230", "02.05.1990, masculin"},
        {"6001230123457", "30.12.2000, feminin"},
        {"6850101700011", "01.01.2085, feminin"},
        {"7200312123459", "12.03.2020, masculin"},
        {"8200312123450", "12.03.2020, feminin"},
        {"9200312123452", "12.03.2020"}, // a foreigner's code says no sex
        {"190050240123", ""},
        {"1900502401231", ""},
        {"3850101123455", ""},
        {"", ""},
    };
    CNPEdit edit;
    // The field is sized and shown so that grab() paints it together with its info text.
    edit.resize(edit.sizeHint());
    edit.show();
    for (const auto &[code, info] : cases) {
        edit.clear();
        typeText(&edit, code);
        EXPECT_EQ(edit.infoText(), QString::fromLatin1(info)) << code;
        EXPECT_EQ(edit.toolTip(), QString::fromLatin1(info)) << code;
        EXPECT_FALSE(edit.grab().isNull());
    }
    // setText refreshes the info text just as typing does.
    edit.setText(QStringLiteral("2900502401232"));
    EXPECT_EQ(edit.infoText(), "02.05.1990, feminin") << "set by the program";
}

TEST(NumericField, MinusZeroAndMaximum)
{
    NumericEdit edit;
    edit.setMaxLength(4);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.Initial(), "0");
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.value(), 0);
    QTest::keyClick(&edit, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "-");
    EXPECT_EQ(edit.value(), 0);
    // The max length of 4 counts the sign, so once -123 is in the field the 4 is dropped.
    typeText(&edit, "1234");
    EXPECT_EQ(edit.text(), "-123");
    EXPECT_EQ(edit.value(), -123);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Minus);
    QTest::keyClick(&edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_Comma);
    EXPECT_EQ(edit.text(), "-123");
    // Left put the caret between 2 and 3, where the minus, the period and the comma were all
    // refused, so Backspace removes the 2 and leaves -13.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "-13");
    edit.setValue(57);
    EXPECT_EQ(edit.text(), "57");
}

TEST(MaskedField, FiscalCodeEntry)
{
    MaskedNumberEdit edit;
    edit.setMaskInt(10);
    edit.setMaskZec(0);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QTest::keyClick(&edit, Qt::Key_End);
    // The 5 replaces the lone 0 rather than giving 05.
    typeText(&edit, "5");
    EXPECT_EQ(edit.text(), "5");
    EXPECT_EQ(edit.beeps(), 0);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.beeps(), 1);
    typeText(&edit, "-.a");
    EXPECT_EQ(edit.text(), "0");
    // Each of the three refused characters beeps, so the count goes from 1 to 4.
    EXPECT_EQ(edit.beeps(), 4);
    edit.setText(QString());
    typeText(&edit, "12345678901");
    EXPECT_EQ(edit.text(), "1234567890");
    // Ten integer digits fit; the eleventh is refused, which is the fifth beep.
    EXPECT_EQ(edit.beeps(), 5);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "1234567890") << "Delete does nothing";
}

TEST(MaskedField, EnteringSelectsEverything)
{
    QWidget window;
    NumericEdit other(&window);
    MaskedNumberEdit edit(&window);
    edit.setMaskInt(10);
    edit.setText(QStringLiteral("1235"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other.setFocus();
    // Focus arrives from the other field with a tab reason, which selects the whole text. qWaitFor
    // gives the selection time to appear, and the typed 7 then replaces all of it.
    edit.setFocus(Qt::TabFocusReason);
    (void)QTest::qWaitFor([&] { return edit.selectedText() == QStringLiteral("1235"); });
    EXPECT_EQ(edit.selectedText(), "1235");
    typeText(&edit, "7");
    EXPECT_EQ(edit.text(), "7");
}

TEST(Fields, EscapeReachesTheWindow)
{
    // A dialog without the program's keyboard rules: the fields must not
    // swallow the keys that belong to it, nor beep at them.
    QDialog dialog;
    auto *cnp = new CNPEdit(&dialog);
    auto *numeric = new NumericEdit(&dialog);
    auto *masked = new MaskedNumberEdit(&dialog);
    // The dialog is reopened for each field, and Escape pressed inside the field must reject it.
    for (QLineEdit *field : {static_cast<QLineEdit *>(cnp), static_cast<QLineEdit *>(numeric),
                             static_cast<QLineEdit *>(masked)}) {
        dialog.open();
        ASSERT_TRUE(dialog.isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible()) << field->metaObject()->className();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(masked->beeps(), 0);
}

} // namespace
