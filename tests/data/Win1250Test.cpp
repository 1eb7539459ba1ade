#include "base/Win1250.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace kovara;

TEST(Win1250, RomanianLettersRoundTrip)
{
    const QString text = QStringLiteral("ăâîşţĂÂÎŞŢ abc 123");
    EXPECT_EQ(fromWin1250(toWin1250(text)), text);
    EXPECT_EQ(toWin1250(QStringLiteral("ăâîşţ")), QByteArray("\xe3\xe2\xee\xba\xfe"));
}

TEST(Win1250, CommaBelowBecomesCedilla)
{
    EXPECT_EQ(toWin1250(QStringLiteral("șțȘȚ")), toWin1250(QStringLiteral("şţŞŢ")));
    EXPECT_EQ(fromWin1250(toWin1250(QStringLiteral("Știință"))), QStringLiteral("Ştiinţă"));
    EXPECT_TRUE(fitsWin1250(QStringLiteral("Știință")));
}

TEST(Win1250, UnknownCharacterBecomesQuestionMark)
{
    EXPECT_EQ(toWin1250(QStringLiteral("a\u20ACb\u4E2D")), QByteArray("a\x80"
                                                                      "b?"));
    EXPECT_FALSE(fitsWin1250(QStringLiteral("\u4E2D")));
}

// The table is built in (Qt on Windows has no codec for the code page); it is
// checked here against letters whose bytes are known, on every system.
TEST(Win1250, BuiltInTableHasTheKnownBytes)
{
    const struct
    {
        char16_t ch;
        unsigned char byte;
    } cases[] = {{0x0102, 0xC3}, {0x0103, 0xE3}, {0x00C2, 0xC2}, {0x00E2, 0xE2}, {0x00CE, 0xCE},
                 {0x00EE, 0xEE}, {0x015E, 0xAA}, {0x015F, 0xBA}, {0x0162, 0xDE}, {0x0163, 0xFE},
                 {0x20AC, 0x80}, {0x201E, 0x84}, {0x201D, 0x94}, {0x00A0, 0xA0}, {0x02D9, 0xFF},
                 {0x0081, 0x81}, {0x0098, 0x98}, {0x00AB, 0xAB}, {0x0150, 0xD5}, {0x017C, 0xBF}};
    for (const auto &c : cases) {
        const QString text(QChar(c.ch));
        const QByteArray bytes(1, char(c.byte));
        EXPECT_EQ(toWin1250(text), bytes) << int(c.ch);
        EXPECT_EQ(fromWin1250(bytes), text) << int(c.byte);
    }
    for (int b = 0; b < 256; ++b) { // every byte reads as one character and back
        const QByteArray bytes(1, char(b));
        EXPECT_EQ(toWin1250(fromWin1250(bytes)), bytes) << b;
    }
}

// Where Qt has the codec (ICU on Linux), the table agrees with it byte for byte.
TEST(Win1250, EveryByteMatchesTheCodec)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        GTEST_SKIP()
            << "this Qt has no Windows-1250 codec to compare with (built without ICU, as on Windows)";
    for (int b = 0x20; b < 256; ++b) {
        const char byte = char(b);
        const QString expected = decoder.decode(QByteArrayView(&byte, 1));
        if (expected == QStringLiteral("\uFFFD"))
            continue;
        EXPECT_EQ(fromWin1250(QByteArrayView(&byte, 1)), expected) << b;
        EXPECT_EQ(toWin1250(expected), QByteArray(1, byte)) << b;
    }
}
