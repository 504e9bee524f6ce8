#include "objects/battle/Hero.h"

CHero::CHero()
{
    m_nObjType = 1151;
}

CHero::~CHero() = default;
