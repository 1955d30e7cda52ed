#pragma once
// A file of a folder that its layer lists before stats/, reaching into stats/: the
// include check must refuse it, since folders only include the ones listed before them.
#include "core/NotificationCenter.h"
#include "stats/StatType.h"
