#pragma once
// One seam for every message box, modal dialog, file dialog, outside viewer
// and program end, so tests can read what was shown and answer it.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace platform {

// Message box styles as the system numbers them (combinable by adding).
enum BoxStyle { vbOKOnly = 0, vbYesNo = 4, vbExclamation = 48, vbInformation = 64, vbDefaultButton2 = 256 };
// Buttons pressed.
enum BoxAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

struct FileDialogRequest {
    QString title;
    QString initialDir;
    QString fileName;
    QString filter;      // as the system writes it, e.g. "Velmora Database |*.mde"
    bool folderOnly = false;
};

// Thrown by the test seam's endProgram so nothing after a `done` runs.
struct ProgramEnded : std::runtime_error {
    int code;
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // Returns vbOK, vbYes or vbNo.
    virtual int messageBox(const QString &prompt, int style, const QString &title) = 0;
    // Runs a modal dialog; returns QDialog::exec()'s result.
    virtual int execDialog(QDialog &dialog) = 0;
    // Returns the chosen path, or "" when cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    // Opens a document in the desktop's default viewer; false when it could not.
    virtual bool openDocument(const QString &path) = 0;
    // False when no program to show documents is installed (xdg-open on Linux).
    virtual bool hasDocumentViewer() const = 0;
    // Ends the program at once; never returns.
    [[noreturn]] virtual void endProgram(int code) = 0;
};

// The seam in use (the real one unless a test installed another).
DialogSeam &seam();
// Installs a seam; returns the previous one. Ownership stays with the caller.
DialogSeam *installSeam(DialogSeam *s);

// The real seam: Qt message boxes, QFileDialog, QDesktopServices, exit().
class DesktopSeam : public DialogSeam {
public:
    int messageBox(const QString &prompt, int style, const QString &title) override;
    int execDialog(QDialog &dialog) override;
    QString openFile(const FileDialogRequest &request) override;
    bool openDocument(const QString &path) override;
    bool hasDocumentViewer() const override;
    [[noreturn]] void endProgram(int code) override;
};

// The box the real seam shows for messageBox (tests show it without waiting).
std::unique_ptr<QMessageBox> makeMessageBox(const QString &prompt, int style, const QString &title,
                                            QWidget *parent = nullptr);

// The file-open dialog the real seam shows for openFile. Its File name box
// holds request.fileName and nothing else; a missing initial folder opens
// its nearest existing parent.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest &request, QWidget *parent = nullptr);

// "Velmora Database |*.mde" -> "Velmora Database (*.mde)" (pairs joined by ";;").
QString toQtFilter(const QString &filter);

// Shorthand used everywhere: a box through the seam.
int msgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

} // namespace platform
