/*
 * Tests the platform layer's mouse pointer helpers and its dialog seam under Qt and GoogleTest.
 * The pointer test checks that repeated hourglass calls and nested BusyPointer scopes keep at most
 * one override cursor and leave none behind. The ScriptedSeam tests install a scripted seam in
 * place of the desktop one, feed it answers, files and dialog handlers, and read back everything
 * it was asked; a nested seam hands back the one it replaced. The DesktopBoxTest and
 * DesktopFileDialogTest tests build the real message box and file dialog, show them without a
 * modal loop, and drive them with simulated keys and clicks.
 */
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "tests/support/scriptedseam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::ScriptedSeam;

namespace {

// Qt keeps override cursors as a stack with no depth query, so the depth is found by popping until
// none is left; the same number of WaitCursor entries, the shape these tests set, is then pushed
// back.
int overrideDepth()
{
    // Counts the override cursors on the stack, then puts them back.
    int n = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++n;
    }
    for (int i = 0; i < n; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    return n;
}

TEST(PointerTest, HourglassIsOneOverrideAndRestores)
{
    // The test needs a clean start: an override cursor left by an earlier test fails it here.
    ASSERT_EQ(mousePointer(), vbDefault);
    setMousePointer(vbHourglass);
    // A second hourglass call must not push another override; overrideDepth below expects exactly
    // 1.
    setMousePointer(vbHourglass);
    EXPECT_EQ(mousePointer(), vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(overrideDepth(), 1);
    // Going back to the default removes the override entirely, not just one level of it.
    setMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    {
        BusyPointer outer;
        {
            // While the outer one is active, the inner BusyPointer adds no second override, and
            // its destruction restores the outer's hourglass instead of clearing it.
            BusyPointer inner;
            EXPECT_EQ(overrideDepth(), 1);
        }
        EXPECT_EQ(mousePointer(), vbHourglass) << "inner restores the outer's hourglass";
        EXPECT_EQ(overrideDepth(), 1);
    }
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    doEvents();
}

TEST(ScriptedSeamTest, AnswersFromItsScript)
{
    // While s lives it is what seam() returns, so msgBox and the seam calls below reach it and are
    // recorded in it.
    ScriptedSeam s;
    s.answer(vbYes);
    EXPECT_EQ(msgBox(QStringLiteral("Save?"), vbYesNo + vbExclamation, QStringLiteral("T")), vbYes);
    // The one scripted answer is used up, so a yes/no box falls back to No, while the OK-only box
    // on the next line answers vbOK.
    EXPECT_EQ(msgBox(QStringLiteral("Again?"), vbYesNo), vbNo) << "empty script answers No";
    EXPECT_EQ(msgBox(QStringLiteral("Done")), vbOK);
    EXPECT_EQ(s.prompts(), QStringList({"Save?", "Again?", "Done"}));
    EXPECT_EQ(s.boxes.at(0).style, vbYesNo + vbExclamation);
    EXPECT_EQ(s.boxes.at(0).title, "T");

    QDialog d;
    d.setWindowTitle(QStringLiteral("Login"));
    // With no handler set, execDialog returns Rejected but still records the title, which is why
    // two "Login" entries are expected.
    EXPECT_EQ(seam().execDialog(d), QDialog::Rejected);
    s.onDialog([](QDialog &dlg) { dlg.accept(); return int(QDialog::Accepted); });
    EXPECT_EQ(seam().execDialog(d), QDialog::Accepted);
    EXPECT_EQ(s.dialogTitles, QList<QString>({"Login", "Login"}));

    s.chooseFile(QStringLiteral("/tmp/a.mde"));
    FileDialogRequest req;
    req.filter = QStringLiteral("Velmora Database |*.mde");
    EXPECT_EQ(seam().openFile(req), "/tmp/a.mde");
    // The queue held one file, so the second request gets an empty path, which counts as a cancel
    // and is still recorded, making 2 requests.
    EXPECT_EQ(seam().openFile(req), "") << "empty queue is a cancel";
    ASSERT_EQ(s.fileRequests.size(), 2);
    EXPECT_EQ(s.fileRequests.at(0).filter, req.filter);

    // openDocumentResult sets the return value only; the path is recorded either way.
    s.openDocumentResult = false;
    EXPECT_FALSE(seam().openDocument(QStringLiteral("/tmp/r file.pdf")));
    EXPECT_EQ(s.openedDocuments, QStringList({"/tmp/r file.pdf"}));

    // endProgram throws ProgramEnded carrying the code instead of returning, so the test can go on
    // after it; the code is also logged in endCodes.
    try {
        seam().endProgram(3);
        FAIL() << "endProgram returned";
    } catch (const ProgramEnded &e) {
        EXPECT_EQ(e.code, 3);
    }
    EXPECT_EQ(s.endCodes, QList<int>({3}));

    s.clear();
    EXPECT_TRUE(s.boxes.isEmpty());
    EXPECT_TRUE(s.endCodes.isEmpty());
}

TEST(ScriptedSeamTest, NestedSeamsRestoreThePrevious)
{
    DialogSeam *real = &seam();
    // With no scripted seam installed, seam() is the desktop seam.
    EXPECT_NE(dynamic_cast<DesktopSeam *>(real), nullptr);
    {
        ScriptedSeam outer;
        {
            ScriptedSeam inner;
            // Only the innermost seam records the box; the outer one stays empty.
            msgBox(QStringLiteral("x"));
            EXPECT_EQ(inner.boxes.size(), 1);
            EXPECT_TRUE(outer.boxes.isEmpty());
        }
        EXPECT_EQ(&seam(), &outer);
    }
    EXPECT_EQ(&seam(), real);
}

TEST(DialogFilterTest, SystemFilterBecomesQtFilter)
{
    // "Name|pattern" pairs become "Name (pattern)"; several pairs are joined by ";;", patterns
    // split by ';' become space-separated, the space before '|' is dropped, and an empty filter
    // stays empty.
    const std::pair<const char *, const char *> cases[] = {
        {"Velmora Database |*.mde", "Velmora Database (*.mde)"},
        {"Reports|*.rpt|All Files|*.*", "Reports (*.rpt);;All Files (*.*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toQtFilter(QString::fromUtf8(c.first)), QString::fromUtf8(c.second)) << c.first;
}

} // namespace

// The real seam's box, shown without waiting: a question stays open under
// Escape and the close button; a notice closes as usual.
TEST(DesktopBoxTest, OnlyAnAnswerEndsAQuestion)
{
    struct Case { const char *name; int style; bool staysOpen; };
    const Case cases[] = {
        {"yes/no", vbYesNo, true},
        {"yes/no with icon", vbYesNo + vbExclamation, true},
        {"ok", vbOKOnly, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of dismissing a box are tried: close(), which stands for the title bar button,
        // and Escape.
        for (const bool closeButton : {false, true}) {
            std::unique_ptr<QMessageBox> box = makeMessageBox(QStringLiteral("Update Changes?"), c.style, QStringLiteral("Company"));
            box->show();
            if (closeButton)
                box->close();
            else
                QTest::keyClick(box.get(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(box->isVisible(), c.staysOpen) << (closeButton ? "close button" : "Escape");
            if (c.staysOpen) {
                // The dismissal clicked no button; clicking No then answers the question, and
                // result() is No.
                EXPECT_EQ(box->clickedButton(), nullptr);
                box->button(QMessageBox::No)->click();
                QApplication::processEvents();
                EXPECT_FALSE(box->isVisible());
                EXPECT_EQ(box->result(), QMessageBox::No);
            }
        }
    }
}

// A question that comes up while the user is typing (a search with unsaved
// edits) takes no answer from the letters typed on into it; Alt with the
// letter and Enter still answer.
TEST(DesktopBoxTest, LettersTypedOnIntoAQuestionAnswerNothing)
{
    struct Case { const char *name; int style; const char *typed; Qt::Key key; Qt::KeyboardModifiers modifiers;
                  bool answered; QMessageBox::StandardButton result; };
    const Case cases[] = {
        {"a name typed on", vbYesNo, "rown", Qt::Key_unknown, {}, false, QMessageBox::NoButton},
        {"y and n", vbYesNo, "yYnN", Qt::Key_unknown, {}, false, QMessageBox::NoButton},
        {"Alt+N", vbYesNo, "", Qt::Key_N, Qt::AltModifier, true, QMessageBox::No},
        {"Alt+Y", vbYesNo, "", Qt::Key_Y, Qt::AltModifier, true, QMessageBox::Yes},
        {"Enter", vbYesNo, "", Qt::Key_Return, {}, true, QMessageBox::Yes},
        {"Enter, No the default", vbYesNo + vbDefaultButton2, "", Qt::Key_Return, {}, true, QMessageBox::No},
        {"a notice", vbOKOnly, "", Qt::Key_Return, {}, true, QMessageBox::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QMessageBox> box = makeMessageBox(QStringLiteral("Update Changes?"), c.style, QStringLiteral("Employee"));
        box->show();
        // The box is made the active window so the simulated keys reach its focus widget, as they
        // would for a user typing on.
        QApplication::setActiveWindow(box.get());
        QApplication::processEvents();
        // The box itself takes the keys when it has no focused child.
        QWidget *focus = box->focusWidget() ? box->focusWidget() : box.get();
        if (*c.typed) QTest::keyClicks(focus, QString::fromLatin1(c.typed));
        if (c.key != Qt::Key_unknown) QTest::keyClick(focus, c.key, c.modifiers);
        // A button answers on a short animation.
        QTest::qWait(250);
        QApplication::processEvents();
        EXPECT_EQ(box->isVisible(), !c.answered);
        if (c.answered) {
            ASSERT_TRUE(box->clickedButton());
            EXPECT_EQ(box->standardButton(box->clickedButton()), c.result);
        } else {
            EXPECT_EQ(box->clickedButton(), nullptr);
            // An unanswered question ignores close(), as the test above shows, so it is ended with
            // No before close() is called.
            box->button(QMessageBox::No)->click();
        }
        box->close();
    }
}

// The real seam's file dialog, shown without waiting: the File name box holds
// the name asked for and nothing else, also when the initial folder is missing.
TEST(DesktopFileDialogTest, FileNameBoxHoldsOnlyTheGivenName)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    struct Case { const char *name; const char *folder; const char *fileName; };
    const Case cases[] = {
        {"missing folder, no name", "/database", ""},
        {"existing folder, a name", "", "Demo.mde"},
        {"missing folder, a name", "/database", "Demo.mde"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FileDialogRequest request;
        request.title = QStringLiteral("Please select the database to update");
        request.initialDir = root.path() + QString::fromLatin1(c.folder);
        request.fileName = QString::fromLatin1(c.fileName);
        request.filter = QStringLiteral("Velmora Database |*.mde");
        std::unique_ptr<QFileDialog> dialog = makeFileDialog(request);
        // The non-native dialog is needed for Qt's own "fileNameEdit" line edit to exist for
        // findChild.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->show();
        QApplication::processEvents();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), QString::fromLatin1(c.fileName));
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(root.path()).canonicalPath());
        EXPECT_EQ(dialog->windowTitle(), request.title);
        dialog->close();
    }
}

// A question whose Yes would be hard to undo puts its default on No.
TEST(DesktopBoxTest, SecondButtonCanBeTheDefault)
{
    struct Case { int style; QMessageBox::StandardButton expected; };
    // vbDefaultButton2 moves the default to No whether or not an icon flag is added as well.
    for (const Case &c : {Case{vbYesNo, QMessageBox::Yes}, Case{vbYesNo + vbDefaultButton2, QMessageBox::No},
                          Case{vbYesNo + vbExclamation + vbDefaultButton2, QMessageBox::No}}) {
        std::unique_ptr<QMessageBox> box = makeMessageBox(QStringLiteral("Remove user ann?"), c.style, QStringLiteral("User Maintenance"));
        // defaultButton() returns a QPushButton pointer, so it is cast to QAbstractButton to
        // compare with what button() returns.
        EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(c.expected)) << c.style;
    }
}
