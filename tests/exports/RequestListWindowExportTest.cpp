// "Exporta tabelul" in the request list window: the rows listed, in the
// window's order, opened afterwards; the current row and the window as they
// were; a failure shown with the file's name and nothing opened.

#include "../requests/RequestListFixture.h"
#include "XlsReader.h"
#include "app/RequestsWiring.h"
#include "requests/ui/CereriModel.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/OpenDocument.h"
#include "shell/ui/TestSeam.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kovara;

namespace {

// Every request below is dated in this year, read once when the test program starts, so the rows'
// dates move with the day the tests run.
const int Y = QDate::currentDate().year();

class ExportButton : public kovara::test::RequestData
{
protected:
    void SetUp() override
    {
        RequestData::SetUp();
        seam::activate();
        openseam::activate();
        // Four requests, and ALBU DAN is the only one of kind "4"; the export checked below lists
        // the three others.
        add({{1, {Y, 1, 10}, 1, "3", "POPESCU ION", "1800101000001"},
             {2, {Y, 2, 10}, 2, "3", QString::fromUtf8("BĂLAN MARIA"), "2800101000002"},
             {3, {Y, 3, 10}, 3, "4", "ALBU DAN", "1900101000003"},
             {4, {Y, 4, 10}, 4, "3", "ZAMFIR ANA", "2900101000004"}});
        window = std::make_unique<RequestListWindow>();
        connectRequestListCommands(window.get());
        window->kindSelector->setCurrentIndex(2);
        window->prepareOpen();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        openseam::deactivate();
        seam::deactivate();
        RequestData::TearDown();
    }

    // Paths of the documents the open seam recorded, in the order they were asked for; the tests
    // compare them with the expected destination.
    static QStringList openedPaths()
    {
        QStringList paths;
        for (const auto &r : openseam::requests())
            paths << r.path;
        return paths;
    }

    // Id of the window's current request, compared before and after an export to show the current
    // row was not moved.
    qint64 current() { return window->list().integer("IDCERERE"); }

    std::unique_ptr<RequestListWindow> window;
};

TEST_F(ExportButton, ExportsTheListedRowsInTheWindowsOrderAndOpensTheResult)
{
    // Sorted by applicant, the listed rows read BĂLAN MARIA, POPESCU ION, ZAMFIR ANA. Row 1,
    // picked next, is therefore POPESCU ION rather than the first row, which a reset of the
    // current row would land on.
    window->SortBy(2); // "Solicitant"
    window->requestGrid->setCurrentIndex(window->model()->index(1, 0));
    const qint64 before = current();
    ASSERT_TRUE(window->ExportBut->isEnabled());
    QTest::mouseClick(window->ExportBut, Qt::LeftButton);

    EXPECT_TRUE(seam::errorsShown().isEmpty()) << seam::errorsShown().value(0).toStdString();
    // The export is written as Dest0.xls in the program folder, and exactly one open request for
    // that path must follow.
    const QString dest = QDir(ProgramDir()).filePath(QStringLiteral("Dest0.xls"));
    ASSERT_EQ(openedPaths(), QStringList{dest});
    EXPECT_EQ(QDir::fromNativeSeparators(openseam::requests()[0].workingDir),
              QDir::fromNativeSeparators(ProgramDir())); // the list export opens in the program folder
    EXPECT_EQ(current(), before);
    EXPECT_EQ(window->requestGrid->currentIndex().row(), 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->requestGrid->updatesEnabled());

    // Only the workbook checks below depend on python3-xlrd; the window and opening checks above
    // have already run.
    KOVARA_NEEDS(kovara::test::xlrdAvailable(), "python3-xlrd");
    const kovara::test::XlrdSheet s = kovara::test::readWithXlrd(dest).value(0);
    // Five rows: the three listed requests sit on rows 2 to 4 in the window's sorted order, and
    // the last one's first cell holds 3.
    ASSERT_EQ(s.nrows, 5);
    EXPECT_EQ(s.at(2, 3).value.toString(), QString::fromUtf8("BĂLAN MARIA"));
    EXPECT_EQ(s.at(3, 3).value.toString(), QStringLiteral("POPESCU ION"));
    EXPECT_EQ(s.at(4, 3).value.toString(), QStringLiteral("ZAMFIR ANA"));
    EXPECT_EQ(s.at(4, 0).value.toDouble(), 3);

    // A second export, the first result still there: the files are reused.
    QTest::mouseClick(window->ExportBut, Qt::LeftButton);
    // Each click opens its result, so there are two opened paths after the second export.
    EXPECT_EQ(openedPaths().size(), 2);
}

TEST_F(ExportButton, ATemplateThatCannotBeWrittenIsNamedAndNothingOpens)
{
    const qint64 before = current();
    // The data folder is pinned to its current value while the program folder points at a folder
    // that does not exist. Both are put back right after the click, so the checks and later tests
    // see them as before.
    setDataDir(DataDir());
    setProgramDir(scratch.file("lipsa")); // a program folder that is not there
    QTest::mouseClick(window->ExportBut, Qt::LeftButton);
    setProgramDir(scratch.path());
    setDataDir(QString());
    // There is one error, naming the template Exp0.xls, and no document is opened; the current
    // request, the enabled window and the grid's updates are as before.
    ASSERT_EQ(seam::errorsShown().size(), 1);
    EXPECT_TRUE(seam::errorsShown().first().contains(QStringLiteral("Exp0.xls")))
        << seam::errorsShown().first().toStdString();
    EXPECT_TRUE(openedPaths().isEmpty());
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->requestGrid->updatesEnabled());
}

} // namespace
