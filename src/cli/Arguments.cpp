/*
 * Sorts the words after a command's name, in one pass, into positional words and option values by
 * the given OptionRules. Every refusal keeps only the first problem, whether it comes from reading
 * the words or from a command's own checks through refuse(). A command can therefore read all it
 * needs and then test ok() once.
 */
#include "cli/Arguments.h"

#include "base/Dates.h"

namespace kovara::cli {
namespace {

bool isOption(const QString &word)
{
    // A lone "-" and a word such as "-5" stay positional, so a negative number is not read as an
    // option.
    return word.size() > 1 && word.startsWith(QLatin1Char('-')) && !word.at(1).isDigit();
}

} // namespace

Arguments::Arguments(const QStringList &words, const OptionRules &rules)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        // After "--" every word is positional, even "-o".
        if (optionsEnded || !isOption(word)) {
            m_positional << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // "--from=01.03.2008" gives the name "--from"; equals is never 0, as the word begins with
        // '-'.
        const QString name = equals > 0 ? word.left(equals) : word;
        // The first value of a repeated option stays; the repeat is refused.
        if (m_values.contains(name)) {
            refuse(QStringLiteral("Optiunea %1 este data de doua ori.").arg(name));
            continue;
        }
        // A flag written with "=" ("--csv=x") is refused as unknown unless the name is also
        // valued.
        if (rules.flags.contains(name) && equals < 0) {
            m_values.insert(name, QString());
        } else if (rules.valued.contains(name)) {
            // Without "=" the next word is the value whatever it looks like: "-o --csv" gives -o
            // the value "--csv".
            if (equals > 0)
                m_values.insert(name, word.mid(equals + 1));
            else if (i + 1 < words.size())
                m_values.insert(name, words.at(++i));
            else
                refuse(QStringLiteral("Lipseste valoarea dupa %1.").arg(name));
        } else {
            refuse(QStringLiteral("Optiune necunoscuta: %1.").arg(word));
        }
    }
}

void Arguments::refuse(const QString &problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

QDate Arguments::date(qsizetype index)
{
    if (index >= m_positional.size()) {
        refuse(QStringLiteral("Lipseste o data (zz.ll.aaaa)."));
        return {};
    }
    const QDate d = DateArgument(m_positional.at(index));
    if (!d.isValid())
        refuse(DateArgumentProblem(m_positional.at(index)));
    return d;
}

QDate Arguments::optionDate(const QString &option)
{
    if (!has(option)) {
        refuse(QStringLiteral("Lipseste data dupa %1 (zz.ll.aaaa).").arg(option));
        return {};
    }
    const QDate d = DateArgument(value(option));
    if (!d.isValid())
        refuse(DateArgumentProblem(value(option)));
    return d;
}

QDate DateArgument(const QString &text)
{
    return ParseTypedDate(text);
}

QString DateArgumentProblem(const QString &text)
{
    return QStringLiteral("\"%1\" nu este o data: scrieti ziua, luna si anul (01.03.2008, 1.3.2008, "
                          "01032008) sau 2008-03-01.")
        .arg(text);
}

const char *ArgumentConventions()
{
    return "Datele se scriu ca zz.ll.aaaa, cu sau fara zerouri (01.03.2008, 1.3.2008), fara puncte\n"
           "(01032008) sau ca aaaa-ll-zz (2008-03-01). Optiunile pot sta oriunde dupa comanda;\n"
           "valoarea unei optiuni urmeaza dupa ea (-o FISIER) sau dupa = (--from=01.03.2008).\n"
           "Codul de iesire: 0 gata; 1 ceva de raportat (o refuzare a datelor, o constatare, o\n"
           "eroare); 2 linia de comanda a fost refuzata, ca in fereastra comenzii (un cuvant, o data,\n"
           "o perioada inversata sau fara cereri): nu s-a scris nimic.\n";
}

} // namespace kovara::cli
