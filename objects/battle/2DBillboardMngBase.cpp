#include "objects/battle/2DBillboardMngBase.h"

C2DBillboardMngBase* C2DBillboardMngBase::m_pInstance = nullptr;
