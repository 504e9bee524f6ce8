#include "rules/front/ICmdCentral.h"

ICmdCentral* gpKVCmdCentral = nullptr;
