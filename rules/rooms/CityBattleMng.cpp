#include "rules/rooms/CityBattleMng.h"

CCityBattleMng* CCityBattleMng::m_pCityBattleMng = nullptr;

CCityBattleMng* CCityBattleMng::SetNewCityBattleMng(CCityBattleMng* manager)
{
    CCityBattleMng* previous = m_pCityBattleMng;
    m_pCityBattleMng = manager;
    return previous;
}
