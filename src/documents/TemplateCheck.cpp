/*
 * Checks document templates against the placeholders their documents fill. TemplatePlaceholders
 * gives the expected keys for each template name. CheckTemplate sorts those keys into intact and
 * missing by comparing the upper-cased raw RTF with its upper-cased VisibleText, then adds
 * BrokenPlaceholders and the structural fault from templateFault. BrokenTemplateText turns the
 * first problem it finds (size, then structure or paragraph body, then split placeholders) into a
 * refusal message. CheckDataTemplates runs the same check over every data-folder template plus
 * Statistic.rtf.
 */
#include "documents/TemplateCheck.h"

#include "documents/Models.h"
#include "documents/TemplateCommands.h"
#include "engines/rtf/RtfPlaceholders.h"
#include "engines/rtf/RtfReplace.h"
#include "engines/rtf/RtfStructure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovara {

QStringList TemplatePlaceholders(const QString &name)
{
    // The name is lowered before comparing, so "DISP3" and "Disp3" get the same list; an unknown
    // name gets an empty list, which makes CheckTemplate expect nothing.
    const QString n = name.toLower();
    if (n == QLatin1String("cerere"))
        return {"[NUME]", "[PRENUME]", "[CNP]", "[BISERIA]", "[BINR]", "[ADRESA]"};
    if (n == QLatin1String("disp3"))
        return {"[JUDET]",      "[LOCALITATE]", "[PRIMAR]",    "[PRIMARIA]", "[SOLICITANT]", "[NRCERERE]",
                "[DATACERERE]", "[CUANTUM]",    "[ALCATELEA]", "[COPIL]",    "[DATAN]",      "[CNSERIA]",
                "[CNNR]",       "[CNELIB]",     "[NR]",        "[PTLUNA]",   "[DATAAZI]"};
    if (n == QLatin1String("disp4"))
        return {"[JUDET]",      "[PRIMARIA]", "[LEGALITATE]", "[NR]",         "[NUMIT]",
                "[SOLICITANT]", "[CNP]",      "[CALITATE]",   "[COPII]",      "[DNEI]",
                "[LOCALITATE]", "[PRIMAR]",   "[NRCERERE]",   "[DATACERERE]", "[DATAAZI]"};
    if (n == QLatin1String("anx3"))
        return {"[CODJUD]", "[DENUMJUD]", "[CODUNIT]", "[DENUMUNIT]", "[NR]", "[SUMA]", "[DATA]"};
    if (n == QLatin1String("statistic"))
        return {"[LOCALITATE]", "[SEMESTRU]", "[ANUL]", "[NRCOPII]", "[TOTAL]", "[MASC]", "[FEM]"};
    return {};
}

namespace {

// The documents written a paragraph at a time (the engine's line mode): all
// but the request form, which is filled as a whole.
bool filledByParagraphs(const QString &name)
{
    // A name with no placeholder list is never treated as paragraph-filled, so an unknown name
    // also escapes the "\pard" check below.
    return !TemplatePlaceholders(name).isEmpty() &&
           name.compare(QLatin1String("Cerere"), Qt::CaseInsensitive) != 0;
}

// What makes `rtf` no template for the document `name`: its RTF structure,
// or for a document written a paragraph at a time a template without the
// mark that begins a paragraph ("\pard"), where the engine finds no body.
QString templateFault(const QString &name, const QByteArray &rtf)
{
    // Structure comes first, so a structurally broken file reports only that fault and the body
    // check runs only on balanced RTF.
    if (const RtfStructureFault fault = CheckRtfStructure(rtf); !fault.ok())
        return RtfStructureFaultText(fault);
    if (filledByParagraphs(name) && !RtfReplace::hasLineBody(rtf))
        return QStringLiteral("nu are nici un paragraf de completat (lipseste marcajul \\pard, cu care "
                              "incepe un paragraf)");
    return QString();
}

} // namespace

TemplateReport CheckTemplate(const QString &name, const QByteArray &rtf)
{
    TemplateReport report;
    report.name = name;
    // Both texts are upper-cased, so a placeholder typed in any letter case still matches its key.
    const QByteArray upper = rtf.toUpper();
    const QByteArray visible = VisibleText(rtf).toUpper();
    for (const QString &key : TemplatePlaceholders(name)) {
        const QByteArray k = key.toLatin1();
        // A key absent from the raw RTF but present in VisibleText's text goes into neither list;
        // it is left to BrokenPlaceholders. A key absent from both texts is missing.
        if (upper.contains(k))
            report.intact.append(key);
        else if (!visible.contains(k))
            report.missing.append(key);
    }
    // BrokenPlaceholders scans the whole RTF, not only the keys expected for `name`.
    report.broken = BrokenPlaceholders(rtf);
    report.fault = templateFault(name, rtf);
    return report;
}

QString TemplateCure(const QString &name)
{
    const QString advice = RestoreAdvice(name);
    // An empty RestoreAdvice means the template has no restore command, so the message asks for a
    // program update instead.
    return advice.isEmpty() ? QStringLiteral("Actualizati programul !") : advice + QStringLiteral(" !");
}

QString DocumentSizeText(qint64 bytes, const QString &cure)
{
    const QString fault = RtfReplace::documentSizeFault(bytes);
    // An empty fault means the size is within the limit and is returned unchanged; otherwise the
    // cure is appended after ": ".
    return fault.isEmpty() ? fault : fault + QStringLiteral(": ") + cure + QStringLiteral(" !");
}

QString ManyFieldsCure(const QString &path)
{
    return QStringLiteral("modelul %1 are prea multe campuri de completat")
        .arg(QDir::toNativeSeparators(path));
}

QString BrokenTemplateText(const QString &name, const QString &path)
{
    // A file far larger than any template is not read at all.
    if (const QString size = RtfReplace::templateSizeFault(path); !size.isEmpty())
        return QStringLiteral("Modelul %1 %2 !").arg(QDir::toNativeSeparators(path), size) +
               QLatin1Char('\r') + TemplateCure(name);
    // Reached only when the size is acceptable, so the file is read whole only after that check.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray rtf = file.readAll();
    if (const QString fault = templateFault(name, rtf); !fault.isEmpty())
        return QStringLiteral("Modelul %1 %2 !").arg(QDir::toNativeSeparators(path), fault) +
               QLatin1Char('\r') + TemplateCure(name);
    const QList<BrokenPlaceholder> broken = BrokenPlaceholders(rtf);
    if (broken.isEmpty())
        return QString();
    QStringList keys;
    for (const BrokenPlaceholder &b : broken)
        keys << b.key;
    // One key or several selects the singular or plural form in four places of the sentence, for
    // example "campul [NR] ... rupt" for a single key.
    const bool one = keys.size() == 1;
    QString text =
        QStringLiteral("Modelul %1 are %2 %3 %4 de formatari: editorul de texte %5 scris pe bucati "
                       "si programul nu %6 poate completa !")
            .arg(QDir::toNativeSeparators(path), one ? QStringLiteral("campul") : QStringLiteral("campurile"),
                 keys.join(QStringLiteral(", ")), one ? QStringLiteral("rupt") : QStringLiteral("rupte"),
                 one ? QStringLiteral("l-a") : QStringLiteral("le-a"),
                 one ? QStringLiteral("il") : QStringLiteral("le"));
    const QString advice = RestoreAdvice(name);
    text += QLatin1Char('\r');
    // When a restore command exists, it is offered first as an alternative to retyping the fields.
    if (!advice.isEmpty())
        text += advice + QStringLiteral(", sau ");
    text += (one ? QStringLiteral("scrieti campul din nou") : QStringLiteral("scrieti campurile din nou")) +
            QStringLiteral(" dintr-o data, cu aceeasi formatare pentru tot textul dintre paranteze.");
    return text;
}

QList<TemplateReport> CheckDataTemplates(const QString &dataDir)
{
    QList<TemplateReport> reports;
    QStringList names = ModelNames();
    // Cerere is moved to the front and Statistic appended, giving the order the header promises.
    names.move(names.indexOf(QStringLiteral("Cerere")), 0);
    names.append(QStringLiteral("Statistic"));
    for (const QString &name : names) {
        const QString path = TemplatePath(dataDir, name);
        QFile file(path);
        TemplateReport report;
        // The size is checked before the file is opened, so an oversized template is reported with
        // only its fault and tooLarge, keeps present true and has no placeholder lists.
        if (const QString size = RtfReplace::templateSizeFault(path); !size.isEmpty()) {
            report.name = name;
            report.fault = size;
            report.tooLarge = true;
        } else if (file.open(QIODevice::ReadOnly)) {
            report = CheckTemplate(name, file.readAll());
        } else {
            report.name = name;
            report.present = false;
            report.missing = TemplatePlaceholders(name);
        }
        // The path is set after the branches because CheckTemplate returns a fresh report without
        // one.
        report.path = path;
        reports.append(report);
    }
    return reports;
}

} // namespace kovara
