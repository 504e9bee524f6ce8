#include "client/modules/GameLoading.h"

CGameLoading g_GameLoading;
