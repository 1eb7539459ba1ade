// The report menu's document commands as the clerk runs them: the menu
// entry, the selection dialog driven with the keyboard, the document that
// the desktop is asked to open (recorded by the open seam), or the message.

#include "DocumentRows.h"
#include "app/MainWindow.h"
#include "base/Paths.h"
#include "data/Settings.h"
#include "documents/Models.h"
#include "documents/ui/DispositionMenus.h"
#include "shell/AccessState.h"
#include "shell/MesajRules.h"
#include "shell/OpenDocument.h"
#include "shell/ui/DispositionRangeDialog.h"
#include "shell/ui/SemesterDialog.h"
#include "shell/ui/TestSeam.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// Each entry is the path of menu titles that main.menuAction resolves to a QAction.
const QStringList NewbornEntry = {"Rapoarte", "Alocatie pentru copii nou-nascuti", "Listare Dispozitii"};
const QStringList LayetteEntry = {"Rapoarte", "Trusou pentru nou-nascuti", "Listare Dispozitii"};
const QStringList StatisticsEntry = {"Rapoarte", "Trusou pentru nou-nascuti",
                                     "Situatie statistica semestriala"};

// The key goes to whichever widget has focus, so it depends on the dialog being active, which
// run() waits for.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

void type(const QString &text)
{
    QWidget *field = QApplication::focusWidget();
    // Ctrl+A selects the current contents so the typed text replaces them. range() then relies on
    // Return moving focus from the first field to the next.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    press(Qt::Key_Return);
}

class DispositionMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both seams record instead of acting: messages go to seam::mesajCalls and openings go to
        // openseam::requests. The tests read those lists.
        seam::activate();
        openseam::activate();
        WriteSettings("CONSTANTE", {{"PRIMARIA", "SACELE"}, {"LOCALIT", "Sacele"}, {"JUDET", "BRASOV"}});
        LoadConstants();
        // Templates are extracted into the data folder so that the commands find them. The refusal
        // case then deletes Disp4.rtf from there.
        ExtractModels(DataDir());
        installDispositionCommands(&main, &rangeDialog, &semesterDialog);
        // Access is granted so the menu actions are enabled, which run() asserts.
        main.SetAccess(true);
        const int y = QDate::currentDate().year();
        // Two newborn rows (tip 3) with disposition numbers 3 and 7, whose request numbers run the
        // other way (9 and 4). There is also a layette row numbered 3 with two children. All are
        // dated in January of the current year, so they fall in this year's first semester.
        folder.add({.nr = 9, .tip = "3", .nrdisp = 3, .datadisp = QDate(y, 1, 10), .subsemn = "NOUA"});
        folder.add({.nr = 4, .tip = "3", .nrdisp = 7, .datadisp = QDate(y, 1, 11), .subsemn = "PATRA"});
        folder.add({.nr = 5,
                    .tip = "4",
                    .nrdisp = 3,
                    .datadisp = QDate(y, 1, 10),
                    .subsemn = "TRUSOU",
                    .children = {"A", "B"},
                    .codes = {"5200312123455", "8200312123450"}});
    }
    void TearDown() override
    {
        // The seams are switched off in reverse order of SetUp.
        openseam::deactivate();
        seam::deactivate();
    }

    // Runs the menu entry; `drive` works the dialog it shows (if any is up).
    void run(const QStringList &entry, QDialog *dialog, const std::function<void()> &drive)
    {
        // The timer is queued before trigger(). It fires inside the modal dialog's event loop,
        // which is the only point where drive can act. If the command shows no dialog, drive is
        // skipped. If drive leaves the dialog open, reject() ends exec() so the test cannot hang.
        QTimer::singleShot(0, dialog, [dialog, drive] {
            if (dialog->isVisible()) {
                QApplication::setActiveWindow(dialog);
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                drive();
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        QAction *action = main.menuAction(entry);
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    // First, last, copies, each typed and confirmed with Enter.
    std::function<void()> range(const QString &first, const QString &last, int copies)
    {
        // The number of copies is set on the spin box directly rather than typed. The final Return
        // accepts the dialog.
        return [=, this] {
            type(first);
            type(last);
            rangeDialog.copies->setValue(copies);
            press(Qt::Key_Return);
        };
    }

    DocumentFolder folder;
    DispositionRangeDialog rangeDialog;
    SemesterDialog semesterDialog;
    // access is declared before main, so it is constructed first and is alive when MainWindow
    // receives it by reference.
    AccessState access;
    MainWindow main{access};
};

// The dispositions of the newborn allowance in the order of their request
// numbers, two copies of each, written to Dispozitie1.rtf (numbered from 1)
// and opened; with Dispozitie1.rtf held open, the next run writes
// Dispozitie2.rtf.
TEST_F(DispositionMenu, NewbornDispositionsThroughTheRangeDialog)
{
    run(NewbornEntry, &rangeDialog, range("1", "10", 2));
    EXPECT_EQ(rangeDialog.titleLine()->text(), "Listare Dispozitii");
    ASSERT_EQ(openseam::requests().size(), 1);
    const QString first = ProgramDir() + "/Dispozitie1.rtf";
    // The document is opened with the program folder as its working directory.
    EXPECT_EQ(QDir::fromNativeSeparators(openseam::requests()[0].path), QDir::fromNativeSeparators(first));
    EXPECT_EQ(QDir::fromNativeSeparators(openseam::requests()[0].workingDir),
              QDir::fromNativeSeparators(ProgramDir()));
    const QByteArray doc = readAll(first);
    // Within each disposition, two copies need one "\page". Then one "\par \page" separates the
    // two dispositions, so three page breaks appear in all.
    EXPECT_EQ(doc.count("\\page"), 3); // 2 dispositions x 2 copies
    // PATRA has request number 4 and NOUA 9, so PATRA comes first, even though its disposition
    // number is the higher one.
    EXPECT_LT(doc.indexOf("PATRA"), doc.indexOf("NOUA"));
    EXPECT_TRUE(seam::mesajCalls().isEmpty());
    // The copies entered in the dialog are stored in the settings as NREX.
    EXPECT_EQ(ReadSetting("CONSTANTE", "NREX"), "2");

    QFile::remove(first);
    // A folder with the document's name cannot be replaced by a file, so the next run moves on to
    // Dispozitie2.rtf.
    QDir().mkpath(first + "/held"); // cannot be deleted
    run(NewbornEntry, &rangeDialog, range("3", "3", 1));
    ASSERT_EQ(openseam::requests().size(), 2);
    EXPECT_EQ(QDir::fromNativeSeparators(openseam::requests()[1].path),
              QDir::fromNativeSeparators(ProgramDir() + "/Dispozitie2.rtf"));
}

#ifndef Q_OS_WIN
// A desktop with no program for .rtf: the document is written all the same
// and the message names it and the folder it is in, never silence.
TEST_F(DispositionMenu, NoProgramForTheDocumentIsSaid)
{
    ScratchDir bin;
    // The xdg-mime stub prints application/rtf only when its second argument is filetype, and
    // prints nothing for anything else. The type is therefore known but no application is.
    writeAll(bin.file("xdg-mime"), "#!/bin/sh\n[ \"$2\" = filetype ] && echo application/rtf\nexit 0\n");
    writeAll(bin.file("xdg-open"), "#!/bin/sh\nexit 0\n");
    for (const char *tool : {"xdg-mime", "xdg-open"})
        QFile::setPermissions(bin.file(tool), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    // The recording seam is switched off so the real opening path runs, using the stub tools put
    // first on PATH.
    openseam::deactivate();
    run(NewbornEntry, &rangeDialog, range("1", "10", 1));
    qputenv("PATH", path);
    const QString written = ProgramDir() + "/Dispozitie1.rtf";
    EXPECT_TRUE(QFileInfo::exists(written));
    ASSERT_EQ(seam::errorsShown().size(), 1);
    EXPECT_EQ(seam::errorsShown()[0], NoApplicationText(written));
    // The message gives the file name, then the absolute program folder in native form.
    EXPECT_EQ(seam::errorsShown()[0],
              "Fisierul Dispozitie1.rtf a fost scris, dar pe acest calculator nu exista niciun program care "
              "sa deschida fisierele .rtf.\r\nIl gasiti in dosarul:\r\n" +
                  QDir::toNativeSeparators(QFileInfo(ProgramDir()).absoluteFilePath()));
}
#endif

TEST_F(DispositionMenu, RefusalsAreShownAndNothingIsOpened)
{
    const struct
    {
        QStringList entry;
        std::function<void()> before;
        QString first, last;
        QString title, text;
    } cases[] = {
        {NewbornEntry, [] {}, "20", "30", "Listare Dispozitii",
         "Nu exista nici o dispozitie cu numarul intre 20 si 30."},
        {LayetteEntry, [] { QFile::remove(DataDir() + "/Disp4.rtf"); }, "1", "9", "Vizualizare dispozitie",
         "Lipseste fisierul " + NativePath(DataDir() + "/Disp4.rtf") +
             "\r\nSalvati datele si reinstalati programul!"},
    };
    for (const auto &c : cases) {
        // before() runs ahead of the dialog. The layette case uses it to delete the template, so
        // the run fails at that point rather than over the range.
        c.before();
        // The seam is activated afresh for each case. Each case then expects exactly one recorded
        // message, the one its own run produced.
        seam::activate();
        run(c.entry, &rangeDialog, range(c.first, c.last, 1));
        ASSERT_EQ(seam::mesajCalls().size(), 1) << c.title.toStdString();
        EXPECT_EQ(seam::mesajCalls()[0].title, c.title);
        EXPECT_EQ(seam::mesajCalls()[0].text, c.text);
        EXPECT_EQ(seam::mesajCalls()[0].kind, KindEroare);
        EXPECT_EQ(seam::mesajCalls()[0].buttons, BtnOk);
    }
    EXPECT_TRUE(openseam::requests().isEmpty());

    // A cancelled dialog makes nothing and says nothing.
    seam::activate();
    // Escape closes the range dialog. With no range confirmed, no message is shown and nothing is
    // opened.
    run(NewbornEntry, &rangeDialog, [] { press(Qt::Key_Escape); });
    EXPECT_TRUE(seam::mesajCalls().isEmpty());
    EXPECT_TRUE(openseam::requests().isEmpty());
}

TEST_F(DispositionMenu, LayetteDispositionsWithTheRangeDialogTitle)
{
    run(LayetteEntry, &rangeDialog, range("3", "3", 1));
    // The same range dialog is reused. Its title line shows which command opened it.
    EXPECT_EQ(rangeDialog.titleLine()->text(), "Listare Dispozitii Trusou");
    ASSERT_EQ(openseam::requests().size(), 1);
    const QByteArray doc = readAll(openseam::requests()[0].path);
    // Only the layette row is numbered 3 among layettes. Its two children and their codes reach
    // the document in capitals.
    EXPECT_TRUE(doc.contains("A COPIILOR  A, CNP 5200312123455, B, CNP 8200312123450, ")) << doc.constData();
    EXPECT_TRUE(doc.contains("NUMITA TRUSOU"));
}

TEST_F(DispositionMenu, SemesterStatisticsThroughTheSemesterDialog)
{
    SemesterDialog *dialog = &semesterDialog;
    // No template: the one the installation supplies is written first, and
    // the document opened.
    run(StatisticsEntry, dialog, [] {
        // With the data folder lacking the statistics template, two Returns accept the defaults.
        // The template supplied by the installation is written, then the document is made.
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(seam::mesajCalls().isEmpty());
    ASSERT_EQ(openseam::requests().size(), 1);
    EXPECT_EQ(readAll(DataDir() + "/Statistic.rtf"), readAll(test::sourcePath("install/Data/Statistic.rtf")));
    // The first document is removed and the open requests are cleared, so the next run is again
    // the first request and can take Statistica1.rtf.
    QFile::remove(openseam::requests()[0].path);
    openseam::activate();

    writeAll(DataDir() + "/Statistic.rtf",
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n"
             "\\pard [LOCALITATE] [SEMESTRU] [ANUL] [NRCOPII] [MASC] [FEM]\\par\r\n}\r\n");
    run(StatisticsEntry, dialog, [] {
        // The template separates the figures with spaces. The expected "2 1 1" is the layette
        // row's two children, whose codes start with 5 and 8.
        press(Qt::Key_Return); // the first semester, this year
        press(Qt::Key_Return);
    });
    ASSERT_EQ(openseam::requests().size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(openseam::requests()[0].path),
              QDir::fromNativeSeparators(ProgramDir() + "/Statistica1.rtf"));
    const QString y = QString::number(QDate::currentDate().year());
    EXPECT_TRUE(readAll(ProgramDir() + "/Statistica1.rtf").contains(("SACELE 1 " + y + " 2 1 1").toLatin1()));

    run(StatisticsEntry, dialog, [] {
        // Down selects the second semester. The January rows fall outside it, so every count is 0.
        press(Qt::Key_Down); // the second semester
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    ASSERT_EQ(openseam::requests().size(), 2);
    EXPECT_TRUE(readAll(openseam::requests()[1].path).contains(("SACELE 2 " + y + " 0 0 0").toLatin1()));
}

} // namespace
