/*
 * Tests IniFile, which is built from raw file bytes, read through value and contains, and written
 * through setValue and then bytes. The read cases give bytes plus a section and key, and compare
 * what value returns. The character-set cases check that a file decoded as Windows-1250 or as
 * UTF-8 keeps its bytes and its decoding after another key is written. The write cases compare the
 * exact bytes after one setValue, read values back through a fresh IniFile, and check that refused
 * input throws kovara::Error and leaves the bytes untouched.
 */
#include "data/IniFile.h"
#include "base/Error.h"

#include <QString>
#include <gtest/gtest.h>

using kovara::IniFile;

namespace {

// One read expectation: the file's raw bytes, the section and key asked for, and the value that
// must come back.
struct ReadCase
{
    const char *what;
    // A C string, so a case cannot carry a NUL byte: QByteArray(c.bytes) stops at the first zero.
    const char *bytes;
    const char *section;
    const char *key;
    // A QString, so cases with letters outside ASCII can be written as UTF-8 text and compared
    // directly with what value returns.
    QString expected;
};

// Absent sections and keys come back as an empty string, just like an empty value, so these cases
// cannot tell the two apart; ContainsTellsAbsentFromEmpty does.
TEST(IniFileRead, FindsValuesTheWayWindowsDoes)
{
    // A key is searched in every block that carries the section name, in any case, and the first
    // match wins. For example, "[A] X=1 x=2" gives "1", while "[A] [B] [a] Y=2" still finds Y.
    const ReadCase cases[] = {
        {"plain", "[A]\r\nX=1\r\n", "A", "X", "1"},
        {"section and key in other case", "[Constante]\r\nPrimar=Ion\r\n", "CONSTANTE", "PRIMAR", "Ion"},
        {"blanks around section, key and value", "  [ A ]  \r\n  X  =  1 2  \r\n", "A", "X", "1 2"},
        {"tabs are blanks", "[A]\r\n\tX\t=\tv\t\r\n", "A", "X", "v"},
        {"only the first '=' separates", "[A]\r\nF=x=y+1\r\n", "A", "F", "x=y+1"},
        {"backslashes and commas kept", "[A]\r\nP=C:\\Kovara\\Data\\ a,b, c\r\n", "A", "P",
         "C:\\Kovara\\Data\\ a,b, c"},
        {"double quotes stripped once", "[A]\r\nX=\"\"x\"\"\r\n", "A", "X", "\"x\""},
        {"quotes keep inner blanks", "[A]\r\nX=\"  x \"\r\n", "A", "X", "  x "},
        {"single quotes stripped", "[A]\r\nX='y'\r\n", "A", "X", "y"},
        {"unmatched quotes kept", "[A]\r\nX=\"y'\r\n", "A", "X", "\"y'"},
        {"a lone quote kept", "[A]\r\nX=\"\r\n", "A", "X", "\""},
        {"inner quotes kept", "[A]\r\nX=a \"b\" c\r\n", "A", "X", "a \"b\" c"},
        {"empty value", "[A]\r\nX=\r\n", "A", "X", ""},
        {"line without '=' is an empty key", "[A]\r\nFLAG\r\n", "A", "FLAG", ""},
        {"Windows-1250 letters", "[A]\r\nX=\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE\r\n", "A", "X",
         QString::fromUtf8("ăâîşţ ĂÂÎŞŢ")},
        {"LF-only lines", "[A]\nX=1\nY=2\n", "A", "Y", "2"},
        {"last line without line end", "[A]\r\nX=1", "A", "X", "1"},
        {"commented key is not a key", "[A]\r\n;X=1\r\n", "A", "X", ""},
        {"keys before any section belong to none", "X=1\r\n[A]\r\n", "A", "X", ""},
        {"key of the next section not taken", "[A]\r\n[B]\r\nX=1\r\n", "A", "X", ""},
        {"absent section", "[A]\r\nX=1\r\n", "B", "X", ""},
        {"absent key", "[A]\r\nX=1\r\n", "A", "Y", ""},
        {"first occurrence wins", "[A]\r\nX=1\r\nx=2\r\n", "A", "X", "1"},
        {"repeated section searched too", "[A]\r\nX=1\r\n[B]\r\n[a]\r\nY=2\r\n", "A", "Y", "2"},
        {"section line with text after ']'", "[A] ; comentariu\r\nX=1\r\n", "A", "X", "1"},
        {"UTF-8 file with byte order mark",
         "\xEF\xBB\xBF[A]\r\nX=\xC8\x99"
         "a\r\n",
         "A", "X", QString::fromUtf8("șa")},
        {"UTF-8 file without byte order mark",
         "[CONSTANTE]\r\nPRIMARIA=PRIM\xC4\x82RIA \xC8\x98OIM\xC4\x82RI\r\n", "CONSTANTE", "PRIMARIA",
         QString::fromUtf8("PRIMĂRIA ȘOIMĂRI")},
        // Bytes that are not all UTF-8 stay Windows-1250: "\xC3" before a
        // plain letter, a lone continuation byte, an overlong form.
        {"Windows-1250 capital A breve before a letter", "[A]\r\nX=PRIM\xC3RIA\r\n", "A", "X",
         QString::fromUtf8("PRIMĂRIA")},
        {"Windows-1250 text with one UTF-8-like pair", "[A]\r\nX=\xC3\xAA \xE3\r\n", "A", "X",
         QString::fromUtf8("ĂŞ ă")},
        {"overlong form is not UTF-8", "[A]\r\nX=\xE0\x80\xAA\r\n", "A", "X", QString::fromUtf8("ŕ€Ş")},
        {"letter cut at the end of the file", "[A]\r\nX=\xC8", "A", "X", QString::fromUtf8("Č")},
        {"empty file", "", "A", "X", ""},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Built straight from the bytes with no file on disk, so each case sees only its own text.
        const IniFile ini{QByteArray(c.bytes)};
        EXPECT_EQ(ini.value(c.section, c.key), c.expected);
    }
}

// Kovara.ini as older installations wrote it (Windows-1250, whose bytes for
// "ÂŞ", "ĂŞ", "ÎŞ" happen to be valid UTF-8) and as an editor saves it in
// UTF-8, with the mark or without (Notepad's "UTF-8"): each read in its own
// character set, and kept in it when a value is written.
TEST(IniFileRead, EachCharacterSetReadAsItIs)
{
    // The bytes are a QByteArray here so that startsWith can compare them with the file after the
    // write.
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString primaria;
    } cases[] = {
        {"Windows-1250 RÂŞNOV", "[CONSTANTE]\r\nPRIMARIA=PRIMARIA ORAS R\xC2\xAANOV\r\nCF=1\r\n",
         QString::fromUtf8("PRIMARIA ORAS RÂŞNOV")},
        {"Windows-1250 PĂŞUNI", "[CONSTANTE]\r\nPRIMARIA=P\xC3\xAAUNI\r\nCF=1\r\n",
         QString::fromUtf8("PĂŞUNI")},
        {"Windows-1250 ÎŞI", "[CONSTANTE]\r\nPRIMARIA=\xCE\xAAI\r\nCF=1\r\n", QString::fromUtf8("ÎŞI")},
        {"Windows-1250 letters of every kind",
         "[CONSTANTE]\r\nPRIMARIA=\xC3\xE3\xC2\xE2\xCE\xEE\xAA\xBA\xDE\xFE\r\n",
         QString::fromUtf8("ĂăÂâÎîŞşŢţ")},
        {"UTF-8 without the mark, as Notepad saves it",
         "[CONSTANTE]\r\nPRIMARIA=PRIM\xC4\x82RIA ORA\xC8\x98 R\xC3\x82\xC8\x98NOV\r\nCF=1\r\n",
         QString::fromUtf8("PRIMĂRIA ORAȘ RÂȘNOV")},
        {"UTF-8 without the mark, cedilla letters",
         "[CONSTANTE]\r\nPRIMARIA=P\xC4\x82\xC5\x9EUNI \xC8\x9A\xC4\x83r\xC3\xAE\r\n",
         QString::fromUtf8("PĂŞUNI Țărî")},
        {"UTF-8 without the mark, a Hungarian name",
         "[CONSTANTE]\r\nPRIMARIA=SZ\xC3\x89KELY \xC3\x96"
         "D\xC3\xB6n\r\n",
         QString::fromUtf8("SZÉKELY ÖDön")},
        {"UTF-8 with the mark", "\xEF\xBB\xBF[CONSTANTE]\r\nPRIMARIA=R\xC3\x82\xC8\x98NOV \xD0\x96\r\n",
         QString::fromUtf8("RÂȘNOV Ж")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini{c.bytes};
        // Which character set is chosen shows only in the decoded letters: some Windows-1250 pairs
        // are also valid UTF-8 and must still decode as Windows-1250.
        EXPECT_EQ(ini.value("CONSTANTE", "PRIMARIA"), c.primaria);
        // Another value written: the name keeps its bytes and reads the same.
        ini.setValue("CONST", "VERSIUNE", "1.25");
        // The original file must survive as an exact prefix. Re-encoding the PRIMARIA line into
        // the other character set would change these bytes.
        EXPECT_TRUE(ini.bytes().startsWith(c.bytes));
        // A fresh parse of the written bytes must pick the same character set, so the added ASCII
        // value must not change the detection.
        EXPECT_EQ(IniFile(ini.bytes()).value("CONSTANTE", "PRIMARIA"), c.primaria);
    }
}

// Both an empty value ("X=") and a bare key without '=' ("FLAG") count as present. Section and key
// are matched regardless of case, as in value.
TEST(IniFileRead, ContainsTellsAbsentFromEmpty)
{
    const IniFile ini{QByteArray("[A]\r\nX=\r\nFLAG\r\n")};
    EXPECT_TRUE(ini.contains("a", "x"));
    EXPECT_TRUE(ini.contains("A", "FLAG"));
    EXPECT_FALSE(ini.contains("A", "Y"));
    EXPECT_FALSE(ini.contains("B", "X"));
}

// One write expectation: the bytes before, the arguments to setValue, and the exact bytes expected
// after it.
struct WriteCase
{
    const char *what;
    const char *before;
    const char *section;
    const char *key;
    QString value;
    const char *after;
};

// Replacing a key keeps its spelling, its spacing before '=' and its line end, but drops the old
// trailing blanks. A new key goes after the last key line of the first matching section, before
// trailing blank lines and comments, and always ends with CR LF. A missing final line end is added
// before anything is appended. Values with blanks at their ends, or already in quotes, get one
// more pair of double quotes, which a read strips again.
TEST(IniFileWrite, ChangesOnlyWhatIsWritten)
{
    const WriteCase cases[] = {
        {"empty file", "", "A", "X", "1", "[A]\r\nX=1\r\n"},
        {"existing key keeps its spelling and spacing", "[A]\r\nKey = old  \r\nY=2\r\n", "a", "KEY", "new",
         "[A]\r\nKey = new\r\nY=2\r\n"},
        {"existing key keeps its LF", "[A]\nX=1\nY=2\n", "A", "X", "9", "[A]\nX=9\nY=2\n"},
        {"new key after the last key, before blanks and comments",
         "[A]\r\nX=1\r\n\r\n; urmeaza B\r\n[B]\r\nY=2\r\n", "A", "Z", "3",
         "[A]\r\nX=1\r\nZ=3\r\n\r\n; urmeaza B\r\n[B]\r\nY=2\r\n"},
        {"new key in a section without keys", "[A]\r\n; nimic\r\n\r\n[B]\r\n", "A", "Z", "3",
         "[A]\r\nZ=3\r\n; nimic\r\n\r\n[B]\r\n"},
        {"new key in an LF-only file ends with CR LF", "[A]\nX=1\n", "A", "Z", "3", "[A]\nX=1\nZ=3\r\n"},
        {"new key after a last line without line end", "[A]\r\nX=1", "A", "Y", "2", "[A]\r\nX=1\r\nY=2\r\n"},
        {"new section at the end", "[A]\r\nX=1\r\n\r\n", "B", "Y", "2", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n"},
        {"new section after a last line without line end", "[A]\r\nX=1", "B", "Y", "2",
         "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
        {"commented key left alone", "[A]\r\n;X=1\r\n", "A", "X", "2", "[A]\r\nX=2\r\n;X=1\r\n"},
        {"key before any section left alone", "X=1\r\n[A]\r\n", "A", "X", "2", "X=1\r\n[A]\r\nX=2\r\n"},
        {"key of a repeated section changed where it is", "[A]\r\nX=1\r\n[B]\r\n[a]\r\nY=2\r\n", "A", "Y",
         "5", "[A]\r\nX=1\r\n[B]\r\n[a]\r\nY=5\r\n"},
        {"new key goes to the first of repeated sections", "[A]\r\nX=1\r\n[B]\r\n[a]\r\nY=2\r\n", "A", "Z",
         "3", "[A]\r\nX=1\r\nZ=3\r\n[B]\r\n[a]\r\nY=2\r\n"},
        {"key without '=' gets its value", "[A]\r\nFLAG \r\n", "A", "FLAG", "1", "[A]\r\nFLAG=1\r\n"},
        {"empty value", "[A]\r\nX=1\r\n", "A", "X", "", "[A]\r\nX=\r\n"},
        {"blanks at the ends are quoted", "", "A", "X", "  a ", "[A]\r\nX=\"  a \"\r\n"},
        {"a quoted value is quoted again", "", "A", "X", "\"a\"", "[A]\r\nX=\"\"a\"\"\r\n"},
        {"Windows-1250 letters, comma below as cedilla", "", "A", "X", QString::fromUtf8("ăîâșț ĂÎÂȘȚ"),
         "[A]\r\nX=\xE3\xEE\xE2\xBA\xFE \xC3\xCE\xC2\xAA\xDE\r\n"},
        {"UTF-8 file takes any letter", "\xEF\xBB\xBF", "A", "X", QString::fromUtf8("Ж"),
         "\xEF\xBB\xBF[A]\r\nX=\xD0\x96\r\n"},
        {"UTF-8 file stays UTF-8", "\xEF\xBB\xBF[A]\r\nX=1\r\n", "A", "X", QString::fromUtf8("ș"),
         "\xEF\xBB\xBF[A]\r\nX=\xC8\x99\r\n"},
        {"UTF-8 without the mark stays so", "[A]\r\nX=\xC4\x82\r\n", "A", "Y", QString::fromUtf8("ţ"),
         "[A]\r\nX=\xC4\x82\r\nY=\xC5\xA3\r\n"},
        {"plain ASCII file is written as Windows-1250", "[A]\r\nX=1\r\n", "A", "X", QString::fromUtf8("ă"),
         "[A]\r\nX=\xE3\r\n"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini{QByteArray(c.before)};
        ini.setValue(c.section, c.key, c.value);
        // Compared byte for byte, so any change in spacing, quoting, line ends or encoding fails
        // the case.
        EXPECT_EQ(ini.bytes(), QByteArray(c.after));
    }
}

// Each value is written both over an existing key and as a new key, so both the replace path and
// the append path are checked. It is read back from the same object and from a fresh parse. The
// values look like quotes, comments, sections, separators or blanks.
TEST(IniFileWrite, ValuesReadBackAsWritten)
{
    const QString values[] = {"",
                              " a",
                              "a ",
                              "\"x\"",
                              "'y'",
                              "\"",
                              "'",
                              "C:\\dir\\",
                              "a=b",
                              "x;y",
                              "[z]",
                              "1,2, 3",
                              "\"a\" b",
                              "a \"b\"",
                              "\t",
                              "''",
                              "=",
                              "@Variant(0)",
                              QString::fromUtf8("ăîâşţ ĂÎÂŞŢ")};
    for (const QString &value : values) {
        // The trace turns the value into std::string so gtest can print which value failed.
        SCOPED_TRACE(value.toStdString());
        IniFile ini{QByteArray("[A]\r\nX=old\r\n")};
        ini.setValue("A", "X", value);
        ini.setValue("A", "NEW", value);
        EXPECT_EQ(ini.value("A", "X"), value);
        EXPECT_EQ(ini.value("A", "NEW"), value);
        // The fresh parse asks for the names in lower case, so the round trip also covers the
        // case-blind lookup.
        EXPECT_EQ(IniFile(ini.bytes()).value("a", "new"), value);
    }
}

// Every refused write must throw before it changes anything: bytes stays identical to the input,
// so a failed call leaves no partial line behind.
TEST(IniFileWrite, RefusesWhatWouldBreakTheFile)
{
    const struct
    {
        const char *what;
        QString section, key, value;
    } cases[] = {
        {"empty section", "", "X", "1"},
        {"blank section", "  ", "X", "1"},
        {"line break in section", "A\r\nB", "X", "1"},
        {"']' in section", "A]B", "X", "1"},
        {"empty key", "A", "", "1"},
        {"'=' in key", "A", "X=Y", "1"},
        {"key looking like a comment", "A", ";X", "1"},
        {"key looking like a section", "A", "[X]", "1"},
        {"line break in key", "A", "X\nY", "1"},
        {"CR LF in value", "A", "X", "1\r\n[B]\r\nY=2"},
        {"LF in value", "A", "X", "1\n2"},
        {"CR in value", "A", "X", "1\r2"},
        {"value letter outside Windows-1250", "A", "X", QString::fromUtf8("Жук")},
        {"key letter outside Windows-1250", "A", QString::fromUtf8("Ж"), "1"},
    };
    // A plain-ASCII file, which is written as Windows-1250, so a letter that Windows-1250 lacks is
    // refused in both the key and the value.
    const QByteArray before("[A]\r\nX=0\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini{before};
        EXPECT_THROW(ini.setValue(c.section, c.key, c.value), kovara::Error);
        EXPECT_EQ(ini.bytes(), before);
    }
    // A UTF-8 file without the mark takes only letters that keep it UTF-8:
    // with any other it would read back as Windows-1250.
    const QByteArray utf8("[A]\r\nX=\xC8\x98\r\n");
    for (const char *letter : {"Ж", "Ó", "ú", "„"}) {
        SCOPED_TRACE(letter);
        IniFile ini{utf8};
        // The existing line keeps its decoding only if every byte still passes as UTF-8, so these
        // letters are refused rather than written.
        EXPECT_THROW(ini.setValue("A", "Y", QString::fromUtf8(letter)), kovara::Error);
        EXPECT_EQ(ini.bytes(), utf8);
    }
}

} // namespace
