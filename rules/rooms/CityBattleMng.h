#pragma once
// CCityBattleMng: the city-battle manager of a game server, installed by its host. Here:
// its installation and the relive-item rule, which allows every use while no battle runs;
// the battle itself comes with the city-battle rules.

class CKVObject;
class CKVPerson;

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

    // False only for a player in the city-battle scene while the battle runs.
    virtual bool IsCanUseReliveItem(CKVPerson*) { return true; }
    // Takes the flag blood (rate of the flag's hit points, value): 1 when accepted; no flag
    // is kept yet (0).
    virtual int SetFlagBlood(CKVObject*, float, int) { return 0; }

private:
    static CCityBattleMng* m_pCityBattleMng;
};
