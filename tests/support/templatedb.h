#pragma once
// A schema-1.4.0 database made once per test run (hashing the password is
// slow); tests copy it instead of making their own.
#include "common/password.h"
#include "common/schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

inline QString templateDatabase(const QString &dboPassword)
{
    static QTemporaryDir holder;
    static QString path;
    if (path.isEmpty()) {
        password::init();
        path = holder.path() + QStringLiteral("/template.mde");
        QString err;
        if (!schema::createDatabase(path, dboPassword, &err)) ADD_FAILURE() << err.toStdString();
    }
    return path;
}

} // namespace testing_support
