#pragma once
// What the training container asks of its panels. It drives all six (training
// by employee and by group, and the four trainer panels: internal, external,
// video and computer) only through these interfaces; a panel implements one
// itself or through a small adapter.
#include "common/connection.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace coach {

class CoachPanelApi {
public:
    virtual ~CoachPanelApi() = default;

    // The widget placed on the panel's tab (owned by the tab once placed).
    virtual QWidget *widget() = 0;

    // Stores the connection as the library's shared one (the panel's
    // statements use it).
    virtual void connection(const db::ConnectionPtr &conn) = 0;
    // The application folder, for the panel's report requests.
    virtual void setAppDir(const QString &dir) = 0;
    // Access value of the panel's screen ("0", "1", "2"); only "2" writes.
    virtual void setPermissions(const QVariant &perms) = 0;
    // Loads the panel. A trainer panel builds its tree when not loaded yet
    // (or after setInitialized(false)), otherwise leaves it as it is.
    virtual void setControl() = 0;
    // True while a frame of the panel holds unsaved edits.
    virtual bool getChanged() const = 0;
    // Saves those edits as the frames' own buttons would; a refused save
    // leaves getChanged() true.
    virtual void SaveChanges() = 0;
};

class TrainerPanelApi : public CoachPanelApi {
public:
    // --- panels that show the trainer companies (external, video, computer) ---
    // false makes the next setControl() rebuild the panel from the database.
    virtual void setInitialized(bool initialized) { (void)initialized; }
    // True once the panel has written a trainer company since the flag was cleared.
    virtual bool getSaved() const { return false; }
    // Sets the saved-company flag (the container clears it).
    virtual void setSaved(bool saved) { (void)saved; }
    // "Video" or "Computer": the media rows the panel shows and writes, and
    // its heading ("Video Training"). Set before setControl() each time.
    virtual void setMedia(const QString &media) { (void)media; }
};

} // namespace coach
