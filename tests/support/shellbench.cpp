/*
 * Runs the whole shell against a bench database and times menu steps. start writes a settings file
 * beside the database, logs on through the scripted seam, shows the desktop and idles.
 * untilPainted traces the SQLite statements of the program's connection into run_ and runs the
 * step. It then spins the event loop until PaintWatch sees the hosted panel paint after the step's
 * last statement. The free functions check timings against the statements run alone, check the
 * floor of statements against those run, reject repeats, and collect figures from child runs of
 * this executable that print tab-separated lines.
 */
#include "shellbench.h"

#include "shell/allpanes.h"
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
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QWidget>

#include <cstdio>

namespace benchdata {

bool meets(const char *step, double ms, double alone, double factor, double under)
{
    // For example, ms 30, alone 10, factor 2, under 50: 30 exceeds 20 but is below 50, so the step
    // passes. An `under` of 0 or less drops the absolute target.
    const bool ok = ms <= factor * alone || (under > 0 && ms < under);
    const QString target = under > 0 ? QStringLiteral("%1x or < %2 ms").arg(factor).arg(under)
                                     : QStringLiteral("%1x").arg(factor);
    std::printf("%-32s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   target %-16s %s\n", step, ms, alone,
                alone > 0 ? ms / alone : 0.0, qPrintable(target), ok ? "ok" : "MISSED");
    return ok;
}

namespace {

// A statement as SQLite holds it: Qt's driver names positional parameters :0, :1, ...
QString asPrepared(QString sql)
{
    static const QRegularExpression named(QStringLiteral(":\\d+"));
    return sql.replace(named, QStringLiteral("?")).simplified();
}

} // namespace

bool floorIsRun(const char *step, const QList<Query> &floor, const QStringList &run)
{
    QStringList left;
    for (const QString &sql : run) left << asPrepared(sql);
    bool ok = true;
    for (const Query &q : floor) {
        // Each floor statement uses up one matching run entry, so a floor listing a statement
        // twice needs it run twice. Order is not checked.
        const int at = int(left.indexOf(asPrepared(q.sql)));
        if (at >= 0) {
            left.removeAt(at);
            continue;
        }
        std::fprintf(stderr, "%s: the floor holds a statement the program did not run: %s\n", step, qPrintable(q.sql));
        ok = false;
    }
    if (!ok)
        for (const QString &sql : run) std::fprintf(stderr, "  the program ran: %s\n", qPrintable(sql));
    return ok;
}

bool eachOnce(const char *step, const QList<Query> &run)
{
    // Every pair is compared; the same SQL with different values is allowed.
    for (qsizetype i = 0; i < run.size(); ++i)
        for (qsizetype j = i + 1; j < run.size(); ++j)
            if (run.at(i).sql == run.at(j).sql && run.at(i).params == run.at(j).params) {
                std::fprintf(stderr, "%s: the program ran a statement twice with the same values: %s\n", step,
                             qPrintable(run.at(i).sql));
                return false;
            }
    return true;
}

bool childSteps(const QStringList &args, QHash<QString, QVector<Timed>> *steps)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    // Waits up to five minutes. A timeout, a crash or a nonzero exit counts as failure, and the
    // child's stderr is printed.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
        return false;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        // Lines without exactly three tab fields are other output and are skipped. Figures append
        // under the step name, so repeated runs give several figures per step.
        if (f.size() != 3) continue;
        (*steps)[QString::fromUtf8(f.at(0))].append({f.at(1).toDouble(), f.at(2).toDouble()});
    }
    return true;
}

void printStep(const QString &step, double ms, double alone)
{
    std::printf("%s\t%.3f\t%.3f\n", qPrintable(step), ms, alone);
    std::fflush(stdout);
}

Timed medianOf(const QVector<Timed> &figures)
{
    QVector<double> ms, alone;
    for (const Timed &t : figures) {
        ms << t.ms;
        alone << t.alone;
    }
    // Each column's median is taken on its own, so the two figures need not come from the same
    // run.
    return {median(ms), median(alone)};
}

void idleFor(int ms)
{
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString writeSettings(const BenchDatabase &data)
{
    const QString appDir = QFileInfo(data.path()).absolutePath();
    QFile ini(appDir + QStringLiteral("/Velmora.ini"));
    // An empty result tells start that no settings could be written.
    if (!ini.open(QIODevice::WriteOnly)) return QString();
    ini.write(QStringLiteral("[Location Set]\nDB=1\nRep=1\n[Database]\nLocation=%1\n[Reports]\nLocation=%2/\n")
                  .arg(data.path(), appDir)
                  .toUtf8());
    return appDir;
}

// Notes a paint of anything inside the hosted panel during a step, with how
// many of the step's statements had run by then.
class ShellBench::PaintWatch : public QObject {
public:
    explicit PaintWatch(ShellBench &bench) : bench_(bench) {}
    bool watching = false;
    qsizetype statementsAtPaint = -1;   // -1: no paint yet

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watching || event->type() != QEvent::Paint) return false;
        const QObject *panel = bench_.container();
        // Walks up the parent chain, so a paint of the panel or anything inside it counts. A later
        // paint overwrites the count left by an earlier one.
        for (const QObject *o = watched; o && panel; o = o->parent())
            if (o == panel) {
                statementsAtPaint = bench_.run_.size();
                break;
            }
        return false;
    }

private:
    ShellBench &bench_;
};

ShellBench::ShellBench(const BenchDatabase &data, const Params &params, const std::function<void()> &registerModules)
    : watch_(std::make_unique<PaintWatch>(*this))
{
    start(data, params, registerModules);
}

ShellBench::ShellBench(const QString &existing)
    : own_(std::make_unique<BenchDatabase>(existing)), watch_(std::make_unique<PaintWatch>(*this))
{
    // start runs only if the database opened; otherwise ok_ stays false.
    if (own_->ok()) start(*own_, Params(), {});
}

void ShellBench::start(const BenchDatabase &data, const Params &params, const std::function<void()> &registerModules)
{
    if (registerModules) registerModules();
    else shell::registerAllPanes();
    const QString appDir = writeSettings(data);
    if (appDir.isEmpty()) return;
    bare_ = data.bare();
    QDir::setCurrent(appDir);
    // The login answers are queued before Startup runs, so its login dialog finds them.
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
    // The second of idling lets work left over from showing settle before any step is timed.
    idleFor(1000);
}

ShellBench::~ShellBench()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(watch_.get());
}

QStringList ShellBench::statementsRun() const
{
    QStringList texts;
    for (const Query &q : run_) texts << q.sql;
    return texts;
}

QList<Query> ShellBench::writesRun() const
{
    QList<Query> writes;
    for (const Query &q : run_) {
        const QString verb = q.sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE"))
            writes << q;
    }
    return writes;
}

QObject *ShellBench::container() const { return desktop_ ? desktop_->canvas()->container() : nullptr; }

void ShellBench::choose(const char *action)
{
    QAction *a = desktop_->action(QString::fromLatin1(action));
    // A missing command only prints, so untilPainted then waits out its limit.
    if (a) a->trigger();
    else std::fprintf(stderr, "no menu command %s\n", action);
}

double ShellBench::openAnew(const char *action, const char *from)
{
    // `from` is chosen and its events run first, so the timed part covers only `action`.
    choose(from);
    QCoreApplication::processEvents();
    return untilPainted([&] { choose(action); });
}

double ShellBench::untilPainted(const std::function<void()> &work)
{
    // Whatever was waiting before the step is not part of it.
    QCoreApplication::processEvents();
    // Cleared after pending events, so statements from before the step are not counted.
    run_.clear();
    const db::ConnectionPtr &conn = desktop_->state().DbConnection;
    sqlite3 *program = conn ? conn->handle() : nullptr;
    traceStatements(program, &run_);
    // The step ends at the panel's paint after its last statement: a paint
    // before it (a button repainting itself at once as it is released, before
    // its click runs) shows nothing of the step yet.
    watch_->statementsAtPaint = -1;
    watch_->watching = true;
    // True only when the latest panel paint came with every statement run so far. With a paint at
    // 3 statements and a 4th then run, 3 != 4, so waiting goes on until the next paint.
    const auto paintedAfter = [this] { return watch_->statementsAtPaint == run_.size(); };
    QElapsedTimer t;
    t.start();
    work();
    while (!paintedAfter() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Read in nanoseconds for sub-millisecond precision; a timed-out step still returns its
    // elapsed time.
    const double ms = t.nsecsElapsed() / 1e6;
    watch_->watching = false;
    traceStatements(program, nullptr);
    if (!paintedAfter()) std::fprintf(stderr, "the panel did not paint\n");
    return ms;
}

} // namespace benchdata
