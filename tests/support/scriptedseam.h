#pragma once
// Test double of the dialog seam: records every box, dialog, file request,
// opened document and program end, and answers from a script.
#include "platform/dialogs.h"
#include <QDialog>
#include <QList>
#include <QQueue>
#include <functional>

namespace testing_support {

struct ShownBox {
    QString prompt;
    int style = 0;
    QString title;
};

class ScriptedSeam : public platform::DialogSeam {
public:
    ScriptedSeam();            // installs itself
    ~ScriptedSeam() override;  // puts the previous seam back

    // Answers for the next boxes, in order. When the queue is empty a Yes/No
    // box answers vbNo and any other box vbOK.
    void answer(int button) { answers.enqueue(button); }
    // Handler for the next modal dialog(s): fills and accepts/rejects it,
    // returns the exec() result. Without one, dialogs are rejected.
    void onDialog(std::function<int(QDialog &)> handler) { dialogHandlers.enqueue(std::move(handler)); }
    // Path returned by the next file dialog ("" = cancelled).
    void chooseFile(const QString &path) { files.enqueue(path); }

    int messageBox(const QString &prompt, int style, const QString &title) override;
    int execDialog(QDialog &dialog) override;
    QString openFile(const platform::FileDialogRequest &request) override;
    bool openDocument(const QString &path) override;
    bool hasDocumentViewer() const override { return documentViewer; }
    [[noreturn]] void endProgram(int code) override;   // throws platform::ProgramEnded

    QStringList prompts() const;
    void clear();

    QList<ShownBox> boxes;
    QList<QString> dialogTitles;                       // windowTitle() of each dialog run
    QList<platform::FileDialogRequest> fileRequests;
    QStringList openedDocuments;
    bool openDocumentResult = true;
    bool documentViewer = true;
    QList<int> endCodes;

    QQueue<int> answers;
    QQueue<std::function<int(QDialog &)>> dialogHandlers;
    QQueue<QString> files;

private:
    platform::DialogSeam *previous_ = nullptr;
};

} // namespace testing_support
