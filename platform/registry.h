#pragma once
// Creating classes by ProgID, and late-bound calls by member name.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QWidget;

namespace platform {

using Factory = std::function<QObject *(QWidget *parent)>;

class ClassRegistry {
public:
    static ClassRegistry &instance();
    void add(const QString &progId, Factory factory);
    bool has(const QString &progId) const;
    // nullptr when the ProgID is not registered. ProgIDs match without regard to case.
    QObject *create(const QString &progId, QWidget *parent = nullptr) const;
private:
    QList<QPair<QString, Factory>> entries_;
};

// Late binding. A member is a Q_INVOKABLE method or a Q_PROPERTY; names match
// without regard to case. A missing member (or a call that cannot be made)
// returns false and does nothing else.
namespace late {
// Property write, or a one-argument invokable.
bool put(QObject *obj, const char *member, const QVariant &value);
// Property read, or a zero-argument invokable with a result.
QVariant get(QObject *obj, const char *member, bool *ok = nullptr);
// Invokable with the given arguments; its result (if any) in *result.
bool call(QObject *obj, const char *member, const QVariantList &args = {},
          QVariant *result = nullptr);
} // namespace late

} // namespace platform
