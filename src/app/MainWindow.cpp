/*
 * Builds the top strip: eight picture buttons in one row, the date label pushed to the right, the
 * status line below, and the two menus filled by buildMenus. Every button except Iesire, and every
 * shortcut key, runs its command through RunCommand. Whether a button is enabled is decided only
 * in SetAccess. SetAccess runs at construction, on every AccessState change and whenever a handler
 * is installed, so handlers and the login may come in any order. Closing asks for confirmation
 * unless m_closing is already set; either way m_quit ends the program.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "shell/AccessState.h"
#include "shell/Formats.h"
#include "shell/ui/ErrorDisplay.h"
#include "shell/ui/Keyboard.h"
#include "shell/ui/MessageDialog.h"
#include "shell/ui/Resources.h"
#include "widgets/PictureButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace kovara {
namespace {

// The picture shown on Administrare while access is locked; SetAccess swaps in OpenPicture once
// access is granted.
const QString LockedPicture = QStringLiteral(":/icons/changes-prevent.png");
const QString OpenPicture = QStringLiteral(":/icons/changes-allow.png");

} // namespace

MainWindow::MainWindow(AccessState &access, AboutBox *about, QWidget *parent)
    // No maximise box: the window is as wide as the screen and as high as
    // its buttons (the hints are the window's own, not the defaults).
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_access(access)
    , m_about(about)
{
    InitResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(TitleWithVersion());

    cereriButton = new PictureButton(QStringLiteral("Cereri"), QStringLiteral(":/icons/system-users.png"),
                                     QStringLiteral("Evidenta / cautare cereri."), this);
    rapoarteButton =
        new PictureButton(QStringLiteral("Rapoarte"), QStringLiteral(":/icons/document-print.png"),
                          QStringLiteral("Diverse rapoarte."), this);
    formulareButton =
        new PictureButton(QStringLiteral("Formulare"), QStringLiteral(":/icons/accessories-text-editor.png"),
                          QStringLiteral("Listare formulare. Modele."), this);
    adminButton = new PictureButton(QStringLiteral("Administrare"), LockedPicture,
                                    QStringLiteral("Administrare program."), this);
    salvareButton = new PictureButton(QStringLiteral("Salvare"), QStringLiteral(":/icons/document-save.png"),
                                      QStringLiteral("Salvare sau restaurare date."), this);
    pendingButton =
        new PictureButton(QStringLiteral("De rezolvat"), QStringLiteral(":/icons/dialog-warning.png"),
                          QStringLiteral("Ce a ramas de rezolvat."), this);
    aboutButton = new PictureButton(QStringLiteral("Despre..."), QStringLiteral(":/icons/help-about.png"),
                                    QStringLiteral("Date despre program."), this);
    exitButton = new PictureButton(QStringLiteral("Iesire"), QStringLiteral(":/icons/application-exit.png"),
                                   QStringLiteral("Inchide programul."), this);
    // One table gives the object names here and, below, the left-to-right order of the buttons in
    // the row.
    const std::pair<PictureButton *, const char *> names[] = {
        {cereriButton, "cereriButton"},       {rapoarteButton, "rapoarteButton"},
        {formulareButton, "formulareButton"}, {adminButton, "adminButton"},
        {salvareButton, "salvareButton"},     {pendingButton, "pendingButton"},
        {aboutButton, "aboutButton"},         {exitButton, "exitButton"}};
    for (const auto &[button, name] : names)
        button->setObjectName(QLatin1String(name));

    RapoarteMenu = new QMenu(this);
    FormulareMenu = new QMenu(this);
    buildMenus();

    DataLabel = new QLabel(this);
    DataLabel->setObjectName(QStringLiteral("DataLabel"));
    QFont big = DataLabel->font();
    // The date is 2.6 times the default size and bold; m_datePointSize keeps this size as the
    // ceiling that fitDate shrinks from.
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    DataLabel->setFont(big);
    m_datePointSize = big.pointSizeF();
    DataLabel->setStyleSheet(QStringLiteral("color: #365F9C;"));
    StatusLine = new QLabel(QStringLiteral("ESC - Iesire din program"), this);
    StatusLine->setFrameShape(QFrame::StyledPanel);
    StatusLine->setFrameShadow(QFrame::Sunken);

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (const auto &[button, name] : names)
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(DataLabel);
    row->addSpacing(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(2);
    layout->addLayout(row);
    layout->addWidget(StatusLine);

    connect(cereriButton, &QToolButton::clicked, this, [this] { RunCommand([this] { CereriClick(); }); });
    connect(rapoarteButton, &QToolButton::clicked, this, [this] { RunCommand([this] { RapoarteClick(); }); });
    connect(formulareButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { FormulareClick(); }); });
    connect(adminButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { AdministrareClick(); }); });
    connect(salvareButton, &QToolButton::clicked, this, [this] { RunCommand([this] { SalvareClick(); }); });
    connect(pendingButton, &QToolButton::clicked, this,
            [this] { RunCommand([this] { DeRezolvatClick(); }); });
    connect(aboutButton, &QToolButton::clicked, this, [this] { RunCommand([this] { DespreClick(); }); });
    // Iesire skips RunCommand and calls close() directly; closeEvent still asks for confirmation.
    connect(exitButton, &QToolButton::clicked, this, [this] { IesireClick(); });

    // The window sees these keys before its buttons. F1 and F2 act only
    // while their buttons are enabled: the commands stay locked until the
    // administrator login, whichever way they are asked for.
    auto key = [this](QKeySequence seq, std::function<void()> run) {
        // Each key gets its own QShortcut child. WindowShortcut makes it fire only while this
        // window is the active one.
        auto *shortcut = new QShortcut(seq, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [run] { RunCommand(run); });
    };
    key(QKeySequence(Qt::Key_F1), [this] {
        if (cereriButton->isEnabled())
            CereriClick();
    });
    key(QKeySequence(Qt::Key_F2), [this] {
        if (rapoarteButton->isEnabled())
            RapoarteClick();
    });
    // F3 checks pendingButton, which depends only on its handler and not on access.
    key(QKeySequence(Qt::Key_F3), [this] {
        if (pendingButton->isEnabled())
            DeRezolvatClick();
    });
    // F12 has no enabled check, like the Iesire button.
    key(QKeySequence(Qt::Key_F12), [this] { IesireClick(); });
    KeyboardRules::attach(this); // Esc closes, with the confirmation

    // Default ending: close every top-level window, then leave the event loop with code 0.
    m_quit = [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    };
    // Applies the current access before connecting, so the buttons start in the right state even
    // if no change signal ever arrives.
    SetAccess(m_access.granted());
    connect(&m_access, &AccessState::changed, this, &MainWindow::SetAccess);
    // The height is fixed to the layout's hint; showEvent sets the width later, to the width of
    // the screen.
    setFixedHeight(sizeHint().height());
}

// m_open remembers the last state so that the handler setters can apply it again. Cereri and
// Salvare need both access and their handler: with access granted but no backup handler, Salvare
// stays disabled. Rapoarte and Formulare need only access, because setCommand enables their
// entries one by one.
void MainWindow::SetAccess(bool granted)
{
    m_open = granted;
    cereriButton->setEnabled(granted && bool(m_requestList));
    rapoarteButton->setEnabled(granted);
    formulareButton->setEnabled(granted);
    salvareButton->setEnabled(granted && bool(m_backup));
    pendingButton->setEnabled(bool(m_pending));
    adminButton->setPicture(granted ? OpenPicture : LockedPicture);
}

// Each setter applies SetAccess again with the remembered state, so a handler installed after the
// login enables its button at once.
void MainWindow::setRequestListHandler(std::function<void()> open)
{
    m_requestList = std::move(open);
    SetAccess(m_open);
}

void MainWindow::setBackupHandler(std::function<void()> open)
{
    m_backup = std::move(open);
    SetAccess(m_open);
}

void MainWindow::setPendingHandler(std::function<void()> open)
{
    m_pending = std::move(open);
    SetAccess(m_open);
}

QMenu *MainWindow::dropDown(QMenu *menu, QWidget *button)
{
    // The menu's top-left corner at the button's bottom-left corner.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    return menu;
}

void MainWindow::CereriClick()
{
    if (m_requestList)
        m_requestList();
}

void MainWindow::RapoarteClick()
{
    dropDown(RapoarteMenu, rapoarteButton);
}

void MainWindow::FormulareClick()
{
    dropDown(FormulareMenu, formulareButton);
}

// With access already granted, this opens the administration window if one is installed. Otherwise
// it runs the login. The direct SetAccess(true) updates the buttons without relying on the
// AccessState signal.
void MainWindow::AdministrareClick()
{
    if (m_access.granted()) {
        if (m_adminWindow)
            m_adminWindow();
        return;
    }
    // Without a login handler, access cannot be granted from here, and the user is told so instead
    // of nothing happening.
    if (!m_login) {
        Mesaj(QStringLiteral("Administrare"), QStringLiteral("Autentificarea nu este disponibila."),
              KindEroare, BtnOk);
        return;
    }
    if (m_login()) {
        m_access.setGranted(true);
        SetAccess(true);
    }
}

void MainWindow::SalvareClick()
{
    if (m_backup)
        m_backup();
}

void MainWindow::DeRezolvatClick()
{
    if (m_pending)
        m_pending();
}

// An AboutBox parented to this window is created on demand when none was given or the given one
// was destroyed, which turns the QPointer null.
void MainWindow::DespreClick()
{
    if (!m_about)
        m_about = new AboutBox(this);
    m_about->exec();
}

void MainWindow::IesireClick()
{
    close();
}

// Each show refreshes the date and stretches the window over the available width of its screen, or
// of the primary screen when it has none, placed at the top-left of that area.
void MainWindow::showEvent(QShowEvent *event)
{
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        setFixedWidth(area.width());
        move(area.topLeft());
    }
    DataLabel->setText(FormatDate(QDate::currentDate()));
    fitDate();
    QWidget::showEvent(event);
}

// Worked example: a window 1024 pixels wide with eight buttons 110 pixels wide gives room = 1024 −
// 8 − 16 − 8×112 = 104. The point size then drops by 1 until the text plus 8 pixels fits in 104.
// It also stops once the size is 9 or less, even if the text is still too wide.
void MainWindow::fitDate()
{
    // The date is never cut: on a narrow screen (1024 pixels) it takes a
    // smaller type, as large as the room the buttons leave.
    const QMargins margins = layout()->contentsMargins();
    // 16 is the spacing after the label in the row; each button also takes the row's 2-pixel
    // spacing.
    int room = width() - margins.left() - margins.right() - 16;
    for (PictureButton *button : findChildren<PictureButton *>())
        room -= button->width() + 2;
    QFont font = DataLabel->font();
    // Starts again from the full size each time, so a wider screen gets the large type back.
    font.setPointSizeF(m_datePointSize);
    const QString text = DataLabel->text();
    while (font.pointSizeF() > 9 && QFontMetrics(font).horizontalAdvance(text) + 8 > room)
        font.setPointSizeF(font.pointSizeF() - 1);
    DataLabel->setFont(font);
    DataLabel->setMinimumWidth(QFontMetrics(font).horizontalAdvance(text) + 4);
}

// m_closing is set before m_quit so that the close event sent by closeAllWindows is accepted
// without the question.
void MainWindow::endWithoutQuestion()
{
    m_closing = true;
    if (m_quit)
        m_quit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (Mesaj(QStringLiteral("Inchidere program"), QStringLiteral("Vreti sa inchideti programul?"),
              KindConfirmare, BtnDa | BtnNu) != ResDa) {
        event->ignore();
        return;
    }
    // Set before m_quit so that the close event closeAllWindows sends back to this window is
    // accepted instead of asking a second time.
    m_closing = true;
    event->accept();
    if (m_quit)
        m_quit();
}

} // namespace kovara
