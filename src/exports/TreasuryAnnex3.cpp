/*
 * Produces annex 3 of the treasury report as an RTF document. Annex3Pairs first reads the
 * key/value pairs from the treasury file. Then the Anx3.rtf template in the data folder is
 * refreshed if it is an unchanged older model, and it is checked for presence and damage.
 * RtfReplace fills one copy into the given destination or a free numbered file in the program
 * folder. Every refusal, including an output that would be too large, is raised before
 * beginDocument writes anything.
 */
#include "exports/TreasuryAnnex3.h"
#include "base/FileNames.h"

#include "base/Paths.h"
#include "documents/Models.h"
#include "documents/TemplateCheck.h"
#include "documents/TemplateCommands.h"
#include "engines/rtf/RtfReplace.h"
#include "exports/ReportCommon.h"
#include "exports/TreasuryFile.h"
#include "shell/Formats.h"

#include "shell/NumberedFile.h"

#include <QDir>
#include <QFileInfo>

namespace kovara {

// The message names the template, the folder it belongs in, and the restore advice for "Anx3".
QString Annex3MissingText(const QString &templatePath)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(templatePath).absolutePath());
    return QStringLiteral("Lipseste modelul Anexei 3, ") + QDir::toNativeSeparators(templatePath) +
           QStringLiteral(" !") + LineBreak() + QStringLiteral("Modelul se pune in dosarul de date, ") +
           folder + QStringLiteral(". ") + RestoreAdvice(QStringLiteral("Anx3")) +
           QStringLiteral(" (sau copiati Anx3.rtf din alt dosar de date) !");
}

QString MakeTreasuryAnnex3(const Workspace &ws, const QString &treasuryFile, const QDate &transfer,
                           const QString &destination)
{
    const QString title = QStringLiteral("Anexa 3");
    // The pairs are read first, so a problem with the treasury file refuses before the template is
    // touched.
    const QList<QPair<QString, QString>> pairs = Annex3Pairs(ws.constants, treasuryFile, transfer);
    // The refresh comes before the existence check, so the checks below see the current model.
    RefreshUnchangedTemplate(ws.dataDir, QStringLiteral("Anx3"));
    const QString source = ws.dataFile(QStringLiteral("Anx3.rtf"));
    if (!QFileInfo(source).isFile())
        throw ReportRefusal(title, Annex3MissingText(source));
    // BrokenTemplateText returns empty for a usable template.
    if (const QString broken = BrokenTemplateText(QStringLiteral("Anx3"), source); !broken.isEmpty())
        throw ReportRefusal(title, broken);
    RtfReplace rtf;
    rtf.setSource(source);
    // An empty destination means a free "Anexa3-" numbered name in the program folder; an empty
    // result means none is free.
    const QString target = destination.isEmpty() ? FreeNumberedFile(ws.programDir, QStringLiteral("Anexa3-"),
                                                                    QStringLiteral(".rtf"), 99, 1)
                                                 : destination;
    if (target.isEmpty())
        throw ReportRefusal(title, QStringLiteral("Nu am permisiunea sa scriu in ") +
                                       QDir::toNativeSeparators(ws.programDir) + QStringLiteral(" !"));
    rtf.setDestination(target);
    // Its size known before a byte is written (a template that cannot be
    // read fails again at beginDocument, which says why).
    if (const QString tooLarge = DocumentSizeText(rtf.documentBytes({pairs}, 1), ManyFieldsCure(source));
        !tooLarge.isEmpty())
        throw ReportRefusal(title, tooLarge);
    if (!rtf.beginDocument()) {
        // Each known failure gets its own message; every other failure is reported as a folder
        // that cannot be written.
        switch (rtf.beginFailure()) {
        case RtfReplace::BeginFailure::TemplateTooLarge:
            throw ReportRefusal(title, BrokenTemplateText(QStringLiteral("Anx3"), source));
        case RtfReplace::BeginFailure::NoParagraph:
            throw ReportRefusal(title,
                                QStringLiteral("Modelul Anexei 3, ") + QDir::toNativeSeparators(source) +
                                    QStringLiteral(", nu are nici un paragraf de completat !") + LineBreak() +
                                    RestoreAdvice(QStringLiteral("Anx3")) + QStringLiteral(" !"));
        case RtfReplace::BeginFailure::TemplateUnreadable:
            throw ReportRefusal(title, QStringLiteral("Modelul Anexei 3, ") +
                                           QDir::toNativeSeparators(source) +
                                           QStringLiteral(", nu poate fi citit !"));
        default:
            throw ReportRefusal(title,
                                QStringLiteral("Nu am permisiunea sa scriu in ") +
                                    QDir::toNativeSeparators(QFileInfo(rtf.destination()).absolutePath()) +
                                    QStringLiteral(" !"));
        }
    }
    // The pairs are added in Annex3Pairs order, then exactly one copy is appended before the
    // document is ended.
    for (const auto &[key, value] : pairs)
        rtf.addPair(key, value);
    rtf.appendCopies(1);
    rtf.endDocument();
    return rtf.destination();
}

} // namespace kovara
