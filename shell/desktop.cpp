/*
 * The main window: a File, Database, Module and Help menu bar, a status bar with a running clock,
 * and a scroll area around the canvas that hosts one panel container. Session, panel hosting and
 * location commands are forwarded to helper objects built with this window. showConnected and
 * showDisconnected switch the menu items and shared state_ between logged-on and logged-off.
 * fitPanel grows the window to a panel's minimum size until the user resizes it. Disconnect, Exit
 * and the close box each ask the host about unsaved changes first.
 */
#include "shell/desktop.h"

#include "kit/containerbase.h"
#include "kit/progids.h"
#include "platform/dialogs.h"
#include "platform/warmup.h"
#include "shell/aboutbox.h"
#include "shell/appinfo.h"
#include "shell/canvas.h"
#include "shell/locations.h"
#include "shell/panelhost.h"
#include "shell/session.h"
#include "shell/updatenotice.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace shell {

Desktop::Desktop(QWidget *parent)
    : QMainWindow(parent)
    , module_(appinfo::kTitle)
    , session_(std::make_unique<Session>(*this))
    , host_(std::make_unique<PanelHost>(*this))
    , locations_(std::make_unique<LocationCommands>(*this))
{
    setObjectName(QStringLiteral("Desktop"));
    setWindowTitle(appinfo::kTitle);
    // programSize_ is set before resizing, so the resulting resize event matches it and does not
    // count as the user's choice.
    programSize_ = designedSize();
    resize(programSize_);

    canvas_ = new Canvas;
    // Canvas follows the client area; below the hosted panel's minimum size it scrolls.
    view_ = new QScrollArea;
    view_->setObjectName(QStringLiteral("CanvasView"));
    view_->setFrameShape(QFrame::NoFrame);
    // The canvas is stretched to the viewport down to its minimum size; below that, the scroll
    // bars appear.
    view_->setWidgetResizable(true);
    view_->setWidget(canvas_);
    // A panel that grows (another mode, longer entries) may grow the window.
    canvas_->installEventFilter(this);
    // The one child window, always filling the client area: a plain
    // central widget rather than a workspace holding one frameless,
    // maximized subwindow, which cost the start a system menu, its icons
    // and a title bar nobody sees.
    setCentralWidget(view_);

    buildMenus();
    buildStatusBar();
}

Desktop::~Desktop()
{
    // The notice is created without a parent widget, so it is not destroyed with this window and
    // is deleted here.
    delete notice_.data();
}

void Desktop::fitPanel()
{
    // Nothing is fitted once the user has sized the window, while a fit is already running, in a
    // maximized or full-screen window, or before a panel layout exists.
    if (userSized_ || fitting_ || isMaximized() || isFullScreen() || !canvas_->layout()) return;
    // Activating the layout makes the minimum size below current after the panel has just changed.
    canvas_->layout()->activate();
    // The panel's least size against the room the view gives without scroll bars.
    const QSize need = canvas_->layout()->totalMinimumSize();
    const QSize room = view_->maximumViewportSize();
    // The shortfall is taken per side, and a negative side counts as zero. Example: a need of
    // 600×400 against a room of 500×450 gives 100×0, so only the width grows.
    const QSize more = (need - room).expandedTo(QSize(0, 0));
    if (more.width() == 0 && more.height() == 0) return;
    QSize target = size() + more;
    QPoint at = pos();
    // Within the screen, frame included: there the panel scrolls, as in any smaller window.
    if (const QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
        // The window never grows past the screen's free area less its frame, and clamping never
        // shrinks it below its current size.
        target = target.boundedTo(avail.size() - frame).expandedTo(size());
        QRect placed(frameGeometry().topLeft(), target + frame);
        // The frame is shifted left or up instead of leaving part of it off screen.
        if (placed.right() > avail.right()) placed.moveRight(avail.right());
        if (placed.bottom() > avail.bottom()) placed.moveBottom(avail.bottom());
        at = placed.topLeft();
    }
    // Clamping may leave the window unchanged, and then nothing is moved or resized.
    if (target == size()) return;
    // While fitting_ is set, the resize event does not mark the size as the user's and the canvas
    // filter queues no further fit.
    fitting_ = true;
    programSize_ = target;
    if (isVisible() && at != frameGeometry().topLeft()) move(at);
    resize(target);
    fitting_ = false;
}

void Desktop::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // Any size but the program's own is the user's choice, and stays.
    if (!fitting_ && e->size() != programSize_) userSized_ = true;
}

bool Desktop::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas grows past the view when its panel needs more room: the
    // window follows once the layouts have settled.
    if (watched == canvas_ && event->type() == QEvent::Resize && !fitting_ && !userSized_) {
        const QSize room = view_->maximumViewportSize();
        const QSize now = static_cast<QResizeEvent *>(event)->size();
        // The fit is queued so it runs after the current layout pass. Several resizes can queue
        // several calls, and once the panel fits, the later calls return at once.
        if (now.width() > room.width() || now.height() > room.height())
            QMetaObject::invokeMethod(this, &Desktop::fitPanel, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The object name is what action() looks the item up by later; the slot is called through the
// member pointer.
QAction *Desktop::addItem(QMenu *menu, const char *name, const QString &caption,
                          void (Desktop::*slot)())
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return a;
}

void Desktop::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mfile"));
    addItem(file, "mExit", QStringLiteral("E&xit"), &Desktop::exitCommand);

    QMenu *database = menuBar()->addMenu(QStringLiteral("&Database"));
    database->setObjectName(QStringLiteral("mDatabase"));
    addItem(database, "mConnect", QStringLiteral("&Connect"), &Desktop::connectCommand);
    // Nothing is connected at start, so Disconnect starts disabled.
    addItem(database, "mDisconnect", QStringLiteral("&Disconnect"), &Desktop::disconnectCommand)
        ->setEnabled(false);
    database->addSeparator();
    QAction *admin = database->addAction(QStringLiteral("&User Administration"));
    admin->setObjectName(QStringLiteral("mUserAdmin"));
    // User Administration starts disabled; only showConnected enables it, and only for access
    // level 2.
    admin->setEnabled(false);
    // Goes through openModule, which checks the right again at the moment of the click.
    connect(admin, &QAction::triggered, this, [this] { openModule(QStringLiteral("UserAdmin")); });
    database->addSeparator();
    addItem(database, "mUpgradeDatabase", QStringLiteral("Upgrade Database"), &Desktop::upgradeDatabase);
    database->addSeparator();
    addItem(database, "mReportLocation", QStringLiteral("Change &Reports Location"),
            &Desktop::changeReportsLocation);
    addItem(database, "mDatabaseLocation", QStringLiteral("Change Database &Location"),
            &Desktop::changeDatabaseLocation);

    QMenu *modules = menuBar()->addMenu(QStringLiteral("&Module"));
    modules->setObjectName(QStringLiteral("mDummy"));
    // Each entry gives the action's name, its caption and the object name passed to openModule.
    const struct { const char *name; const char *caption; const char *object; } items[] = {
        {"mTraining", "&Training", "Training"},
        {"mEmployee", "&Employee", "Employee"},
        {"mProcedures", "&Procedures", "Procedures"},
        {"mBadges", "&Badges", "Badges"},
        {"mCompany", "&Company", "Company"},
    };
    for (const auto &it : items) {
        QAction *a = modules->addAction(QString::fromLatin1(it.caption));
        a->setObjectName(QString::fromLatin1(it.name));
        const QString object = QString::fromLatin1(it.object);
        connect(a, &QAction::triggered, this, [this, object] { openModule(object); });
    }
    // Badges stays hidden, and neither showConnected nor showDisconnected ever enables it.
    action(QStringLiteral("mBadges"))->setVisible(false);
    action(QStringLiteral("mBadges"))->setEnabled(false);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mHelp"));
    addItem(help, "mContents", QStringLiteral("&Contents...."), &Desktop::helpContents);
    addItem(help, "mnuAbout", QStringLiteral("&About"), &Desktop::about);
}

void Desktop::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    status1_ = new QLabel(this);
    status1_->setObjectName(QStringLiteral("StatusPanel1"));
    // No accessible name: a reader announces the state itself ("Logged On to ...").
    status2_ = new QLabel(this);
    status2_->setObjectName(QStringLiteral("StatusPanel2"));
    statusDate_ = new QLabel(this);
    statusDate_->setObjectName(QStringLiteral("StatusDate"));
    statusTime_ = new QLabel(this);
    statusTime_->setObjectName(QStringLiteral("StatusTime"));
    bar->addWidget(status1_, 1);
    bar->addWidget(status2_);
    bar->addPermanentWidget(statusDate_);
    bar->addPermanentWidget(statusTime_);

    // The date and time panels keep themselves up to date.
    auto tick = [this] {
        statusDate_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        // The C locale keeps the AM/PM text independent of the system's language, for example
        // "3:07 PM".
        statusTime_->setText(QLocale::c().toString(QTime::currentTime(), QStringLiteral("h:mm AP")));
    };
    tick();
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, tick);
    // With a 15-second tick, the minute shown changes at most 15 seconds late.
    clock_->start(15000);
}

QAction *Desktop::action(const QString &name) const
{
    // Returns nullptr for an unknown name, so callers must pass only names created in buildMenus.
    return findChild<QAction *>(name);
}

QString Desktop::statusText() const { return status1_->text(); }
void Desktop::setStatusText(const QString &text) { status1_->setText(text); }
QString Desktop::statusPanel2() const { return status2_->text(); }
void Desktop::setStatusPanel2(const QString &text) { status2_->setText(text); }

bool Desktop::statusSaysLoggedOn() const
{
    // Compares the first nine characters, so "Logged On to …" matches and "Not Logged On" does
    // not.
    return statusText().left(9) == QLatin1String("Logged On");
}

// These commands only forward to the session, host and location helpers.
bool Desktop::ConnectToDB() { return session_->ConnectToDB(); }
void Desktop::connectCommand() { session_->connectCommand(); }
void Desktop::SetObject(const QString &name) { host_->SetObject(name); }
void Desktop::changeDatabaseLocation() { locations_->changeDatabaseLocation(); }
void Desktop::changeReportsLocation() { locations_->changeReportsLocation(); }
void Desktop::helpContents() { locations_->helpContents(); }

void Desktop::showConnected()
{
    // Everything is disabled first; the access query below enables only the modules this user may
    // open.
    for (const char *name : {"mConnect", "mReportLocation", "mUpgradeDatabase", "mDatabaseLocation",
                             "mBadges", "mCompany", "mEmployee", "mProcedures", "mTraining"})
        action(QString::fromLatin1(name))->setEnabled(false);
    action(QStringLiteral("mDisconnect"))->setEnabled(true);

    // Selects the screen descriptions of the 'train' module whose code matches the first three
    // characters of a screen this user has, limited to screens starting with 'Q' at access 1 or 2;
    // the placeholder is bound to CurrentUser.
    const QString sql = QStringLiteral(" SELECT  DISTINCT screendescription ")
        + QStringLiteral(" FROM tblUserAccess A, tblmodulescreencodes  C")
        + QStringLiteral(" Where C.modulename = 'train'")
        + QStringLiteral(" and  substr(A.Screen,1,3) = C.screenCode")
        + QStringLiteral(" AND A.Username = ?")
        + QStringLiteral(" AND substr(A.Screen,1,1) ='Q'")
        + QStringLiteral(" AND A.Access in (1,2)");
    db::RecordsetPtr rs = module_.OpenRecordset(sql, {state_.CurrentUser});
    // If the query fails to open, no module item is enabled.
    if (db::isOpen(rs)) {
        for (; !rs->isEOF(); rs->MoveNext()) {
            const QString d = rs->field(0).toString();
            // Descriptions other than these four enable nothing.
            if (d == QLatin1String("Company"))
                action(QStringLiteral("mCompany"))->setEnabled(true);
            else if (d == QLatin1String("Employee"))
                action(QStringLiteral("mEmployee"))->setEnabled(true);
            else if (d == QLatin1String("Procedures"))
                action(QStringLiteral("mProcedures"))->setEnabled(true);
            else if (d == QLatin1String("Training"))
                action(QStringLiteral("mTraining"))->setEnabled(true);
        }
    }

    // The access lookup never needs the password; none is handed to it.
    state_.AdminAccess = module_.GetScreenAccess(state_.CurrentUser, QString(),
                                                 screens::kUserAdmin).toInt();
    action(QStringLiteral("mUserAdmin"))->setEnabled(state_.AdminAccess == 2);

    // Appends the user in brackets, so the status reads like "… - [user]".
    setStatusText(statusText() + QStringLiteral(" - [") + state_.CurrentUser + QStringLiteral("]"));
    // The upgrade is for a file nobody is logged on to: a notice opened
    // before the log-on would still start it on the file now in use.
    if (notice_)
        notice_->close();
    // What the libraries load once per run is loaded now, before it is needed.
    platform::startWarmUps();
}

void Desktop::showDisconnected()
{
    for (const char *name : {"mCompany", "mBadges", "mEmployee", "mProcedures", "mTraining",
                             "mUserAdmin", "mDisconnect"})
        action(QString::fromLatin1(name))->setEnabled(false);
    // The items usable without a connection are enabled again.
    for (const char *name : {"mConnect", "mReportLocation", "mUpgradeDatabase", "mDatabaseLocation"})
        action(QString::fromLatin1(name))->setEnabled(true);
    setStatusText(QStringLiteral("Not Logged On"));
    setStatusPanel2(QString());
    state_.LoggedOn = false;
    state_.TestEntry = false;
    // The hosted panel is removed so no panel outlives the log-on it was opened under.
    canvas_->removeContainer();
}

void Desktop::disconnectCommand()
{
    // Typed work is not thrown away unasked (the close box asks the same).
    if (host_->PromptSaveChanges().stay())
        return;
    // The picture covers the canvas before the panel and connection go away.
    canvas_->showPicture(true);
    // Let go of the connection; containers that still hold it keep it alive.
    state_.DbConnection.reset();
    // The module object is also told to drop its connection.
    module_.setConnection(nullptr);
    showDisconnected();
}

void Desktop::closeConnectionIfLoggedOn()
{
    // The connection is closed only if the status still says the user is logged on and a
    // connection object exists.
    if (statusSaysLoggedOn() && state_.DbConnection)
        state_.DbConnection->close();
}

void Desktop::exitCommand()
{
    if (host_->PromptSaveChanges().stay())
        return;
    closeConnectionIfLoggedOn();
    // The program ends through the platform seam with exit code 0.
    platform::seam().endProgram(0);
}

void Desktop::done()
{
    // This is the update notice's completion callback, and it ends the program.
    platform::seam().endProgram(0);
}

void Desktop::openModule(const QString &name)
{
    // Only User Administration is checked here; any other name goes straight to the host.
    if (name == QLatin1String("UserAdmin")) {
        // The menu state is not enough: the right is checked as it is now.
        const bool allowed = state_.userLoggedOn()
            && module_.GetScreenAccess(state_.CurrentUser, QString(), screens::kUserAdmin)
                == QLatin1String("2");
        if (!allowed) {
            platform::msgBox(kit::kNoPermissionText, platform::vbInformation, appinfo::kTitle);
            return;
        }
    }
    // The background picture is hidden only when the host reports that the object was set.
    if (host_->SetObject(name))
        canvas_->showPicture(false);
}

void Desktop::about()
{
    canvas_->showPicture(true);
    // The database path is passed only while a connection is held; the empty string otherwise
    // tells the dialog there is none.
    AboutBox box(state_.AppDir, state_.DbConnection ? state_.ConnectedDbPath : QString(), this);
    platform::seam().execDialog(box);
}

UpdateNotice *Desktop::showUpdateNotice()
{
    if (!notice_) {
        // There is only one notice at a time, and it has no parent, so it is a window of its own.
        notice_ = new UpdateNotice(state_.CommandLine, [this] { done(); }, nullptr);
        // Closing the notice deletes it.
        notice_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A notice that is already open is brought to the front instead of a second one being built.
    notice_->show();
    notice_->raise();
    notice_->activateWindow();
    return notice_;
}

void Desktop::upgradeDatabase()
{
    showUpdateNotice();
}

void Desktop::closeEvent(QCloseEvent *e)
{
    // Staying refuses the close, so the window remains open.
    if (host_->PromptSaveChanges().stay()) {
        e->ignore();
        return;
    }
    closeConnectionIfLoggedOn();
    // The parentless notice would otherwise stay open after the main window closes.
    if (notice_)
        notice_->close();
    e->accept();
}

} // namespace shell
