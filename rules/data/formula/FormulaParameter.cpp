#include "rules/data/formula/FormulaParameter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/ErrorReport.h"
#include "base/log/ProcessFlags.h"
#include "base/math/TruncToInt.h"
#include "base/time/ServerBase.h"
#include "rules/data/QuvWinIniFile.h"
#include "rules/data/formula/FormulaKeyTable.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/operators/KVOperatorMng.h"

SFormulaParameter gFormulaParaSet;

namespace
{
constexpr DWORD kFormulaParameterErrorCode = 0xE0010000u;
constexpr const char* kFormulaParameterSource = "FormulaParameter";
constexpr const char* kServerProgram = "MirvaneServerEx2.exe";

using formula_keys::Indexed;
namespace keys = formula_keys;

constexpr EFormulaKeyGroup kRequiredGroups[] = {EFormulaKeyGroup::Coefficients, EFormulaKeyGroup::GlobalRequired,
                                                EFormulaKeyGroup::Hireling,     EFormulaKeyGroup::GlobalRequired2,
                                                EFormulaKeyGroup::Switches,     EFormulaKeyGroup::GlobalLate};

template <class V>
void Store(void* field, V value)
{
    std::memcpy(field, &value, sizeof(value));
}

template <class V>
V Fetch(const void* field)
{
    V value;
    std::memcpy(&value, field, sizeof(value));
    return value;
}

DWORD DefaultDWord(double def)
{
    return static_cast<DWORD>(static_cast<int64_t>(def));
}

int32_t ClampedProduct(int32_t value, int32_t factor)
{
    const int64_t product = static_cast<int64_t>(value) * factor;
    return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}

// Cuts a count read from the file to `limit`, logging the cut.
template <class N>
N Bounded(N count, N limit, const char* section, const char* key)
{
    if (count <= limit) return count;
    OutputError(kFormulaParameterErrorCode, kFormulaParameterSource, __LINE__,
                "<%s><%s> count %lld is above %lld: only %lld are read", section, key, static_cast<long long>(count),
                static_cast<long long>(limit), static_cast<long long>(limit));
    return limit;
}

void ReadKey(CQuvWinIniFile& ini, SFormulaParaFields& fields, const SFormulaKey& k)
{
    void* field = FormulaField(fields, k);
    const char* section = k.section.c_str();
    const char* key = k.key.c_str();
    switch (k.type)
    {
        case EFormulaKeyType::Int:
            Store<int32_t>(field, ini.ReadInt(section, key, static_cast<int>(k.def)));
            break;
        case EFormulaKeyType::DWord:
            Store<DWORD>(field, ini.ReadDWord(section, key, DefaultDWord(k.def)));
            break;
        case EFormulaKeyType::Float:
        {
            float v = ini.ReadFloat(section, key, static_cast<float>(k.def));
            if (k.flags & FK_TURN_SPEED) v *= SFormulaParameter::kTurnToRadian;
            Store<float>(field, v);
            break;
        }
        case EFormulaKeyType::Double:
            Store<double>(field, ini.ReadDouble(section, key, k.def));
            break;
        case EFormulaKeyType::Int64:
            Store<int64_t>(field, ini.ReadInt64(section, key, static_cast<int64_t>(k.def)));
            break;
        case EFormulaKeyType::Byte:
            Store<BYTE>(field, static_cast<BYTE>(ini.ReadInt(section, key, static_cast<int>(k.def))));
            break;
        case EFormulaKeyType::Flag:
            Store<BYTE>(field, ini.ReadInt(section, key, static_cast<int>(k.def)) != 0 ? 1 : 0);
            break;
        case EFormulaKeyType::FloatToInt:
            Store<int32_t>(field, TruncToInt32(ini.ReadFloat(section, key, static_cast<float>(k.def))));
            break;
        case EFormulaKeyType::String:
            ini.LoadProfileString(section, key, k.text, static_cast<char*>(field), k.length);
            break;
        case EFormulaKeyType::IntArray:
            ini.ReadIntArray(section, key, static_cast<int*>(field), k.numbers, static_cast<int>(k.def));
            break;
        case EFormulaKeyType::FloatArray:
            ini.ReadFloatArray(section, key, static_cast<float*>(field), k.numbers, static_cast<float>(k.def));
            break;
    }
    if (k.adjust) k.adjust(fields);
}

void ReadGroup(CQuvWinIniFile& ini, SFormulaParaFields& fields, EFormulaKeyGroup group)
{
    for (const SFormulaKey& k : GetFormulaKeys(group)) ReadKey(ini, fields, k);
}

// The constructor's value, as a load of a file without that key would hold it.
void ApplyInitial(SFormulaParaFields& fields, const SFormulaKey& k)
{
    void* field = FormulaField(fields, k);
    switch (k.type)
    {
        case EFormulaKeyType::Int:
        case EFormulaKeyType::FloatToInt:
            Store<int32_t>(field, static_cast<int32_t>(k.initial));
            break;
        case EFormulaKeyType::DWord:
            Store<DWORD>(field, DefaultDWord(k.initial));
            break;
        case EFormulaKeyType::Float:
        {
            float v = static_cast<float>(k.initial);
            if (k.flags & FK_TURN_SPEED) v *= SFormulaParameter::kTurnToRadian;
            Store<float>(field, v);
            break;
        }
        case EFormulaKeyType::Double:
            Store<double>(field, k.initial);
            break;
        case EFormulaKeyType::Int64:
            Store<int64_t>(field, static_cast<int64_t>(k.initial));
            break;
        case EFormulaKeyType::Byte:
            Store<BYTE>(field, static_cast<BYTE>(static_cast<int>(k.initial)));
            break;
        case EFormulaKeyType::Flag:
            Store<BYTE>(field, k.initial != 0 ? 1 : 0);
            break;
        case EFormulaKeyType::String:
        {
            char* text = static_cast<char*>(field);
            std::memset(text, 0, k.length);
            if (k.text) std::strncpy(text, k.text, k.length - 1u);
            break;
        }
        case EFormulaKeyType::IntArray:
            for (uint16_t i = 0; i < k.length; ++i)
                Store<int32_t>(static_cast<int32_t*>(field) + i, static_cast<int32_t>(k.initial));
            break;
        case EFormulaKeyType::FloatArray:
            for (uint16_t i = 0; i < k.length; ++i)
                Store<float>(static_cast<float*>(field) + i, static_cast<float>(k.initial));
            break;
    }
    if (k.adjust) k.adjust(fields);
}

void WriteKey(CQuvWinIniFile& ini, const SFormulaParaFields& fields, const SFormulaKey& k)
{
    const void* field = FormulaField(fields, k);
    const char* section = k.section.c_str();
    const char* key = k.saveKey ? k.saveKey : k.key.c_str();
    const bool asFloat = (k.flags & FK_SAVE_FLOAT) != 0;
    switch (k.type)
    {
        case EFormulaKeyType::Int:
        case EFormulaKeyType::FloatToInt:
        {
            const int32_t v = Fetch<int32_t>(field);
            asFloat ? ini.SaveProfileFloat(section, key, static_cast<float>(v)) : ini.SaveProfileInt(section, key, v);
            break;
        }
        case EFormulaKeyType::DWord:
        {
            const DWORD v = Fetch<DWORD>(field);
            asFloat ? ini.SaveProfileFloat(section, key, static_cast<float>(v)) : ini.SaveProfileDWord(section, key, v);
            break;
        }
        case EFormulaKeyType::Float:
        {
            float v = Fetch<float>(field);
            if (k.flags & FK_TURN_SPEED) v /= SFormulaParameter::kTurnToRadian;
            ini.SaveProfileFloat(section, key, v);
            break;
        }
        case EFormulaKeyType::Double:
            ini.SaveProfileDouble(section, key, Fetch<double>(field));
            break;
        case EFormulaKeyType::Int64:
            ini.SaveProfileInt64(section, key, Fetch<int64_t>(field));
            break;
        case EFormulaKeyType::Byte:
        case EFormulaKeyType::Flag:
            ini.SaveProfileInt(section, key, Fetch<BYTE>(field));
            break;
        case EFormulaKeyType::String:
        {
            std::string text(static_cast<const char*>(field), k.length);
            text.resize(std::strlen(text.c_str()));
            ini.SaveProfileString(section, key, text.c_str());
            break;
        }
        case EFormulaKeyType::IntArray:
        case EFormulaKeyType::FloatArray:
            break;  // no array key is written
    }
}
}  // namespace

SFormulaParameter::SFormulaParameter() : SFormulaParaFields{}
{
    for (EFormulaKeyGroup group : kRequiredGroups)
        for (const SFormulaKey& k : GetFormulaKeys(group)) ApplyInitial(*this, k);
    for (const SFormulaKey& k : GetFormulaKeys(EFormulaKeyGroup::Optional)) ApplyInitial(*this, k);
    ApplyBatchAdjustments();

    // Values of a build that runs without the file, where they differ from a missing key.
    g_CustomVersion = 2147483647;
    KVF_Attrib_Calc_BaseAttackPointP.P1[1] = 1.3f;
    KVF_Fight_Calc_DamageP = {200, 290, 0.2f, 0.26f, 220, 0.5f, 300, 1};
    KVF_Fight_Calc_DamageM = {555, 14, 0.2f, 0.26f, 200, 0.5f, 300, 1};
    GhostKillNPCTime = 0;
    GhostKillNPCNumber = 0;
    GhostFreeTime = 0;
    GhostPunishTime = 0;
    SummonLevelLimit = 200;
    ClientReportInterval = 1800.0f;
    EnableChatLog = 1;
    PerChatLogTime = 3600;
    FineDayTimeMin = 72000.0f;
    FineDayTimeMax = 180000.0f;
    SomberDayChangeTimeMin = 7200.0f;
    fSomberDayChangeTimeMax = 18000.0f;
    for (formula_sections::SFloatC3* c : {&KV_Attrib_Housecral_Hit, &KV_Attrib_Housecral_Hide_Hit,
                                          &KV_Attrib_Housecral_HPMAX, &KV_Attrib_Housecral_MPMAX})
        *c = {0.2f, 0.3f, 0.4f};
    KV_PKLimit_SceneCount.SceneCount = 3;
    KV_PKLimit_PlayerLevel.PlayerLevel = 80;
    std::fill(std::begin(m_nServerValidSceneID), std::end(m_nServerValidSceneID), -1);
}

SFormulaParameter::~SFormulaParameter() = default;

LONG SFormulaParameter::Load(const char* path)
{
    CQuvWinIniFile ini;
    const HRESULT opened = ini.Init(path);
    if (opened < 0) return opened;

    ReadRequiredKeys(ini);
    if (ini.GetMissingCount() > 0) return kMissingRequiredKey;
    ReadOptionalKeys(ini);
    ReloadServerCfgTable();
    return opened;
}

void SFormulaParameter::ReloadServerCfgTable()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng && mng->m_pSortMissionDBMng) mng->m_pSortMissionDBMng->DoOptServerCfgTable(false);
}

void SFormulaParameter::ReadRequiredKeys(CQuvWinIniFile& ini)
{
    ReadGroup(ini, *this, EFormulaKeyGroup::Coefficients);
    ReadGroup(ini, *this, EFormulaKeyGroup::GlobalRequired);
    ReadGroup(ini, *this, EFormulaKeyGroup::Hireling);
    ReadGroup(ini, *this, EFormulaKeyGroup::GlobalRequired2);
    LoadSpecialPickaxes(ini);
    LoadPKLimits(ini);
    ApplyServerSteps();
    if (!(MinNpcRepairIntensityRate > 0.0f && MinNpcRepairIntensityRate < 1.0f)) MinNpcRepairIntensityRate = 0.1f;
    ReadGroup(ini, *this, EFormulaKeyGroup::Switches);
    ApplyBatchAdjustments();
    LoadBirthScenes(ini);
    CServerAsyncTaskManager::m_nMaxThreadTryTimes = ini.ReadInt(keys::GLB, keys::MaxThreadTryTimes, 8);
    ReadGroup(ini, *this, EFormulaKeyGroup::GlobalLate);
    LoadPvPLinks(ini);
}

void SFormulaParameter::LoadSpecialPickaxes(CQuvWinIniFile& ini)
{
    std::vector<SSpecialPickaxe>().swap(SpecialPickaxe);
    int32_t count = ini.ReadInt(keys::PickaxeCountSection, keys::COUNT, 1);
    if (count <= 0) return;
    count = Bounded(count, kMaxSpecialPickaxes, keys::PickaxeCountSection, keys::COUNT);
    try
    {
        SpecialPickaxe.resize(static_cast<size_t>(count));
    }
    catch (const std::bad_alloc&)
    {
        OutputError(kFormulaParameterErrorCode, kFormulaParameterSource, __LINE__, "QBLoad特殊矿镐数据失败!");
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string section = Indexed(keys::PickaxeSection, i);
        SpecialPickaxe[static_cast<size_t>(i)].nItemID = ini.ReadInt(section.c_str(), keys::SPECIALPICKAXE_ID, 0);
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string countSection = Indexed(keys::NoDropCountSection, i);
        int32_t ids = ini.ReadInt(countSection.c_str(), keys::COUNT, 0);
        ids = Bounded(std::max(ids, 0), kMaxNoDropMiningIDs, countSection.c_str(), keys::COUNT);
        std::vector<int32_t>& list = SpecialPickaxe[static_cast<size_t>(i)].NoDropMiningID;
        list.assign(static_cast<size_t>(ids), 0);
        const std::string idSection = Indexed(keys::NoDropIDSection, i);
        for (int32_t j = 0; j < ids; ++j)
            list[static_cast<size_t>(j)] = ini.ReadInt(idSection.c_str(), Indexed(keys::MINING_ID, j).c_str(), 0);
    }
}

void SFormulaParameter::LoadPKLimits(CQuvWinIniFile& ini)
{
    KV_PKLimit_IsAllScene.IsAllLimit = ini.ReadDWord(keys::PKAllSceneSection, keys::IsAllLimit, 0);
    int32_t count = ini.ReadInt(keys::PKSceneCountSection, keys::SceneCount, 0);
    count = Bounded(std::max(count, 0), KV_PKLIMIT_MAX_SCENES, keys::PKSceneCountSection, keys::SceneCount);
    KV_PKLimit_SceneCount.SceneCount = count;
    for (int32_t i = 0; i < count; ++i)
        KV_PKLimit_SceneID.SceneID[i] = ini.ReadInt(keys::PKSceneIDSection, Indexed(keys::SceneID, i).c_str(), 0);
    KV_PKLimit_PlayerLevel.PlayerLevel = ini.ReadInt(keys::PKPlayerLevelSection, keys::PlayerLevel, 0);
}

void SFormulaParameter::ApplyServerSteps()
{
    IServerBase* server = IServerBase::GetServer();
    if (!server)
    {
        m_ServerVersion = SFileVersion{};
        return;
    }
    server->SetFastLogicFpsLimit(ServerFastLogicFpsLimit);
    server->SetSlowLogicFpsLimit(ServerSlowLogicFpsLimit);
    ServerFastLogicFpsLimit = server->GetFastLogicFpsLimit();
    ServerSlowLogicFpsLimit = server->GetSlowLogicFpsLimit();
    BX_GetModuleVersion(kServerProgram, &m_ServerVersion);
}

void SFormulaParameter::ApplyBatchAdjustments()
{
    // Minutes to seconds; the unsigned words wrap as they always did.
    GhostKillNPCTime *= 60;
    GhostFreeTime *= 60;
    GhostPunishTime *= 60;
    if (PlayerLevelLimit < 1 || PlayerLevelLimit > 250) PlayerLevelLimit = 250;
    if (PlayerLevelLimit_ProLevel1 < 1 || PlayerLevelLimit_ProLevel1 > 250) PlayerLevelLimit_ProLevel1 = 250;
    if (SummonLevelLimit < 1 || SummonLevelLimit > 200) SummonLevelLimit = 200;
    MaxHirelingLevel = std::max(MaxHirelingLevel, 300);
    MaxTradeDistance *= MaxTradeDistance;
    MaxActionDistance *= MaxActionDistance;
    // The signed conversions saturate instead of overflowing.
    NPCGhostSkillTime = ClampedProduct(NPCGhostSkillTime, 1000);
    CalcPrestigeByFriendTime = ClampedProduct(std::max(CalcPrestigeByFriendTime, 1), 60);
    MaxServerFastLogicTime = std::max(MaxServerFastLogicTime, 150);
    MaxServerSlowLogicTime = std::max(MaxServerSlowLogicTime, 400);
    ServerStartTime = ClampedProduct(std::max(ServerStartTime, 5), 60000);
}

void SFormulaParameter::LoadBirthScenes(CQuvWinIniFile& ini)
{
    std::vector<DWORD>().swap(BirthScene);
    DWORD count = ini.ReadDWord(keys::GLB, keys::NumBirthScenes, 1);
    count = Bounded(count, kMaxBirthScenes, keys::GLB, keys::NumBirthScenes);
    BirthScene.resize(count);
    for (DWORD i = 0; i < count; ++i)
        BirthScene[i] = ini.ReadDWord(keys::GLB, Indexed(keys::BirthScene, i).c_str(), 0xFFFFFFFFu);
}

void SFormulaParameter::LoadPvPLinks(CQuvWinIniFile& ini)
{
    PVP_Link.clear();
    int32_t count = ini.ReadInt(keys::GLB, keys::PVP_NumLinks, 0);
    count = Bounded(std::max(count, 0), kMaxPvPLinks, keys::GLB, keys::PVP_NumLinks);
    for (int32_t i = 0; i < count; ++i)
    {
        const DWORD scene = ini.ReadDWord(keys::GLB, Indexed(keys::PVP_SceneID, i).c_str(), 0xFFFFFFFFu);
        const int32_t pin = ini.ReadInt(keys::GLB, Indexed(keys::PVP_PinID, i).c_str(), -1);
        if (scene != 0xFFFFFFFFu && pin != -1) PVP_Link.push_back({scene, pin});
    }
}

void SFormulaParameter::ReadOptionalKeys(CQuvWinIniFile& ini)
{
    ReadGroup(ini, *this, EFormulaKeyGroup::Optional);
    g_bVovedLoseItemLog = VovedLoseItemLog.VovedLoseItemLog != 0 ? 1 : 0;
    g_bSaveItemInfoLog = SaveItemInfo.SaveItemInfo != 0 ? 1 : 0;
}

LONG SFormulaParameter::Save(const char* path) const
{
    CQuvWinIniFile ini;
    const HRESULT opened = ini.Init(path);
    if (opened < 0) return opened;

    for (EFormulaKeyGroup group : kRequiredGroups)
    {
        if (group == EFormulaKeyGroup::Switches) continue;
        for (const SFormulaKey& k : GetFormulaKeys(group))
            if (!(k.flags & FK_NO_SAVE)) WriteKey(ini, *this, k);
    }
    for (const SFormulaKey& k : GetFormulaKeys(EFormulaKeyGroup::Optional))
        if (k.flags & FK_SAVE) WriteKey(ini, *this, k);

    ini.SaveProfileInt(keys::GLB, "CopyItemKick", CopyItemKick);
    ini.SaveProfileFloat(keys::GLB, "CheckGUIDTime", static_cast<float>(CheckGUIDTime));
    ini.SaveProfileDWord(keys::GLB, keys::NumBirthScenes, GetBirthSceneCount());
    for (DWORD i = 0; i < GetBirthSceneCount(); ++i)
        ini.SaveProfileDWord(keys::GLB, Indexed(keys::BirthScene, i).c_str(), BirthScene[i]);
    ini.SaveProfileInt(keys::GLB, keys::PVP_NumLinks, static_cast<int>(PVP_Link.size()));
    int index = 0;
    for (const SPvPLink& link : PVP_Link)
    {
        ini.SaveProfileDWord(keys::GLB, Indexed(keys::PVP_SceneID, index).c_str(), link.dwSceneID);
        ini.SaveProfileInt(keys::GLB, Indexed(keys::PVP_PinID, index).c_str(), link.nPinID);
        ++index;
    }
    ReloadServerCfgTable();
    return opened;
}

LONG SFormulaParameter::ApplyWorldType() const
{
    const int state = WorldType == 1 ? 1 : 0;
    for (const SPvPLink& link : PVP_Link) ModiSceneLinkState(link.dwSceneID, link.nPinID, state);
    return 0;
}

LONG SFormulaParameter::NewApplyWorldType(DWORD dwSceneID) const
{
    const int state = WorldType == 1 ? 1 : 0;
    for (const SPvPLink& link : PVP_Link)
        if (link.dwSceneID == dwSceneID) ModiSceneLinkState(link.dwSceneID, link.nPinID, state);
    return 0;
}

void SFormulaParameter::SetKVF_Attrib_Calc_TurnSpeed_CMinCMaxByRound(float fMin, float fMax)
{
    KVF_Attrib_Calc_TurnSpeed.CMin = fMin * kTurnToRadian;
    KVF_Attrib_Calc_TurnSpeed.CMax = fMax * kTurnToRadian;
}
