// Line-edit panels kept as pictures: they look as the style draws them, are
// drawn again only when their field changes, and only the Fusion style's
// are kept.
#include "common/fieldframes.h"
#include "tests/support/viewlook.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// A small form as the panels build theirs: fields of several widths, one
// read-only, one without a frame, one disabled, a spin box and a combo box.
struct Form {
    QWidget window;
    QList<QLineEdit *> fields;
    std::unique_ptr<QStyle> style;

    explicit Form(QStyle *s) : style(s)
    {
        auto *form = new QFormLayout(&window);
        for (int i = 0; i < 6; ++i) {
            auto *e = new QLineEdit;
            e->setAccessibleName(QStringLiteral("Field %1").arg(i));
            if (i == 1) e->setMaximumWidth(60);
            if (i == 2) e->setReadOnly(true), e->setText(QStringLiteral("read only"));
            if (i == 3) e->setFrame(false);
            if (i == 4) e->setEnabled(false);
            if (i == 5) e->setPlaceholderText(QStringLiteral("MM/dd/yyyy"));
            fields << e;
            form->addRow(QStringLiteral("Field &%1").arg(i), e);
        }
        auto *spin = new QSpinBox;
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        form->addRow(QStringLiteral("Spin"), spin);
        form->addRow(QStringLiteral("Combo"), combo);
        window.setStyle(style.get());
        for (QWidget *w : window.findChildren<QWidget *>()) w->setStyle(style.get());
    }
};

QStyle *keeping(const char *beneath) { return layout::fieldFrameStyle(QStyleFactory::create(QLatin1String(beneath))); }

struct Case {
    const char *name;
    std::function<void(Form &)> drive = {};
    qreal ratio = 1;
    bool inactive = false;
};

QImage looked(Form &f, const Case &c)
{
    f.window.resize(360, 300);
    testing_support::activate(&f.window);
    QTest::mouseClick(f.fields.first(), Qt::LeftButton);
    QApplication::processEvents();
    if (c.drive) c.drive(f);
    QWidget other;
    if (c.inactive) testing_support::activate(&other);
    QApplication::processEvents();
    QImage picture(f.window.size() * c.ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(c.ratio);
    picture.fill(Qt::white);
    f.window.render(&picture);
    return picture;
}

// The largest difference of any colour channel between two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size()) return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

} // namespace

// Whatever a person did with the form, it looks as the style alone draws it:
// at most two levels of a channel apart, along the frames' antialiased edges.
TEST(FieldFrames, LookAsTheStyleDrawsThem)
{
    const QList<Case> cases = {
        {"as shown, the first field clicked"},
        {"tabbed to the next field and typed in",
         [](Form &f) {
             QTest::keyClick(f.fields.first(), Qt::Key_Tab);
             QTest::keyClicks(f.fields.at(1), QStringLiteral("12345"));
         }},
        {"12 pt",
         [](Form &f) {
             QFont font = f.window.font();
             font.setPointSize(12);
             f.window.setFont(font);
         }},
        {"right to left", [](Form &f) { f.window.setLayoutDirection(Qt::RightToLeft); }},
        {"window left", {}, 1, true},
        {"twice the pixels", {}, 2},
        {"one and a half times the pixels", {}, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Form kept(keeping("Fusion")), drawn(QStyleFactory::create(QStringLiteral("Fusion")));
        const int before = layout::fieldFramesDrawn();
        const QImage a = looked(kept, c), b = looked(drawn, c);
        ASSERT_FALSE(a.isNull());
        EXPECT_GT(layout::fieldFramesDrawn(), before) << "the panels were kept";
        EXPECT_LE(largestDifference(a, b), 2);
    }
}

// A panel is drawn once and laid down again while its field stays as it was;
// a field that changes size or state is drawn anew.
TEST(FieldFrames, AreDrawnAgainOnlyWhenTheirFieldChanges)
{
    Form f(keeping("Fusion"));
    f.window.resize(360, 300);
    testing_support::activate(&f.window);
    QTest::mouseClick(f.fields.first(), Qt::LeftButton);
    QApplication::processEvents();
    f.window.grab();
    const int once = layout::fieldFramesDrawn();
    f.window.grab();
    f.window.grab();
    EXPECT_EQ(layout::fieldFramesDrawn(), once) << "painted again as it was";

    QTest::keyClick(f.fields.first(), Qt::Key_Tab);
    QApplication::processEvents();
    f.window.grab();
    EXPECT_GT(layout::fieldFramesDrawn(), once) << "the focus moved: the next field's focused panel is new";
    const int moved = layout::fieldFramesDrawn();
    f.window.grab();
    EXPECT_EQ(layout::fieldFramesDrawn(), moved);

    f.window.resize(420, 300);
    QApplication::processEvents();
    f.window.grab();
    EXPECT_GT(layout::fieldFramesDrawn(), moved) << "wider fields";
    const int wider = layout::fieldFramesDrawn();
    QPalette p = f.fields.first()->palette();
    p.setColor(QPalette::Base, Qt::yellow);
    f.fields.first()->setPalette(p);
    f.window.grab();
    EXPECT_EQ(layout::fieldFramesDrawn(), wider + 1) << "a field of other colours";
}

// Another style may animate its fields: nothing of it is kept, and it looks
// exactly as it draws itself.
TEST(FieldFrames, OnlyTheFusionStylesAreKept)
{
    const QStringList keys = QStyleFactory::keys();
    ASSERT_TRUE(keys.contains(QStringLiteral("Windows"), Qt::CaseInsensitive));
    Form kept(keeping("Windows")), drawn(QStyleFactory::create(QStringLiteral("Windows")));
    const int before = layout::fieldFramesDrawn();
    const QImage a = looked(kept, {"windows"}), b = looked(drawn, {"windows"});
    EXPECT_EQ(layout::fieldFramesDrawn(), before);
    EXPECT_TRUE(a == b);
    EXPECT_STREQ(layout::styleBeneath(kept.style.get())->metaObject()->className(), "QWindowsStyle");
    EXPECT_EQ(layout::styleBeneath(drawn.style.get()), drawn.style.get());
}
