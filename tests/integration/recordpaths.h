// The ways a person reaches a stored record and opens it for editing, with
// clicks and keys through the real containers: a container opened as the
// shell opens it for dbo and walked to its tab, a record clicked in a list or
// tree, Edit clicked (asked about where the screen asks), a box retyped.
#pragma once

#include "kit/keyedlist.h"
#include "platform/registry.h"
#include "tests/support/clicks.h"
#include "tests/support/openasshell.h"
#include "tests/support/scriptedseam.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace e2e {

inline QAbstractItemView *view(QWidget *panel, const char *name)
{
    return panel->findChild<QAbstractItemView *>(QString::fromLatin1(name));
}

inline QPushButton *button(QWidget *panel, const char *name)
{
    return panel->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Replaces what a box holds, as a person selects it and types.
inline void retype(QWidget *box, const QString &text)
{
    ASSERT_TRUE(box);
    box->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(box)) e->selectAll();
    if (auto *t = qobject_cast<QPlainTextEdit *>(box)) t->selectAll();
    QTest::keyClicks(box, text);
}

inline QString textOf(QWidget *panel, const char *box)
{
    QWidget *w = panel->findChild<QWidget *>(QString::fromLatin1(box));
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) return t->toPlainText();
    return QStringLiteral("<no box %1>").arg(QString::fromLatin1(box));
}

// The container of the ProgID as the shell opens it for dbo, on its tab (and
// sub-tab) clicked through; the named panel there, or nullptr.
inline QWidget *openAt(std::unique_ptr<QWidget> &container, const QString &progId, const db::ConnectionPtr &conn,
                       const QStringList &tabs, const char *panel)
{
    container = testing_support::openAsShell<QWidget>(progId, conn, QStringLiteral("dbo"));
    if (!container || !testing_support::showForClicks(container.get())) return nullptr;
    QWidget *level = container.get();
    for (const QString &tab : tabs) {
        auto *strip = level->findChild<QTabWidget *>(QStringLiteral("MainTab"));
        // A tab whose page is itself a tab strip (Trainers).
        if (!strip && level != container.get()) strip = qobject_cast<QTabWidget *>(level);
        if (!strip) strip = level->findChild<QTabWidget *>();
        if (!strip) return nullptr;
        int index = -1;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->tabText(i).remove(QLatin1Char('&')) == tab) index = i;
        if (index < 0) return nullptr;
        if (strip->currentIndex() != index)
            QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(index).center());
        QCoreApplication::processEvents();
        level = strip->widget(index);
    }
    return container->findChild<QWidget *>(QString::fromLatin1(panel));
}

// The usual record panel: click the record in the list (no list: the panel
// shows its one record), then Edit.
inline std::function<void(QWidget *)> pickInList(const char *list, const char *key, const char *edit)
{
    return [=](QWidget *panel) {
        if (*list) {
            ASSERT_TRUE(testing_support::clickKey(view(panel, list), QString::fromLatin1(key)));
        }
        if (*edit) QTest::mouseClick(button(panel, edit), Qt::LeftButton);
    };
}

// A trainer panel: click the node of the key (with a child text, the
// qualification of that title under it), then Edit.
inline std::function<void(QWidget *)> pickInTree(const char *key, const char *child, const char *edit)
{
    return [=](QWidget *panel) {
        auto *tree = panel->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        ASSERT_TRUE(tree);
        QTreeWidgetItem *node = keyed::find(tree, QString::fromLatin1(key));
        ASSERT_TRUE(node) << key;
        node->setExpanded(true);
        if (*child) {
            QTreeWidgetItem *found = nullptr;
            for (int i = 0; i < node->childCount(); ++i)
                if (node->child(i)->text(0) == QLatin1String(child)) found = node->child(i);
            ASSERT_TRUE(found) << child;
            node = found;
        }
        for (QTreeWidgetItem *up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QTest::mouseClick(button(panel, edit), Qt::LeftButton);
    };
}

// A record of the training tree: its node clicked (the employee's node
// opened first), then Edit answered Yes.
inline std::function<void(QWidget *)> pickTrainingRecord(const char *employeeKey, const char *recordKey)
{
    return [=](QWidget *panel) {
        auto *tree = panel->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        ASSERT_TRUE(tree);
        QTreeWidgetItem *node = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *employee = tree->topLevelItem(i);
            if (employee->data(0, Qt::UserRole).toString() != QString::fromLatin1(employeeKey)) continue;
            tree->expandItem(employee);   // its records are read as it opens
            for (QTreeWidgetItemIterator it(employee); *it && !node; ++it)
                if ((*it)->data(0, Qt::UserRole).toString() == QString::fromLatin1(recordKey)) node = *it;
        }
        ASSERT_TRUE(node) << recordKey;
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent()) tree->expandItem(p);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        auto &seam = static_cast<testing_support::ScriptedSeam &>(platform::seam());
        seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
        QTest::mouseClick(button(panel, "cmdEdit"), Qt::LeftButton);
    };
}

// A path above, then one box retyped.
inline std::function<void(QWidget *)> thenRetype(std::function<void(QWidget *)> open, const char *box,
                                                 const char *text)
{
    return [=](QWidget *panel) {
        ASSERT_NO_FATAL_FAILURE(open(panel));
        retype(panel->findChild<QWidget *>(QString::fromLatin1(box)), QString::fromLatin1(text));
    };
}

} // namespace e2e
