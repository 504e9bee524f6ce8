#include "rules/services/KVSaveSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/records/CharacterRecords.h"
#include "base/scene/OnlineServerScenes.h"
#include "brelix/BXArchive.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVStartup.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/PlayerSaveFileHeader.h"
#include "rules/services/UserLogon.h"
#include "rules/services/UserLogonShared.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSaveSystemSource = "KVSaveSystem";
constexpr DWORD kSaveErr = 0xE0010000u;
constexpr DWORD kSaveBadErr = 0xE0010015u;
constexpr int kMaxAttr216 = 86400;
// Properties announced after a load, in this order.
constexpr int kLoadPropChanges[] = {119, 121, 123, 125, 131, 132, 4, 5, 103};

// The process-wide save system, there from load time.
CKVSaveSystem g_KVSaveSystem;

void ReportSaveAttrs(const CKVPlayer* player)
{
    OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                     "角色UserID: <%d> 或 GlobleID: <%d> 力:<%d> 智:<%d> 体:<%d> 敏:<%d>!",
                     static_cast<int>(player->IDUser()), player->IDGlobal(), player->GetInt(157), player->GetInt(160),
                     player->GetInt(158), player->GetInt(159));
}

// Query 1047: the resurrection point of a scene; 1 when the host found one.
int QueryResurrectPoint(DWORD scene, int netID, float& x, float& y)
{
    int found = 0;
    int words[8] = {static_cast<int>(scene), 0};
    SetHostParamAddress(&words[2], &found);
    SetHostParamAddress(&words[4], &x);
    SetHostParamAddress(&words[6], &y);
    SendHostMessage(KV_MSG_RESURRECT_POINT, words, 8, netID);
    return found == 1 ? 1 : 0;
}

DWORD MainCityOfNation(DWORD nation)
{
    switch (nation)
    {
        case 0:
            return gFormulaParaSet.CenterCitySceneID_Wei;
        case 1:
            return gFormulaParaSet.CenterCitySceneID_Shu;
        case 2:
            return gFormulaParaSet.CenterCitySceneID_Wu;
        default:
            return 0xFFFFFFFFu;
    }
}

// Creates a scene that this server lists but has not created yet.
void CreateSceneForEntry(CKVOperatorMng& mng, DWORD scene, int netID)
{
    const time_t begin = plat::Time();
    OutputError(kSaveErr, kSaveSystemSource, __LINE__, " 开始创建场景,SceneID =  %d", static_cast<int>(scene));
    int words[3] = {static_cast<int>(scene), 0, 0};
    SendHostMessage(KV_MSG_SCENE_CREATING, words, 3, netID);
    KV_NewApplyFormulaPara(scene, 1);
    mng.UpdateSceneState(scene, 2);
    if (CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(scene)) room->InitKvRoom();
    OutputError(kSaveErr, kSaveSystemSource, __LINE__, " 创建场景结束,SceneID =  %d， 创建时间 = %d",
                static_cast<int>(scene), static_cast<int>(plat::Time() - begin));
}

void FillHeader(const CKVPlayer* player, SPlayerSaveFileHeader& h)
{
    const SGSSaveInfo& save = const_cast<CKVPlayer*>(player)->GetGSSaveInfo();
    h.tSaveTime = static_cast<int64_t>(plat::Time());
    h.dwSceneID = static_cast<DWORD>(save.nSceneID);
    h.fX = save.fX;
    h.fY = save.fY;
    auto attr = [player](int n) { return static_cast<DWORD>(player->GetInt(n)); };
    h.dwLevel = attr(3);
    h.dwAttr137 = attr(137);
    h.dwProfessionLevel = attr(211);
    h.dwAttr215 = attr(215);
    h.dwStrength = attr(157);
    h.dwIntelligence = attr(160);
    h.dwAgility = attr(159);
    h.dwConstitution = attr(158);
    h.dwAttr164 = attr(164);
    h.dwAttr172 = attr(172);
    h.dwAttr156 = attr(156);
    h.dwAttr169 = attr(169);
    h.n64Exp = player->GetExp();
    const int level = player->GetInt(3);
    const int64_t base = KVD_GetExpByLevel(level);
    const int64_t next = KVD_GetExpByLevel(level == INT32_MAX ? level : level + 1);
    h.n64ExpInLevel = static_cast<int64_t>(static_cast<uint64_t>(h.n64Exp) - static_cast<uint64_t>(base));
    h.n64LevelWidth = static_cast<int64_t>(static_cast<uint64_t>(next) - static_cast<uint64_t>(base));
    h.fHP = player->GetFloat(4);
    h.fMP = player->GetFloat(6);
    h.fThirdPool = player->GetFloat(48);
    h.fAttr51 = player->GetFloat(51);
    h.nUserID = static_cast<int32_t>(player->IDUser());
    h.nGlobalID = player->IDGlobal();
    h.dwBackSceneID = static_cast<DWORD>(save.nBackSceneID);
    h.fBackX = save.fBackX;
    h.fBackY = save.fBackY;
    h.nAgeBasis = player->GetInt(175);
    h.dwAttr216 = attr(216);
    h.dwAttr136 = attr(136);
    h.nAttr176 = player->GetInt(176);
    h.dwNation = attr(135);
    h.nAttr177 = player->GetInt(177);
    h.fPKValue1 = player->GetPKData().fPKValue;
    h.fPKValue2 = player->GetPKData().fBlueNameTime;
    h.nAttr200 = player->GetInt(200);
    h.nAttr50 = player->GetInt(50);
    h.n64DebtExp = player->GetDebtExp();
    for (int i = 0; i < 5; ++i) h.dwAttr178to182[i] = attr(178 + i);
    h.dwSkillActiveState = player->GetSkillActiveState();
    h.dwSkillSwitchState = player->GetSkillSwitchState();
    h.dPrestige = player->GetPrestige();
    h.nLastPrestigeOnlineTime = player->GetLastPrestigeOnlineTime();
    h.nSinValue = player->GetSinValue();
    h.nStimulationBurstTime = player->GetStimulationBurstTime();
}

void ApplyHeader(CKVPlayer* player, const SPlayerSaveFileHeader& h, uint32_t fileVersion)
{
    player->SetLastSaveFileTime(h.tSaveTime);
    auto set = [player](int n, DWORD value) { player->SetInt(n, static_cast<int>(value)); };
    set(216, std::min<DWORD>(h.dwAttr216, kMaxAttr216));
    set(3, h.dwLevel);
    set(137, h.dwAttr137);
    set(211, h.dwProfessionLevel);
    if (fileVersion >= 1005) set(215, h.dwAttr215);
    set(157, h.dwStrength);
    set(160, h.dwIntelligence);
    set(159, h.dwAgility);
    set(158, h.dwConstitution);
    set(164, h.dwAttr164);
    set(172, h.dwAttr172);
    set(156, h.dwAttr156);
    set(169, h.dwAttr169);
    player->SetInt(175, h.nAgeBasis);
    player->SetInt(163, KVF_Attrib_Calc_Age(h.nAgeBasis));
    set(136, h.dwAttr136);
    player->SetInt(176, h.nAttr176);
    set(135, h.dwNation);
    player->SetInt(177, h.nAttr177);
    player->GetPKData().fPKValue = fileVersion >= 1004 ? h.fPKValue1 : 0.0f;
    player->GetPKData().fBlueNameTime = h.fPKValue2;
    player->SetInt(200, h.nAttr200);
    player->SetInt(50, h.nAttr50);
    player->SetDebtExp(h.n64DebtExp);
    for (int i = 0; i < 5; ++i) set(178 + i, h.dwAttr178to182[i]);
    // A value that is not a number would pass the clamp below; it loads as 0.
    player->SetPrestige(std::isfinite(h.dPrestige) ? h.dPrestige : 0.0);
    player->SetSkillActiveState(h.dwSkillActiveState);
    player->SetSkillSwitchState(h.dwSkillSwitchState);
    if (player->GetPrestige() < -2147483648.0) player->SetPrestige(-2147483648.0);
    if (player->GetPrestige() > 2147483647.0) player->SetPrestige(2147483647.0);
    player->SetLastPrestigeOnlineTime(h.nLastPrestigeOnlineTime);
    player->RestoreSinValue(h.nSinValue);
    player->SetStimulationBurstTime(h.nStimulationBurstTime);
    player->SetExp(h.n64Exp, 0, 0);
}

// Raised to at least 10, lowered to the maximum once it reaches it.
float ClampPool(float value, float maximum)
{
    if (value < 10.0f) value = 10.0f;
    if (value >= maximum) value = maximum;
    return value;
}

void ApplyPools(CKVPlayer* player, const SPlayerSaveFileHeader& h, ENUM_LOAD_FILE_TYPE type)
{
    float hp = h.fHP;
    float mp = h.fMP;
    float third = h.fThirdPool;
    if (type != LOAD_FILE_TYPE_BY_NAME)
    {
        hp = hp < 0.0001f ? 0.0f : ClampPool(hp, player->GetFloat(5) + player->GetFloat(70));
        mp = ClampPool(mp, player->GetFloat(7) + player->GetFloat(71));
        third = ClampPool(third, player->GetFloat(49) + player->GetFloat(89));
    }
    player->SetFloat(4, hp);
    player->SetFloat(6, mp);
    player->SetFloat(48, third);
    player->SetFloat(51, h.fAttr51);
}

void DayChange(CKVPlayer* player, int64_t saveTime)
{
    const time_t now = plat::Time();
    if (saveTime >= static_cast<int64_t>(now)) return;
    std::tm then{};
    std::tm today{};
    if (!plat::LocalTime(static_cast<time_t>(saveTime), &then) || !plat::LocalTime(now, &today)) return;
    if (then.tm_year == today.tm_year && then.tm_mon == today.tm_mon && then.tm_mday == today.tm_mday) return;
    player->OnDayChange(today.tm_wday == 1);
}
}  // namespace

CKVSaveSystem* CKVSaveSystem::m_pKVSaveSystem = nullptr;

CKVSaveSystem::CKVSaveSystem()
{
    if (!m_pKVSaveSystem) m_pKVSaveSystem = this;
}

CKVSaveSystem::~CKVSaveSystem()
{
    m_pKVSaveSystem = nullptr;
}

HRESULT CKVSaveSystem::SavePlayerFile(CKVPlayer* player, CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, int force)
{
    if (!player) return E_FAIL;
    const std::string name = USER_NameText(player->GetName());
    if (player->IsBadPlayerFile() && !force)
    {
        OutputError(kSaveErr, kSaveSystemSource, __LINE__, "这就是副石的BUG，角色文档将要写还了？");
        if (player->IsLoadFile())
            OutputError(kSaveErr, kSaveSystemSource, __LINE__, "已经读过盘了，但读盘失败（文档损坏？？）");
        else
            OutputError(kSaveErr, kSaveSystemSource, __LINE__, "还没有存盘就要写盘？？？？");
        OutputError(kSaveErr, kSaveSystemSource, __LINE__, "出错角色为:%s  nGlobalID = %d", name.c_str(),
                    player->IDGlobal());
        return E_FAIL;
    }
    SGSSaveInfo& save = player->GetGSSaveInfo();
    if (type != LOAD_FILE_TYPE_BY_NAME)
    {
        float x = save.fX;
        float y = save.fY;
        if (CKVOperatorMng::GetPersonPos(player, x, y))
        {
            save.fX = x;
            save.fY = y;
        }
        else
        {
            OutputError(kSaveErr, kSaveSystemSource, __LINE__, "怎么可能没有位置呢？");
        }
        save.nSceneID = player->GetInt(1);
        if (static_cast<DWORD>(save.nSceneID) >= 1000u || (player->GetCharacterStatus() & 0x08))
        {
            save.nSceneID = save.nBackSceneID;
            save.fX = save.fBackX;
            save.fY = save.fBackY;
        }
    }
    if (!player->IsLoadPlayerData())
    {
        OutputBadlyError(
            kSaveErr, kSaveSystemSource, __LINE__,
            "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> (SavePlayerFile())此角色存档在未加载就已经续存了!",
            static_cast<int>(player->IDUser()), player->IDGlobal(), save.nSceneID);
        return E_FAIL;
    }
    ar << FILE_VERSION;
    SPlayerSaveFileHeader header;
    FillHeader(player, header);
    header.Write(ar);
    if (static_cast<DWORD>(save.nSceneID) >= 1000u)
    {
        save.fX = save.fBackX;
        save.fY = save.fBackY;
        save.nSceneID = -1;
    }
    const HRESULT result = player->Serialize(ar, LOAD_FILE_TYPE_LOGON) == 1 ? S_OK : E_FAIL;
    if (save.nSceneID == 0 || save.nBackSceneID == 0)
    {
        OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                         "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> 此角色存档被初始化了!",
                         static_cast<int>(player->IDUser()), player->IDGlobal(), save.nSceneID);
        ReportSaveAttrs(player);
    }
    return result;
}

HRESULT CKVSaveSystem::LoadPlayerFile(CKVPlayer* player, CBXArchive& ar, int& error, ENUM_LOAD_FILE_TYPE type,
                                      const void* logonData, int noRedirect)
{
    if (!player)
    {
        OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__, "读取角色文件严重错误! pPlayer 指针为空！");
        error = KV_LOAD_ERR_NO_PLAYER;
        return E_FAIL;
    }
    SPlayerSaveFileHeader header;
    try
    {
        uint32_t fileVersion = 0;
        ar >> fileVersion;
        SGSSaveInfo& save = player->GetGSSaveInfo();
        const bool hasHeader = fileVersion >= 1002;
        if (!hasHeader)
        {
            DWORD scene = 0;
            ar >> scene >> save.fX >> save.fY;
            save.nSceneID = static_cast<int32_t>(scene);
        }
        else
        {
            header.Read(ar);
            if (type == LOAD_FILE_TYPE_BY_NAME)
            {
                player->SetIDGlobal(header.nGlobalID);
                player->SetIDUser(static_cast<DWORD>(header.nUserID));
            }
            else
            {
                if (!header.IsSamePlayer(static_cast<int>(player->IDUser()), player->IDGlobal()))
                {
                    OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                                     "角色UserID: <%d> 或 GlobleID: <%d>与存盘文件中的(角色UserID: <%d> 或 GlobleID: "
                                     "<%d>)不符!",
                                     static_cast<int>(player->IDUser()), player->IDGlobal(), header.nUserID,
                                     header.nGlobalID);
                    error = KV_LOAD_ERR_IDENTITY;
                    return E_FAIL;
                }
                if (type == LOAD_FILE_TYPE_LOGON)
                {
                    // The entry check reads the logon record: a logon without one is refused.
                    if (!logonData)
                    {
                        OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                                    "角色UserID: <%d> 或 GlobleID: <%d> 上线缺少登录信息!",
                                    static_cast<int>(player->IDUser()), player->IDGlobal());
                        error = KV_LOAD_ERR_ENTRY;
                        return E_FAIL;
                    }
                    const int entry = CheckResurrectScene(player, &header, logonData, noRedirect);
                    if (entry != 1)
                    {
                        error = entry == 0    ? KV_LOAD_ERR_OTHER_SERVER
                                : entry == -1 ? KV_LOAD_ERR_NO_SCENE
                                              : KV_LOAD_ERR_ENTRY;
                        return E_FAIL;
                    }
                }
            }
            save.nSceneID = static_cast<int32_t>(header.dwSceneID);
            save.fX = header.fX;
            save.fY = header.fY;
            save.nBackSceneID = static_cast<int32_t>(header.dwBackSceneID);
            save.fBackX = header.fBackX;
            save.fBackY = header.fBackY;
            if (type != LOAD_FILE_TYPE_BY_NAME)
            {
                if (save.nBackSceneID == -1)
                {
                    float x = save.fX;
                    float y = save.fY;
                    const int found = QueryResurrectPoint(static_cast<DWORD>(save.nSceneID), player->IDNet(), x, y);
                    save.nBackSceneID = save.nSceneID;
                    save.fBackX = found ? x : save.fX;
                    save.fBackY = found ? y : save.fY;
                    OutputInformation(0x60010000u, kSaveSystemSource, __LINE__,
                                      "角色的复活点场景值非法，已经自动设置为当前上线点。角色Alias：%s",
                                      player->GetAlias());
                }
                uint8_t point[12];
                const uint32_t backScene = static_cast<uint32_t>(save.nBackSceneID);
                std::memcpy(point, &backScene, 4);
                std::memcpy(point + 4, &save.fBackX, 4);
                std::memcpy(point + 8, &save.fBackY, 4);
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), KV_PACK_BACKUP_POINT, 1, 1, 0xFFFF,
                                                   point, sizeof(point));
            }
            ApplyHeader(player, header, fileVersion);
            if (type != LOAD_FILE_TYPE_BY_NAME)
            {
                player->CalculateAttr();
                for (int prop : kLoadPropChanges) CKVSubEffectNewMng::SendPropChangeMsg(prop, player->GetActorCRID());
                uint8_t attrs[8];
                const uint32_t a169 = static_cast<uint32_t>(player->GetInt(169));
                const uint32_t a156 = static_cast<uint32_t>(player->GetInt(156));
                std::memcpy(attrs, &a169, 4);
                std::memcpy(attrs + 4, &a156, 4);
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), KV_PACK_SAVE_ATTRS, 0xFFFF, 0xFFFF,
                                                   0xFFFF, attrs, sizeof(attrs));
            }
        }
        const int block = player->Serialize(ar, type);
        if (hasHeader)
        {
            DayChange(player, header.tSaveTime);
            if (header.dwVersion >= 1005) ApplyPools(player, header, type);
        }
        if (block != 1)
        {
            OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                             "读取角色文件严重错误!角色被强制踢出！错误号<%d>。角色信息：UserID: <%d> GlobleID: <%d> "
                             "存盘文件中的角色信息 UserID: <%d> GlobleID: <%d>。",
                             block, static_cast<int>(player->IDUser()), player->IDGlobal(), header.nUserID,
                             header.nGlobalID);
            error = KV_LOAD_ERR_PLAYER_BLOCK;
            return E_FAIL;
        }
    }
    catch (const CBXArchiveException&)
    {
        OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                         "读取角色文件严重错误!角色被强制踢出！错误号<%d>。角色信息：UserID: <%d> GlobleID: <%d> "
                         "存盘文件中的角色信息 UserID: <%d> GlobleID: <%d>。",
                         0, static_cast<int>(player->IDUser()), player->IDGlobal(), header.nUserID, header.nGlobalID);
        error = KV_LOAD_ERR_PLAYER_BLOCK;
        return E_FAIL;
    }
    player->SetLoadPlayerDataFlag(1);
    if (type != LOAD_FILE_TYPE_BY_NAME && gpKVCmdCentral)
    {
        int words[1] = {player->ID()};
        SendHostMessage(KV_MSG_SAVE_FILE_LOADED, words, 1, player->IDNet());
    }
    return S_OK;
}

int CKVSaveSystem::CheckResurrectScene(CKVPlayer* player, SPlayerSaveFileHeader* header, const void* logonData,
                                       int noRedirect)
{
    if (!player || !header) return -1;
    const auto* extra = static_cast<const uint8_t*>(logonData);
    if (extra && (extra[157] & 0x10))
    {
        uint16_t scene = 0;
        std::memcpy(&scene, extra + 151, sizeof(scene));
        header->dwSceneID = scene;
        player->SetInt(1, scene);
        if (scene == 0)
        {
            OutputBadlyError(kSaveBadErr, kSaveSystemSource, __LINE__,
                             "角色UserID: <%d> 或 GlobleID: <%d> 场景ID: <%d> (CheckResurrectScene())此角色存档有误!",
                             static_cast<int>(player->IDUser()), player->IDGlobal(), 0);
            ReportSaveAttrs(player);
        }
    }
    const DWORD scene = header->dwSceneID;
    const int globalID = player->IDGlobal();
    if (scene <= KV_MAX_SAVE_SCENE_ID)
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (gFormulaParaSet.Optimize.OptimizeSwitch == 1 && mng && mng->GetSceneState(scene) == 1)
            CreateSceneForEntry(*mng, scene, player->IDNet());
        if (CKVOperatorMng::GetRoomBySceneID(scene)) return 1;
    }
    OutputError(kSaveErr, kSaveSystemSource, __LINE__, "该场景<%d>在本服务器未开启！！！", static_cast<int>(scene));
    DWORD target = 0xFFFFFFFFu;
    if (IsNewPlayerBirthScene(scene) || IsOldNewPlayerTownSP(static_cast<int>(scene)))
        target = GetHomelandOtherSceneBySceneID(scene);
    if (target == 0xFFFFFFFFu && header->dwNation < 3) target = MainCityOfNation(header->dwNation);

    bool here = false;
    if (!noRedirect)
    {
        DWORD choice = 0xFFFFFFFFu;
        COnlineServerScenes* servers = GetOnlineServerScenes();
        if (servers && servers->GetServerScenesBySceneID(scene))
        {
            OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                        "该场景<%d>在其他服务器,向gate发消息在<%d>所在的服务器登陆", static_cast<int>(scene),
                        static_cast<int>(scene));
            choice = scene;
        }
        else if (CKVOperatorMng::GetRoomBySceneID(target))
        {
            here = true;
        }
        else
        {
            OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                        "该场景<%d>在所有服务器都没有加载,而且该国家[%d]主场景<%d>也不在本服务器,"
                        "向gate发消息在[国家的主场景]所在的服务器登陆",
                        static_cast<int>(scene), static_cast<int>(header->dwNation), static_cast<int>(target));
            choice = target;
        }
        if (!here && choice != 0xFFFFFFFFu)
        {
            OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                        "向gate发消息,要求在其他服务器登陆<%d>！场景ID<%d> PID<%d>！", static_cast<int>(choice),
                        static_cast<int>(scene), globalID);
            int words[4] = {static_cast<int>(choice), player->IDNet()};
            SetHostParamAddress(&words[2], logonData);
            SendHostMessage(KV_MSG_LOGON_ELSEWHERE, words, 4, player->IDNet());
            return 0;
        }
    }
    if (!here && !CKVOperatorMng::GetRoomBySceneID(target))
    {
        OutputBadlyError(kSaveErr, kSaveSystemSource, __LINE__,
                         "上线场景(%d)没有找道，本国主要城市(%d)也没有找到，不能让您进去了PID<%d>！",
                         static_cast<int>(scene), static_cast<int>(target), globalID);
        return -1;
    }
    float x = 0.0f;
    float y = 0.0f;
    if (QueryResurrectPoint(target, player->IDNet(), x, y))
    {
        OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                    "应急处理：强制送往本服务器的本国家中心城市场景ID<%u> PID<%d>！", target, globalID);
    }
    else
    {
        x = 200.0f;
        y = 200.0f;
        OutputError(kSaveErr, kSaveSystemSource, __LINE__,
                    "应急处理：强制送往本服务器的本国家中心城市场景ID<%u> PID<%d>！但是中心城市怎么没有复活点!", target,
                    globalID);
    }
    header->dwSceneID = target;
    header->dwBackSceneID = target;
    header->fX = x;
    header->fY = y;
    header->fBackX = x;
    header->fBackY = y;
    return 1;
}

HRESULT CKVSaveSystem::UpdatePartInfo(CKVPlayer* player, SPlayerSaveFileHeader* header)
{
    return player && header ? S_OK : E_FAIL;
}
