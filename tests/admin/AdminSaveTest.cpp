/*
 * Drives the administration window of AdminWindowTest's fixture through saving the municipality
 * constants. It covers the fiscal code check with its balloon, the directorate and pending-term
 * fields written only when set or changed, the ways of closing without saving, the county list and
 * the password prompt. Save tests fill every field, click Salveaza or press Enter, then read both
 * the settings file and the constants in memory. A refused save must leave the file exactly as it
 * was.
 */
#include "AdminFixture.h"
#include "shell/ui/UiHelpers.h"
#include "widgets/Balloon.h"
#include "widgets/MaskedNumberEdit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace kovara;
using namespace kovara::test;

namespace {

// The nine constant keys, in the same order as the expected values of
// RightFiscalCodeWritesTheNineKeysAndCloses, which pairs them by index.
const char *const constantKeys[] = {"PRIMARIA", "LOCALIT",  "JUDET",  "PRIMAR", "SECRETAR",
                                    "DIRECTOR", "INTOCMIT", "AVIZAT", "CF"};

class AdminSave : public AdminWindowTest
{
protected:
    void fill(const char *cf)
    {
        form->PrimariaEd->setText(QStringLiteral("PRIMARIA COMUNEI VALEA"));
        form->LocalitEd->setText(QStringLiteral("Valea"));
        // Entry 12 of the county list is "CLUJ" (see CountyListAndStoredCountyInLowerCase), so a
        // save stores JUDET as "CLUJ".
        form->Judet->setCurrentIndex(12);
        form->CodFiscal->setText(QString::fromLatin1(cf));
        form->Primar->setText(QStringLiteral("Ion Popescu"));
        form->Secretar->setText(QStringLiteral("Ana Ionescu"));
        form->DirectorEd->setText(QStringLiteral("Dan Pop"));
        form->IntocmitEd->setText(QStringLiteral("Maria Stan"));
        form->AvizatEd->setText(QStringLiteral("Radu Vlad"));
    }
};

TEST_F(AdminSave, WrongFiscalCodePointsAtTheFieldAndSavesNothing)
{
    // Each of these fiscal codes, the empty one included, must be refused; the balloon is hidden
    // at the end of every pass so the next pass checks a fresh one.
    for (const char *cf : {"0", "1234", "", "12"}) {
        form->show();
        fill(cf);
        form->SalveazaBut->click();
        ASSERT_NE(ProblemBalloon(), nullptr);
        EXPECT_TRUE(ProblemBalloon()->isVisible()) << cf;
        EXPECT_EQ(ProblemBalloon()->text(), "Cod Fiscal incorect!");
        EXPECT_TRUE(form->isVisible()) << "the window stays open";
        // No settings file exists before the first accepted save, so its absence shows the refused
        // save wrote nothing.
        EXPECT_FALSE(QFile::exists(SettingsPath())) << cf;
        EXPECT_TRUE(Constants().PRIMAR.isEmpty()) << "the record is untouched";
        ProblemBalloon()->hide();
    }
    // A refused code goes only to the balloon, never to the general error display.
    EXPECT_TRUE(seam::errorsShown().isEmpty());
}

TEST_F(AdminSave, RightFiscalCodeWritesTheNineKeysAndCloses)
{
    form->show();
    fill("1235");
    form->SalveazaBut->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(seam::errorsShown().isEmpty());
    const QString expected[] = {"PRIMARIA COMUNEI VALEA",
                                "Valea",
                                "CLUJ",
                                "Ion Popescu",
                                "Ana Ionescu",
                                "Dan Pop",
                                "Maria Stan",
                                "Radu Vlad",
                                "1235"};
    // Each of the nine keys is read back through ReadSetting and compared with the value fill
    // typed, in capitals for the county.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QLatin1String(constantKeys[i])), expected[i])
            << constantKeys[i];
    EXPECT_EQ(Constants().JUDET, "CLUJ");
    EXPECT_EQ(Constants().CF, "1235");
    const QByteArray file = readAll(SettingsPath());
    // The raw file must also hold each key as "KEY=", beyond what ReadSetting returns.
    for (const char *key : constantKeys)
        EXPECT_TRUE(file.contains(QByteArray(key) + '=')) << key;
}

TEST_F(AdminSave, EnterInTheLastFieldSaves)
{
    form->show();
    fill("RO1235");
    form->CodFiscal->setText(QStringLiteral("1235"));
    // Enter in AvizatEd does not save, because the directorate fields come after it; Enter in
    // DenumDmEd, the last of them, does.
    QTest::keyClick(form->AvizatEd, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << "the directorates follow";
    QTest::keyClick(form->DenumDmEd, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("AVIZAT")), "Radu Vlad");
}

// The directorates of annex 3: written once set (and read back), never
// written to a settings file that does not need them.
TEST_F(AdminSave, DirectoratesWrittenOnlyOnceSet)
{
    form->show();
    fill("1235");
    form->SalveazaBut->click();
    ASSERT_FALSE(form->isVisible());
    // After a save that left the directorates empty, none of their four keys is in the file.
    for (const char *key : {"CODDG", "DENUMDG", "CODDM", "DENUMDM"})
        EXPECT_FALSE(readAll(SettingsPath()).contains(QByteArray(key) + '=')) << key;

    form->show();
    EXPECT_TRUE(form->CodDgEd->text().isEmpty());
    form->CodDgEd->setText(QStringLiteral("4263501"));
    form->DenumDgEd->setText(QStringLiteral("DGASPC Cluj"));
    form->DenumDmEd->setText(QStringLiteral("AJPIS Cluj"));
    form->SalveazaBut->click();
    ASSERT_FALSE(form->isVisible());
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("CODDG")), "4263501");
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("DENUMDG")), "DGASPC Cluj");
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("DENUMDM")), "AJPIS Cluj");
    // CODDM stays unwritten even though the other three directorate keys are now in the file, and
    // ReadConstants gives it as the empty text.
    EXPECT_FALSE(readAll(SettingsPath()).contains("CODDM="));
    const MunicipalityConstants read = ReadConstants(SettingsPath());
    EXPECT_EQ(read.CODDG, "4263501");
    EXPECT_EQ(read.DENUMDG, "DGASPC Cluj");
    EXPECT_EQ(read.CODDM, "");
    EXPECT_EQ(read.DENUMDM, "AJPIS Cluj");
    form->show();
    EXPECT_EQ(form->DenumDgEd->text(), "DGASPC Cluj");
    // reject closes the window without saving, so this last opening leaves the file as it is.
    form->reject();
}

// The terms of "De rezolvat": the defaults shown and not written while
// unchanged; a value outside its range pointed at and nothing saved; a
// changed value written and in force.
TEST_F(AdminSave, PendingTermsCheckedAndWrittenOnlyWhenChanged)
{
    form->show();
    // The defaults 30 and 7 are shown even though the file holds neither key.
    EXPECT_EQ(form->ZileDispEd->text(), "30");
    EXPECT_EQ(form->ZileSalvEd->text(), "7");
    fill("1235");
    form->SalveazaBut->click();
    ASSERT_FALSE(form->isVisible());
    QByteArray file = readAll(SettingsPath());
    EXPECT_FALSE(file.contains("ZILEDISP"));
    EXPECT_FALSE(file.contains("ZILESALV"));

    // Each row gives both terms and says which one is out of range: ZileDisp must be 1 to 365 and
    // ZileSalv 1 to 90, so "366" and "91" are refused while "30" and "7" pass. dispRefused names
    // the field that must receive the focus.
    const struct
    {
        const char *disp, *salv;
        bool dispRefused;
        const char *problem;
    } refused[] = {
        {"0", "7", true, "Numar de zile incorect! Scrieti un numar intreg intre 1 si 365."},
        {"", "7", true, "Numar de zile incorect! Scrieti un numar intreg intre 1 si 365."},
        {"366", "7", true, "Numar de zile incorect! Scrieti un numar intreg intre 1 si 365."},
        {"30", "0", false, "Numar de zile incorect! Scrieti un numar intreg intre 1 si 90."},
        {"30", "91", false, "Numar de zile incorect! Scrieti un numar intreg intre 1 si 90."},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(std::string(r.disp) + "/" + r.salv);
        form->show();
        form->ZileDispEd->setText(QString::fromLatin1(r.disp));
        form->ZileSalvEd->setText(QString::fromLatin1(r.salv));
        form->SalveazaBut->click();
        ASSERT_NE(ProblemBalloon(), nullptr);
        EXPECT_TRUE(ProblemBalloon()->isVisible());
        EXPECT_EQ(ProblemBalloon()->text(), QString::fromLatin1(r.problem));
        EXPECT_EQ(form->focusWidget(),
                  r.dispRefused ? static_cast<QWidget *>(form->ZileDispEd) : form->ZileSalvEd);
        EXPECT_TRUE(form->isVisible());
        // The file stays byte for byte as it was after the first save, and ZILEDISP in memory
        // stays 30.
        EXPECT_EQ(readAll(SettingsPath()), file);
        EXPECT_EQ(Constants().ZILEDISP, 30);
        ProblemBalloon()->hide();
        form->close();
    }

    form->show();
    form->ZileDispEd->setText(QStringLiteral("45"));
    form->ZileSalvEd->setText(QStringLiteral("14"));
    // The terms now differ from the defaults, so both keys are written and take effect in
    // Constants at once.
    QTest::keyClick(form->ZileSalvEd, Qt::Key_Return); // the terms' last field saves as well
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("ZILEDISP")), "45");
    EXPECT_EQ(ReadSetting(QStringLiteral("CONSTANTE"), QStringLiteral("ZILESALV")), "14");
    EXPECT_EQ(Constants().ZILEDISP, 45);
    EXPECT_EQ(Constants().ZILESALV, 14);
    form->show();
    EXPECT_EQ(form->ZileDispEd->text(), "45");
    EXPECT_TRUE(seam::errorsShown().isEmpty());
}

TEST_F(AdminSave, ClosingInAnyWayDropsEdits)
{
    // PRIMAR is stored and loaded first, so the window opens showing "Ion".
    WriteSetting(QStringLiteral("CONSTANTE"), QStringLiteral("PRIMAR"), QStringLiteral("Ion"));
    LoadConstants();
    const QByteArray before = readAll(SettingsPath());
    // The three ways of closing: the Renunt button, Escape in a field, and the window's own close.
    const std::function<void()> closers[] = {
        [&] { form->RenuntBut->click(); },
        [&] { QTest::keyClick(form->Primar, Qt::Key_Escape); },
        [&] { form->close(); },
    };
    for (const auto &closeWindow : closers) {
        form->show();
        EXPECT_EQ(form->Primar->text(), "Ion");
        form->Primar->setText(QStringLiteral("Vasile"));
        // The constant is also changed in memory, so each closing must bring back "Ion" there, in
        // the field and in the unchanged file.
        Constants().PRIMAR = QStringLiteral("changed in memory");
        closeWindow();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(readAll(SettingsPath()), before);
        EXPECT_EQ(Constants().PRIMAR, "Ion");
        EXPECT_EQ(form->Primar->text(), "Ion");
    }
}

TEST_F(AdminSave, CountyListAndStoredCountyInLowerCase)
{
    // 42 counties, from ALBA at 0 through CLUJ at 12 to BUCURESTI at 41, chosen only from the
    // list.
    ASSERT_EQ(form->Judet->count(), 42);
    EXPECT_EQ(form->Judet->itemText(0), "ALBA");
    EXPECT_EQ(form->Judet->itemText(12), "CLUJ");
    EXPECT_EQ(form->Judet->itemText(41), "BUCURESTI");
    EXPECT_FALSE(form->Judet->isEditable());
    // A stored "satu-mare" selects "SATU-MARE" because the match ignores letter case; a county not
    // in the list selects no entry (index -1).
    WriteSetting(QStringLiteral("CONSTANTE"), QStringLiteral("JUDET"), QStringLiteral("satu-mare"));
    LoadConstants();
    form->show();
    EXPECT_EQ(form->Judet->currentText(), "SATU-MARE");
    form->close();
    WriteSetting(QStringLiteral("CONSTANTE"), QStringLiteral("JUDET"), QStringLiteral("Atlantida"));
    LoadConstants();
    form->show();
    EXPECT_EQ(form->Judet->currentIndex(), -1);
}

TEST_F(AdminSave, EnterInTheSecondPasswordBoxOnlyMovesOn)
{
    form->show();
    form->newPassword->setText(QStringLiteral("abc"));
    form->newPasswordAgain->setText(QStringLiteral("abc"));
    // Enter here must record no error in Erori and show no message box, and the window stays open.
    QTest::keyClick(form->newPasswordAgain, Qt::Key_Return);
    EXPECT_TRUE(ReadRegValue(Erori).isEmpty());
    EXPECT_TRUE(seam::mesajCalls().isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AdminSave, FiscalCodeFieldIsTheMaskedField)
{
    // The masked field allows 10 integer digits and no decimals, hence a length limit of 10.
    EXPECT_EQ(form->CodFiscal->MaskInt(), 10);
    EXPECT_EQ(form->CodFiscal->MaskZec(), 0);
    EXPECT_EQ(form->CodFiscal->maxLength(), 10);
    EXPECT_EQ(form->newPassword->maxLength(), 32);
    EXPECT_EQ(form->newPasswordAgain->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->windowTitle(), "Administrator program");
}

TEST(PasswordPrompt, ConfirmAndCancel)
{
    PasswordDialog prompt;
    prompt.passwordEdit->setText(QStringLiteral("left over"));
    // prepare sets the title and the label and clears the text left over from before.
    prompt.prepare(QStringLiteral("IDENTIFICARE ADMIN"), QStringLiteral("PAROLA :"));
    EXPECT_EQ(prompt.windowTitle(), "IDENTIFICARE ADMIN");
    EXPECT_EQ(prompt.promptLabel->text(), "PAROLA :");
    EXPECT_TRUE(prompt.passwordEdit->text().isEmpty());
    EXPECT_EQ(prompt.passwordEdit->echoMode(), QLineEdit::Password);

    prompt.open();
    QTest::keyClicks(prompt.passwordEdit, QStringLiteral("Secret7"));
    // Enter accepts the prompt and keeps the typed text for the caller.
    QTest::keyClick(prompt.passwordEdit, Qt::Key_Return);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.passwordEdit->text(), "Secret7");

    // Escape, the Renunt button and closing each leave the prompt rejected.
    const std::function<void()> cancels[] = {
        [&] { QTest::keyClick(prompt.passwordEdit, Qt::Key_Escape); },
        [&] { prompt.RenuntBut->click(); },
        [&] { prompt.close(); },
    };
    for (const auto &cancel : cancels) {
        prompt.prepare(QStringLiteral("X"), QStringLiteral("Y"));
        prompt.open();
        QTest::keyClicks(prompt.passwordEdit, QStringLiteral("abc"));
        cancel();
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(prompt.result(), QDialog::Rejected);
    }
}

TEST(PasswordPrompt, SeamWithoutAnswerIsCancelled)
{
    // With the seam active and no answer queued, AskPassword returns an unconfirmed empty result
    // and records exactly one call; the seam is turned off again at the end.
    seam::activate();
    seam::clearInputQuery();
    PasswordDialog prompt;
    const InputQueryResult r = AskPassword(prompt, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_FALSE(r.confirmed);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_EQ(seam::inputQueryCalls().size(), 1);
    seam::deactivate();
}

} // namespace
