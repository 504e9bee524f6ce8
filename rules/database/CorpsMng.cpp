#include "rules/database/CorpsMng.h"

// least form until its rules land
corps::EOperateResult CCorpsMng::BeginCreateCorps(DWORD, const char16_t*)
{
    return corps::OPERATE_REFUSED;
}

CCorpsMng* GetCorpsMng()
{
    static CCorpsMng manager;
    return &manager;
}
