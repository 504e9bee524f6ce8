#pragma once
// The database commands of the ranking-mission manager. Each runs its SQL in Execute on the
// task worker and hands its results over in OnFinish, on the logic thread; the worker never
// writes what the logic thread reads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/data/LevelLookups.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/services/BackgroundThread.h"

class CCityBattleMng;

// Monitor ids and time limits of the commands.
namespace sortmission
{
constexpr int MONITOR_LOGIC = 40000000;
constexpr int MONITOR_INIT = 40000002;
constexpr int MONITOR_UPDATE_DB = 40000006;
constexpr int MONITOR_LOAD_CFG = 40000008;
constexpr DWORD LIMIT_DEFAULT_MS = 1000;
constexpr DWORD LIMIT_INIT_MS = 2000;

// The PK matches whose settings the configuration holds.
constexpr int PK_SCENES[2] = {249, 253};
}  // namespace sortmission

// What a full configuration load read on the worker, applied on the logic thread: every
// row of the configuration table and what was built from it.
struct SServerCfgValues
{
    // (section, name) -> value, for rows whose value is not null and not empty.
    std::map<std::pair<std::string, std::string>, std::string> values;
    // The game-shop and game-string rows in the order the table gave them: (name, value).
    std::vector<std::pair<std::string, std::string>> shopRows;
    std::vector<std::pair<std::string, std::string>> stringRows;
    bool bNationalStrength = false;
    SNationalStrengthMap nationalStrength;
    // The game shop's goods (null: none loaded), packages (owned until handed over) and
    // strings (null: none loaded).
    std::unique_ptr<std::vector<SSellItemTrade>> pSellItems;
    SSellItemTradePackageVector packages;
    std::unique_ptr<SGameStringMap> pStrings;
    // The nation the random nation step chose, -1 for none.
    int nChosenNation = -1;

    // The value of (section, name), or null.
    const char* Find(const char* section, const char* name) const;
};

// One game-shop row: a good, or a package (a new record in `package`; null when the row
// defines a package without prices). False when the row is skipped.
bool ParseGameShopRow(const std::string& name, const std::string& data, SSellItemTrade& item,
                      SSellItemTradePackage*& package);

class CSortMissionInitDataBase : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionInitDataBase(CBackgroundThread* thread, int port, std::string host, std::string user,
                             std::string password, CSortMissionDBMng* mng, std::shared_ptr<void> event);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

private:
    int m_nPort;
    std::string m_strHost;
    std::string m_strUser;
    std::string m_strPassword;
    CSortMissionDBMng* m_pMng;
    // Signalled when the work is done; shared with the waiting caller.
    std::shared_ptr<void> m_pEvent;
};

class CSortMissionCmdUpdateDataBase : public CBackgroundThread::CThreadCommandHandle
{
public:
    CSortMissionCmdUpdateDataBase(CBackgroundThread* thread, CSortMissionDBMng* mng, bool force);
    void OnPush() override;
    void Execute() override;
    int GetAnswer() const { return m_nAnswer; }

private:
    CSortMissionDBMng* m_pMng;
    bool m_bForce;
    bool m_bUnused = false;
    int m_nAnswer = 0;
};

class CSortMissionCmdLoadServerCfgTable : public CBackgroundThread::CThreadCommandHandle
{
public:
    enum
    {
        MODE_FULL = 0,
        MODE_LGC_REFRESH_TIME = 1,
        MODE_CITY_BATTLE = 2
    };
    CSortMissionCmdLoadServerCfgTable(CBackgroundThread* thread, CSortMissionDBMng* mng, int mode);
    ~CSortMissionCmdLoadServerCfgTable() override;
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

    void SetCounterName(std::string name) { m_strCounterName = std::move(name); }
    // Takes the city-battle state to load into (owned).
    void SetCityBattle(CCityBattleMng* manager);

private:
    int m_nValue = 0;
    CSortMissionDBMng* m_pMng;
    int m_nMode;
    SServerCfgValues m_Values;
    std::string m_strCounterName;
    CCityBattleMng* m_pCityBattle = nullptr;
};

// The periodic logic: configuration reload, rotation, and the timed work of the features.
class CSortMissionCmdLogic : public CBackgroundThread::CThreadCommandHandle
{
public:
    // The countdowns, kept for the process; one run stands for one minute.
    struct SCountdowns
    {
        int nConfig = 60;
        int nRandActivity = 8;
        int nPrize = 12;
        int nRotation = 10;
        int nHonor = 30;
    };
    static SCountdowns& Countdowns();

    CSortMissionCmdLogic(CBackgroundThread* thread, CSortMissionDBMng* mng);
    void OnPush() override;
    void Execute() override;
    void OnFinish() override;

    // Values the worker reads, copied at the push: the random nation switch.
    void SetRandNationOpen(bool open) { m_bRandNationOpen = open; }
    void SetSpecialSellItems(const SSpecialSellItemMap& map) { m_mapSpecialSellItem = map; }
    void SetNationalStrength(const SNationalStrengthMap& map) { m_mapNationalStrength = map; }

private:
    CSortMissionDBMng* m_pMng;
    int m_nPrizeCount1 = 0;
    int m_nPrizeCount2 = 0;
    bool m_bUnused = false;
    ENUM_RAND_ACTIVITY_TYPE m_eRandActivity = RAND_ACTIVITY_NONE;
    bool m_bSpecialSellChanged = false;
    SSpecialSellItemMap m_mapSpecialSellItem;
    SNationalStrengthMap m_mapNationalStrength;
    bool m_bRandNationOpen = false;
    // The nation the random nation step chose (-1 none), applied in OnFinish.
    int m_nChosenNation = -1;
};
