#pragma once
// A container made by its ProgID and driven through late binding in the
// order the shell uses: connection, user, shown, application folder.
#include "data/connection.h"
#include "platform/registry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

template <class T = QObject>
std::unique_ptr<T> openAsShell(const QString &progId, const db::ConnectionPtr &conn, const QString &user)
{
    std::unique_ptr<QObject> obj(platform::ClassRegistry::instance().create(progId));
    auto *made = qobject_cast<T *>(obj.get());
    EXPECT_TRUE(made) << progId.toStdString();
    if (!made) return nullptr;
    obj.release();
    platform::late::put(made, "Connection", QVariant::fromValue(conn));
    platform::late::put(made, "user", user);
    if (auto *w = qobject_cast<QWidget *>(made)) w->setVisible(true);
    platform::late::put(made, "setAppDir", QStringLiteral("/opt/velmora"));
    return std::unique_ptr<T>(made);
}

} // namespace testing_support
