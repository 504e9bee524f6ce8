#include "client/modules/ModStrategy.h"

CModStrategy g_ModStrategy;
