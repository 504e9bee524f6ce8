#pragma once
// SFormulaParameter: the formula parameters of "FormulaParameter.cfg" in the one global
// gFormulaParaSet, read directly by every deliverable. The key-held values are the members
// of SFormulaParaFields (FormulaSections.h); this record adds the lists that Load builds
// and the values that the file does not set.
//
// The record owns containers and has a virtual destructor; it never travels and is never
// stored as bytes, so it keeps natural alignment (1-byte packing would misalign the
// containers). Load, Save and the world-type pushes run on the main thread and take no
// lock; the other threads only read.

#include <cstdint>
#include <list>
#include <vector>

#include "brelix/FileVersion.h"
#include "rules/data/ServerCfgParams.h"
#include "rules/data/TeamActivityConfig.h"
#include "rules/data/formula/FormulaRuleRecords.h"
#include "rules/data/formula/FormulaSections.h"
#include "win32/types.h"

class CQuvWinIniFile;

// One PvP link whose state follows the world type.
struct SPvPLink
{
    DWORD dwSceneID;
    int32_t nPinID;
};

// A special pickaxe and the mining IDs that give nothing with it.
struct SSpecialPickaxe
{
    int32_t nItemID = 0;
    std::vector<int32_t> NoDropMiningID;
};

struct SFormulaParameter : public SFormulaParaFields
{
    // Load's result when a required key was missing.
    static constexpr LONG kMissingRequiredKey = -33;
    // Counts read from the file are cut to these before anything is allocated or read.
    static constexpr DWORD kMaxBirthScenes = 1024;
    static constexpr int32_t kMaxPvPLinks = 4096;
    static constexpr int32_t kMaxSpecialPickaxes = 1024;
    static constexpr int32_t kMaxNoDropMiningIDs = 1024;
    // One turn in radians, as the turn speed limits are held.
    static constexpr float kTurnToRadian = 6.2831855f;

    SFormulaParameter();
    virtual ~SFormulaParameter();
    SFormulaParameter(const SFormulaParameter&) = default;
    SFormulaParameter& operator=(const SFormulaParameter&) = default;

    // Fills the record from the file. The negative result of opening it (nothing changed),
    // kMissingRequiredKey when a required key was missing (what was read is kept), else 0.
    LONG Load(const char* path);
    // Writes the values into an existing ini file; the result of opening it.
    LONG Save(const char* path) const;
    // Sends the state of every PvP link (of one scene) to the host; 0.
    LONG ApplyWorldType() const;
    LONG NewApplyWorldType(DWORD dwSceneID) const;

    // Stores two turn values as the turn speed limits (in radians).
    void SetKVF_Attrib_Calc_TurnSpeed_CMinCMaxByRound(float fMin, float fMax);

    // The index-th valid scene of the server (20 entries); 0xFFFFFFFF for an index of 20 or more.
    DWORD GetServerValidSceneID(DWORD index) const
    {
        return index < 20 ? static_cast<DWORD>(m_nServerValidSceneID[index]) : 0xFFFFFFFFu;
    }
    // Stores it and returns 1; 0 for an index of 20 or more.
    int SeServerValidSceneID(DWORD index, DWORD sceneID)
    {
        if (index >= 20) return 0;
        m_nServerValidSceneID[index] = static_cast<int32_t>(sceneID);
        return 1;
    }
    int IsAutoAdjustUpdateChaRange() const { return UpdateChaRangeMin > 0.001f ? 1 : 0; }
    int IsEnableUpdateChaCenterMove() const { return MaxUpdateChaCenterDist > 0.001f ? 1 : 0; }
    int IsUnlimitedUpdateChaCenterSpeed() const { return UpdateChaCenterSpeed < 0.001f ? 1 : 0; }
    int IsClientBeNotifiedCountLimited() const { return MaxClientBeNotifiedCount >= 1 ? 1 : 0; }
    int IsNPCNotifyListLengthLimited() const { return MaxNPCNotifyListLength != 0 ? 1 : 0; }
    // Reads the player list's own limit (2 or more).
    int IsPlayerNotifyListLengthLimited() const { return MaxPlayerNotifyListLength >= 2 ? 1 : 0; }

    // NPC dice over the chance in percent; a negative chance takes the default.
    int DiceNpcTurnBack(int nPercent) const;
    // Seconds of bemusement, -1 when not bemused.
    float CalcNpcBemusementTime(int nPercent) const;
    // The character update range for a distance and an offset.
    float CalcUpdateChaRange(float fDistance, float fOffset) const;

    DWORD GetBirthSceneCount() const { return static_cast<DWORD>(BirthScene.size()); }
    DWORD GetPvPLinkCount() const { return static_cast<DWORD>(PVP_Link.size()); }
    int32_t GetSpecialPickaxeCount() const { return static_cast<int32_t>(SpecialPickaxe.size()); }

    // Lists built by Load ("NumBirthScenes" / "BirthScene%u", "PVP_NumLinks" / "PVP_SceneID_%u"
    // / "PVP_PinID_%u", the "KV_Mining_..." sections).
    std::vector<DWORD> BirthScene;
    std::list<SPvPLink> PVP_Link;
    std::vector<SSpecialPickaxe> SpecialPickaxe;

    // Not set by the file.
    SFileVersion m_ServerVersion;  // the server program's version; on the client the game server's
    SFileVersion m_ReserveVersion;
    DWORD m_dwNoAutoSceneID[5] = {170, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // The chat-room parameters (the server configuration's "ChatRoomPara" overwrites them).
    int32_t OfficeRoomNum = 12;
    int32_t FreeRoomNum = 64;  // free rooms that may be created
    int32_t ChargeRoomNum = 64;
    int32_t OfficeMemberNum = 64;  // members of an office room when loaded
    int32_t FreeMemberNum = 8;     // members of a free chat room
    int32_t ChargeMemberNum = 24;
    int32_t FreeDestoryTime = 10;    // minutes before a free room of an offline master goes
    int32_t ChargeDestoryTime = 31;  // days before a charge room expires
    float m_fNationPricePara[3] = {};
    int32_t m_nServerValidSceneID[20];  // -1: none
    // The range around an object (not a player) in which its arrival wakes NPCs.
    float m_fNPCActiveRange = 48.0f;
    int32_t CopyItemKick = 0;
    int32_t CheckGUIDTime = 0;
    int32_t m_nMultipleExp = 1;  // experience multiplier (SetMultipleExp)
    // The highest experience factor of a gain (server configuration, at least 1.0).
    float PlayerExpMaxExpMultiple = 1.0f;
    float NewPlayerPrestige = 0.0f;  // a new character's prestige
    int32_t NewPlayerSinValue = 0;   // a new character's sin value
    SLevelStepTable m_StimulationKillStep;
    SWeeklyBonusDay m_WeeklyBonusDay;
    std::vector<SServerExpMultBand> m_ServerExpMultBands;
    // The vengeful-spirit window (minutes of the day, begin included, end not) and its sin
    // factor; the server configuration fills them.
    int32_t m_nSpiritBegin = 0;
    int32_t m_nSpiritEnd = 0;
    float m_fSpiritDec = 1.0f;
    // Team kill bonuses (server configuration).
    STeamActivityConfig m_TeamActivity;
    // Milliseconds without a client message after which a player is disconnected; 0 off.
    int32_t PlayerIdleTimeOut = 0;
    // A client scene that stops being the active one kills its ordinary objects when set.
    int32_t m_bKillObjOnSceneDeactive = 0;
    // The values only the server configuration table sets.
    SServerCfgParams m_ServerCfg;

    // Queues the load of the server configuration table when a ranking-mission manager exists.
    static void ReloadServerCfgTable();

private:
    void ReadRequiredKeys(CQuvWinIniFile& ini);
    void LoadSpecialPickaxes(CQuvWinIniFile& ini);
    void LoadPKLimits(CQuvWinIniFile& ini);
    void ApplyServerSteps();
    void ApplyBatchAdjustments();
    void LoadBirthScenes(CQuvWinIniFile& ini);
    void LoadPvPLinks(CQuvWinIniFile& ini);
    void ReadOptionalKeys(CQuvWinIniFile& ini);
};

extern SFormulaParameter gFormulaParaSet;

// Rules over the formula parameters of gFormulaParaSet.
int IsNewPlayerBirthScene(DWORD dwSceneID);
bool IsCanReliveToMainCity(DWORD dwSceneID);
// A scene of this server to bring a player of that scene's country back to; 0xFFFFFFFF none.
DWORD GetHomelandOtherSceneBySceneID(DWORD dwSceneID);
// Whether the agent may act now (the agent window of the server configuration).
bool IfCanUseAngent();
// 1 on the weekly bonus day, 2 on the day after, else 0.
int GetWeeklyBonusDayKind(DWORD dwSceneID);
