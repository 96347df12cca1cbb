/*
 * Builds the employee panel and hands its connection to the coach module to share.
 */
#include "emptrain.h"

#include "../coachmodule.h"
#include "common/shared.h"

namespace coach {

EmpTrain::EmpTrain(QWidget *parent) : QWidget(parent) {}

void EmpTrain::connection(const db::ConnectionPtr &conn) { coachModule().setConnection(conn); }

} // namespace coach
