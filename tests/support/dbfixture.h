#pragma once
// A test's own copy of the template database, opened, and the scripted seam.
// A module's fixture adds its rows and hands the connection to its module.
#include "data/connection.h"
#include "kit/shared.h"
#include "tests/support/printqt.h"
#include "tests/support/queryrows.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("test.mde"));
        conn = openTemplateCopy(dir);
        ASSERT_TRUE(conn);
    }

    void TearDown() override
    {
        if (module_) module_->setConnection(nullptr);
    }

    // The library's shared module works on this database until the test ends.
    void wire(kit::SharedModule &module)
    {
        module_ = &module;
        module.setConnection(conn);
    }

    void exec(const QString &sql, const QVariantList &params = {}) { execOrFail(*conn, sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return firstValue(*conn, sql, params); }
    QStringList rows(const QString &sql, const QVariantList &params = {}) { return rowTexts(*conn, sql, params); }
    QString dump(const QString &table) { return tableText(*conn, table); }

    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr conn;
    ScriptedSeam seam;

private:
    kit::SharedModule *module_ = nullptr;
};

} // namespace testing_support
