#pragma once
// What sets the three trainer panels apart: internal trainers (employees),
// external trainers of training companies, and media products (video or
// computer courses) of supplier companies.
#include <QString>

namespace training {

enum class PanelKind { Internal, External, Media };

struct KindTexts {
    QString screen;          // access and report screen code
    QString title;           // the panel title, also the "Update Changes?" title
    QString procedureType;   // procedure type offered for qualifications ("" = any)
    QString idPrefix;        // prefix of a stored trainer id
};

// The texts of a kind; media is "Video" or "Computer" for the media panel.
KindTexts kindTexts(PanelKind kind, const QString &media);

} // namespace training
