// The ways a person reaches a stored record and opens it for editing, with
// clicks and keys through the real containers: a container opened as the
// shell opens it for dbo and walked to its tab, a record clicked in a list or
// tree, Edit clicked (asked about where the screen asks), a box retyped; and
// the fixture of the tables that drive them (a database of the test's own,
// every module library registered).
#pragma once

#include "kit/keyedlist.h"
#include "platform/registry.h"
#include "shell/allpanes.h"
#include "tests/support/clicks.h"
#include "tests/support/dbfixture.h"
#include "tests/support/openasshell.h"
#include "tests/support/scriptedseam.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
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
    // The text property: a masked box's own, with its literals and prompts.
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->property("text").toString();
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
// opened first).
inline std::function<void(QWidget *)> clickTrainingRecord(const char *employeeKey, const char *recordKey)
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
    };
}

// The same record clicked, then Edit answered Yes.
inline std::function<void(QWidget *)> pickTrainingRecord(const char *employeeKey, const char *recordKey)
{
    return [=](QWidget *panel) {
        ASSERT_NO_FATAL_FAILURE(clickTrainingRecord(employeeKey, recordKey)(panel));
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

// The tab of this caption clicked, on whichever strip of the panel's window
// shows it.
inline std::function<void(QWidget *)> clickTab(const char *caption)
{
    return [=](QWidget *panel) {
        for (QTabBar *bar : panel->window()->findChildren<QTabBar *>())
            for (int i = 0; bar->isVisible() && i < bar->count(); ++i)
                if (bar->tabText(i).remove(QLatin1Char('&')) == QLatin1String(caption)) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    QCoreApplication::processEvents();
                    return;
                }
        FAIL() << "no tab " << caption;
    };
}

// The access the user maintenance grid shows for a screen.
inline std::function<QString(QWidget *)> rightShown(const char *screen)
{
    return [=](QWidget *panel) {
        auto *grid = panel->findChild<QTableWidget *>(QStringLiteral("AccessGrid"));
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            if (grid->item(r, 3)->text() == QLatin1String(screen)) return grid->item(r, 2)->text();
        return QStringLiteral("<no row>");
    };
}

// Where a record path starts: the rows its case needs, the container opened
// as the shell opens it for dbo, its tab (and sub-tab) and the panel there.
// A table of paths adds to it what its rows do there.
struct PathStart {
    const char *name;
    QString progId;
    QStringList tabs;
    const char *panel;   // the panel's object name
    const char *seed;    // rows the case needs, before the container opens ("" none; ';' between statements)
};

// An employee with a department, job title and private row.
inline const char *const kEmployeeSeed =
    "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0);"
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
    "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
    "Email, WorkPhone, Inactive) VALUES ('E1', 'Ann', 'B', 'Lee', 'J1', 'D1', 'ann@old.test', NULL, 0);"
    "INSERT INTO tblEmployeePrivate (EmployeeId, City, HomePhone, Notes) VALUES ('E1', 'Selby', NULL, ' note ')";

// A database of the test's own, every module library registered as the
// program registers them, and the container a record path opens on it.
class RecordPaths : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = (shell::registerAllPanes(), true);
        (void)registered;
    }

    void TearDown() override
    {
        container.reset();
        DatabaseFixture::TearDown();
    }

    // Rows a case needs, before its container opens (';' between statements).
    void seed(const QString &statements)
    {
        for (const QString &sql : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) exec(sql);
    }

    // The container on its tab (and sub-tab), as dbo clicks through to it;
    // the named panel there.
    QWidget *open(const QString &progId, const QStringList &tabs, const char *panel)
    {
        return openAt(container, progId, conn, tabs, panel);
    }
    // A path's rows written, then its container opened on its tab.
    QWidget *open(const PathStart &p)
    {
        seed(p.seed);
        return open(p.progId, p.tabs, p.panel);
    }

    std::unique_ptr<QWidget> container;
};

} // namespace e2e
