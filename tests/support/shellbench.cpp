#include "shellbench.h"

#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/startup.h"
#include "tests/support/startas.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace benchdata {

bool meets(const char *step, double ms, double alone, double factor, double under)
{
    const bool ok = ms <= factor * alone || (under > 0 && ms < under);
    const QString target = under > 0 ? QStringLiteral("%1x or < %2 ms").arg(factor).arg(under)
                                     : QStringLiteral("%1x").arg(factor);
    std::printf("%-32s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   target %-16s %s\n", step, ms, alone,
                alone > 0 ? ms / alone : 0.0, qPrintable(target), ok ? "ok" : "MISSED");
    return ok;
}

// Notes a paint of anything inside the hosted panel.
class ShellBench::PaintWatch : public QObject {
public:
    explicit PaintWatch(ShellBench &bench) : bench_(bench) {}
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (painted || event->type() != QEvent::Paint) return false;
        const QObject *panel = bench_.container();
        for (const QObject *o = watched; o && panel; o = o->parent())
            if (o == panel) painted = true;
        return false;
    }

private:
    ShellBench &bench_;
};

ShellBench::ShellBench(const BenchDatabase &data, const Params &params) : watch_(std::make_unique<PaintWatch>(*this))
{
    const QString appDir = QFileInfo(data.path()).absolutePath();
    QFile ini(appDir + QStringLiteral("/Velmora.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return;
    ini.write(QStringLiteral("[Location Set]\nDB=1\nRep=1\n[Database]\nLocation=%1\n[Reports]\nLocation=%2/\n")
                  .arg(data.path(), appDir)
                  .toUtf8());
    ini.close();
    bare_ = data.connection()->database();
    QDir::setCurrent(appDir);
    testing_support::answerLogin(seam_, QStringLiteral("dbo"), params.dboPassword);
    desktop_ = std::make_unique<shell::Desktop>();
    shell::Startup(*desktop_, testing_support::startedIn(appDir)).run();
    if (!desktop_->state().LoggedOn) {
        std::fprintf(stderr, "could not log on: %s\n", qPrintable(seam_.prompts().join(QStringLiteral(" | "))));
        return;
    }
    desktop_->resize(1280, 900);
    desktop_->show();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->installEventFilter(watch_.get());
    ok_ = true;
}

ShellBench::~ShellBench()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(watch_.get());
}

QObject *ShellBench::container() const { return desktop_ ? desktop_->canvas()->container() : nullptr; }

void ShellBench::choose(const char *action)
{
    QAction *a = desktop_->action(QString::fromLatin1(action));
    if (a) a->trigger();
    else std::fprintf(stderr, "no menu command %s\n", action);
}

double ShellBench::untilPainted(const std::function<void()> &work)
{
    watch_->painted = false;
    QElapsedTimer t;
    t.start();
    work();
    while (!watch_->painted && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    if (!watch_->painted) std::fprintf(stderr, "the panel did not paint\n");
    return ms;
}

} // namespace benchdata
