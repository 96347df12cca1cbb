#pragma once
// The employee container opened as the shell opens it for a user who may
// write both screens, over the employees fixture's rows, with what the
// stored-form tables share: typing as a person types, and every column of a
// table read back as stored.
#include "employeesfixture.h"
#include "tests/support/clicks.h"
#include "tests/support/seedrows.h"
#include "tests/support/printqt.h"
#include "tests/support/storedcells.h"

#include "panels/employees/employeepanel.h"
#include "panels/employees/employeespanes.h"
#include "panels/employees/employeetab.h"
#include "panels/employees/privatepanel.h"
#include "tests/support/openasshell.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

class StoredForms : public EmployeesFixture {
protected:
    // Opened as the shell opens it for a user who may write both screens, and shown.
    std::unique_ptr<employees::EmployeeTab> open()
    {
        testing_support::addUser(*conn, "ann", "x", {{"QEMTEP", 2}, {"QEMTEV", 2}});
        registerEmployeesPanes();
        auto t = testing_support::openAsShell<employees::EmployeeTab>(QStringLiteral("stafflib.employeetab"), conn,
                                                                      QStringLiteral("ann"));
        if (!t || !testing_support::showForClicks(t.get())) {
            ADD_FAILURE() << "the container could not be shown";
            return nullptr;
        }
        return t;
    }
    static void toTab(employees::EmployeeTab *t, int tab)
    {
        QTabBar *bar = t->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    static QLineEdit *pub(employees::EmployeeTab *t, const char *name)
    {
        return t->employee()->field(QString::fromLatin1(name));
    }
    static QLineEdit *priv(employees::EmployeeTab *t, const char *name)
    {
        return t->employeePrivate()->field(QString::fromLatin1(name));
    }
    // A click at the end of the box's text, then the keys typed.
    static void typeAtEnd(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, text);
    }
    // Both employee tables, every row and column as stored.
    testing_support::StoredCells cells(const char *table)
    {
        return testing_support::storedCells(*conn, QString::fromLatin1(table));
    }
    // The cells of a table with one column of one row set apart: what the save changed.
    static testing_support::StoredCells without(testing_support::StoredCells all, qint64 row, const char *column)
    {
        all[row].remove(QString::fromLatin1(column));
        return all;
    }
    qint64 rowOf(const char *table, const char *where)
    {
        return value(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(QString::fromLatin1(table),
                                                                        QString::fromLatin1(where)))
            .toLongLong();
    }
};
