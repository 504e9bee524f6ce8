#include "client/modules/LoginModule.h"

CLoginModule g_LoginModule;
