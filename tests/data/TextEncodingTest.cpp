// How the character set of a text file is told: the byte-order mark, or
// valid UTF-8 whose letters beyond ASCII are letters of names; otherwise
// Windows-1250, also when its bytes happen to form valid UTF-8.

#include "base/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

using namespace kovara;

namespace {

TEST(TextEncoding, EachFileIsReadInItsOwnCharacterSet)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"ASCII only", "PRIMARIA=ORAS\r\n", TextEncoding::Windows1250},
        {"empty", "", TextEncoding::Windows1250},
        {"the mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8WithMark},
        {"the mark before Windows-1250 bytes", "\xEF\xBB\xBFR\xC2\xAANOV", TextEncoding::Utf8WithMark},
        // Windows-1250 bytes that form valid UTF-8: "ª", "ê", "Ϊ" in UTF-8.
        {"R\xC3\x82\xC5\x9ENOV in Windows-1250", "PRIMARIA ORAS R\xC2\xAANOV", TextEncoding::Windows1250},
        {"P\xC4\x82\xC5\x9EUNI in Windows-1250", "P\xC3\xAAUNI", TextEncoding::Windows1250},
        {"\xC3\x8E\xC5\x9EI in Windows-1250", "\xCE\xAAI", TextEncoding::Windows1250},
        {"Windows-1250 that is no UTF-8", "PRIM\xC3RIA \xAAOIM\xC3RI", TextEncoding::Windows1250},
        // A UTF-8 file saved without the mark (Notepad's "UTF-8").
        {"Romanian letters, comma below", "PRIM\xC4\x82RIA OR\xC4\x82\xC8\x98 R\xC3\x82\xC8\x98NOV",
         TextEncoding::Utf8},
        {"Romanian letters, cedilla, lower case", "r\xC3\xa2\xC5\x9fnov \xC3\xAE\xC8\x9bi \xC4\x83\xC5\xA3",
         TextEncoding::Utf8},
        {"a Hungarian name", "SZ\xC3\x89KELY G\xC3\x96R\xC3\x96G \xC5\x90Z", TextEncoding::Utf8},
        // Letters of other languages, signs, and the two Hungarian letters
        // whose bytes are "\xC4\x82\xE2\x80\x9C" and "\xC4\x82\xC5\x9F" in Windows-1250: not UTF-8 without
        // the mark.
        {"a Cyrillic letter", "\xD0\x96", TextEncoding::Windows1250},
        {"a typographic quote",
         "\xE2\x80\x9E"
         "CASA\xE2\x80\x9D",
         TextEncoding::Windows1250},
        {"capital O acute", "\xC3\x93VODA", TextEncoding::Windows1250},
        {"small u acute", "\xC3\xBAt", TextEncoding::Windows1250},
        {"Romanian letters and one other", "\xC4\x82\xC2\xAA", TextEncoding::Windows1250},
        {"cut short", "PRIM\xC4", TextEncoding::Windows1250},
        {"overlong form", "\xC0\x80", TextEncoding::Windows1250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected);
    }
}

TEST(TextEncoding, TextsThatKeepAFileWithoutTheMarkUtf8)
{
    EXPECT_TRUE(FitsUtf8WithoutMark(QStringLiteral("PRIMARIA 12")));
    EXPECT_TRUE(FitsUtf8WithoutMark(QString::fromUtf8("ĂÂÎȘŞȚŢ ăâîșşțţ ÁÉÍÖŐÚÜŰ áéíóöőüű")));
    for (const char *other : {"Ó", "ú", "Ж", "„", "ß", "Ä"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(FitsUtf8WithoutMark(QString::fromUtf8(other)));
    }
    // What is written with such letters reads back as UTF-8.
    EXPECT_EQ(DetectTextEncoding(QString::fromUtf8("ĂÂÎȘŞȚŢ ăâîșşțţ ÁÉÍÖŐÚÜŰ áéíóöőüű").toUtf8()),
              TextEncoding::Utf8);
}

} // namespace
