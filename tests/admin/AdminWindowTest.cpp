/*
 * Exercises the administrator login and the password change of the administration window through
 * recorded seams. The seam records each message box (mesajCalls) and each password query
 * (inputQueryCalls), and hands queued answers from pushInputQueryAnswer and pushMesajAnswer to the
 * code under test. AdministratorLogin reads the stored value through ReadRegValue(Erori). It
 * queries for a password only when one is stored, and on a match it sets the shared AccessState,
 * which the window's access box and the main window's Cereri button follow. Password changes go
 * through the fixture's setPassword with the texts of the two boxes.
 */
#include "AdminFixture.h"
#include "admin/Password.h"
#include "admin/ui/PasswordDialog.h"
#include "app/AdminWiring.h"
#include "app/MainWindow.h"
#include "base/Win1250.h"
#include "shell/MesajRules.h"
#include "shell/ui/Keyboard.h"
#include "widgets/MaskedNumberEdit.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

using namespace kovara;
using namespace kovara::test;

namespace {

TEST_F(AdminWindowTest, LoginWithoutPasswordWarnsAndGrants)
{
    // The spy records each emission of changed, so the test can check there was exactly one and
    // that it carried true.
    QSignalSpy changes(&access, &AccessState::changed);
    // With nothing stored, the login succeeds after a single warning and without any password
    // query.
    EXPECT_TRUE(AdministratorLogin(*form, passwordPrompt));
    ASSERT_EQ(seam::mesajCalls().size(), 1);
    const seam::MesajCall &call = seam::mesajCalls().first();
    EXPECT_EQ(call.title, "Administrare");
    EXPECT_EQ(call.text,
              QStringLiteral("        ATENTIE!") + LineBreak() + QStringLiteral("Nu aveti nici o parola!"));
    EXPECT_EQ(call.kind, 0);
    EXPECT_EQ(call.buttons, 4);
    EXPECT_TRUE(seam::inputQueryCalls().isEmpty());
    EXPECT_TRUE(access.granted());
    EXPECT_TRUE(form->accessBox->isChecked());
    // The box is checked yet stays hidden within the form after this login.
    EXPECT_FALSE(form->accessBox->isVisibleTo(form.get()));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes.first().first().toBool());
    EXPECT_FALSE(form->isVisible()) << "the login does not open the window";
}

TEST_F(AdminWindowTest, PasswordSetThroughTheWindowUnlocks)
{
    // Both boxes hold the same text, so the change is stored and a confirmation message follows.
    setPassword("Secret7", "Secret7");
    EXPECT_EQ(seam::mesajCalls().last().title, "Confirmare");
    EXPECT_EQ(lastMesajText(), "Parola a fost schimbata cu succes!");
    EXPECT_EQ(seam::mesajCalls().last().kind, 2);
    // After a successful change both boxes are cleared.
    EXPECT_TRUE(form->newPassword->text().isEmpty());
    EXPECT_TRUE(form->newPasswordAgain->text().isEmpty());
    // What is stored is the encoded form of the text, not the typed text itself.
    EXPECT_EQ(ReadRegValue(Erori), encodePassword(QStringLiteral("Secret7")));
    EXPECT_FALSE(access.granted()) << "changing the password grants nothing";

    // One login attempt: whether the query is confirmed, the text typed, the expected result, and
    // the error text expected, or nullptr where no message may appear.
    struct Attempt
    {
        bool confirmed;
        const char *typed;
        bool granted;
        const char *message;
    };
    // The comparison is exact. A different letter case or an empty answer fails with the message.
    // A cancelled query fails silently even with the right text, and only the confirmed exact text
    // grants.
    const Attempt attempts[] = {
        {true, "secret7", false, "PAROLA INCORECTA !"},
        {true, "SECRET7", false, "PAROLA INCORECTA !"},
        {true, "", false, "PAROLA INCORECTA !"},
        {false, "Secret7", false, nullptr},
        {true, "Secret7", true, nullptr},
    };
    for (const Attempt &a : attempts) {
        // Records are reset for each attempt, so the counts below cover this attempt alone.
        seam::activate();
        seam::clearInputQuery();
        seam::pushInputQueryAnswer(a.confirmed, QString::fromUtf8(a.typed));
        EXPECT_EQ(AdministratorLogin(*form, passwordPrompt), a.granted) << a.typed;
        EXPECT_EQ(access.granted(), a.granted) << a.typed;
        ASSERT_EQ(seam::inputQueryCalls().size(), 1);
        EXPECT_EQ(seam::inputQueryCalls().first().caption, "IDENTIFICARE ADMIN");
        EXPECT_EQ(seam::inputQueryCalls().first().prompt, "PAROLA :");
        if (a.message) {
            ASSERT_EQ(seam::mesajCalls().size(), 1) << a.typed;
            EXPECT_EQ(seam::mesajCalls().first().title, "Greseala!");
            EXPECT_EQ(lastMesajText(), QString::fromLatin1(a.message));
            EXPECT_EQ(seam::mesajCalls().first().kind, 1);
        } else {
            EXPECT_TRUE(seam::mesajCalls().isEmpty()) << a.typed;
        }
    }
}

TEST_F(AdminWindowTest, PasswordWithWin1250Letters)
{
    // "ă" is a letter the Windows-1250 code page holds, so this password can be stored and
    // compared.
    setPassword("Parolă", "Parolă");
    // The stored value is checked against fixed bytes read back through fromWin1250.
    EXPECT_EQ(ReadRegValue(Erori), fromWin1250(kovara::test::fromHex("6c74726c6f6f9123933e3486756150e3")));
    // Without the breve it is a different password, so it is refused.
    seam::pushInputQueryAnswer(true, QStringLiteral("Parola"));
    EXPECT_FALSE(AdministratorLogin(*form, passwordPrompt));
    seam::pushInputQueryAnswer(true, QString::fromUtf8("Parolă"));
    EXPECT_TRUE(AdministratorLogin(*form, passwordPrompt));
}

TEST_F(AdminWindowTest, EveryEncodedPasswordSurvivesTheStore)
{
    // Encoded passwords hold blanks, quotes, '=', ';', ',' and bytes above
    // 127 anywhere, first and last place included.
    for (int n = 0; n < 120; ++n) {
        // Each password is 1 to 9 characters (n % 9 + 1) from 0x21..0x7E. For example, n = 1 gives
        // 0x21 + 31 = '@' and then 0x21 + 48 = 'Q', so "@Q".
        QString typed;
        for (int i = 0; i <= n % 9; ++i)
            typed += QChar(0x21 + (n * 31 + i * 17) % 94);
        setPassword(typed.toUtf8().constData(), typed.toUtf8().constData());
        ASSERT_EQ(ReadRegValue(Erori), encodePassword(typed)) << typed.toStdString();
        seam::pushInputQueryAnswer(true, typed);
        // Access is cleared so each round starts locked and the login has to grant anew.
        access.setGranted(false);
        ASSERT_TRUE(AdministratorLogin(*form, passwordPrompt)) << typed.toStdString();
    }
}

TEST_F(AdminWindowTest, BoxesThatDifferStoreNothing)
{
    setPassword("Secret7", "Secret7");
    // Kept so later failed changes can be shown to leave the stored value alone.
    const QString stored = ReadRegValue(Erori);
    setPassword("abc", "abd");
    EXPECT_EQ(seam::mesajCalls().last().title, "Eroare la completare");
    EXPECT_EQ(lastMesajText(), "Nu ati scris parola noua la fel in cele doua casute !");
    EXPECT_EQ(seam::mesajCalls().last().kind, 1);
    EXPECT_EQ(seam::mesajCalls().last().buttons, 4);
    EXPECT_EQ(ReadRegValue(Erori), stored);
    // Texts that differ only in letter case count as different boxes.
    setPassword("abc", "ABC");
    EXPECT_EQ(ReadRegValue(Erori), stored) << "letter case counts";
    EXPECT_EQ(form->newPassword->text(), "abc") << "the boxes stay for correction";
}

TEST_F(AdminWindowTest, TwoEmptyBoxesAskToRemoveThePassword)
{
    setPassword("Secret7", "Secret7");
    const QString stored = ReadRegValue(Erori);
    // The question expected when both boxes are empty.
    const QString question = QStringLiteral("ATENTIE !") + LineBreak() +
                             QStringLiteral("Doriti sa dezactivati parola de administrator?");
    // Answers 7 and 2 each leave the stored password in place; answer 6 below clears it.
    for (int answer : {7, 2}) {
        seam::pushMesajAnswer(answer);
        setPassword("", "");
        EXPECT_EQ(seam::mesajCalls().last().title, "Eroare la completare");
        EXPECT_EQ(lastMesajText(), question);
        EXPECT_EQ(seam::mesajCalls().last().kind, 0);
        EXPECT_EQ(seam::mesajCalls().last().buttons, 3);
        EXPECT_EQ(seam::mesajCalls().last().defaultButton, kovara::BtnNu); // one Enter never removes it
        EXPECT_EQ(ReadRegValue(Erori), stored) << "answer " << answer;
    }
    seam::pushMesajAnswer(6);
    setPassword("", "");
    EXPECT_TRUE(ReadRegValue(Erori).isEmpty());

    // Once the password is removed, the login behaves as with none: a warning, no query, and
    // access granted.
    seam::activate();
    EXPECT_TRUE(AdministratorLogin(*form, passwordPrompt));
    EXPECT_TRUE(lastMesajText().endsWith(QStringLiteral("Nu aveti nici o parola!")));
    EXPECT_TRUE(seam::inputQueryCalls().isEmpty());
}

TEST_F(AdminWindowTest, LettersOutsideTheCodePageAreRefused)
{
    // Cyrillic letters have no place in Windows-1250, so the change is refused.
    setPassword("Пароль", "Пароль");
    // The refusal comes with a message of the same kind as the mismatch error.
    EXPECT_EQ(seam::mesajCalls().last().kind, 1);
    EXPECT_TRUE(ReadRegValue(Erori).isEmpty()) << "it would be stored as ??????";
}

TEST_F(AdminWindowTest, AccessAlreadyGrantedStaysAfterAChange)
{
    // With no password stored, this login grants at once.
    ASSERT_TRUE(AdministratorLogin(*form, passwordPrompt));
    setPassword("Secret7", "Secret7");
    EXPECT_TRUE(access.granted());
}

TEST_F(AdminWindowTest, MainWindowUnlocksCereriOnlyWithTheRightPassword)
{
    // The main window shares the same AccessState, so its Cereri button follows the login.
    MainWindow mainWindow(access);
    installAdministration(&mainWindow, form.get(), &passwordPrompt);
    mainWindow.setRequestListHandler([] {});
    setPassword("Secret7", "Secret7");
    // A password is stored and nobody has logged in, so the button stays locked.
    ASSERT_FALSE(mainWindow.cereriButton->isEnabled());

    seam::pushInputQueryAnswer(true, QStringLiteral("SECRET7"));
    // While access is not granted, a click runs the login; the wrong letter case is refused.
    mainWindow.AdministrareClick();
    EXPECT_FALSE(mainWindow.cereriButton->isEnabled());
    EXPECT_FALSE(access.granted());
    EXPECT_EQ(lastMesajText(), "PAROLA INCORECTA !");

    seam::pushInputQueryAnswer(true, QStringLiteral("Secret7"));
    mainWindow.AdministrareClick();
    EXPECT_TRUE(mainWindow.cereriButton->isEnabled());
    EXPECT_TRUE(access.granted());
    EXPECT_FALSE(form->isVisible()) << "the login click does not open the window";

    // The next click opens the administration window.
    mainWindow.AdministrareClick();
    EXPECT_TRUE(form->isVisible());
    // Still two queries: the third click opened the window without asking.
    EXPECT_EQ(seam::inputQueryCalls().size(), 2);
    // Closes the window through its RenuntBut button.
    form->RenuntBut->click();
    EXPECT_TRUE(mainWindow.cereriButton->isEnabled()) << "closing the window keeps access";

    // The access box locks and opens the main window's commands again.
    form->accessBox->setChecked(false);
    EXPECT_FALSE(access.granted());
    EXPECT_FALSE(mainWindow.cereriButton->isEnabled());
    form->accessBox->setChecked(true);
    EXPECT_TRUE(access.granted());
    EXPECT_TRUE(mainWindow.cereriButton->isEnabled());
}

} // namespace

// A stored fiscal code longer than the field's typing limit is shown and
// saved whole; the password boxes show "*" as the program's texts say.
TEST_F(AdminWindowTest, LongFiscalCodeKeptAndPasswordsShowStars)
{
    Constants().CF = QStringLiteral("123456789012");
    // loadFields copies Constants().CF into the CodFiscal box.
    form->loadFields();
    EXPECT_EQ(form->CodFiscal->text(), "123456789012");
    // What the box shows once the window is on screen (the platform's
    // theme would have "●"), under the program's style sheet.
    const QString sheet = qApp->styleSheet();
    // The current sheet is saved and put back at the end, so later tests see it unchanged.
    qApp->setStyleSheet(QStringLiteral("QToolTip { background-color: white; }"));
    form->show();
    PasswordDialog prompt;
    prompt.show();
    // This covers both boxes of the window and the login dialog's box; three typed letters must
    // show as three stars.
    for (QLineEdit *box : {form->newPassword, form->newPasswordAgain, prompt.passwordEdit}) {
        box->setText(QStringLiteral("abc"));
        EXPECT_EQ(box->displayText(), QStringLiteral("***")) << qPrintable(box->objectName());
    }
    form->hide();
    qApp->setStyleSheet(sheet);
}

// The window opens at its first field; Enter moves through the password
// boxes onto "Schimba parola", and Enter there presses it. With both boxes
// empty the question that removes the password comes with NU as its default.
TEST_F(AdminWindowTest, KeyboardPathOfThePasswordBoxes)
{
    // Installs the program's keyboard rules, which give Return the focus moves checked below.
    KeyboardRules::installEverywhere();
    setPassword("Secret7", "Secret7");
    const QString stored = ReadRegValue(Erori);
    form->show();
    form->activateWindow();
    // Focus checks only mean something once the window is active, so the test stops here
    // otherwise.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->newPassword);
    QTest::keyClick(form->newPassword, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->newPasswordAgain);
    QTest::keyClick(form->newPasswordAgain, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->SchimbaBut);
    // The button shows that it holds the focus, as after Tab.
    EXPECT_TRUE(form->testAttribute(Qt::WA_KeyboardFocusChange));
    // Answer 7, as in the empty-boxes test above, keeps the stored password.
    seam::pushMesajAnswer(7);
    // Counting from here shows that exactly one new message came from the Return press.
    const qsizetype before = seam::mesajCalls().size();
    QTest::keyClick(form->SchimbaBut, Qt::Key_Return);
    ASSERT_EQ(seam::mesajCalls().size(), before + 1);
    EXPECT_EQ(seam::mesajCalls().last().defaultButton, kovara::BtnNu);
    EXPECT_EQ(ReadRegValue(Erori), stored);
    form->hide();
}

namespace {

// "Jurnal" shows once the journal is installed, comes after "Modele de
// Listare" in the keyboard's order, and opens the journal window.
TEST_F(AdminWindowTest, JournalButtonOpensTheJournal)
{
    // The button stays hidden until installJournal runs.
    EXPECT_FALSE(form->JurnalBut->isVisibleTo(form.get()));
    installJournal(form.get());
    EXPECT_TRUE(form->JurnalBut->isVisibleTo(form.get()));
    // In the focus chain, Jurnal comes right after the models button.
    EXPECT_EQ(form->ModeleBut->nextInFocusChain(), form->JurnalBut);
    QString shown;
    // This zero-delay timer fires while the click below is still running. It takes the title of
    // the visible JournalWindow dialog and rejects the dialog so the click returns.
    QTimer::singleShot(0, [&] {
        for (QDialog *d : form->findChildren<QDialog *>())
            if (d->isVisible() && d->objectName() == QLatin1String("JournalWindow")) {
                shown = d->windowTitle();
                d->reject();
            }
    });
    // A guard: any modal widget still open after five seconds is closed so a failing run ends.
    QTimer::singleShot(5000, [] { // never left waiting
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // The first timer runs during this click, so shown is filled before the check below.
    form->JurnalBut->click();
    EXPECT_EQ(shown, QStringLiteral("Jurnalul modificarilor"));
}

} // namespace
