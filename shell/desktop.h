#pragma once
// The main window: menu bar, status bar and the child window Canvas, with
// the commands behind the menus. The work of each command lives in its own
// class (Session, PanelHost, LocationCommands); this window ties them together.
#include "kit/shared.h"
#include "shell/shellstate.h"
#include "shell/updatenotice.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QTimer;

namespace shell {

class Canvas;
class PanelHost;
class Session;
class LocationCommands;


class Desktop : public QMainWindow {
    Q_OBJECT
public:
    explicit Desktop(QWidget *parent = nullptr);
    ~Desktop() override;

    ShellState &state() { return state_; }
    const ShellState &state() const { return state_; }
    kit::SharedModule &module() { return module_; }
    Canvas *canvas() const { return canvas_; }
    // The visible part of Canvas: scrolls when the window is smaller than the panel.
    QScrollArea *canvasView() const { return view_; }
    PanelHost &host() { return *host_; }
    Session &session() { return *session_; }

    // Menu items by their names (mConnect, mEmployee, ...).
    QAction *action(const QString &name) const;

    // Status bar panel 1 (the connection state) and panel 2.
    QString statusText() const;
    void setStatusText(const QString &text);
    QString statusPanel2() const;
    void setStatusPanel2(const QString &text);
    bool statusSaysLoggedOn() const;

    // --- public routines of the window ---
    bool ConnectToDB();
    void showConnected();
    void showDisconnected();
    void SetObject(const QString &name);
    void done();          // ends the program at once

    // --- menu commands ---
    void connectCommand();
    void disconnectCommand();
    void exitCommand();
    void openModule(const QString &name);
    void changeDatabaseLocation();
    void changeReportsLocation();
    void helpContents();
    void about();
    void upgradeDatabase();

    // The upgrade notice, created on first use (modeless).
    UpdateNotice *showUpdateNotice();
    UpdateNotice *updateNotice() const { return notice_; }

    // Closes the connection when the status says a user is logged on.
    void closeConnectionIfLoggedOn();

    // The size the window opens at: the designed size, and larger once a
    // hosted panel needs more, within the screen.
    static QSize designedSize() { return QSize(782, 587); }
    // Makes the window large enough for the whole hosted panel at the
    // desktop's font, as far as the screen allows, and never smaller. Only
    // while the window has the size the program gave it: a size the user
    // chose (or maximised) stays, and the panel scrolls in it.
    void fitPanel();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildStatusBar();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, void (Desktop::*slot)());

    ShellState state_;
    kit::SharedModule module_;
    QScrollArea *view_ = nullptr;
    Canvas *canvas_ = nullptr;
    QLabel *status1_ = nullptr;
    QLabel *status2_ = nullptr;
    QLabel *statusDate_ = nullptr;
    QLabel *statusTime_ = nullptr;
    QTimer *clock_ = nullptr;
    std::unique_ptr<Session> session_;
    std::unique_ptr<PanelHost> host_;
    std::unique_ptr<LocationCommands> locations_;
    QPointer<UpdateNotice> notice_;
    QSize programSize_;        // the size the program last gave the window
    bool userSized_ = false;   // the user has sized the window since
    bool fitting_ = false;     // fitPanel is resizing the window
};

} // namespace shell
