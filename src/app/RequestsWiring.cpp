/*
 * Creates the request list with its editor and numbering dialog as children, gives it the form,
 * export and history commands, and installs it as Cereri. The list it returns is also the one the
 * pending panel numbers requests through.
 */
#include "app/RequestsWiring.h"

#include "app/MainWindow.h"
#include "base/Paths.h"
#include "documents/RequestForm.h"
#include "exports/RequestListExport.h"
#include "journal/ui/JournalHistoryWindow.h"
#include "requests/ui/NumberingDialog.h"
#include "requests/ui/RequestEditor.h"
#include "requests/ui/RequestListWindow.h"
#include "shell/OpenDocument.h"

#include <QCoreApplication>
#include <QPointer>

namespace kovara {

void connectRequestListCommands(RequestListWindow *list)
{
    list->setRequestFormHandler(
        [](const Query &current) { ListRequestForm(DataDir(), CurrentRowFields(current)); });
    list->setExportHandler([](Query &rows) {
        ExportRequestList(ProgramDir(), rows,
                          ListExportHooks{[] { QCoreApplication::processEvents(); },
                                          [](const QString &path) { OpenDocument(path, ProgramDir()); }});
    });
    QPointer<JournalHistoryWindow> history = new JournalHistoryWindow(list);
    list->setHistoryHandler([history](qint64 id) {
        if (history)
            history->Open(id);
    });
}

RequestListWindow *installRequests(MainWindow *mainWindow)
{
    // The list has no parent and lasts for the whole run; the editor, the numbering dialog and the
    // history window are its children and are destroyed with it.
    QPointer<RequestListWindow> list = new RequestListWindow;
    auto *editor = new RequestEditor(list);
    list->setNumberingDialog(new NumberingDialog(list));
    list->setEditor([editor](int kind, bool modify, RequestRecord &record) {
        // The modify flag chooses between the editor's Modify and New modes.
        return editor->Execute(kind, modify ? RequestEditor::Modify : RequestEditor::New, record);
    });
    connectRequestListCommands(list);
    mainWindow->setRequestListHandler([list] {
        if (list)
            list->Open();
    });
    return list;
}

} // namespace kovara
