// The training screens' modes no page shows by default, reached as a person
// reaches them: a training record clicked, Add Procedure pressed on an
// employee, a group with its lists filled, and every node of each trainer
// tree clicked, then Add Procedure on a trainer. Containers other than the
// training one have none of these.
#pragma once

#include "e2efixture.h"

#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/training/training.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace e2e {

// A layout request climbs one level per pass of the event loop.
inline void settle()
{
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

inline void clickEntry(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    settle();
}

inline void forEachTrainingMode(QWidget *container, const std::function<void(const QString &)> &look)
{
    auto *training = dynamic_cast<training::Training *>(container);
    if (!training) training = container->findChild<training::Training *>();
    if (!training) return;

    training->mainTab()->setCurrentIndex(0);
    training->trainByTab()->setCurrentIndex(0);
    QApplication::processEvents();
    training::EmpTrain *emp = training->empTrain();
    QTreeWidget *tree = emp->tree();
    tree->expandAll();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *person = tree->topLevelItem(i);
        if (person->childCount() == 0) continue;
        clickEntry(tree, tree->indexFromItem(person->child(0)));
        look(QStringLiteral("Training record"));
        clickEntry(tree, tree->indexFromItem(person));
        QTest::mouseClick(emp->addProcedureButton(), Qt::LeftButton);
        settle();
        EXPECT_TRUE(emp->isAdding());
        look(QStringLiteral("Training add"));
        break;
    }

    training->trainByTab()->setCurrentIndex(1);
    QApplication::processEvents();
    training::GroupTrain *group = training->groupTrain();
    if (group->procedureList()->count() > 0) {
        clickEntry(group->procedureList(), group->procedureList()->model()->index(0, 0));
        if (group->employeeList()->count() > 0) {
            clickEntry(group->employeeList(), group->employeeList()->model()->index(0, 0));
            QTest::mouseClick(group->addEmployee(), Qt::LeftButton);
            settle();
        }
        look(QStringLiteral("Group training, filled"));
    }

    training->mainTab()->setCurrentIndex(1);
    for (int t = 0; t < training->trainersTab()->count(); ++t) {
        training->trainersTab()->setCurrentIndex(t);
        QApplication::processEvents();
        const QString tab = training->trainersTab()->tabText(t);
        auto *panel = training->trainersTab()->widget(t)->findChild<training::TrainerPanel *>();
        if (!panel) panel = dynamic_cast<training::TrainerPanel *>(training->trainersTab()->widget(t));
        if (!panel) continue;
        training::TrainerTree *nodes = panel->tree();
        nodes->expandAll();
        QList<QTreeWidgetItem *> all;
        for (QTreeWidgetItemIterator it(nodes); *it; ++it) all << *it;
        QTreeWidgetItem *qualifiable = nullptr;
        for (QTreeWidgetItem *item : all) {
            clickEntry(nodes, nodes->indexFromItem(item));
            look(tab + QStringLiteral(" / ") + item->text(0));
            if (!qualifiable && panel->addProcedureButton()->isEnabled()) qualifiable = item;
        }
        if (qualifiable) {
            clickEntry(nodes, nodes->indexFromItem(qualifiable));
            QTest::mouseClick(panel->addProcedureButton(), Qt::LeftButton);
            settle();
            look(tab + QStringLiteral(" / Add Procedure"));
        }
    }
    training->mainTab()->setCurrentIndex(0);
    QApplication::processEvents();
}

// Every tab and sub-tab of a container, then every training mode.
inline void forEveryPage(QWidget *container, const std::function<void(const QString &)> &look)
{
    forEachPage(container, look);
    forEachTrainingMode(container, look);
}

} // namespace e2e
