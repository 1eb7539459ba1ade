/*
 * Tests for reading and writing keys of the program's settings file, loading and saving the
 * municipality constants, the two day terms, the county list, and the registry values. Each
 * SettingsTest points the program folder at a fresh scratch folder with an empty Data subfolder,
 * so SettingsPath resolves there and every test starts without a settings file. Constants() is one
 * object shared by every test, so each test either assigns it or loads it before checking it.
 * RegistryTest redirects the registry values to an ini file in its own scratch folder and clears
 * the redirect in TearDown.
 */
#include "data/Settings.h"
#include "TestSupport.h"
#include "base/Error.h"
#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovara;
using kovara::test::readAll;
using kovara::test::ScratchDir;
using kovara::test::writeAll;

namespace {

// A settings file as Windows writes it: CR LF, Windows-1250 letters,
// backslashes, commas, quotes, comments, keys in mixed case.
const QByteArray kWindowsIni("; Setari Kovara\r\n"
                             "[CONSTANTE]\r\n"
                             "PRIMARIA=PRIMARIA COMUNEI S\xC2NMART\r\n"
                             "Localit = Bra\xBAov  \r\n"
                             "judet=brasov\r\n"
                             "Primar=\"  Ion \xDE\x65pe\xBA \"\r\n"
                             "CF=0012345\r\n"
                             "Cale=C:\\Kovara\\Data\\\r\n"
                             "Lista=a,b, c\r\n"
                             "Formula=x=y+1\r\n"
                             "\r\n"
                             "; contoare\r\n"
                             "[index]\r\n"
                             "IdCerere=17\r\n"
                             "\r\n"
                             "[VAR]\r\n"
                             "CUANTUM=204\r\n");

class SettingsTest : public ::testing::Test
{
protected:
    // The program folder is set before Data is created, so the settings path resolves into this
    // test's scratch folder; no settings file is written here.
    void SetUp() override
    {
        setProgramDir(m_dir.path());
        QDir(m_dir.path()).mkdir("Data");
    }
    QString dataFile(const QString &name) const { return m_dir.path() + "/Data/" + name; }
    QStringList dataEntries() const
    {
        // Hidden is included so a leftover temporary whose name starts with a dot would still show
        // up in the comparisons.
        QStringList names =
            QDir(m_dir.path() + "/Data").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(".kovara-scriere"); // the folder's writer lock, taken by every write
        return names;
    }

    ScratchDir m_dir;
};

TEST_F(SettingsTest, PathIsInTheDataFolder)
{
    // fromNativeSeparators lets a path given with native separators still match the slash-built
    // dataFile path.
    EXPECT_EQ(QDir::fromNativeSeparators(SettingsPath()), dataFile("Kovara.ini"));
}

TEST_F(SettingsTest, FreshDataFolderReadsEmptyAndCreatesNothing)
{
    // Keys from four sections, read while no settings file exists: each must read as an empty
    // QString and none may throw.
    const char *keys[][2] = {{"CONSTANTE", "PRIMARIA"}, {"CONSTANTE", "NREX"}, {"CONST", "VERSIUNE"},
                             {"INDEX", "IDCERERE"},     {"INDEX", "NR2"},      {"VAR", "CUANTUM"}};
    for (const auto &k : keys)
        EXPECT_EQ(ReadSetting(k[0], k[1]), QString()) << k[0] << "/" << k[1];
    // Reading must not create a settings file or a temporary in Data.
    EXPECT_TRUE(dataEntries().isEmpty());
}

TEST_F(SettingsTest, WindowsFileReadsBackExactly)
{
    // The fixture bytes are written raw, so the reader has to handle CR LF, the one-byte letters,
    // quotes and comments exactly as stored.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    const struct
    {
        const char *section, *key;
        QString expected;
    } cases[] = {
        {"CONSTANTE", "PRIMARIA", QString::fromUtf8("PRIMARIA COMUNEI SÂNMART")},
        {"CONSTANTE", "LOCALIT", QString::fromUtf8("Braşov")},
        {"CONSTANTE", "JUDET", "brasov"},
        {"CONSTANTE", "PRIMAR", QString::fromUtf8("  Ion Ţepeş ")},
        {"CONSTANTE", "CF", "0012345"},
        {"constante", "cale", "C:\\Kovara\\Data\\"},
        {"CONSTANTE", "LISTA", "a,b, c"},
        {"CONSTANTE", "FORMULA", "x=y+1"},
        {"INDEX", "IDCERERE", "17"},
        {"VAR", "CUANTUM", "204"},
        {"VAR", "CUANTUM2", ""},
    };
    // The cases show that section and key names match in any case (constante/cale, LOCALIT against
    // Localit). Blanks around the key and after the value are dropped, while quotes are removed
    // but keep the blanks inside them. A value is everything after the first '=', so Formula gives
    // x=y+1. Commas and backslashes are literal, leading zeros stay, and a key that is absent
    // reads as empty.
    for (const auto &c : cases)
        EXPECT_EQ(ReadSetting(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(SettingsTest, OneWriteChangesOnlyThatValue)
{
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    // One write rewrites only the Localit line. The key keeps its stored case and spacing, the old
    // trailing blanks go, and every other byte, comments and CR LF included, stays. The new value
    // is stored in the same one-byte encoding the reader decodes.
    WriteSetting("CONSTANTE", "LOCALIT", QString::fromUtf8("Târgu Mureș"));
    QByteArray expected = kWindowsIni;
    expected.replace("Localit = Bra\xBAov  \r\n", "Localit = T\xE2rgu Mure\xBA\r\n");
    EXPECT_EQ(readAll(dataFile("Kovara.ini")), expected);

    // A new key goes into the existing section even though it is written [index], right after that
    // section's last key and before the blank line. It is written with the key's case as given.
    WriteSetting("INDEX", "NR2", "5");
    expected.replace("IdCerere=17\r\n", "IdCerere=17\r\nNR2=5\r\n");
    EXPECT_EQ(readAll(dataFile("Kovara.ini")), expected);
    EXPECT_EQ(dataEntries(), QStringList{"Kovara.ini"}); // no temporary file left behind
}

TEST_F(SettingsTest, WriteCreatesFileAndReadsBackAtOnce)
{
    // Without a file, the first write creates it. Sections are appended in the order they are
    // first written, and rewriting a key replaces its one line rather than adding a second.
    WriteSetting("CONSTANTE", "PRIMAR", "Ion Pop");
    EXPECT_EQ(ReadSetting("CONSTANTE", "PRIMAR"), "Ion Pop");
    WriteSetting("CONSTANTE", "PRIMAR", "Ana Pop");
    EXPECT_EQ(ReadSetting("CONSTANTE", "PRIMAR"), "Ana Pop");
    WriteSetting("CONST", "VERSIUNE", "1.25");
    EXPECT_EQ(readAll(dataFile("Kovara.ini")),
              QByteArray("[CONSTANTE]\r\nPRIMAR=Ana Pop\r\n[CONST]\r\nVERSIUNE=1.25\r\n"));
}

TEST_F(SettingsTest, DeletedFileReadsEmpty)
{
    // The value read back comes from the file each time, so once the file is removed the key reads
    // empty again.
    WriteSetting("INDEX", "IDCERERE", "9");
    ASSERT_TRUE(QFile::remove(dataFile("Kovara.ini")));
    EXPECT_EQ(ReadSetting("INDEX", "IDCERERE"), QString());
}

TEST_F(SettingsTest, FileNameInOtherCaseIsUsed)
{
    // A settings file whose name differs only in case is found and rewritten in place, and no
    // second Kovara.ini appears next to it.
    writeAll(dataFile("KOVARA.INI"), "[INDEX]\r\nIDCERERE=4\r\n");
    EXPECT_EQ(QFileInfo(SettingsPath()).fileName(), "KOVARA.INI");
    EXPECT_EQ(ReadSetting("INDEX", "IDCERERE"), "4");
    WriteSetting("INDEX", "IDCERERE", "5");
    EXPECT_EQ(readAll(dataFile("KOVARA.INI")), QByteArray("[INDEX]\r\nIDCERERE=5\r\n"));
    EXPECT_EQ(dataEntries(), QStringList{"KOVARA.INI"});
}

TEST_F(SettingsTest, MissingDataFolderFailsToWrite)
{
    // With the Data folder gone the write throws and does not create the folder again.
    ASSERT_TRUE(QDir(m_dir.path() + "/Data").removeRecursively());
    EXPECT_THROW(WriteSetting("INDEX", "IDCERERE", "2"), Error);
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/Data"));
}

TEST_F(SettingsTest, UnreadableFileFailsAndIsNeverReplaced)
{
    // A folder in place of the file: it exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkdir(dataFile("Kovara.ini")));
    // A folder sits where the file should be. Both reading and writing throw, and the folder is
    // left as it was.
    EXPECT_THROW(ReadSetting("INDEX", "IDCERERE"), Error);
    EXPECT_THROW(WriteSetting("INDEX", "IDCERERE", "2"), Error);
    EXPECT_TRUE(QFileInfo(dataFile("Kovara.ini")).isDir());
}

TEST_F(SettingsTest, RefusedValueLeavesTheFileUnchanged)
{
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    // A value holding a line break could add a section and key of its own, so it is refused, and
    // the file stays byte for byte as before.
    EXPECT_THROW(WriteSetting("VAR", "JUDSUBSEMNAT", "CLUJ\r\n[INDEX]\r\nIDCERERE=1"), Error);
    EXPECT_EQ(readAll(dataFile("Kovara.ini")), kWindowsIni);
}

// The municipality constants.

TEST_F(SettingsTest, LoadConstantsTakesTheNineKeys)
{
    // A second [CONSTANTE] section is appended after [VAR]; SECRETAR is read from it, so a section
    // that appears twice is searched past its first occurrence.
    writeAll(dataFile("Kovara.ini"), kWindowsIni + "[CONSTANTE]\r\nSECRETAR=nu aici\r\n");
    // Every text field is set to "x" first, so each empty expectation below shows that a load
    // clears keys the file lacks instead of keeping the old values.
    Constants() = MunicipalityConstants{"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    LoadConstants();
    const MunicipalityConstants &c = Constants();
    EXPECT_EQ(c.PRIMARIA, QString::fromUtf8("PRIMARIA COMUNEI SÂNMART"));
    EXPECT_EQ(c.LOCALIT, QString::fromUtf8("Braşov"));
    // Stored as "brasov", the county comes back in capitals, as it appears in the county list.
    EXPECT_EQ(c.JUDET, "BRASOV");
    EXPECT_EQ(c.PRIMAR, QString::fromUtf8("  Ion Ţepeş "));
    EXPECT_EQ(c.SECRETAR, "nu aici");
    EXPECT_EQ(c.DIRECTOR, "");
    EXPECT_EQ(c.INTOCMIT, "");
    EXPECT_EQ(c.AVIZAT, "");
    EXPECT_EQ(c.CF, "0012345");
    // The directorates of annex 3, absent from this file, are empty.
    EXPECT_EQ(c.CODDG, "");
    // CODDG through DENUMDM are the last four text fields of MunicipalityConstants, and they are
    // absent from this file.
    EXPECT_EQ(c.DENUMDG, "");
    EXPECT_EQ(c.CODDM, "");
    EXPECT_EQ(c.DENUMDM, "");
}

TEST_F(SettingsTest, CountyIsKeptOnlyWhenInTheList)
{
    // A county is kept only when its text, in capitals, equals an entry of Counties(). Blanks
    // written through quotes, "SATU MARE" with a space, an English name, a letter with a diacritic
    // and an empty value all load as empty.
    const struct
    {
        const char *stored, *loaded;
    } cases[] = {{"CLUJ", "CLUJ"}, {"cluj", "CLUJ"},  {"Satu-Mare", "SATU-MARE"},
                 {"  IASI  ", ""}, {"SATU MARE", ""}, {"Bucharest", ""},
                 {"ARGEŞ", ""},    {"", ""},          {"bistrita-nasaud", "BISTRITA-NASAUD"}};
    for (const auto &c : cases) {
        WriteSetting("CONSTANTE", "JUDET", QString::fromUtf8(c.stored)); // blanks kept through quotes
        LoadConstants();
        EXPECT_EQ(Constants().JUDET, c.loaded) << c.stored;
    }
    writeAll(dataFile("Kovara.ini"), "[CONSTANTE]\r\nJUDET =  iasi  \r\n"); // blanks of the line dropped
    LoadConstants();
    // Here the file is written raw without quotes, so the reader drops the blanks and iasi passes
    // as IASI.
    EXPECT_EQ(Constants().JUDET, "IASI");
}

TEST_F(SettingsTest, SaveConstantsWritesNineKeysInOrder)
{
    // The thirteen text fields are given in declaration order, and the last four, the
    // directorates, are empty.
    Constants() = MunicipalityConstants{"PRIMARIA ORASULUI",
                                        "Sighișoara",
                                        "MURES",
                                        "Ion",
                                        "Ana",
                                        "Dan",
                                        "Maria",
                                        "Vasile",
                                        "4322",
                                        "",
                                        "",
                                        "",
                                        ""};
    SaveConstants();
    // Only the nine keys are written, in a fixed order with CF last. The empty directorate fields
    // and the day terms at their defaults produce no lines.
    EXPECT_EQ(readAll(dataFile("Kovara.ini")), QByteArray("[CONSTANTE]\r\n"
                                                          "PRIMARIA=PRIMARIA ORASULUI\r\n"
                                                          "LOCALIT=Sighi\xBAoara\r\n"
                                                          "JUDET=MURES\r\n"
                                                          "PRIMAR=Ion\r\n"
                                                          "SECRETAR=Ana\r\n"
                                                          "DIRECTOR=Dan\r\n"
                                                          "INTOCMIT=Maria\r\n"
                                                          "AVIZAT=Vasile\r\n"
                                                          "CF=4322\r\n"));
    Constants() = MunicipalityConstants{};
    LoadConstants();
    // The one-byte encoding has a single letter for ș and ş, so the comma-below ș that was saved
    // reads back as the cedilla ş.
    EXPECT_EQ(Constants().LOCALIT, QString::fromUtf8("Sighişoara"));
    EXPECT_EQ(Constants().CF, "4322");
}

TEST_F(SettingsTest, SaveConstantsKeepsTheRestOfTheFile)
{
    // The save writes into an existing file rather than replacing it wholesale.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    LoadConstants();
    Constants().PRIMAR = "Gheorghe";
    SaveConstants();
    const QByteArray after = readAll(dataFile("Kovara.ini"));
    // Keys already present keep their own case and place (Primar=, judet=). The county is written
    // back as it was loaded, in capitals, and the comment, the path and the other sections are all
    // kept.
    for (const char *kept :
         {"; Setari Kovara\r\n", "Cale=C:\\Kovara\\Data\\\r\n", "[index]\r\nIdCerere=17\r\n",
          "[VAR]\r\nCUANTUM=204\r\n", "Primar=Gheorghe\r\n", "judet=BRASOV\r\n"})
        EXPECT_TRUE(after.contains(kept)) << kept;
    // Two matches of PRIMAR (one in PRIMARIA, one in Primar) show that the save added no
    // upper-case PRIMAR line of its own.
    EXPECT_EQ(after.count("PRIMAR"), 2); // PRIMARIA and Primar, each once
}

TEST_F(SettingsTest, SaveConstantsWritesAllOrNothing)
{
    // PRIMARIA is valid on its own, but AVIZAT holds a line break. The whole save throws and the
    // file keeps its old bytes, the changed PRIMARIA included.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    LoadConstants();
    Constants().PRIMARIA = "NOUA";
    Constants().AVIZAT = "rand\ndoi";
    EXPECT_THROW(SaveConstants(), Error);
    EXPECT_EQ(readAll(dataFile("Kovara.ini")), kWindowsIni);
}

TEST_F(SettingsTest, ConstantsStayInMemoryUntilLoadedAgain)
{
    // Constants() is loaded only on request. Removing the file leaves the loaded values in memory,
    // and the next load from the missing file clears them to empty.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    LoadConstants();
    ASSERT_TRUE(QFile::remove(dataFile("Kovara.ini")));
    EXPECT_EQ(Constants().CF, "0012345");
    LoadConstants();
    EXPECT_EQ(Constants().CF, "");
    EXPECT_EQ(Constants().JUDET, "");
}

TEST_F(SettingsTest, FailedLoadKeepsTheConstants)
{
    // A load that throws (a folder stands where the file should be) leaves the values from the
    // previous load, such as BRASOV, in place.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    LoadConstants();
    ASSERT_TRUE(QFile::remove(dataFile("Kovara.ini")));
    ASSERT_TRUE(QDir().mkdir(dataFile("Kovara.ini")));
    EXPECT_THROW(LoadConstants(), Error);
    EXPECT_EQ(Constants().JUDET, "BRASOV");
}

// The terms of what is pending: an absent key is the default and is not
// written back; a changed term is written; a stored text out of range reads
// as the default.
TEST_F(SettingsTest, PendingTermsDefaultAndChange)
{
    // The file has neither ZILEDISP nor ZILESALV, so the defaults 30 and 7 apply.
    writeAll(dataFile("Kovara.ini"), kWindowsIni);
    LoadConstants();
    EXPECT_EQ(Constants().ZILEDISP, 30);
    EXPECT_EQ(Constants().ZILESALV, 7);
    // Saving with both terms at their defaults adds no key for either.
    SaveConstants();
    const QByteArray unchanged = readAll(dataFile("Kovara.ini"));
    EXPECT_FALSE(unchanged.contains("ZILEDISP")); // the default is not written
    EXPECT_FALSE(unchanged.contains("ZILESALV"));

    // Only the changed term is written, placed right after AVIZAT, the last of the nine keys.
    Constants().ZILESALV = 14;
    SaveConstants();
    const QByteArray after = readAll(dataFile("Kovara.ini"));
    EXPECT_TRUE(after.contains("AVIZAT=\r\nZILESALV=14\r\n")) << after.constData();
    EXPECT_FALSE(after.contains("ZILEDISP"));
    Constants() = MunicipalityConstants{};
    LoadConstants();
    EXPECT_EQ(Constants().ZILESALV, 14);

    // Back to the default: the key stays, with the default's value.
    Constants().ZILESALV = 7;
    // The key now exists, so even the default value 7 is written into it rather than dropped.
    SaveConstants();
    EXPECT_TRUE(readAll(dataFile("Kovara.ini")).contains("ZILESALV=7\r\n"));

    // ZILEDISP is accepted from 1 to 365 after the blanks around it are trimmed (" 12 " gives 12,
    // even though WriteSetting keeps the blanks). Zero, 366, a sign, a decimal point, text, an
    // empty value and a number past the int range all load as 30.
    const struct
    {
        const char *stored;
        int days;
    } cases[] = {{"45", 45}, {" 12 ", 12}, {"1", 1}, {"365", 365}, {"0", 30},   {"366", 30},
                 {"-5", 30}, {"abc", 30},  {"", 30}, {"1.5", 30},  {"+40", 30}, {"99999999999", 30}};
    for (const auto &c : cases) {
        WriteSetting("CONSTANTE", "ZILEDISP", c.stored);
        LoadConstants();
        EXPECT_EQ(Constants().ZILEDISP, c.days) << c.stored;
    }
}

// DaysTermAccepts checks typed text: 1 to 365 for the request term and 1 to 90 for the backup
// term. The text must be plain digits, so an inner blank, a minus sign, an exponent or an empty
// value is refused.
TEST(PendingTerms, TypedValuesWithinTheirRange)
{
    const struct
    {
        const DaysTerm &term;
        const char *typed;
        bool accepted;
    } cases[] = {
        {kRequestDaysTerm, "1", true},    {kRequestDaysTerm, "30", true},   {kRequestDaysTerm, "365", true},
        {kRequestDaysTerm, "0", false},   {kRequestDaysTerm, "366", false}, {kRequestDaysTerm, "", false},
        {kRequestDaysTerm, "3 0", false}, {kRequestDaysTerm, "-1", false},  {kRequestDaysTerm, "1e2", false},
        {kBackupDaysTerm, "1", true},     {kBackupDaysTerm, "90", true},    {kBackupDaysTerm, "91", false},
        {kBackupDaysTerm, "0", false},    {kBackupDaysTerm, "7", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DaysTermAccepts(c.term, c.typed), c.accepted) << c.term.key << " " << c.typed;
    EXPECT_EQ(kRequestDaysTerm.fallback, 30);
    EXPECT_EQ(kBackupDaysTerm.fallback, 7);
}

TEST(Counties, OfficialListAndCodes)
{
    // The list holds 42 distinct names, and CountyCode is each name's 1-based position (ALBA 1,
    // BUCURESTI 42).
    const QStringList &counties = Counties();
    ASSERT_EQ(counties.size(), 42);
    QStringList unique = counties;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    const struct
    {
        const char *name;
        int code;
    } cases[] = {{"ALBA", 1},    {"ARAD", 2},           {"BISTRITA-NASAUD", 6}, {"BRASOV", 8},
                 {"BRAILA", 9},  {"CARAS-SEVERIN", 11}, {"CALARASI", 12},       {"DAMBOVITA", 16},
                 {"IASI", 24},   {"SATU-MARE", 32},     {"SALAJ", 33},          {"VASLUI", 39},
                 {"VALCEA", 40}, {"VRANCEA", 41},       {"BUCURESTI", 42},      {"cluj", 13},
                 {"", 0},        {"BUCHAREST", 0},      {"SATU MARE", 0}};
    // Lookup ignores case (cluj gives 13). An empty name, an English name or a spelling not in the
    // list gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(CountyCode(c.name), c.code) << c.name;
    for (int i = 0; i < counties.size(); ++i)
        EXPECT_EQ(CountyCode(counties[i]), i + 1) << counties[i].toStdString();
}

// The registry values, kept in a scratch store.

class RegistryTest : public ::testing::Test
{
protected:
    // Each test gets its own registry store. TearDown clears the redirect so it does not outlive
    // this scratch folder.
    void SetUp() override { setRegistryPath(m_dir.file("24.ini")); }
    void TearDown() override { setRegistryPath(QString()); }
    ScratchDir m_dir;
};

TEST_F(RegistryTest, ValuesSurviveANewOpeningOfTheKey)
{
    // Before any write, a name reads as an empty QString.
    EXPECT_EQ(ReadRegValue("Erori"), QString());
    const struct
    {
        const char *name;
        QString value;
    } values[] = {{"CALE", "C:\\Program Files\\Kovara"},
                  {"VER", "Kovara v.1.25"},
                  {"Erori", "a,b; \"c\" =d @Variant(x) %41"},
                  {"Diacritice", QString::fromUtf8("ăîâșț")},
                  {"Gol", ""}};
    // The values include commas, semicolons, quotes, '=', '@', '%', letters with diacritics and an
    // empty value. The reads in the loop below must return each one unchanged, and the store file
    // must exist at the redirected path.
    for (const auto &v : values)
        WriteRegValue(v.name, v.value);
    // Each call opens the key anew, as after a restart.
    for (const auto &v : values)
        EXPECT_EQ(ReadRegValue(v.name), v.value) << v.name;
    EXPECT_TRUE(QFileInfo::exists(m_dir.file("24.ini")));
}

TEST_F(RegistryTest, NamesIgnoreLetterCase)
{
    // Names match in any case: writing erori replaces the value written as Erori instead of adding
    // a second one.
    WriteRegValue("Erori", "1");
    EXPECT_EQ(ReadRegValue("ERORI"), "1");
    WriteRegValue("erori", "2");
    EXPECT_EQ(ReadRegValue("Erori"), "2");
}

TEST_F(RegistryTest, WriteFailureIsReported)
{
    // The store path runs through a regular file, so the directory can never be created and the
    // write must throw Error.
    writeAll(m_dir.file("fisier"), "x");
    setRegistryPath(m_dir.file("fisier/24.ini"));
    EXPECT_THROW(WriteRegValue("CALE", "x"), Error);
}

} // namespace
