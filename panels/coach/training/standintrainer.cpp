#include "standintrainer.h"

#include <QLabel>
#include <QVBoxLayout>

namespace coach {

StandInTrainer::StandInTrainer(TrainerKind kind, QWidget *parent) : QWidget(parent)
{
    setObjectName(trainerCaption(kind) + QStringLiteral("Trainers"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("%1 trainers are not available in this version.").arg(trainerCaption(kind)),
                            this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
}

} // namespace coach
