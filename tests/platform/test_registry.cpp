/*
 * Tests the platform's late binding and its class registry. late::put, late::get and late::call
 * reach a QObject's properties and Q_INVOKABLE methods by a name matched without regard to case,
 * and converting the QVariant arguments. put falls back to a one-argument invokable when there is
 * no writable property. Missing members, impossible conversions and wrong argument counts return
 * false or an invalid value and leave the object as it was. ClassRegistry::instance() is one
 * registry for the whole run, so ProgIds added in one test stay for the others.
 */
#include "platform/registry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A type QVariant knows only through Q_DECLARE_METATYPE, used to check that put hands custom
// values on to an invokable.
struct Handle {
    int id = 0;
};
using HandlePtr = std::shared_ptr<Handle>;

} // namespace

// The declaration sits outside any namespace, as Qt requires; QVariant::fromValue on a HandlePtr
// depends on it.
Q_DECLARE_METATYPE(HandlePtr)

namespace {

// Declared with Q_OBJECT in this .cpp file, so the moc output is included at the end of the file.
class Target : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString User READ user WRITE setUser)
    Q_PROPERTY(int ReadOnly READ readOnly)
public:
    QString user() const { return user_; }
    void setUser(const QString &u) { user_ = u; }
    // ReadOnly has no WRITE accessor, so a put on it must fail.
    int readOnly() const { return 7; }

    Q_INVOKABLE void connection(HandlePtr h) { handle = std::move(h); }
    Q_INVOKABLE void setCount(int n) { count = n; }
    Q_INVOKABLE int total() const { return count * 2; }
    Q_INVOKABLE void refresh() { ++refreshed; }
    Q_INVOKABLE QString join(const QString &a, int b) { return a + QString::number(b); }
    Q_INVOKABLE QVariant echo(const QVariant &v) { seen = v; return v; }
    // The two overloads of pick differ only in argument count, which is how call must choose
    // between them.
    Q_INVOKABLE QString pick(const QString &) { return QStringLiteral("one"); }
    Q_INVOKABLE QString pick(const QString &, const QString &) { return QStringLiteral("two"); }

    QString user_;
    HandlePtr handle;
    int count = 0;
    int refreshed = 0;
    QVariant seen;
};

using namespace platform;

TEST(LateBinding, NamesMatchWithoutCase)
{
    Target t;
    EXPECT_TRUE(late::put(&t, "user", QStringLiteral("ann")));
    EXPECT_EQ(t.user_, "ann");
    bool ok = false;
    EXPECT_EQ(late::get(&t, "USER", &ok).toString(), "ann");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(late::call(&t, "Refresh"));
    EXPECT_EQ(t.refreshed, 1);
}

TEST(LateBinding, MissingOrImpossibleDoesNothing)
{
    Target t;
    t.count = 3;
    bool ok = true;
    EXPECT_FALSE(late::put(&t, "NoSuchMember", 1));
    EXPECT_FALSE(late::get(&t, "NoSuchMember", &ok).isValid());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(late::call(&t, "NoSuchMember"));
    EXPECT_FALSE(late::put(&t, "ReadOnly", 9)) << "read-only property, no setter";
    // With no property named SetCount, put falls back to the invokable, and "abc" cannot become an
    // int, so count stays 3.
    EXPECT_FALSE(late::put(&t, "SetCount", QStringLiteral("abc"))) << "not a number";
    EXPECT_EQ(t.count, 3);
    // Refresh takes no arguments, so a call with one fails and the method does not run.
    EXPECT_FALSE(late::call(&t, "Refresh", {1})) << "wrong argument count";
    EXPECT_EQ(t.refreshed, 0);
    // Refresh returns nothing, so get yields an invalid value and does not call it either.
    EXPECT_FALSE(late::get(&t, "Refresh", &ok).isValid()) << "no result to read";
    EXPECT_EQ(t.refreshed, 0);
    EXPECT_FALSE(late::put(nullptr, "User", 1));
}

TEST(LateBinding, PutFallsBackToOneArgumentInvokable)
{
    Target t;
    auto h = std::make_shared<Handle>();
    h->id = 42;
    EXPECT_TRUE(late::put(&t, "Connection", QVariant::fromValue(h)));
    ASSERT_TRUE(t.handle);
    EXPECT_EQ(t.handle->id, 42);
    // Only the local h and t.handle own the Handle, so put and call leave no extra copy behind.
    EXPECT_EQ(t.handle.use_count(), 2);

    EXPECT_TRUE(late::put(&t, "setcount", QStringLiteral("5"))) << "text converts to int";
    EXPECT_EQ(t.count, 5);
}

TEST(LateBinding, ResultsAndArguments)
{
    Target t;
    t.count = 4;
    bool ok = false;
    // No property is named Total, so get calls the invokable and returns 4 * 2 = 8.
    EXPECT_EQ(late::get(&t, "Total", &ok), QVariant(8));
    EXPECT_TRUE(ok);
    EXPECT_EQ(late::get(&t, "readonly").toInt(), 7);

    QVariant r;
    EXPECT_TRUE(late::call(&t, "JOIN", {QStringLiteral("n"), 12}, &r));
    EXPECT_EQ(r.toString(), "n12");

    const QVariantList list{1, QStringLiteral("x")};
    // The list is wrapped as one argument, so echo receives it as a single QVariant rather than as
    // two arguments.
    EXPECT_TRUE(late::call(&t, "echo", {QVariant(list)}, &r));
    EXPECT_EQ(t.seen, QVariant(list)) << "a QVariant parameter gets the value itself";
    EXPECT_EQ(r, QVariant(list));

    EXPECT_TRUE(late::call(&t, "pick", {QStringLiteral("a")}, &r));
    EXPECT_EQ(r.toString(), "one");
    EXPECT_TRUE(late::call(&t, "pick", {QStringLiteral("a"), QStringLiteral("b")}, &r));
    EXPECT_EQ(r.toString(), "two");

    // An empty QVariant converts to int's default 0 before setCount runs.
    EXPECT_TRUE(late::put(&t, "setCount", QVariant())) << "empty becomes the default";
    EXPECT_EQ(t.count, 0);
}

TEST(ClassRegistryTest, CreatesByProgIdInAnyCase)
{
    ClassRegistry &reg = ClassRegistry::instance();
    // The factory is handed the parent passed to create; create returns nullptr for an unknown
    // ProgId.
    reg.add(QStringLiteral("TestLib.Widget"), [](QWidget *parent) { return new QWidget(parent); });
    EXPECT_TRUE(reg.has(QStringLiteral("testlib.widget")));
    EXPECT_FALSE(reg.has(QStringLiteral("TestLib.Other")));
    EXPECT_EQ(reg.create(QStringLiteral("TestLib.Other")), nullptr);

    QWidget parent;
    QObject *made = reg.create(QStringLiteral("TESTLIB.WIDGET"), &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &parent);
}

} // namespace

#include "test_registry.moc"
