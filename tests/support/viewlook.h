#pragma once
// A long view's picture as a person left it: in its window beside a field
// that held the focus, at a font, width, row colouring and pixel density,
// enabled or not, its window active or left. The row drawing tests set two
// such pictures side by side, one of them drawn by the style alone.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// Shows the window and makes it the active one.
inline void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// One way to leave the view; Host is the test's window holding it.
template <class Host, int kWidth> struct ViewLook {
    const char *name;
    std::function<void(QFont &)> font;
    int width = kWidth;
    bool alternate = false, disabled = false, inactive = false;
    // What a person did with the view before it is looked at.
    std::function<void(Host &)> drive = {};
    // Pixels to a point of the picture taken (a high density screen).
    qreal ratio = 1;
};

template <class Host, int kWidth>
QImage lookOf(Host &h, QWidget &window, QAbstractItemView *view, QWidget *field, const ViewLook<Host, kWidth> &c)
{
    QFont f = view->font();
    if (c.font) c.font(f);
    view->setFont(f);
    view->setAlternatingRowColors(c.alternate);
    window.resize(c.width + 100, 420);
    field->setFixedWidth(90);
    activate(&window);
    field->setFocus();
    QApplication::processEvents();
    if (c.drive) c.drive(h);
    view->setEnabled(!c.disabled);
    QWidget other;
    if (c.inactive) activate(&other);
    QApplication::processEvents();
    if (c.ratio == 1) return view->grab().toImage();
    QImage picture(view->size() * c.ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(c.ratio);
    picture.fill(Qt::transparent);
    view->render(&picture);
    return picture;
}

} // namespace testing_support
