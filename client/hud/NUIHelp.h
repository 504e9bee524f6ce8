#pragma once
// The help panel lives in client/common.
#include "client/common/NUIHelp.h"
