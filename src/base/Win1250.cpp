#include "base/Win1250.h"

#include <QHash>
#include <array>

namespace kovara {
namespace {

// The upper half of the code page (bytes 0x80 to 0xFF), built in: Qt without
// ICU (as on Windows) has no Windows-1250 codec. The five bytes the code page
// leaves undefined (81, 83, 88, 90, 98) stand for the control characters of
// the same number, as ICU's table has them.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Both directions as tables: the per-field conversions of a large table
// then cost a table look-up a byte.
struct CodePage
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage()
    {
        for (int b = 0; b < 256; ++b) {
            const char16_t ch = b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80];
            toUnicode[b] = ch;
            if (!fromUnicode.contains(ch))
                fromUnicode.insert(ch, static_cast<char>(b));
        }
    }
};

const CodePage &codePage()
{
    static const CodePage page;
    return page;
}

char16_t cedillaOf(char16_t ch)
{
    switch (ch) {
    case 0x0218:
        return 0x015E; // Ș -> Ş
    case 0x0219:
        return 0x015F; // ș -> ş
    case 0x021A:
        return 0x0162; // Ț -> Ţ
    case 0x021B:
        return 0x0163; // ț -> ţ
    default:
        return ch;
    }
}

} // namespace

QByteArray toWin1250(QStringView text)
{
    const CodePage &page = codePage();
    QByteArray out;
    out.resize(text.size());
    char *dst = out.data();
    for (QChar qc : text) {
        const char16_t ch = cedillaOf(qc.unicode());
        if (ch < 0x80) {
            *dst++ = static_cast<char>(ch);
        } else {
            auto it = page.fromUnicode.constFind(ch);
            *dst++ = it == page.fromUnicode.cend() ? '?' : it.value();
        }
    }
    return out;
}

QString fromWin1250(QByteArrayView bytes)
{
    const CodePage &page = codePage();
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char b : bytes)
        *dst++ = QChar(page.toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

QString withCedillas(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        c = QChar(cedillaOf(c.unicode()));
    return out;
}

bool fitsWin1250(QStringView text)
{
    const CodePage &page = codePage();
    for (QChar qc : text) {
        const char16_t ch = cedillaOf(qc.unicode());
        if (ch >= 0x80 && !page.fromUnicode.contains(ch))
            return false;
    }
    return true;
}

} // namespace kovara
