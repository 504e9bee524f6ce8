#include "rules/commands/PackSequence.h"

int g_bHPackSequence = 0;
