#pragma once
// Rules both training panels share: the renewal date of a training, which
// trainers are offered for a procedure, and lists that keep each entry's key.
#include <QString>
#include <QVariant>
#include <QVariantList>

class QWidget;
namespace db { class SharedModule; }

namespace coach {

// The renewal date ("MM/dd/yyyy") of a training completed on `completed`
// (typed "MM/dd/yyyy") for a procedure renewed every `months` months (at most
// 1200, month-end clamped). Empty when the date is not a date or the period
// is empty or not a number.
QString renewalText(const QString &completed, const QString &months);

// A bound trainer query: the statement and its parameters. Empty when the
// procedure's type offers no trainer.
struct TrainerQuery {
    QString sql;
    QVariantList params;
};

// Training by employee: internal and external trainers together for "I" and
// "E", media products for "O" and "V" (key TrainerID, display Name).
TrainerQuery employeeTrainerQuery(const QString &typeCode, const QString &procedureId);
// Training by group: internal trainers only for "I", external only for "E",
// media products for "O" and "V".
TrainerQuery groupTrainerQuery(const QString &typeCode, const QString &procedureId);

// Fills a QListWidget or QComboBox from a query whose first column is the key
// (kept with the entry) and whose other columns make the text. Placeholder
// rows ("NONE") are left out when asked. Returns the number of entries.
int fillKeyed(db::SharedModule &module, QWidget *list, const QString &sql, const QVariantList &params,
              bool skipPlaceholders);
// The key kept with entry `index` ("" when there is none).
QString keyAt(QWidget *list, int index);

// Description of a procedure type code ("" when it has none).
QString typeDescription(db::SharedModule &module, const QString &typeCode);

} // namespace coach
