#pragma once
// The interface guide lives with the help panel in client/common.
#include "client/common/NUIGuide.h"
