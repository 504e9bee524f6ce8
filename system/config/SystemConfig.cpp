#include "system/config/SystemConfig.h"

#include "system/core/PathMng.h"

SSystemConfig g_CfgMirvane;
// Defined after the configuration: its constructor reads the configured language.
CPathMng g_PathMng;
