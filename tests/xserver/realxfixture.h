#pragma once
// The training database of TrainingFixture on a real X server: the test skips when
// no server could be started, its boxes are real modal boxes answered by real
// clicks, and what a save stored is read back from the database file.
#include "xserver.h"

#include "data/connection.h"
#include "tests/panels/training/trainingfixture.h"
#include "tests/support/queryrows.h"

#include <QListWidget>
#include <QPushButton>

class RealXFixture : public TrainingFixture {
protected:
    // Skipped without a server; else the training database, then what the
    // test adds to it (prepare).
    void SetUp() override
    {
        if (!xtest::serverRunning()) GTEST_SKIP() << xtest::reason().toStdString();
        ASSERT_NO_FATAL_FAILURE(TrainingFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(prepare());
    }
    // The rows (and modules wired) a test needs beyond the training fixture's.
    virtual void prepare() {}
    void TearDown() override
    {
        TrainingFixture::TearDown();
        EXPECT_EQ(boxes.unanswered, 0) << "a box no click reached was closed by code";
    }

    // Rows read back from the database file through a connection of their own.
    QStringList fileRows(const QString &sql)
    {
        db::ConnectionPtr file = db::Connection::open(path, nullptr, true);
        return file ? testing_support::rowTexts(*file, sql) : QStringList{QStringLiteral("<no file>")};
    }

    // A real click on the entry of a list that reads text.
    static bool clickEntry(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchStartsWith);
        if (found.isEmpty()) return false;
        list->scrollToItem(found.first());
        return xtest::click(list->viewport(), list->visualItemRect(found.first()).center());
    }
    static bool clickButton(QPushButton *button) { return xtest::click(button, button->rect().center()); }

    xtest::RealBoxes boxes;
};
