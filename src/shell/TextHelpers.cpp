/*
 * Text helpers for documents and lists: trimming, word splitting, Romanian month names, birth
 * dates from a personal code, a town-hall heading and counted nouns. TrimControls is the common
 * trim used by the others. MonthNames is the one list behind MonthName, MonthPaidText,
 * ParseMonthPaid and the date texts. Functions that meet a month outside 1 to 12 or an unreadable
 * code throw kovara::Error rather than returning a marker value.
 */
#include "shell/TextHelpers.h"

#include "base/Error.h"
#include "shell/CNP.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace kovara {

QString TrimControls(const QString &text)
{
    qsizetype b = 0, e = text.size();
    // Any code unit up to 32 counts as blank, covering control characters and the space. A text
    // made only of such units gives an empty result.
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

QString FirstWord(const QString &text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return text;
    // Without a space the whole text is returned as it is, untrimmed. With one, the word is
    // trimmed of leading blanks and controls.
    return TrimControls(text.left(space + 1));
}

QString RestWords(const QString &text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QString();
    // Takes at most 200 characters after the first space, then trims them.
    return TrimControls(text.mid(space + 1, 200));
}

QString SqueezeSpaces(const QString &text)
{
    const QString trimmed = TrimControls(text);
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // Only the plain space is collapsed. Tabs and other controls inside the text stay, since
        // TrimControls removes them only at the ends.
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    return out;
}

const QStringList &MonthNames()
{
    static const QStringList names{"ianuarie",   "februarie", "martie",    "aprilie",
                                   "mai",        "iunie",     "iulie",     "august",
                                   "septembrie", "octombrie", "noiembrie", "decembrie"};
    return names;
}

QString MonthName(int month)
{
    if (month < 1 || month > 12)
        throw Error(QStringLiteral("Luna %1 nu exista.").arg(month));
    return MonthNames().at(month - 1);
}

QString MonthPaidText(int month, int year)
{
    return MonthName(month) + QLatin1Char('.') + QString::number(year);
}

bool ParseMonthPaid(const QString &text, int &month, int &year)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 2)
        return false;
    // A name not in the list gives indexOf -1, so month becomes 0. Month and year are written even
    // when false is returned.
    month = int(MonthNames().indexOf(parts[0].toLower())) + 1;
    bool ok = false;
    year = parts[1].toInt(&ok);
    // For "martie.2024" this gives month 3 and year 2024. The year must be exactly four
    // characters, so "martie.24" is refused.
    return month >= 1 && ok && parts[1].size() == 4;
}

QString DayMonthYearText(const QDate &date)
{
    // The day is padded to two digits and the month is written as a name, for example
    // "05.martie.2024" for 5 March 2024.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(MonthName(date.month()))
        .arg(date.year());
}

QString CnpBirthDate(const QString &cnp)
{
    const auto isDigit = [&](int at) {
        return at < cnp.size() && cnp[at] >= QLatin1Char('0') && cnp[at] <= QLatin1Char('9');
    };
    const auto twoDigits = [&](int at) {
        if (!isDigit(at) || !isDigit(at + 1))
            throw Error(QStringLiteral("Codul numeric personal %1 nu contine o data de nastere.").arg(cnp));
        return (cnp[at].unicode() - '0') * 10 + (cnp[at + 1].unicode() - '0');
    };
    const int yy = twoDigits(1), month = twoDigits(3), day = twoDigits(5);
    // Only the month is range-checked here. A day such as 31 in April passes into the text
    // unchanged.
    if (month < 1 || month > 12)
        throw Error(QStringLiteral("Codul numeric personal %1 are luna nasterii %2, care nu exista.")
                        .arg(cnp, QString::number(month)));
    const int year = CnpBirthYear(cnp.isEmpty() ? QChar() : cnp[0], yy, month, day);
    return QStringLiteral("%1.%2.%3").arg(day, 2, 10, QLatin1Char('0')).arg(MonthName(month)).arg(year);
}

QString TownHallHeading(const QString &townHall)
{
    // The name is squeezed and upper-cased first, so "primaria  Iasi" compares as "PRIMARIA IASI".
    const QString name = SqueezeSpaces(townHall).toUpper();
    const QString word = QStringLiteral("PRIMARIA");
    // With or without its diacritic, as an office may have typed it.
    const QString folded = QString(name).replace(QChar(0x0102), QLatin1Char('A'));
    if (folded == word || folded.startsWith(word + QLatin1Char(' ')))
        return name;
    // An empty name gives "PRIMARIA" alone. Any other name without the word gets it in front, as
    // in "Iasi" becoming "PRIMARIA IASI".
    return name.isEmpty() ? word : word + QLatin1Char(' ') + name;
}

QString CountText(int count, const QString &one, const QString &many)
{
    if (count == 1)
        return QStringLiteral("1 ") + one;
    // From twenty on, Romanian puts "de" between the number and the noun,
    // unless its last two digits are 01 to 19 (101 cereri, 120 de cereri).
    const int lastTwo = count % 100;
    // For example, 19 gives "19 cereri", 20 gives "20 de cereri", 101 gives "101 cereri" and 0
    // gives "0 cereri".
    const bool de = count >= 20 && (lastTwo == 0 || lastTwo >= 20);
    return QString::number(count) + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + many;
}

} // namespace kovara
