/*
 * Checks and reads the Romanian personal numeric code and the fiscal code as pure functions of
 * their text. Corect, NascutLa and CnpBirthDate in TextHelpers all place the two-digit year
 * through CnpBirthYear, so the code check and the birth date agree on the century. SexOf holds the
 * first-digit rule for sex, and Sex turns it into words. The local helpers read digits by
 * subtracting the code of '0', so callers check the characters first, as allDigits and twoDigits
 * do.
 */
#include "shell/CNP.h"

#include <tuple>

namespace kovara {
namespace {

bool allDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int digit(QStringView s, qsizetype i)
{
    // Gives the value of the character at i, counting from '0'. It is only meaningful after
    // allDigits or twoDigits has confirmed the character.
    return s.at(i).unicode() - '0';
}

// Two characters read as a number; -1 when they are not two digits.
int twoDigits(QStringView s, qsizetype from)
{
    QStringView part = s.mid(from, 2);
    if (part.size() != 2 || !allDigits(part))
        return -1;
    // For example "07" gives 0 * 10 + 7 = 7. A text cut short, such as a mid that yields one
    // character, gives -1.
    return digit(part, 0) * 10 + digit(part, 1);
}

} // namespace

int CnpBirthYear(QChar first, int yy, int month, int day, const QDate &today)
{
    // First digits 1 to 6 fix the century outright. Everything else, including 0 and any
    // non-digit, falls through to the "no century" rule below.
    switch (first.unicode()) {
    case '1':
    case '2':
        return 1900 + yy;
    case '3':
    case '4':
        return 1800 + yy;
    case '5':
    case '6':
        return 2000 + yy;
    default:
        break;
    }
    // 7, 8 and 9 (residents) carry no century: the 2000s unless that puts
    // the birth after today. Compared as (year, month, day) so that an
    // impossible day still gets a century.
    const int year = 2000 + yy;
    const bool afterToday =
        std::tuple(year, month, day) > std::tuple(today.year(), today.month(), today.day());
    // With yy = 99, year is 2099, which lies after today, so 1999 is returned. A month of -1 from
    // an unreadable code still compares and gets a century.
    return afterToday ? year - 100 : year;
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

bool Corect(QStringView cnp, bool acceptEmpty)
{
    // The empty check comes first, so acceptEmpty decides only the empty text and never a text of
    // blanks.
    if (cnp.isEmpty())
        return acceptEmpty;
    if (cnp.size() != 13 || !allDigits(cnp))
        return false;
    const int first = digit(cnp, 0);
    // Codes starting with 0, 3 or 4 are refused here, even though CnpBirthYear gives 3 and 4 the
    // 1800s and NascutLa still reads their date.
    if (first == 0 || first == 3 || first == 4)
        return false;
    const int month = twoDigits(cnp, 3), day = twoDigits(cnp, 5);
    const int year = CnpBirthYear(cnp.at(0), twoDigits(cnp, 1), month, day);
    // Catches months and days outside the calendar, such as 31 April or 29 February in a year that
    // is not a leap year.
    if (!QDate::isValid(year, month, day))
        return false;
    static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digit(cnp, i) * weights[i];
    // A remainder of 10 is written as 1. For example, a weighted sum of 131 gives 131 % 11 = 10,
    // so the check digit must be 1.
    int check = sum % 11;
    if (check == 10)
        check = 1;
    return check == digit(cnp, 12);
}

QDate NascutLa(QStringView cnp)
{
    // The length test covers the last index read, 6, so twoDigits never reads past the text.
    if (cnp.size() < 7)
        return zeroDate();
    const int yy = twoDigits(cnp, 1), mm = twoDigits(cnp, 3), dd = twoDigits(cnp, 5);
    if (yy < 0 || mm < 0 || dd < 0)
        return zeroDate();
    const int year = CnpBirthYear(cnp.at(0), yy, mm, dd);
    if (!QDate::isValid(year, mm, dd))
        return QDate(1900, 1, 1);
    return QDate(year, mm, dd);
}

CnpSex SexOf(QStringView cnp)
{
    if (cnp.isEmpty())
        return CnpSex::Unknown;
    switch (cnp.at(0).unicode()) {
    case '1':
    case '3':
    case '5':
    case '7':
        return CnpSex::Male;
    case '2':
    case '4':
    case '6':
    case '8':
        return CnpSex::Female;
    default:
        return CnpSex::Unknown;
    }
}

QString Sex(QStringView cnp)
{
    switch (SexOf(cnp)) {
    case CnpSex::Male:
        return QStringLiteral("masculin");
    case CnpSex::Female:
        return QStringLiteral("feminin");
    case CnpSex::Unknown:
        break;
    }
    return {};
}

bool CodFiscalCorect(QStringView text)
{
    // Only an upper-case "RO" is stripped. Blanks between it and the digits are allowed, as in "RO
    // 123".
    QStringView s = text.trimmed();
    if (s.size() < 2)
        return false;
    if (s.startsWith(QLatin1String("RO")))
        s = s.mid(2).trimmed();
    // Only plain digits: a sign or any other notation is not a fiscal code.
    if (s.isEmpty() || !allDigits(s) || s.size() > 10)
        return false;
    // Ten digits can exceed the range of a 32-bit int, so such values are refused after the length
    // test.
    if (s.toLongLong() > 2147483647LL)
        return false;
    if (s.size() < 3)
        return false;
    const QString padded = s.toString().rightJustified(10, QLatin1Char('0'));
    static const int weights[9] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digit(padded, i) * weights[i];
    // The last of ten digits is the check digit. For "123", padded to "0000000123", the sum is 1*3
    // + 2*2 = 7, and 7*10 % 11 % 10 = 4, which is not 3, so the code is refused.
    return digit(padded, 9) == (sum * 10 % 11) % 10;
}

bool storedCnpWrong(QStringView stored, bool required)
{
    QStringView code = stored.trimmed();
    if (code.isEmpty())
        return required;
    // A filled-in code is checked after trimming, so the blanks that pad a fixed-width column
    // never make it fail.
    return !Corect(code);
}

} // namespace kovara
