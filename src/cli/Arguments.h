#pragma once

// The words of kovara-cli's commands, read by one rule: the options, the
// dates, and the exit codes every command ends with.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kovara::cli {

// How a command's process ends.
enum ExitCode : int {
    ExitDone = 0,     // done
    ExitReported = 1, // something to report: a refusal of the data, a finding, a failure
    ExitRefused = 2,  // the input was refused as its dialog refuses it: nothing was written
};

// The options of a command: those followed by a value ("-o FISIER"), and
// those standing alone ("--csv").
struct OptionRules
{
    QStringList valued;
    QStringList flags;
};

// The words after a command's name. Options may stand anywhere among the
// other words; a valued option takes the next word (or "--option=value");
// "--" ends the options; a word that begins with "-" and a digit is not an
// option. An unknown option, an option given twice and a missing value are
// refused: the first refusal is kept in problem().
class Arguments
{
public:
    Arguments(const QStringList &words, const OptionRules &rules);

    bool ok() const { return m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }
    // Keeps the first refusal of a command's own checks beside those of the words.
    void refuse(const QString &problem);

    const QStringList &positional() const { return m_positional; }
    qsizetype count() const { return m_positional.size(); }
    QString word(qsizetype index) const { return m_positional.value(index); }

    bool has(const QString &option) const { return m_values.contains(option); }
    QString value(const QString &option) const { return m_values.value(option); }

    // The date of a positional word or of an option's value, by the one rule
    // of dates; an invalid date is refused (and returned invalid). An option
    // not given is refused as missing.
    QDate date(qsizetype index);
    QDate optionDate(const QString &option);

private:
    QStringList m_positional;
    QMap<QString, QString> m_values; // a flag's value is empty
    QString m_problem;
};

// A date on the command line: as the date field takes it (with or without
// dots or slashes, with or without leading zeros: 1.3.2008, 01.03.2008,
// 01032008) or as ISO writes it (2008-03-01). An invalid date otherwise.
QDate DateArgument(const QString &text);
// The refusal of a text that is not a date.
QString DateArgumentProblem(const QString &text);

// What `kovara-cli help` says of the dates and the exit codes.
const char *ArgumentConventions();

} // namespace kovara::cli
