#pragma once

#include <QIcon>

namespace nelt {

// The program's icon at every size it is drawn in, the same the desktop menu shows.
QIcon ApplicationIcon();

}  // namespace nelt
