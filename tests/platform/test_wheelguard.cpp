// The mouse wheel over a drop-down, spin box or date box changes it only
// while that box has the focus; over any other it is no edit.
#include "tests/support/wheel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

struct BoxCase {
    const char *name;
    std::function<QWidget *()> make;
    std::function<QString(QWidget *)> value;
};

const BoxCase kBoxes[] = {
    {"DropDown",
     [] {
         auto *c = new QComboBox;
         c->addItems({QStringLiteral("Plant"), QStringLiteral("Sales"), QStringLiteral("Works")});
         c->setCurrentIndex(1);
         return c;
     },
     [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }},
    {"SpinBox",
     [] {
         auto *s = new QSpinBox;
         s->setRange(1, 99);
         s->setValue(5);
         return s;
     },
     [](QWidget *w) { return QString::number(static_cast<QSpinBox *>(w)->value()); }},
    {"DateBox",
     [] { return new QDateEdit(QDate(2024, 3, 15)); },
     [](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); }},
};

// A form that scrolls, with a text box to hold the focus and the box below it.
struct Form {
    QScrollArea area;
    QWidget *page = new QWidget;
    QLineEdit *text = new QLineEdit;
    QWidget *box;

    explicit Form(const BoxCase &c) : box(c.make())
    {
        auto *col = new QVBoxLayout(page);
        col->addWidget(text);
        col->addWidget(box);
        col->addSpacing(1500);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        QApplication::setActiveWindow(&area);
    }
};

class WheelOverABox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(WheelOverABox, TurnsItOnlyWhileItHasTheFocus)
{
    Form f(GetParam());
    const QString before = GetParam().value(f.box);
    f.text->setFocus();
    ASSERT_TRUE(f.text->hasFocus());
    for (int notches : {-1, 1, -1}) ASSERT_TRUE(testing_support::wheelOver(f.box, notches));
    EXPECT_EQ(GetParam().value(f.box), before) << "a notch over a box without the focus changed it";
    EXPECT_TRUE(f.text->hasFocus());

    // Tabbed into, the box is the user's: the wheel turns it.
    QTest::keyClick(f.text, Qt::Key_Tab);
    ASSERT_TRUE(f.box->hasFocus());
    ASSERT_TRUE(testing_support::wheelOver(f.box, -1));
    EXPECT_NE(GetParam().value(f.box), before);
}

// The window system hands the focus to a box of wheel focus before the box
// sees the notch, which would make every box under the pointer the focused
// one: no box takes the focus from the wheel.
TEST_P(WheelOverABox, NeverTakesTheFocusFromTheWheel)
{
    Form f(GetParam());
    EXPECT_NE(f.box->focusPolicy(), Qt::WheelFocus);
    EXPECT_EQ(f.box->focusPolicy() & Qt::StrongFocus, Qt::StrongFocus) << "Tab and a click still reach it";
}

INSTANTIATE_TEST_SUITE_P(Boxes, WheelOverABox, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

// A box the program made unfocusable on purpose keeps that.
TEST(WheelGuard, LeavesAChosenFocusPolicyAlone)
{
    QComboBox box;
    box.setFocusPolicy(Qt::NoFocus);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

} // namespace
