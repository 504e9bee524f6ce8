#pragma once
// CCityBattleMng: the city-battle manager of a game server, installed by its host. Here:
// its installation; the battle itself comes with the city-battle rules.

class CCityBattleMng
{
public:
    CCityBattleMng() = default;
    virtual ~CCityBattleMng() = default;
    CCityBattleMng(const CCityBattleMng&) = delete;
    CCityBattleMng& operator=(const CCityBattleMng&) = delete;

    // Installs the manager (or none) and returns the previous one, which the caller owns.
    static CCityBattleMng* SetNewCityBattleMng(CCityBattleMng* manager);
    // The installed manager, or null.
    static CCityBattleMng* GetCityBattleMng() { return m_pCityBattleMng; }

private:
    static CCityBattleMng* m_pCityBattleMng;
};
