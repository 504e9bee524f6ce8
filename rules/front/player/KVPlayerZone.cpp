// Zones and entering the game: the zone values applied and taken back, the ready room
// change, the chat channel and PK switches, and the work done once after entering the game.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/TeamRecords.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/boards/Callboard.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/HonorMission.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/CheckGuid.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kMsgShopInfo = 13819;
constexpr int kPropPKSwitch = 102;
constexpr int kNoWearItem = 440020;

// The flag bits of a zone, the zone value each reads and the effect property it changes
// (0 for the attribute rows of bits 22 and 23).
struct SZoneFlagRow
{
    int nBit;
    int nValue;
    int nProperty;
};
constexpr SZoneFlagRow kZoneRows[] = {{16, 0, 57}, {17, 1, 58}, {18, 2, 59}, {19, 3, 64},
                                      {20, 4, 65}, {22, 6, 0},  {23, 7, 0}};

int ZoneValue(const SSceneZone& zone, int index)
{
    int32_t value = 0;
    std::memcpy(&value, zone.byReserved + 4 * index, sizeof(value));
    return value;
}

int64_t ZoneNow()
{
    return static_cast<int64_t>(plat::Time());
}

// A ready room change carried out when its task runs.
class CChangeRoomFromReadyData : public CKVRefreshMng::CLogicTask
{
public:
    CChangeRoomFromReadyData(int playerID, const SPlayerReadyChangeRoom& ready)
        : CLogicTask(0, 0), m_nPlayerID(playerID), m_Ready(ready)
    {
    }
    void DoTask() override
    {
        CKVPerson* person = CKVOperatorMng::GetPersonByCRID(m_nPlayerID);
        if (!person || person->GetType() != KV_TYPE_PLAYER || m_Ready.dwSceneID == 0xFFFFFFFFu) return;
        ChangeRoomEx(static_cast<CKVPlayer*>(person), m_Ready.dwSceneID, m_Ready.fX, m_Ready.fY, m_Ready.fZ, 0, -1);
    }

private:
    int m_nPlayerID;
    SPlayerReadyChangeRoom m_Ready;
};
}  // namespace

void CKVPlayer::ChangeAttForZone()
{
    CKVPerson::ChangeAttForZone();
    const SSceneZone& zone = GetSceneZone();
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if ((zone.dwZoneFlags & 0x4u) && mng) mng->DoLeaveTeam(IDNet(), 3);
    for (const SZoneFlagRow& row : kZoneRows)
    {
        const DWORD bit = 1u << row.nBit;
        const bool now = (zone.dwZoneFlags & bit) != 0;
        const bool before = (m_AppliedZone.dwZoneFlags & bit) != 0;
        const int n = ZoneValue(zone, row.nValue);
        const int o = ZoneValue(m_AppliedZone, row.nValue);
        int change = 0;
        if (now && before)
            change = static_cast<int>(static_cast<unsigned>(n) - static_cast<unsigned>(o));
        else if (now)
            change = n;
        else if (before)
            change = static_cast<int>(0u - static_cast<unsigned>(o));
        if (change == 0) continue;
        if (row.nProperty)
        {
            CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
            if (!effects) continue;
            float value = effects->GetEffectProp(this, row.nProperty, 0, 0) + static_cast<float>(change);
            effects->SetEffectProp(this, row.nProperty, value, 0, 0, 0.0f, 1);
        }
        else if (row.nBit == 22)
        {
            SetInt(79, GetInt(79) + change);
            SetInt(80, GetInt(80) + change / 2);
            SendPropChangeMsg(24, GetActorCRID());
            SendPropChangeMsg(26, GetActorCRID());
        }
        else
        {
            SetInt(83, GetInt(83) + change);
            SendPropChangeMsg(44, GetActorCRID());
        }
    }
    m_AppliedZone = zone;
}

void CKVPlayer::GetReadyChangeRoom(SPlayerReadyChangeRoom& out)
{
    if (!m_pExtension)
    {
        out = SPlayerReadyChangeRoom();
        return;
    }
    SPlayerReadyChangeRoom& ready = m_pExtension->ReadyChangeRoom;
    if (static_cast<int64_t>(ready.nExpireTime) < ZoneNow()) ready.dwSceneID = 0xFFFFFFFFu;
    out = ready;
}

void CKVPlayer::DoChangeRoomFromReadyData()
{
    SPlayerReadyChangeRoom ready;
    GetReadyChangeRoom(ready);
    CKVRefreshMng* refresh = GetKVRefreshMng();
    if (ready.dwSceneID == 0xFFFFFFFFu || !refresh) return;
    refresh->PushLogicTask(new CChangeRoomFromReadyData(ID(), ready));
}

void CKVPlayer::SetChannelState(DWORD channel, int on)
{
    const unsigned bit = 1u << (channel % 32u);
    const unsigned value = static_cast<unsigned>(GetInt(189));
    SetInt(189, static_cast<int>(on ? value | bit : value & ~bit));
}

int CKVPlayer::GetChannelState(DWORD channel) const
{
    return static_cast<int>(static_cast<unsigned>(GetInt(189)) & (1u << (channel % 32u)));
}

int CKVPlayer::ChangePKSwitch(int value, int force)
{
    if (!force && !IsHaveKill() && GetInt(58) == 1 && value != 2) return 0;
    if (!force && value == 0)
    {
        SBeAttackData& attackers = GetBeAttackData();
        for (const SBeAttackerInfo& entry : attackers.PlayerList)
            if (CKVPlayer* other = CKVOperatorMng::GetPlayerByGlobalID(entry.nID))
                other->GetBeAttackData().DelAttacker(IDGlobal(), 1);
        attackers.PlayerList.clear();
        attackers.OtherList.clear();
    }
    SetInt(203, value);
    SendPropChangeMsg(kPropPKSwitch, GetActorCRID());
    return 1;
}

void CKVPlayer::UpdateOfflineItemWare()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (m_byOfflineItemWare || !mng) return;
    const int64_t away = ZoneNow() - GetLastSaveFileTime();
    const int elapsed = away < 0 ? 0 : away > INT32_MAX ? INT32_MAX : static_cast<int>(away);
    for (int i = 0; i < mng->GetAllPanelNumber(); ++i)
    {
        CAutoPanel panel = GetItemPanel(mng->GetCurPanelNum(i));
        const CKVChildren* items = panel;
        if (!items) continue;
        std::vector<int> ids;
        for (POSITION pos = items->GetHeadPosChild(); pos;) ids.push_back(items->GetNextChild(pos));
        for (int id : ids)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item || !(item->GetInt(107) & 2) || item->GetInt(3) == kNoWearItem) continue;
            const int wear = item->GetInt(25);
            mng->ReduceEquipWear(this, item, wear < elapsed ? wear : elapsed, item->GetInt(108), 1);
        }
    }
    m_byOfflineItemWare = 1;
}

void CKVPlayer::OnAfterEnterGame()
{
    CheckItemMissionEnterGame();
    ProcessOfflineExp();
    UpdateOfflineItemWare();
    LogicEnthralmentTime();
    LogicEffect();
    CKVPlayer* self = this;
    CheckCopyItemOfPlayers(&self, 1);
    if (CCheckGuid::m_sCheckGuid) CCheckGuid::m_sCheckGuid->CheckAndPushPlayerData(this, 5);
    if (CHonorMission::m_sHonorMission) CHonorMission::m_sHonorMission->CheckHonorData(this);
    OnDoEnterGame();
    int discount = 10;
    std::tm now{};
    if (plat::LocalTime(plat::Time(), &now))
    {
        const int today = (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
        if (today >= gFormulaParaSet.ShoppingInfo_Time[0] && today <= gFormulaParaSet.ShoppingInfo_Time[1])
            discount = gFormulaParaSet.SHOPITEMDISCOUNT.Shop_Item_Discount;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgShopInfo, static_cast<WORD>(discount),
                                       static_cast<WORD>(gFormulaParaSet.SHOPPINGMIN.Shopping_Item_Min), 0, nullptr, 0);
}

namespace
{
constexpr WORD kMsgCompetitionDay = 13580;
constexpr size_t kCompetitionBuffer = 524;
constexpr int kCompetitionEntries = 10;
constexpr int kCompetitionValues = 20;

// The day's entries packed: each its first 12 bytes and the 16-bit values its third word
// counts (bits 13-17, at most the 20 an entry holds), while they fit the buffer.
int PackCompetitionDay(const std::vector<CSortMissionDBMng::CompetitionEntry>& day, std::vector<uint8_t>& out)
{
    out.clear();
    int packed = 0;
    for (const CSortMissionDBMng::CompetitionEntry& entry : day)
    {
        if (packed == kCompetitionEntries) break;
        uint32_t third = 0;
        std::memcpy(&third, entry.data() + 8, sizeof(third));
        const size_t values = std::min<size_t>((third >> 13) & 0x1Fu, kCompetitionValues);
        const size_t length = 12 + 2 * values;
        if (out.size() + length > kCompetitionBuffer) break;
        out.insert(out.end(), entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(length));
        ++packed;
    }
    return packed;
}
}  // namespace

void CKVPlayer::SendCompetitionWeekInfo() const
{
    SPlayerExtension* extension = m_pExtension.get();
    if (!extension) return;
    const int64_t now = ZoneNow();
    if (static_cast<uint64_t>(now) - static_cast<uint64_t>(extension->tLastCompetitionWeek) <= 60u) return;
    extension->tLastCompetitionWeek = now;
    const CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const CSortMissionDBMng* db = mng ? mng->m_pSortMissionDBMng : nullptr;
    const CSortMissionDBMng::CompetitionWeek* week = db ? db->DoGetCompetitionWeekInfo() : nullptr;
    if (!week) return;
    int today = -1;
    std::tm local{};
    if ((extension->dwFlags & SPlayerExtension::FLAG_COMPETITION_WEEK_SENT) && plat::LocalTime(plat::Time(), &local))
        today = local.tm_wday;
    const bool whole = !(extension->dwFlags & SPlayerExtension::FLAG_COMPETITION_WEEK_SENT);
    std::vector<uint8_t> data;
    for (int d = 0; d < 7; ++d)
    {
        if (!whole && d != today) continue;
        const int packed = PackCompetitionDay((*week)[static_cast<size_t>(d)], data);
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgCompetitionDay, static_cast<WORD>(d),
                                           static_cast<WORD>(packed), 2, data.data(), static_cast<WORD>(data.size()));
    }
    extension->dwFlags |= SPlayerExtension::FLAG_COMPETITION_WEEK_SENT;
}

namespace
{
constexpr WORD kMsgCallboardUnit = 13376;
constexpr int kStudySlots = 24;
constexpr int kStudyBasicSlots = 16;
constexpr DWORD kRoomIDLimit = 0xFFEFF;
constexpr int kChangeServerPanels[] = {0, 1, 2, 3, 9, 12, 13, 4, 15, 37};
// Equipment positions of the weapon state, in the order EX_GetWeaponState takes them.
constexpr int kWeaponPositions[6] = {0, 4, 5, 2, 8, 3};

void ResetOtherServerTakeInfo(SPlayerOtherServerTakeInfo& info)
{
    info.bTakenOver = 0;
    info.nChangeScene = -1;
    info.nResurrectScene = -1;
    info.nResurrectValue = -1;
    info.nPendingFee = 0;
    info.byShow = 0;
    info.wFeeScene = 65535;
}

// The study key of a skill level: the level entry's value, read as a whole number (0 for a
// level beyond the entries or a value no int holds).
int SkillStudyKey(const CKVNewSkill& skill, int level)
{
    if (level < 0 || level >= SKVSkillData::LEVEL_COUNT) return 0;
    const float value = skill.GetData().Levels[level].fLevelValue;
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}
}  // namespace

int CKVPlayer::IsCanStudySkill(int slot)
{
    if (slot < 0 || slot >= kStudySlots) return 0;
    if (slot >= kStudyBasicSlots && GetInt(211) == 0) return 0;
    const int skillID = GetSkillData().GetSkillID(static_cast<DWORD>(slot));
    CKVNewSkill* skill = skillID == -1 ? nullptr : CKVOperatorMng::GetNewSkillByID(skillID);
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SKILL_STUDY, nullptr);
    if (!skill || !table) return 0;
    const int level = std::max(GetSkillData().GetSkillLv(static_cast<DWORD>(slot)), 0);
    const int key = SkillStudyKey(*skill, level);
    int needPoints = 0;
    int needAbility = 0;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int column0 = 0;
        table->Get(row, 0, column0, -1);
        if (column0 != key) continue;
        table->Get(row, 1, needPoints, 0);
        table->Get(row, 2, needAbility, 0);
        break;
    }
    return GetInt(172) > needPoints && GetStudyAbility() >= needAbility ? 1 : 0;
}

CKVRoom* CKVPlayer::ThisRoom() const
{
    const DWORD parent = static_cast<DWORD>(GetParent());
    return parent <= kRoomIDLimit ? CKVOperatorMng::GetRoomByID(static_cast<int>(parent)) : nullptr;
}

int CKVPlayer::GetRoomSceneID() const
{
    const CKVRoom* room = ThisRoom();
    return room ? room->GetInt(1) : -1;
}

int CKVPlayer::UpdateUnit(const void* data, int length)
{
    if (GetInt(98) != 5) return 1;
    if (length != 12 || !data) return -1;
    uint32_t words[3];
    std::memcpy(words, data, sizeof(words));
    CKVRoom* room = ThisRoom();
    CCallboard* board = room ? room->GetCallboard(static_cast<DWORD>(m_nLookCallboardID)) : nullptr;
    CRewardBoard* rewards = board ? board->GetRewardBoard() : nullptr;
    if (!rewards) return -1;
    const CReward* reward = rewards->GetBulletinByID(words[1]);
    if (!reward) return 12;
    if (reward->GetRewardVersion() != words[2]) reward->SendInfoToPlayer(IDNet(), words[0]);
    uint8_t body[16];
    const int64_t now = static_cast<int64_t>(plat::Time());
    std::memcpy(body, &words[0], 4);
    std::memcpy(body + 4, &words[1], 4);
    std::memcpy(body + 8, &now, 8);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgCallboardUnit, 207, 0xFFFF, 0xFFFF, body,
                                       sizeof(body));
    return 0;
}

int CKVPlayer::SetWeaponState()
{
    CAutoPanel panel = GetItemPanel(3);
    const CKVChildren* items = panel;
    if (!items) return 0;
    int pairs[6][2] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    for (POSITION pos = items->GetHeadPosChild(); pos;)
    {
        const CKVItem* item = CKVOperatorMng::GetItemByID(items->GetNextChild(pos));
        if (!item) continue;
        const int position = item->GetInt(39);
        for (int i = 0; i < 6; ++i)
            if (kWeaponPositions[i] == position)
            {
                pairs[i][0] = item->GetInt(3);
                pairs[i][1] = item->GetInt(99);
            }
    }
    SetInt(174, EX_GetWeaponState(pairs[0][0], pairs[0][1], pairs[1][0], pairs[1][1], pairs[2][0], pairs[2][1],
                                  pairs[3][0], pairs[3][1], pairs[4][0], pairs[4][1], pairs[5][0], pairs[5][1]));
    return 1;
}

void CKVPlayer::OnBeforeChangeRoom()
{
    ResetTradeState(1);
}

void CKVPlayer::UpdatePlayerDataAfterChangeServer()
{
    SPlayerOtherServerTakeInfo& info = GetOtherServerTakeInfo();
    if (!info.bTakenOver)
    {
        ResetOtherServerTakeInfo(info);
        return;
    }
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const int teamID = GetInt(168);
    if (teamID != -1)
    {
        CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByID(static_cast<DWORD>(teamID)) : nullptr;
        if (team)
        {
            team->AddMember(static_cast<DWORD>(IDGlobal()), static_cast<DWORD>(IDNet()), 0);
            if (mng)
            {
                mng->DoSendTeamInfoToClient(IDNet(), team, 0, 0);
                SSTOCTeamMember member;
                member.dwCRID = static_cast<uint32_t>(GetActorCRID());
                member.dwGlobleID = static_cast<uint32_t>(IDGlobal());
                member.SetName(GetName());
                member.dwSceneID = static_cast<uint32_t>(GetRoomSceneID());
                mng->DoSendTeamChangeToAllMemberClient(member, team, 4);
            }
        }
        else
        {
            OutputError(0xE0010000, __FILE__, __LINE__, "跨服务器组队出问题了！GID<%u> NID<%u>队伍ID<%d>",
                        static_cast<unsigned>(IDGlobal()), static_cast<unsigned>(IDNet()), teamID);
        }
    }
    if (info.nResurrectScene != -1)
        SetResurrectPoint(this, static_cast<DWORD>(info.nResurrectScene), info.nResurrectValue, 0);
    if (mng)
    {
        std::vector<int> panels;
        GetItemPanelArray(kChangeServerPanels, static_cast<int>(std::size(kChangeServerPanels)), panels, 0);
        for (int panel : panels) mng->SendUpdateItemInfoMsg(this, panel, -1, -1, 1);
    }
    ChangeRoomDeductMoney();
    ResetOtherServerTakeInfo(info);
}
