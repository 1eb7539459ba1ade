/*
 * Hands files to the desktop's associated application, or records the request while the open seam
 * is active. OpenDocument notes every accepted path with NoteHandedToApplication before choosing
 * between the two, so numbered names avoid it in either mode. activate and deactivate both reset
 * the record and the handed-out notes, and requests reads what was recorded between them.
 */
#include "shell/OpenDocument.h"

#include "base/Error.h"
#include "base/Platform.h"
#include "shell/Formats.h"
#include "shell/NumberedFile.h"

#include <QDir>
#include <QFileInfo>

namespace kovara {
namespace {

struct SeamState
{
    bool active = false;
    QList<openseam::OpenRequest> requests;
};

SeamState &seamState()
{
    static SeamState s;
    return s;
}

} // namespace

void OpenDocument(const QString &path, const QString &workingDir)
{
    // Empty paths and paths that are not regular files are ignored silently: nothing is noted,
    // recorded or thrown.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    NoteHandedToApplication(path);
    if (seamState().active) {
        seamState().requests.append({path, workingDir});
        return;
    }
    const bool opened = platform::openWithAssociatedApp(path, workingDir);
    // Reached only when the platform reports failure. The file stays noted as handed out.
    if (!opened)
        throw Error(NoApplicationText(path));
}

QString NoApplicationText(const QString &path)
{
    const QFileInfo file(path);
    // The suffix is lower-cased with its dot, such as ".rtf". A file without a suffix is described
    // as "de acest fel" instead.
    const QString suffix =
        file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix().toLower();
    return QStringLiteral("Fisierul %1 a fost scris, dar pe acest calculator nu exista niciun program "
                          "care sa deschida fisierele %2.")
               .arg(file.fileName(), suffix.isEmpty() ? QStringLiteral("de acest fel") : suffix) +
           LineBreak() + QStringLiteral("Il gasiti in dosarul:") + LineBreak() +
           QDir::toNativeSeparators(file.absolutePath());
}

namespace openseam {

void activate()
{
    ForgetHandedFiles();
    // The state is reset before switching on, so requests from an earlier activation never remain.
    seamState() = SeamState{};
    seamState().active = true;
}

void deactivate()
{
    ForgetHandedFiles();
    seamState() = SeamState{};
}

bool active()
{
    return seamState().active;
}

const QList<OpenRequest> &requests()
{
    return seamState().requests;
}

} // namespace openseam
} // namespace kovara
