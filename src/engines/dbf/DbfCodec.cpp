/*
 * Converts field bytes in Windows-1250 to and from the values and UTF-8 text the SQL layer uses,
 * and compares and hashes text under one collation built on that code page. A set of lookup
 * tables, built once on first use, maps each code-page byte to its UTF-8 bytes, maps each code
 * point back to a byte, and gives each byte an equality key and a rank in the sort order. nextKey
 * and orderOf apply the same keys and ranks to UTF-8 text, so raw bytes and their UTF-8 form
 * compare and hash alike. The parsers read padded field bytes, trimming blanks at the edges, and
 * reject anything that is not wholly a valid number, date or logical value.
 */
#include "engines/dbf/DbfCodec.h"

#include "base/Win1250.h"

#include <QString>
#include <array>
#include <charconv>
#include <cstring>

namespace kovara::sqlcodec {
namespace {

// The UTF-8 bytes of each Windows-1250 byte, and the byte of each code
// point the code page holds (the comma-below letters share the bytes of
// their cedilla forms, as the file writer maps them).
struct Tables
{
    // Holds up to four UTF-8 bytes per code-page byte. utf8Length gives how many of them are used.
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<quint8, 256> utf8Length{};
    static constexpr int kCodePoints = 0x2200;
    // A value of -1 marks a code point the code page lacks. When several bytes decode to one code
    // point, the first byte wins because of the check at the assignment.
    std::array<qint16, kCodePoints> byteOf{};
    std::array<quint32, 256> byteKey{};  // equality key of each byte, as the collation has it
    std::array<quint32, 256> byteRank{}; // place of each byte key in the collation's order

    Tables()
    {
        byteOf.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString s = fromWin1250(QByteArrayView(&byte, 1));
            const QByteArray u = s.toUtf8();
            utf8Length[b] = static_cast<quint8>(qMin<qsizetype>(u.size(), 4));
            std::memcpy(utf8[b].data(), u.constData(), utf8Length[b]);
            // A byte that decodes to nothing counts as U+FFFD and is never entered in byteOf.
            const char16_t cp = s.isEmpty() ? 0xFFFD : s.at(0).unicode();
            if (cp < kCodePoints && cp != 0xFFFD && byteOf[cp] < 0)
                byteOf[cp] = static_cast<qint16>(b);
        }
        const char16_t commaBelow[4][2] = {
            {0x0218, 0x015E}, {0x0219, 0x015F}, {0x021A, 0x0162}, {0x021B, 0x0163}};
        // Each comma-below letter gets the byte of its cedilla form, so the two spellings compare
        // and hash as equal.
        for (const auto &pair : commaBelow)
            byteOf[pair[0]] = byteOf[pair[1]];
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString s = fromWin1250(QByteArrayView(&byte, 1));
            const char16_t cp = s.isEmpty() ? 0xFFFD : s.at(0).unicode();
            // Bytes that decode to the same character share a key. A byte whose character has no
            // entry gets 0x100 plus its code point, which is above every byte key.
            byteKey[b] = cp < kCodePoints && byteOf[cp] >= 0 ? quint32(byteOf[cp]) : 0x100u + cp;
        }
        // Romanian order: the byte order of the code page, except that Ă
        // and Â follow A, Î follows I, Ş follows S and Ţ follows T (and the
        // same for the small letters), instead of coming after Z.
        for (int b = 0; b < 256; ++b)
            byteRank[b] = quint32(b) << 3;
        const struct
        {
            char16_t letter;
            char base;
            quint32 step;
        } romanian[] = {{0x0102, 'A', 1}, {0x00C2, 'A', 2}, {0x0103, 'a', 1}, {0x00E2, 'a', 2},
                        {0x00CE, 'I', 1}, {0x00EE, 'i', 1}, {0x015E, 'S', 1}, {0x015F, 's', 1},
                        {0x0162, 'T', 1}, {0x0163, 't', 1}};
        for (const auto &r : romanian)
            byteRank[byteOf[r.letter]] = (quint32(quint8(r.base)) << 3) + r.step;
    }
};

const Tables &tables()
{
    // Built once, on the first call. Initialising a function-local static is thread-safe in C++11.
    static const Tables t;
    return t;
}

bool allDigits(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    // The caller must keep m within 1..12. validDate checks that before calling here, because &&
    // stops at the first false test.
    return days[m - 1];
}

bool validDate(int y, int m, int d)
{
    return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

// Expects only digits. Every caller checks allDigits first.
int number(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Sort key of the code point starting at s[i]; advances i. Invalid UTF-8
// bytes sort after every character.
quint32 nextKey(const unsigned char *s, int n, int &i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    quint32 cp = 0;
    int extra = 0;
    if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        // A stray continuation byte or an invalid lead byte takes only one byte. 0x200000 plus the
        // byte is above every code point, so such bytes sort after all text.
        ++i;
        return 0x200000u + c;
    }
    // A sequence cut short by the end of the input also consumes only its lead byte.
    if (i + extra >= n) {
        ++i;
        return 0x200000u + c;
    }
    for (int k = 1; k <= extra; ++k) {
        // Only the lead byte is consumed here, so the byte that broke the sequence is read again
        // as the start of the next character.
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0x200000u + c;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += extra + 1;
    const Tables &t = tables();
    if (cp < static_cast<quint32>(Tables::kCodePoints) && t.byteOf[cp] >= 0)
        return static_cast<quint32>(t.byteOf[cp]);
    return 0x100u + cp;
}

// The place of a key (nextKey, byteKey) in the collation's order: bytes of
// the code page by their rank, characters the code page lacks after them
// by code point, invalid bytes last.
quint32 orderOf(quint32 key)
{
    // Ranks reach at most 0x7FF, which is 255 << 3 plus 7. Adding 0x800 puts the smallest key
    // outside the code page, 0x100, at 0x900, above every rank.
    return key < 256 ? tables().byteRank[key] : key + 0x800u;
}

// FNV-1a over the collation's sort keys, four bytes each.
struct KeyHash
{
    // The 64-bit FNV offset basis. Each key is fed in low byte first, with the 64-bit FNV prime.
    quint64 h = 14695981039346656037ull;
    void add(quint32 key)
    {
        for (int k = 0; k < 4; ++k) {
            h ^= (key >> (8 * k)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
};

} // namespace

// No trimming is done, so trailing blanks change the hash. Bytes with equal keys give equal
// hashes, matching compareWin1250Bytes and textKeyOfUtf8.
quint64 textKeyOfBytes(const char *p, int n)
{
    const Tables &t = tables();
    KeyHash hash;
    for (int i = 0; i < n; ++i)
        hash.add(t.byteKey[static_cast<unsigned char>(p[i])]);
    return hash.h;
}

quint64 textKeyOfUtf8(const char *p, int n)
{
    const auto *s = reinterpret_cast<const unsigned char *>(p);
    KeyHash hash;
    for (int i = 0; i < n;)
        hash.add(nextKey(s, n, i));
    return hash.h;
}

int trimmedLength(const char *p, int n)
{
    constexpr quint64 kBlanks = 0x2020202020202020ull;
    // Reads the last eight bytes as one word through memcpy, so no unaligned access is made. NUL
    // padding is trimmed only by the byte loop below.
    while (n >= 8) { // eight blanks at a time first: fields are mostly padding
        quint64 w;
        std::memcpy(&w, p + n - 8, 8);
        if (w != kBlanks)
            break;
        n -= 8;
    }
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return n;
}

// Blanks are skipped at the front; blanks and NULs are trimmed at the end. A sign with no digits
// after it, or a blank inside the number, fails. For example "  -42 " gives -42.
bool parseInteger(const char *p, int n, qint64 &out)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    n = trimmedLength(p, n);
    if (i >= n)
        return false;
    bool negative = false;
    if (p[i] == '-' || p[i] == '+') {
        negative = p[i] == '-';
        ++i;
    }
    // At most 18 digits, so the value stays below 10^18 and cannot overflow qint64.
    if (i >= n || n - i > 18 || !allDigits(p + i, n - i))
        return false;
    qint64 v = 0;
    for (; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    out = negative ? -v : v;
    return true;
}

bool parseReal(const char *p, int n, double &out)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    n = trimmedLength(p, n);
    if (i >= n)
        return false;
    // std::from_chars rejects a leading '+' but takes '-', so only the plus is skipped here.
    if (p[i] == '+')
        ++i;
    // The fixed format refuses exponents. The parse must also consume the whole trimmed text.
    const auto res = std::from_chars(p + i, p + n, out, std::chars_format::fixed);
    return res.ec == std::errc() && res.ptr == p + n;
}

// Exactly eight digits, YYYYMMDD, with nothing trimmed. Year 1900 gives February 28 days, because
// it is divisible by 100 but not by 400.
bool parseDate(const char *p, int n, int &yyyymmdd)
{
    if (n != 8 || !allDigits(p, 8))
        return false;
    const int y = number(p, 4), m = number(p + 4, 2), d = number(p + 6, 2);
    if (!validDate(y, m, d))
        return false;
    yyyymmdd = y * 10000 + m * 100 + d;
    return true;
}

// Accepts YYYYMMDD, YYYY-MM-DD or DD.MM.YYYY after trimming blanks at both ends. Year 2000, month
// 3, day 1 gives 20000301.
bool parseIsoDate(const char *p, int n, int &yyyymmdd)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    while (n > 0 && *p == ' ') {
        ++p;
        --n;
    }
    if (n == 8)
        return parseDate(p, n, yyyymmdd);
    int y = 0, m = 0, d = 0;
    if (n == 10 && p[4] == '-' && p[7] == '-' && allDigits(p, 4) && allDigits(p + 5, 2) &&
        allDigits(p + 8, 2)) {
        y = number(p, 4), m = number(p + 5, 2), d = number(p + 8, 2);
    } else if (n == 10 && p[2] == '.' && p[5] == '.' && allDigits(p, 2) && allDigits(p + 3, 2) &&
               allDigits(p + 6, 4)) {
        d = number(p, 2), m = number(p + 3, 2), y = number(p + 6, 4);
    } else {
        return false;
    }
    if (!validDate(y, m, d))
        return false;
    yyyymmdd = y * 10000 + m * 100 + d;
    return true;
}

// Writes exactly ten characters with no terminator, and the year is written modulo 10000.
void formatIsoDate(int v, char *out)
{
    const int y = v / 10000, m = v / 100 % 100, d = v % 100;
    out[0] = char('0' + y / 1000 % 10);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    out[5] = char('0' + m / 10);
    out[6] = char('0' + m % 10);
    out[7] = '-';
    out[8] = char('0' + d / 10);
    out[9] = char('0' + d % 10);
}

int logicalValue(char c)
{
    switch (c) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return 1;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return 0;
    default:
        // Returns -1 for '?', a blank or any other byte. The caller decides that such a value
        // reads as null.
        return -1;
    }
}

bool isAscii(const char *p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        // Tests eight bytes at once for any high bit.
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Appends to `out` without clearing it first.
void win1250ToUtf8(const char *p, int n, std::string &out)
{
    const Tables &t = tables();
    for (int i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if (b < 0x80)
            out.push_back(static_cast<char>(b));
        else
            out.append(t.utf8[b].data(), t.utf8Length[b]);
    }
}

// Compares two UTF-8 strings. When both bytes are ASCII they compare directly, which matches the
// ranks because the Romanian changes never reorder two ASCII bytes. When one string is a prefix of
// the other, the shorter string sorts first.
int compareWin1250(int n1, const void *v1, int n2, const void *v2)
{
    const auto *s1 = static_cast<const unsigned char *>(v1);
    const auto *s2 = static_cast<const unsigned char *>(v2);
    int i = 0, j = 0;
    while (i < n1 && j < n2) {
        if (s1[i] < 0x80 && s2[j] < 0x80) {
            if (s1[i] != s2[j])
                return s1[i] < s2[j] ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const quint32 k1 = nextKey(s1, n1, i);
        const quint32 k2 = nextKey(s2, n2, j);
        if (k1 != k2)
            return orderOf(k1) < orderOf(k2) ? -1 : 1;
    }
    if (i < n1)
        return 1;
    if (j < n2)
        return -1;
    return 0;
}

// True when every byte is its own key and keeps its unshifted rank, so plain byte order gives the
// collation order.
bool bytesSortAsThemselves(const char *p, int n)
{
    const Tables &t = tables();
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (t.byteKey[b] != b || t.byteRank[b] != quint32(b) << 3)
            return false;
    }
    return true;
}

// Compares raw code-page bytes. Bytes that differ but share a key count as equal. When all
// compared bytes are equal, the shorter input sorts first, so trailing blanks matter.
int compareWin1250Bytes(const char *s1, int n1, const char *s2, int n2)
{
    const Tables &t = tables();
    const int n = qMin(n1, n2);
    for (int i = 0; i < n; ++i) {
        if (s1[i] == s2[i])
            continue;
        const quint32 k1 = t.byteKey[static_cast<unsigned char>(s1[i])];
        const quint32 k2 = t.byteKey[static_cast<unsigned char>(s2[i])];
        if (k1 != k2)
            return orderOf(k1) < orderOf(k2) ? -1 : 1;
    }
    return n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
}

} // namespace kovara::sqlcodec
