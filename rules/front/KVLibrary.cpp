// The rules library's translation units are listed in rules/CMakeLists.txt;
// this one anchors the library while its entry points are added beside it.
#include "base/log/ErrorLevel.h"
