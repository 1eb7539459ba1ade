#include "base/TextEncoding.h"

#include <QList>

#include <algorithm>
#include <iterator>

namespace kovara {
namespace {

const char kMark[] = "\xEF\xBB\xBF";

constexpr char32_t kNameLetters[] = {
    // Romanian: Ă ă Â â Î î, Ş ş Ţ ţ (cedilla), Ș ș Ț ț (comma below)
    0x0102, 0x0103, 0x00C2, 0x00E2, 0x00CE, 0x00EE, 0x015E, 0x015F, 0x0162, 0x0163, 0x0218, 0x0219, 0x021A,
    0x021B,
    // Hungarian names: Á á É é Í í ó Ö ö Ő ő Ú Ü ü Ű ű (not Ó, not ú)
    0x00C1, 0x00E1, 0x00C9, 0x00E9, 0x00CD, 0x00ED, 0x00F3, 0x00D6, 0x00F6, 0x0150, 0x0151, 0x00DA, 0x00DC,
    0x00FC, 0x0170, 0x0171};

// Decodes one UTF-8 sequence at p[i]; false when it is not well-formed
// (overlong forms, UTF-16 halves and codes past U+10FFFF included).
bool decodeOne(const uchar *p, qsizetype n, qsizetype &i, char32_t &code)
{
    const uchar c = p[i];
    int more = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        code = c & 0x07;
    } else {
        return false;
    }
    for (int k = 1; k <= more; ++k) {
        if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
            return false;
        code = (code << 6) | (p[i + k] & 0x3F);
    }
    if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return false;
    i += more + 1;
    return true;
}

} // namespace

QByteArrayView Utf8Mark()
{
    return QByteArrayView(kMark, 3);
}

bool IsUtf8NameLetter(char32_t c)
{
    return std::find(std::begin(kNameLetters), std::end(kNameLetters), c) != std::end(kNameLetters);
}

bool FitsUtf8WithoutMark(QStringView text)
{
    for (const char32_t c : text.toUcs4())
        if (c >= 0x80 && !IsUtf8NameLetter(c))
            return false;
    return true;
}

TextEncoding DetectTextEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(Utf8Mark()))
        return TextEncoding::Utf8WithMark;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    bool letters = false;
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        if (!decodeOne(p, n, i, code) || !IsUtf8NameLetter(code))
            return TextEncoding::Windows1250;
        letters = true;
    }
    return letters ? TextEncoding::Utf8 : TextEncoding::Windows1250;
}

} // namespace kovara
