// Received team messages: the team and its members, dismissal, member positions, and the
// team message log.

#include <sys/file.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "base/log/AppendCap.h"
#include "base/log/ErrorReport.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "win32/host_path.h"

namespace
{
constexpr DWORD kTeamInfoCode = 0x60010000;
constexpr int kTeamHeaderSize = 80;
constexpr int kTeamMemberSize = 60;
constexpr int kTeamNameUnits = 32;
constexpr int kTeamTeammateBillboard = 2048;

std::mutex g_teamLogLock;
int g_teamLogOpens = 0;

int32_t TeamI32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A member record: relation, CRID, global id, scene id, kind value, work, level, name.
struct STeamMemberRecord
{
    int32_t relation;
    int32_t crid;
    int32_t globalID;
    int32_t sceneID;
    uint8_t kind;
    uint8_t work;
    uint16_t level;
    char16_t name[20];

    void Read(const uint8_t* p)
    {
        relation = TeamI32(p);
        crid = TeamI32(p + 4);
        globalID = TeamI32(p + 8);
        sceneID = TeamI32(p + 12);
        kind = p[16];
        work = p[17];
        std::memcpy(&level, p + 18, 2);
        std::memcpy(name, p + 20, sizeof(name));
        name[19] = 0;
    }
    bool Valid() const
    {
        return level >= 1 && level <= gFormulaParaSet.PlayerLevelLimit_ProLevel1 && work <= 6 && kind <= 3 &&
               relation >= 0 && relation <= 4;
    }
};

// The team log's cap, and the bytes an entry takes before its body (its two header lines).
constexpr uint64_t kTeamLogCap = 256 * 1024;
constexpr uint64_t kTeamLogEntryHead = 160;

DWORD TeamLocalGlobalID()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    return player ? player->GetGlobalID() : 0xFFFFFFFFu;
}
}  // namespace

std::string CPlayerData::TeamLogPath()
{
    return std::string(g_PathMng.GetLogPath()) + "Mirvane_TeamErroMsg.txt";
}

void CPlayerData::SaveErroMsgToFile(int msg, int p1, int p2, int p3, const void* body, int length, const char* path)
{
    const std::string file = path ? std::string(path) : TeamLogPath();
    std::lock_guard<std::mutex> lock(g_teamLogLock);
    // The server decides how often this is written: the file stays under its cap.
    MakeRoomToAppend(file.c_str(), kTeamLogEntryHead + static_cast<uint64_t>(length > 0 ? length : 0), kTeamLogCap);
    // The first write of a run empties the file; later ones append.
    FILE* f = std::fopen(plat::HostPath(file).c_str(), g_teamLogOpens == 0 ? "wb" : "ab");
    if (!f) return;
    ++g_teamLogOpens;
    // Another process writing the same file waits its turn.
    flock(fileno(f), LOCK_EX);
    std::fseek(f, 0, SEEK_END);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::fprintf(f, "\r\n消息接收时间：%d年%d月%d日 %d:%d:%d\r\n", local.tm_year + 1900, local.tm_mon + 1,
                 local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::fprintf(f, "消息ID = %d  aPara[1] = %d, aPara[2] = %d, aPara[3] = %d, DataSize = %d   \r\n", msg, p1, p2, p3,
                 length);
    if (body && length > 0) std::fwrite(body, 1, static_cast<size_t>(length), f);
    std::fflush(f);
    flock(fileno(f), LOCK_UN);
    std::fclose(f);
}

void CPlayerData::SetRelationByBillboard(CSoldier& soldier, int type, int on)
{
    switch (type)
    {
        case 64:
            soldier.SetFriendRelation(on);
            break;
        case 16:
            soldier.SetNormalRelation(on);
            break;
        case 128:
            soldier.SetEnemyRelation(on);
            break;
        case 512:
            soldier.SetConsort(on);
            break;
        case kTeamTeammateBillboard:
            soldier.SetComradeInArms(on);
            break;
        default:
            break;
    }
}

int CPlayerData::ChangeBillboardTypeByCRID(DWORD crid, DWORD globalID, int type, int on)
{
    CSoldier* soldier = TeamUnit(crid, globalID);
    if (!soldier) return 0;
    SetRelationByBillboard(*soldier, type, on);
    if (C2DBillboardMngBase* mng = C2DBillboardMngBase::GetInstance())
    {
        if (on)
            mng->AddBillboardType(soldier->GetInfoBillboardIndex(), type);
        else
            mng->DelBillboardType(soldier->GetInfoBillboardIndex(), type);
    }
    return 1;
}

void CPlayerData::ResetTeam()
{
    m_TeamInfo.Clear();
    for (SComradeInArmsInfoEx& slot : m_Comrades) slot.Cleanup();
}

long CPlayerData::ReceiveTeamInfo(int p1, int p2, int p3, const void* data, int length)
{
    SaveErroMsgToFile(13351, p1, p2, p3, data, length);
    // The count is the 16-bit parameter taken unsigned: a "negative" count would pass the
    // size test with a body shorter than the header.
    const int64_t count = static_cast<uint16_t>(p1);
    if (!data || length < kTeamHeaderSize || length < kTeamHeaderSize + kTeamMemberSize * count)
    {
        OutputInformation(kTeamInfoCode, "PlayerData_NetMsg", __LINE__, "%s", "收到组队非法数据包, 数据尺寸不对。");
        return E_FAIL;
    }
    const auto* body = static_cast<const uint8_t*>(data);
    const int32_t mode = TeamI32(body + 8);
    if (mode != 0 && mode != 1) return E_FAIL;
    char16_t name[kTeamNameUnits];
    std::memcpy(name, body + 12, sizeof(name));
    int units = 0;
    while (units < kTeamNameUnits && name[units]) ++units;
    if (units >= kTeamNameUnits)
    {
        OutputInformation(kTeamInfoCode, "PlayerData_NetMsg", __LINE__, "%s", "收到组队非法数据包, 名字不对。");
        return E_FAIL;
    }
    m_TeamInfo.dwTeamID = static_cast<DWORD>(TeamI32(body));
    m_TeamInfo.dwLeaderGlobleID = static_cast<DWORD>(TeamI32(body + 4));
    m_TeamInfo.nSetting = mode;
    std::memcpy(m_TeamInfo.wszName, name, sizeof(name));
    m_TeamInfo.nPrestige = TeamI32(body + 76);

    const int members = count > COMRADES ? COMRADES : static_cast<int>(count);
    bool invalid = false;
    const DWORD me = TeamLocalGlobalID();
    for (int i = 0; i < members; ++i)
    {
        STeamMemberRecord record;
        record.Read(body + kTeamHeaderSize + kTeamMemberSize * i);
        if (!record.Valid()) invalid = true;
        SComradeInArmsInfoEx& slot = m_Comrades[i];
        slot.nInUse = 1;
        slot.nDetailReceived = 0;
        slot.nReserve = 0;
        slot.nCRID = record.crid;
        slot.nGlobleID = record.globalID;
        slot.nSceneID = record.sceneID;
        slot.nRelation = record.relation;
        slot.nLevel = record.level;
        slot.nValue24[0] = record.kind;
        slot.nValue24[1] = record.work;
        slot.SetName(record.name);
        if (static_cast<DWORD>(record.globalID) != me)
            slot.nBillboard = ChangeBillboardTypeByCRID(static_cast<DWORD>(record.crid),
                                                        static_cast<DWORD>(record.globalID), kTeamTeammateBillboard, 1);
    }
    if (members > 0)
    {
        m_Comrades[0].nReserve = 1;
        for (int i = members; i < COMRADES; ++i) m_Comrades[i].nInUse = 0;
    }
    if (invalid)
    {
        ResetTeam();
        OutputInformation(kTeamInfoCode, "PlayerData_NetMsg", __LINE__, "%s", "收到组队非法数据包");
    }
    RefreshPanel(62, 0, 0);
    return S_OK;
}

long CPlayerData::ReceiveDissmissTeam(int p1)
{
    for (SComradeInArmsInfoEx& slot : m_Comrades)
        if (slot.nInUse)
            ChangeBillboardTypeByCRID(static_cast<DWORD>(slot.nCRID), static_cast<DWORD>(slot.nGlobleID),
                                      kTeamTeammateBillboard, 0);
    ResetTeam();
    RefreshPanel(62, 0, 0);
    SetRollMessage(static_cast<uint16_t>(p1 ? 42281 : 42280), 0, -1, nullptr, 0);
    bool removed = false;
    for (auto it = m_ApplyList.begin(); it != m_ApplyList.end();)
    {
        if ((*it)->GetType() != 0)
        {
            ++it;
            continue;
        }
        uint8_t ids[8];
        const uint32_t crid = (*it)->GetCRID();
        const uint32_t gid = (*it)->GetGlobleID();
        std::memcpy(ids, &crid, 4);
        std::memcpy(ids + 4, &gid, 4);
        SYS_Message(4239, 0, 0, 0xFFFF, ids, sizeof(ids));
        it = m_ApplyList.erase(it);
        removed = true;
    }
    if (removed) RefreshPanel(59, 0, 0);
    RefreshPanel(62, 0, 0);
    return S_OK;
}

long CPlayerData::ReceiveTeamNumberPos(int p1, const void* data, int length)
{
    // Only the entries the body holds are read.
    const int64_t count = static_cast<uint16_t>(p1);
    if (!data || length < 0 || static_cast<int64_t>(length) < 12 * count) return E_FAIL;
    const auto* body = static_cast<const uint8_t*>(data);
    for (int64_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = body + 12 * i;
        const int index = FindTeammateByGlobleID(static_cast<DWORD>(TeamI32(entry)));
        if (index < 0) continue;
        m_Comrades[index].nPosX = TeamI32(entry + 4);
        m_Comrades[index].nPosZ = TeamI32(entry + 8);
    }
    return S_OK;
}

long CPlayerData::ReceiveTeamChange(int p1, int p2, int p3, const void* data, int length)
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return S_OK;
    SaveErroMsgToFile(13382, p1, p2, p3, data, length);
    if (m_TeamInfo.dwTeamID == 0xFFFFFFFFu || m_TeamInfo.dwLeaderGlobleID == 0xFFFFFFFFu)
    {
        OutputInformation(kTeamInfoCode, "PlayerData_NetMsg", __LINE__, "%s", "当前玩家不在队伍中，非法消息包。");
        return E_FAIL;
    }
    // The member record, and the new leader after it for the leader changes.
    const bool needsLeader = p1 == 6 || p1 == 7 || p1 == 10;
    if (!data || length < kTeamMemberSize + (needsLeader ? 4 : 0)) return E_FAIL;
    const auto* body = static_cast<const uint8_t*>(data);
    STeamMemberRecord record;
    record.Read(body);
    const DWORD newLeader = needsLeader ? static_cast<DWORD>(TeamI32(body + kTeamMemberSize)) : 0xFFFFFFFFu;
    const DWORD gid = static_cast<DWORD>(record.globalID);
    const DWORD crid = static_cast<DWORD>(record.crid);
    const DWORD meID = player->GetGlobalID();
    const bool me = gid == meID;
    const int known = FindTeammateByGlobleID(gid);
    auto show = [this](DWORD textID, const char16_t* name)
    {
        BuildApplyText(Quillet_GetStringW(textID), name);
        SetRollMessage(-1, m_szApplyText, 0, -1, nullptr, 0);
    };

    switch (p1)
    {
        case 1:
        {
            int free = -1;
            for (int i = 0; i < COMRADES && free < 0; ++i)
                if (!m_Comrades[i].nInUse) free = i;
            if (free < 0) break;
            if (!record.Valid()) return E_FAIL;
            SComradeInArmsInfoEx& slot = m_Comrades[free];
            slot.Cleanup();
            slot.nInUse = 1;
            slot.nCRID = record.crid;
            slot.nGlobleID = record.globalID;
            slot.nSceneID = record.sceneID;
            slot.nRelation = record.relation;
            slot.nLevel = record.level;
            slot.nValue24[0] = record.kind;
            slot.nValue24[1] = record.work;
            slot.SetName(record.name);
            if (!me)
            {
                show(15287, record.name);
                slot.nBillboard = ChangeBillboardTypeByCRID(crid, gid, kTeamTeammateBillboard, 1);
            }
            break;
        }
        case 2:
        case 8:
        case 9:
            if (me)
            {
                DelAllTeammate();
                if (p1 != 2) show(26472, nullptr);
            }
            else if (known >= 0)
            {
                show(p1 == 2 ? 26467 : p1 == 8 ? 26471 : 26473, m_Comrades[known].szName);
                DelTeammate(gid);
            }
            break;
        case 3:
            if (me)
            {
                BuildApplyText(Quillet_GetStringW(15995), Quillet_GetStringW(15974));
                SetRollMessage(-1, m_szApplyText, 0, -1, nullptr, 0);
                for (SComradeInArmsInfoEx& slot : m_Comrades)
                {
                    MarkTeammate(slot, 0);
                    slot.Cleanup();
                }
            }
            else if (known >= 0)
            {
                show(meID == m_TeamInfo.dwLeaderGlobleID ? 4539 : 15995, m_Comrades[known].szName);
                DelTeammate(gid);
            }
            break;
        case 4:
            if (m_TeamInfo.dwLeaderGlobleID == 0xFFFFFFFFu) break;
            if (me)
            {
                for (SComradeInArmsInfoEx& slot : m_Comrades)
                    if (slot.nInUse && static_cast<DWORD>(slot.nGlobleID) != meID) MarkTeammate(slot, 1);
                break;
            }
            if (known >= 0)
            {
                m_Comrades[known].nCRID = record.crid;
                m_Comrades[known].nSceneID = record.sceneID;
                m_Comrades[known].fHP = 0.0f;
                m_Comrades[known].fMP = 0.0f;
            }
            BuildApplyText(
                Quillet_GetStringW(static_cast<DWORD>(record.sceneID) == player->GetSceneID() ? 26469 : 15996),
                record.name);
            // The scene's name, when the scene library knows the scene.
            if (const CSceneLib* lib = g_SysGobals.pSceneLib)
                if (const SSceneAttrib* attrib = lib->GetSceneAttrib(static_cast<DWORD>(record.sceneID)))
                    Quillet_CombineStringW(m_szApplyText, Quillet_GetStringW(attrib->m_dwNameTextID), 2);
            SetRollMessage(-1, m_szApplyText, 0, -1, nullptr, 0);
            {
                const int handle = ChangeBillboardTypeByCRID(crid, gid, kTeamTeammateBillboard, 1);
                if (known >= 0) m_Comrades[known].nBillboard = handle;
            }
            break;
        case 5:
            show(15997, record.name);
            DelTeammate(gid);
            break;
        case 6:
        case 7:
            TeamLeaderLeave(newLeader, gid, p1);
            break;
        case 10:
            TransferNewLeader(newLeader, 10);
            break;
        default:
            break;
    }
    RefreshPanel(62, 0, 0);
    return S_OK;
}
