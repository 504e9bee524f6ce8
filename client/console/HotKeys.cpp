#include "client/console/HotKeys.h"

void HandleHotKey(UINT) {}
