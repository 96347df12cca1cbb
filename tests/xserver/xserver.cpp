#include "xserver.h"

#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace xtest {

namespace {
pid_t serverPid = 0;
QString whyNot = QStringLiteral("the X server was not started");

void stopServer()
{
    if (serverPid <= 0) return;
    kill(serverPid, SIGTERM);
    int status = 0;
    waitpid(serverPid, &status, 0);
    serverPid = 0;
}

// Runs xdotool with the arguments, handling events until it has ended.
bool xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForStarted(5000)) return false;
    const QDeadlineTimer deadline(20000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

bool startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        whyNot = QStringLiteral("Xvfb is not installed (scripts/install-deps.sh installs xvfb)");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        whyNot = QStringLiteral("xdotool is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        whyNot = QStringLiteral("no pipe for Xvfb's display number");
        return false;
    }
    const std::string program = xvfb.toStdString();
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        whyNot = QStringLiteral("Xvfb could not be started (fork)");
        return false;
    }
    if (pid == 0) {
        // The server ends with the tests, even when they end abnormally.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // A free display of its own, written to the pipe once it takes clients.
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    bool done = false;
    const QDeadlineTimer deadline(15000);
    pollfd wait{fds[0], POLLIN, 0};
    while (!done && !deadline.hasExpired() && poll(&wait, 1, int(deadline.remainingTime())) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') done = true;
        else number += c;
    }
    close(fds[0]);
    if (!done || number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        whyNot = QStringLiteral("Xvfb did not start within 15 s");
        return false;
    }
    serverPid = pid;
    std::atexit(stopServer);
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
    // xcb, or offscreen when Qt cannot reach the server (the tests then skip).
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    return true;
}

bool serverRunning()
{
    if (serverPid <= 0) return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        whyNot = QStringLiteral("Qt's xcb platform could not connect to Xvfb");
        return false;
    }
    return true;
}

QString reason() { return QStringLiteral("No real X server for these tests: ") + whyNot; }

bool showOnScreen(QWidget *window, const QSize &size)
{
    window->resize(size);
    window->move(16, 16);
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 10000)) return false;
    // Active for the keyboard where the server allows it; clicks need not wait for it.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 5000);
    settle();
    return true;
}

void settle(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

namespace {
// Boxes the input opened were answered inside it; what follows them (the
// release, posted events, timers) is handled before the test looks.
bool finished(bool ok)
{
    const QDeadlineTimer deadline(20000);
    while (QApplication::activeModalWidget() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
    return ok;
}
} // namespace

bool click(QWidget *widget, const QPoint &at)
{

    const QPoint global = widget->mapToGlobal(at);
    // --sync waits for the pointer to move: one already there steps aside first.
    if (QCursor::pos() == global
        && !xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x() + 4),
                     QString::number(global.y() + 4)}))
        return false;
    return finished(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}));
}

namespace {
// Puts the pointer on the point (--sync: it is there before what follows),
// then runs the rest of the xdotool command.
bool atPoint(QWidget *widget, const QPoint &at, const QStringList &then)
{
    const QPoint global = widget->mapToGlobal(at);
    // --sync waits for the pointer to move: one already there steps aside first.
    if (QCursor::pos() == global
        && !xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x() + 4),
                     QString::number(global.y() + 4)}))
        return false;
    return finished(xdotool(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                        QString::number(global.x()), QString::number(global.y())}
                            + then));
}
} // namespace

bool clickHolding(QWidget *widget, const QPoint &at, const QString &keysym)
{
    return atPoint(widget, at,
                   {QStringLiteral("keydown"), keysym, QStringLiteral("click"), QStringLiteral("1"),
                    QStringLiteral("keyup"), keysym});
}

bool wheel(QWidget *widget, const QPoint &at, int notches)
{
    return atPoint(widget, at,
                   {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(qAbs(notches)),
                    notches > 0 ? QStringLiteral("4") : QStringLiteral("5")});
}

bool key(const QString &keysym) { return finished(xdotool({QStringLiteral("key"), keysym})); }

bool type(const QString &text)
{
    return finished(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}));
}

int RealBoxes::messageBox(const QString &prompt, int style, const QString &title)
{
    boxes.append({prompt, style, title});
    const bool yesNo = (style & 7) == platform::vbYesNo;
    const int wanted = !answers.isEmpty() ? answers.dequeue() : yesNo ? platform::vbNo : platform::vbOK;
    std::unique_ptr<QMessageBox> box = platform::makeMessageBox(prompt, style, title, QApplication::activeWindow());
    QAbstractButton *button =
        box->button(!yesNo ? QMessageBox::Ok : wanted == platform::vbYes ? QMessageBox::Yes : QMessageBox::No);
    // Once the box is on the screen, its button is clicked there, while the
    // box's own event loop runs as it does for a person.
    QProcess clicker;
    bool clicking = false;
    QTimer watch;
    const QDeadlineTimer deadline(20000);
    QObject::connect(&watch, &QTimer::timeout, box.get(), [&] {
        if (!clicking && box->isVisible()
            && box->windowHandle() && box->windowHandle()->isExposed()) {
            clicking = true;
            // A pointer already on the spot would leave --sync waiting.
            QPoint at = button->mapToGlobal(button->rect().center());
            if (QCursor::pos() == at) at += QPoint(2, 1);
            // What is typed on goes first; the click follows once a key that
            // pressed a button has had its effect (xdotool's type would take
            // every word after it, so it runs on its own).
            clicker.start(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("if [ -n \"$1\" ]; then xdotool type --delay 40 \"$1\"; sleep 0.5; fi; "
                                          "exec xdotool mousemove --sync \"$2\" \"$3\" click 1"),
                           QStringLiteral("sh"), typedOn, QString::number(at.x()), QString::number(at.y())});
            typedOn.clear();
        }
        if (deadline.hasExpired() && box->isVisible()) {
            ++unanswered;
            button->click();
        }
    });
    watch.start(20);
    const int result = box->exec();
    watch.stop();
    clicker.waitForFinished(5000);
    if (yesNo) return result == QMessageBox::Yes ? platform::vbYes : platform::vbNo;
    return platform::vbOK;
}

} // namespace xtest
