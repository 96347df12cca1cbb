/*
 * Keeps one shared list of factories, looked up by name without regard to case; add replaces an
 * existing factory under any casing, and create calls it. The late functions reach members of a
 * QObject by name at run time through Qt's meta-object system. put writes a writable property or
 * else calls a one-argument method. get reads a readable property or else calls a zero-argument
 * method that returns a value, and call runs a method with the given arguments. Methods are
 * matched by case-insensitive name and argument count, and each argument is converted to its
 * parameter's type before the call.
 */
#include "platform/registry.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>

#include <vector>

namespace platform {

ClassRegistry &ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

// A name matching an existing entry in any casing replaces its factory but keeps the name as first
// added, so the list never holds two entries for one name.
void ClassRegistry::add(const QString &progId, Factory factory)
{
    for (auto &entry : entries_) {
        if (entry.first.compare(progId, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(factory);
            return;
        }
    }
    entries_.append({progId, std::move(factory)});
}

bool ClassRegistry::has(const QString &progId) const
{
    for (const auto &entry : entries_)
        if (entry.first.compare(progId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An entry with an empty factory yields nullptr, just as an unknown name does.
QObject *ClassRegistry::create(const QString &progId, QWidget *parent) const
{
    for (const auto &entry : entries_)
        if (entry.first.compare(progId, Qt::CaseInsensitive) == 0)
            return entry.second ? entry.second(parent) : nullptr;
    return nullptr;
}

namespace late {

namespace {

bool sameName(const char *a, const char *b)
{
    return qstricmp(a, b) == 0;
}

QMetaProperty findProperty(const QMetaObject *mo, const char *member)
{
    // Derived classes first, so a redeclared property wins over its base.
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty p = mo->property(i);
        if (sameName(p.name(), member))
            return p;
    }
    return QMetaProperty();
}

bool isCallable(const QMetaMethod &m)
{
    return m.access() == QMetaMethod::Public
        && (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
}

QList<QMetaMethod> findMethods(const QMetaObject *mo, const char *member, int argCount)
{
    QList<QMetaMethod> found;
    // Scans from the last index down; a derived class's methods come after its base's, so its
    // overloads are listed and tried first.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (isCallable(m) && m.parameterCount() == argCount && sameName(m.name().constData(), member))
            found.append(m);
    }
    return found;
}

QMetaType parameterType(const QMetaMethod &m, int i)
{
    // When no meta type is recorded for the parameter, it is looked up by its type name.
    QMetaType t = m.parameterMetaType(i);
    if (!t.isValid())
        t = QMetaType::fromName(m.parameterTypes().at(i));
    return t;
}

// The value as the target type; an empty value becomes that type's default.
bool convertTo(const QVariant &value, QMetaType target, QVariant *out)
{
    if (!target.isValid())
        return false;
    if (target.id() == QMetaType::QVariant) {
        *out = value;
        return true;
    }
    if (value.metaType() == target) {
        *out = value;
        return true;
    }
    // An invalid value becomes a default-constructed target, e.g. an empty QVariant passed for an
    // int arrives as 0.
    if (!value.isValid()) {
        *out = QVariant(target);
        return true;
    }
    QVariant v = value;
    if (!v.canConvert(target) || !v.convert(target))
        return false;
    *out = v;
    return true;
}

// Converts every argument; false when one cannot be.
bool prepareArgs(const QMetaMethod &m, const QVariantList &args, std::vector<QVariant> *converted)
{
    converted->assign(size_t(args.size()), QVariant());
    for (int i = 0; i < args.size(); ++i)
        if (!convertTo(args.at(i), parameterType(m, i), &(*converted)[size_t(i)]))
            return false;
    return true;
}

bool invoke(QObject *obj, const QMetaMethod &m, std::vector<QVariant> &args, QVariant *result)
{
    constexpr int kMaxArgs = 10;
    // The invoke overload used here takes at most ten generic arguments, so longer lists are
    // refused.
    if (args.size() > size_t(kMaxArgs))
        return false;

    QGenericArgument g[kMaxArgs];
    const QList<QByteArray> typeNames = m.parameterTypes();
    for (size_t i = 0; i < args.size(); ++i) {
        // A QVariant parameter gets the address of the QVariant itself; any other type gets the
        // address of the converted value held inside it.
        const bool passVariant = parameterType(m, int(i)).id() == QMetaType::QVariant;
        void *data = passVariant ? static_cast<void *>(&args[i]) : args[i].data();
        g[i] = QGenericArgument(typeNames.at(int(i)).constData(), data);
    }

    const QMetaType rt = m.returnMetaType();
    const bool hasResult = rt.isValid() && rt.id() != QMetaType::Void;
    // The result is built in storage made by rt.create and destroyed after it is copied out, also
    // when the call failed.
    void *storage = hasResult ? rt.create() : nullptr;
    QGenericReturnArgument ret = hasResult ? QGenericReturnArgument(m.typeName(), storage)
                                           : QGenericReturnArgument();

    const bool ok = m.invoke(obj, Qt::DirectConnection, ret, g[0], g[1], g[2], g[3], g[4], g[5],
                             g[6], g[7], g[8], g[9]);
    if (hasResult) {
        if (ok && result)
            *result = rt.id() == QMetaType::QVariant ? *static_cast<QVariant *>(storage)
                                                     : QVariant(rt, storage);
        rt.destroy(storage);
    }
    return ok;
}

// Runs the first overload whose arguments all convert.
bool callMethod(QObject *obj, const char *member, const QVariantList &args, QVariant *result,
                bool needResult)
{
    const QList<QMetaMethod> methods = findMethods(obj->metaObject(), member, int(args.size()));
    for (const QMetaMethod &m : methods) {
        // get needs a value, so methods returning void are skipped.
        if (needResult && m.returnMetaType().id() == QMetaType::Void)
            continue;
        std::vector<QVariant> converted;
        if (!prepareArgs(m, args, &converted))
            continue;
        // Only the first overload whose arguments all convert is invoked; if that invoke fails, no
        // later overload is tried.
        return invoke(obj, m, converted, result);
    }
    return false;
}

} // namespace

bool put(QObject *obj, const char *member, const QVariant &value)
{
    if (!obj || !member)
        return false;
    const QMetaProperty p = findProperty(obj->metaObject(), member);
    if (p.isValid() && p.isWritable()) {
        QVariant v;
        if (!convertTo(value, p.metaType(), &v))
            return false;
        return p.write(obj, v);
    }
    // With no writable property of that name, a one-argument method is called and any result it
    // returns is discarded.
    return callMethod(obj, member, QVariantList{value}, nullptr, false);
}

QVariant get(QObject *obj, const char *member, bool *ok)
{
    if (ok)
        *ok = false;
    if (!obj || !member)
        return QVariant();
    const QMetaProperty p = findProperty(obj->metaObject(), member);
    if (p.isValid() && p.isReadable()) {
        if (ok)
            *ok = true;
        // A readable property counts as found, so *ok is true even if the read returns an invalid
        // QVariant.
        return p.read(obj);
    }
    QVariant result;
    const bool done = callMethod(obj, member, QVariantList(), &result, true);
    if (ok)
        *ok = done;
    return result;
}

bool call(QObject *obj, const char *member, const QVariantList &args, QVariant *result)
{
    if (!obj || !member)
        return false;
    return callMethod(obj, member, args, result, false);
}

} // namespace late

} // namespace platform
