/*
 * Constructing a ScriptedSeam installs it as the platform's dialog seam, and destroying it puts
 * back whichever seam was there before, so seams nest by scope. Each override first records its
 * call in a public list, then answers from the matching queue, or with a fixed default once that
 * queue is empty. clear() resets the records, queues and flags between steps of a test.
 */
#include "tests/support/scriptedseam.h"

#include "data/connection.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedSeam::ScriptedSeam()
{
    previous_ = platform::installSeam(this);
}

ScriptedSeam::~ScriptedSeam()
{
    platform::installSeam(previous_);
}

int ScriptedSeam::messageBox(const QString &prompt, int style, const QString &title)
{
    boxes.append({prompt, style, title});
    // Every test checks it: a box open while a write transaction is held
    // keeps every other program's saves waiting on the lock.
    if (db::Transaction::held() > 0)
        ADD_FAILURE() << "A box was shown while a write transaction held the database: " << qPrintable(prompt);
    if (!answers.isEmpty())
        return answers.dequeue();
    // The low three bits of the style pick the button set: an unscripted Yes/No box gets vbNo, and
    // every other set gets vbOK.
    return (style & 7) == platform::vbYesNo ? platform::vbNo : platform::vbOK;
}

int ScriptedSeam::execDialog(QDialog &dialog)
{
    dialogTitles.append(dialog.windowTitle());
    if (!dialogHandlers.isEmpty()) {
        auto handler = dialogHandlers.dequeue();
        return handler(dialog);
    }
    // With no handler queued, the dialog is rejected, just as if the user had cancelled it.
    dialog.reject();
    return QDialog::Rejected;
}

QString ScriptedSeam::openFile(const platform::FileDialogRequest &request)
{
    fileRequests.append(request);
    return files.isEmpty() ? QString() : files.dequeue();
}

bool ScriptedSeam::openDocument(const QString &path)
{
    openedDocuments.append(path);
    return openDocumentResult;
}

void ScriptedSeam::endProgram(int code)
{
    endCodes.append(code);
    // The code is recorded before the throw, so a test that catches ProgramEnded can still read it
    // from endCodes.
    throw platform::ProgramEnded(code);
}

QStringList ScriptedSeam::prompts() const
{
    QStringList list;
    for (const ShownBox &b : boxes)
        list << b.prompt;
    return list;
}

void ScriptedSeam::clear()
{
    boxes.clear();
    dialogTitles.clear();
    fileRequests.clear();
    openedDocuments.clear();
    endCodes.clear();
    answers.clear();
    dialogHandlers.clear();
    files.clear();
    // The flags go back to their defaults, which are true, not false.
    openDocumentResult = true;
    documentViewer = true;
}

} // namespace testing_support
