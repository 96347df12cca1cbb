// Times what a user waits for after a save that rebuilds a trainer tree,
// through the real main window, on a generated database (2,000 trainers, 80
// trainer companies, 10,000 qualifications) and again on one with four times
// the trainers, companies and qualifications. The program is started and
// logged on, Module > Training opened from its menu and each trainer tab
// (internal, external, video, computer) shown by a click on it; there a
// trainer is clicked in the tree, Edit clicked, one text field changed from
// the keyboard and Save clicked: timed from the Save click until the panel
// has painted after it (the tree read and built again, the saved node shown).
// On the company-based tabs a trainer company is saved the same way. Each
// round takes another trainer or company, the first round the tree's first,
// the others spread over it, so no row is read warm that a user would meet
// cold. Each save is set beside its floor: the statements the
// program ran in the step with the values it bound (read back from SQLite),
// the reads run alone through a bare QSqlQuery, the writes run again and
// committed on a copy of the file taken before the saves; a step that reads
// one thing twice fails. Targets, each met in this run or the run fails:
//   every save    within 2x its statements, or under 20 ms
//   at 4x the data each save meets its target, or grew by no more than its
//                 statements grew
//   bench_trainertrees [rounds]                medians of rounds (default 7)
//   bench_trainertrees --saves <file> <rounds> the saves in one program
#include "panels/training/training.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainerrecord.h"
#include "panels/training/trainers/trainertree.h"
#include "tests/support/shellbench.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

using benchdata::Query;
using benchdata::ShellBench;
using benchdata::Timed;

struct Tab {
    const char *name;
    bool companies;   // the tree lists trainer companies, which are saved too
};

const Tab kTabs[] = {{"internal", false}, {"external", true}, {"video", true}, {"computer", true}};

void clickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

training::TrainerPanel *trainerPanel(training::Training *training, int tab)
{
    QWidget *page = training->trainersTab()->widget(tab);
    if (auto *panel = qobject_cast<training::TrainerPanel *>(page)) return panel;
    return page ? page->findChild<training::TrainerPanel *>() : nullptr;
}

// The nodes of one kind ('c' companies, 'x' trainers), in tree order.
QList<QTreeWidgetItem *> nodesOf(training::TrainerTree *tree, QChar kind)
{
    QList<QTreeWidgetItem *> found;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (training::TrainerTree::kindOf(top) == kind) found << top;
        for (int c = 0; c < top->childCount(); ++c)
            if (training::TrainerTree::kindOf(top->child(c)) == kind) found << top->child(c);
    }
    return found;
}

// Round `round`'s node of the kind: the first, then spread over the tree.
QString keyFor(training::TrainerTree *tree, QChar kind, int round, int rounds)
{
    const QList<QTreeWidgetItem *> nodes = nodesOf(tree, kind);
    if (nodes.size() < rounds) return QString();
    return training::TrainerTree::keyOf(nodes.at(int(qint64(round) * nodes.size() / rounds)));
}

// A click on the node of the key, scrolled into view (its company opened) as
// a user does; found without asking the tree, which would read a trainer's
// qualifications that a click leaves unread.
bool clickNode(training::TrainerTree *tree, const QString &key)
{
    QTreeWidgetItem *node = nullptr;
    for (QTreeWidgetItem *n : nodesOf(tree, key.at(0)))
        if (training::TrainerTree::keyOf(n) == key) node = n;
    if (!node) return false;
    tree->scrollToItem(node);
    QCoreApplication::processEvents();
    const QRect place = tree->visualItemRect(node);
    if (place.isEmpty()) return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    QCoreApplication::processEvents();
    return tree->currentItem() == node;
}

// Edit clicked, then the field changed from the keyboard: the new text typed
// over it (replace) or added at its end.
bool editField(QPushButton *edit, QLineEdit *field, const QString &text, bool replace)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (field->isReadOnly() || !field->isEnabled()) return false;
    QTest::mouseClick(field, Qt::LeftButton);
    if (replace) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    else QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
    return true;
}

bool isWrite(const QString &sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");
}

bool isRead(const QString &sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return verb == QLatin1String("SELECT") || verb == QLatin1String("WITH");
}

// Whether the stored row holds the text typed.
bool stored(const QSqlDatabase &bare, const QString &sql, const QVariantList &key, const QString &text)
{
    QSqlQuery q(bare);
    q.prepare(sql);
    for (const QVariant &v : key) q.addBindValue(v);
    const bool found = q.exec() && q.next() && q.value(0).toString().contains(text);
    q.finish();
    return found;
}

// One save through the main window: timed from the Save click until the
// panel has painted after it, with its floor; prints the step's line. False
// when the save did not store the text, did not rebuild the tree, asked
// anything, or read one thing twice.
bool timeSave(ShellBench &shell, benchdata::FloorCopy &floorCopy, training::TrainerPanel *panel, QPushButton *save,
              const QString &step, const QString &check, const QVariantList &key, const QString &text)
{
    testing_support::ScriptedSeam &seam = shell.seam();
    seam.clear();
    const double ms = shell.untilPainted([&] { QTest::mouseClick(save, Qt::LeftButton); });
    const QList<Query> run = shell.statementsWithValues();
    bool ok = true;
    if (!seam.boxes.isEmpty()) {
        std::fprintf(stderr, "%s: boxes shown: %s\n", qPrintable(step), qPrintable(seam.prompts().join(QStringLiteral(" | "))));
        ok = false;
    }
    if (!stored(shell.bare(), check, key, text)) {
        std::fprintf(stderr, "%s: the text typed was not stored\n", qPrintable(step));
        ok = false;
    }
    // The tree was read again.
    ok &= benchdata::floorIsRun(qPrintable(step),
                                {{training::TrainerPanel::treeQuery(panel->kind()), panel->treeParameters()}},
                                shell.statementsRun());
    ok &= benchdata::eachOnce(qPrintable(step), run);
    QList<Query> reads;
    for (const Query &q : run)
        if (isRead(q.sql)) reads << q;
        else if (!isWrite(q.sql) && !q.sql.trimmed().startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive)
                 && q.sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) {
            std::fprintf(stderr, "%s: a statement neither read nor write: %s\n", qPrintable(step), qPrintable(q.sql));
            ok = false;
        }
    const QList<Query> writes = shell.writesRun();
    if (writes.isEmpty()) {
        std::fprintf(stderr, "%s: nothing was written\n", qPrintable(step));
        ok = false;
    }
    const double floor = benchdata::msOf([&] {
        benchdata::writeBare(floorCopy.database(), writes);
        benchdata::runBare(shell.bare(), reads);
    });
    benchdata::printStep(step, ms, floor);
    return ok;
}

// The saves on every trainer tab in this program, `rounds` of each.
int saves(int argc, char **argv, const QString &file, int rounds)
{
    QApplication app(argc, argv);
    ShellBench shell(file);
    if (!shell.ok()) return 1;
    shell.untilPainted([&] { shell.choose("mTraining"); });
    auto *training = qobject_cast<training::Training *>(shell.container());
    if (!training) return 1;
    // The saves' writes run again here, in the order the program ran them.
    benchdata::FloorCopy floorCopy(file);
    if (!floorCopy.ok()) return 1;
    bool ok = true;
    for (int tab = 0; tab < 4; ++tab) {
        shell.untilPainted([&] {
            if (tab == 0) clickTab(training->mainTab(), 1);
            else clickTab(training->trainersTab(), tab);
        });
        training::TrainerPanel *panel = trainerPanel(training, tab);
        if (!panel || panel->tree()->topLevelItemCount() == 0) {
            std::fprintf(stderr, "the %s tab shows no tree\n", kTabs[tab].name);
            return 1;
        }
        training::TrainerTree *tree = panel->tree();
        const QString tabName = QLatin1String(kTabs[tab].name);
        for (int round = 0; round < rounds; ++round) {
            const QString key = keyFor(tree, QLatin1Char('x'), round, rounds);
            if (key.isEmpty() || !clickNode(tree, key)) {
                std::fprintf(stderr, "no trainer %d to click on the %s tab\n", round, kTabs[tab].name);
                return 1;
            }
            training::TrainerRecord *record = panel->trainerSection();
            const QString id = key.mid(1);
            QString text, check;
            QLineEdit *field = nullptr;
            bool replace = false;
            QVariantList where{id};
            switch (panel->kind()) {
            case training::PanelKind::Internal:
                // A date typed over Active From; another day each round.
                field = record->activeFrom();
                text = QStringLiteral("01/%1/2001").arg(round + 1, 2, 10, QLatin1Char('0'));
                check = QStringLiteral("SELECT ActiveFromDate FROM tblTrainersInternal WHERE TrainerID = ?");
                replace = true;
                break;
            case training::PanelKind::External:
                field = record->frame()->findChild<QLineEdit *>(QStringLiteral("EmpJobTitle"));
                check = QStringLiteral("SELECT TrainerTitle FROM tblTrainersExternal WHERE TrainerID = ?");
                break;
            case training::PanelKind::Media:
                field = record->frame()->findChild<QLineEdit *>(QStringLiteral("ContactName"));
                check = QStringLiteral("SELECT Contact FROM tblTrainersOther WHERE TrainerID = ?");
                break;
            }
            if (!replace) text = QStringLiteral(" b%1").arg(round);
            if (!field || !editField(record->button(), field, text, replace)) {
                std::fprintf(stderr, "the %s trainer could not be edited\n", kTabs[tab].name);
                return 1;
            }
            // The date is stored ISO; a text as typed, perhaps trimmed.
            const QString storedText =
                replace ? QStringLiteral("2001-01-%1").arg(round + 1, 2, 10, QLatin1Char('0')) : text.trimmed();
            ok &= timeSave(shell, floorCopy, panel, record->button(), QStringLiteral("trainer save: ") + tabName, check,
                           where, storedText);
        }
        if (!kTabs[tab].companies) continue;
        for (int round = 0; round < rounds; ++round) {
            const QString key = keyFor(tree, QLatin1Char('c'), round, rounds);
            if (key.isEmpty() || !clickNode(tree, key)) {
                std::fprintf(stderr, "no company %d to click on the %s tab\n", round, kTabs[tab].name);
                return 1;
            }
            training::CompanySection *company = panel->companySection();
            const QString text = QStringLiteral(" c%1").arg(round);
            if (!editField(company->button(), company->field(QStringLiteral("City")), text, false)) {
                std::fprintf(stderr, "the %s company could not be edited\n", kTabs[tab].name);
                return 1;
            }
            ok &= timeSave(shell, floorCopy, panel, company->button(), QStringLiteral("company save: ") + tabName,
                           QStringLiteral("SELECT City FROM tblTrainerCompany WHERE CompanyId = ?"),
                           {key.mid(1).toLongLong()}, text.trimmed());
        }
    }
    return ok ? 0 : 1;
}

// Runs this program on one database; each step's figures added to `steps`
// (also when a save went wrong, so a finding is shown with its figures).
// False when it could not run or a save went wrong (its reason printed).
bool measure(const QString &file, int rounds, QHash<QString, QVector<Timed>> *steps)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--saves"), file, QString::number(rounds)});
    const bool finished = p.waitForFinished(600000);
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 3) (*steps)[QString::fromUtf8(f.at(0))].append({f.at(1).toDouble(), f.at(2).toDouble()});
    }
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--saves") && argc > 3)
        return saves(argc, argv, QString::fromLocal8Bit(argv[2]), std::max(1, QString::fromLocal8Bit(argv[3]).toInt()));

    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, mode.toInt()) : 7;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;
    // Four times the trainers, their companies and their qualifications.
    benchdata::Params large;
    for (int *n : {&large.trainerCompanies, &large.trainers, &large.qualifications}) *n *= 4;
    benchdata::BenchDatabase data4(large);
    if (!data4.ok()) return 1;

    QHash<QString, QVector<Timed>> small, four;
    bool ok = measure(data.path(), rounds, &small);
    ok &= measure(data4.path(), rounds, &four);
    QStringList steps;
    for (const Tab &t : kTabs) steps << QStringLiteral("trainer save: %1").arg(QLatin1String(t.name));
    for (const Tab &t : kTabs)
        if (t.companies) steps << QStringLiteral("company save: %1").arg(QLatin1String(t.name));
    for (const QString &step : steps) {
        if (!small.contains(step) || !four.contains(step)) {
            std::fprintf(stderr, "no figures for %s\n", qPrintable(step));
            return 1;
        }
        const Timed one = benchdata::medianOf(small.value(step)), four4 = benchdata::medianOf(four.value(step));
        ok &= benchdata::meets(qPrintable(step), one.ms, one.alone, 2.0, 20);
        // At four times the data: the target again, or no more growth than the statements'.
        const double grew = four4.ms / one.ms, statementsGrew = four4.alone / one.alone;
        const bool within = four4.ms <= 2.0 * four4.alone || four4.ms < 20 || grew <= statementsGrew;
        std::printf("%-32s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   grew %.2fx, statements %.2fx   %s\n",
                    "  at 4x the trainers", four4.ms, four4.alone, four4.ms / four4.alone, grew, statementsGrew,
                    within ? "ok" : "MISSED");
        ok &= within;
    }
    std::printf("(medians of %d rounds, another trainer or company each round)\n", rounds);
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
