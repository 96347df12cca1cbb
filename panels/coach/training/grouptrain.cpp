/*
 * Builds the group panel and hands its connection to the coach module to share.
 */
#include "grouptrain.h"

#include "../coachmodule.h"
#include "common/shared.h"

namespace coach {

GroupTrain::GroupTrain(QWidget *parent) : QWidget(parent) {}

void GroupTrain::connection(const db::ConnectionPtr &conn) { coachModule().setConnection(conn); }

} // namespace coach
