#pragma once
// Training companies with external trainers and media products, employees of
// whom some train, and procedures of every type, on the training fixture's
// module; the trainer panels made as the container makes them.
#include "trainingfixture.h"
#include "tests/support/otherprogram.h"

#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"
#include "panels/training/trainingpanes.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/qualificationsection.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainerrecord.h"
#include "panels/training/trainers/trainertree.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <optional>

class TrainerFixture : public TrainingFixture {
protected:
    void SetUp() override
    {
        TrainingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                 "('P1', 'Forklift', 'E', 12, 0), ('P2', 'Welding', 'E', 1, 0), ('P3', 'Old Rigging', 'E', 6, 1), "
                 "('P4', 'Safety Video', 'V', 0, 0), ('P5', 'Excel Course', 'O', 1200, 0), "
                 "('P6', 'First Aid', 'I', 1500, 0), ('P7', 'CPR', 'I', 12, 0)",
                 "INSERT INTO tblTrainerCompany (CompanyId, CompanyName, Phone) VALUES "
                 "(1, 'Acme Training', '5551234567'), (2, 'Beta Media', NULL), (3, 'Zeta Empty', NULL)",
                 "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName, Inactive) "
                 "VALUES ('ext_1', 1, 'John', 'Smith', 'A', 0), ('ext_2', 1, 'Amy', 'Brown', NULL, 0)",
                 "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, ViewingTime, RunTime, "
                 "Inactive) VALUES ('Vid_1', 'Video', 2, 'Safety Film', '01:30', '01:00', 0), "
                 "('Com_1', 'Computer', 2, 'Excel Basics', '', '02:00', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) "
                 "VALUES ('E1', 'Ann', 'B', 'Lee', 'J1', 0), ('E2', 'Ann', 'B', 'Lee', 'J1', 0), "
                 "('E3', 'Tom', NULL, 'Ray', 'J1', 1), ('E4', 'Sue', NULL, 'Kim', 'J1', 0), "
                 "('E5', 'Pat', NULL, 'Young', 'J1', 0)",
                 "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E1', 0), ('E3', 0), ('E4', 1)",
                 "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate, ExpDate) VALUES "
                 "('ext_1', 'P1', 'Certified', '2004-01-31', '2005-01-31'), ('ext_1', 'P2', 'Basic', '2004-01-31', NULL), "
                 "('ext_1', 'PX', 'Gone', '2004-01-31', NULL), ('Vid_1', 'P4', 'Film', '2010-05-01', NULL), "
                 "('Com_1', 'P5', 'Online', '2010-05-01', NULL), ('E1', 'P6', 'Instructor', '2004-01-31', NULL), "
                 "('E4', 'P7', 'Instructor', '2004-01-31', NULL)",
             })
            exec(QString::fromLatin1(sql));
    }

    // A panel as the container makes it, loaded with that access value.
    std::unique_ptr<training::TrainerPanel> open(training::PanelKind kind, const QString &media = QString(),
                                              const QString &perms = QStringLiteral("2"))
    {
        auto p = std::make_unique<training::TrainerPanel>(module, kind, media);
        p->setPermissions(perms);
        p->setControl();
        return p;
    }

    // The tree as indented lines: text and key.
    static QStringList dump(training::TrainerTree *tree)
    {
        QStringList out;
        for (QTreeWidgetItem *item : tree->allNodes()) {
            int depth = 0;
            for (QTreeWidgetItem *p = item->parent(); p; p = p->parent()) ++depth;
            const QString key = training::TrainerTree::keyOf(item);
            out << QString(depth * 2, QLatin1Char(' ')) + item->text(0)
                       + (key.isEmpty() ? QString() : QStringLiteral(" [") + key + QLatin1Char(']'));
        }
        return out;
    }

    // Chooses a node as the user does (runs the tree's handler).
    static void choose(training::TrainerPanel &p, const QString &key, const QString &child = QString())
    {
        QTreeWidgetItem *node = p.tree()->node(key);
        ASSERT_TRUE(node) << key.toStdString();
        if (!child.isEmpty()) {
            QTreeWidgetItem *found = nullptr;
            for (int i = 0; i < node->childCount(); ++i)
                if (node->child(i)->text(0) == child) found = node->child(i);
            ASSERT_TRUE(found) << child.toStdString();
            node = found;
        }
        p.tree()->setCurrentItem(node);
    }

    // The node of a key, or the qualification of that title under it.
    static QTreeWidgetItem *nodeOf(training::TrainerPanel &p, const QString &key, const QString &child = QString())
    {
        QTreeWidgetItem *node = p.tree()->node(key);
        if (!node || child.isEmpty()) return node;
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == child) return node->child(i);
        return nullptr;
    }

    // A panel shown on screen, for clicks and key presses.
    std::unique_ptr<training::TrainerPanel> openShown(training::PanelKind kind, const QString &media = QString())
    {
        auto p = open(kind, media);
        p->resize(1000, 700);
        p->show();
        return p;
    }

    // The section a node shows: its qualification, its company or its trainer.
    static training::TrainerSection *sectionOf(training::TrainerPanel &p, const QString &key, const QString &child)
    {
        if (!child.isEmpty()) return p.qualificationSection();
        if (key.startsWith(QLatin1Char('c'))) return p.companySection();
        return p.trainerSection();
    }

    // Clicks a node with the mouse, as the user does.
    static void clickNode(training::TrainerPanel &p, const QString &key, const QString &child = QString())
    {
        QTreeWidgetItem *node = nodeOf(p, key, child);
        ASSERT_TRUE(node) << key.toStdString() << " " << child.toStdString();
        clickItem(p, node);
    }

    // Clicks the qualification node of a procedure (by its id as stored).
    static void clickQualification(training::TrainerPanel &p, const QString &trainerKey, const QString &procedureId)
    {
        QTreeWidgetItem *node = p.tree()->qualification(trainerKey, procedureId);
        ASSERT_TRUE(node) << trainerKey.toStdString() << " " << procedureId.toStdString();
        clickItem(p, node);
    }

    static void clickItem(training::TrainerPanel &p, QTreeWidgetItem *node)
    {
        const QString key = training::TrainerTree::keyOf(node);
        if (node->parent()) node->parent()->setExpanded(true);
        if (node->parent() && node->parent()->parent()) node->parent()->parent()->setExpanded(true);
        p.tree()->scrollToItem(node);
        const QRect r = p.tree()->visualItemRect(node);
        ASSERT_FALSE(r.isEmpty()) << key.toStdString();
        QTest::mouseClick(p.tree()->viewport(), Qt::LeftButton, {}, r.center());
    }

    static void clickButton(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Another program's exclusive lock on the file: every read and write of
    // the panel fails at once ("database is locked") until release() or the
    // test's end.
    void holdLock()
    {
        testing_support::OtherProgram::dontWait(*conn);
        holder.emplace(path);
        ASSERT_TRUE(holder->lock());
    }
    void release() { holder.reset(); }

    // Another program's statement, on a connection of its own, committed.
    void elsewhere(const QString &sql, const QVariantList &params = {})
    {
        db::ConnectionPtr other = db::Connection::open(path, nullptr);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->execute(sql, params)) << sql.toStdString();
    }
    std::optional<testing_support::OtherProgram> holder;

    static QString selectedKey(training::TrainerPanel &p)
    {
        QTreeWidgetItem *item = p.tree()->currentItem();
        if (!item) return QStringLiteral("<none>");
        const QString key = training::TrainerTree::keyOf(item);
        return key.isEmpty() ? training::TrainerTree::keyOf(item->parent()) + QLatin1Char('/') + item->text(0) : key;
    }
};

// The training container with the real trainer panels, shown, for a user
// with access 2 on the four trainer screens.
class TrainerContainerFixture : public TrainerFixture {
protected:
    void SetUp() override
    {
        TrainerFixture::SetUp();
        training::setTrainerPanelFactory(nullptr);
        registerTrainingPanes();
        for (const char *screen : {"QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"}) grant(QString::fromLatin1(screen), 2);
        training = std::make_unique<training::Training>();
        training->User(QStringLiteral("ann"));
        training->connection(conn);
        training->resize(1100, 800);
        training->show();
    }
    void TearDown() override
    {
        training.reset();
        training::setTrainerPanelFactory(nullptr);
        TrainerFixture::TearDown();
    }
    static void clickTab(QTabWidget *tabs, int index)
    {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The panel of a trainer tab, chosen by a click on the tab.
    training::TrainerPanel *panel(training::TrainerKind kind)
    {
        clickTab(training->trainersTab(), int(kind));
        return dynamic_cast<training::TrainerPanel *>(training->trainer(kind));
    }
    std::unique_ptr<training::Training> training;
};
