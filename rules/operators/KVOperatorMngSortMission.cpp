// Ranking missions: taking, giving up, finishing, the prizes by rank and their notes, and the
// ranking-mission database manager.

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/records/TeamRecords.h"
#include "quillet/Combine.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/TableRowLookups.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/operators/DoSendSortMissionPraiseMsg.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kSortNone = 0xFFFF;
constexpr DWORD kSortNoID = 0xFFFFFFFFu;
constexpr WORD kSortTakenMsg = 13565;
constexpr WORD kSortRemovedMsg = 13568;
constexpr WORD kSortStateMsg = 13569;
constexpr WORD kSortNoteMsg = 13372;
constexpr int kSortAnnounceCommand = 4905;
constexpr int kSortStateTaken = 0;
constexpr int kSortStateRunning = 1;
constexpr int kSortStateEnded = 2;
constexpr int kSortViewState = 6;
constexpr int kSortLastRank = 10;
constexpr uint32_t kSortAnnounceUnits = 101;  // 100 characters and the terminator
constexpr uint32_t kSortNoteUnits = 100;      // 200 bytes with the terminator
constexpr const char* kSortSource = "KVOperatorMng_Mission";
constexpr DWORD kSortWarn = 0x50010000u;
constexpr DWORD kSortBadError = 0xE0010000u;

// Table cells: columns 9-14 hold floats.
int SortMissionCell(const SSortTaskTableData& row, int col)
{
    return row.nCell[col];
}

float SortMissionFloatCell(const int32_t* cells, int col)
{
    float value = 0.0f;
    std::memcpy(&value, &cells[col], sizeof(value));
    return value;
}

uint32_t SortMissionToday()
{
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 0;
    return PackTaskDate(static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                        static_cast<uint8_t>(local.tm_mday));
}

void SortMissionSendState(const CKVPlayer* player, const SKVPlayerSortTaskData& data, WORD p1, WORD p2)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSortStateMsg, p1, p2, kSortNone, &data.Update,
                                       static_cast<WORD>(sizeof(data.Update)));
}

std::u16string SortMissionNumberText(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The text with its placeholders filled, cut to capacity - 1 units.
std::u16string SortMissionCombine(const char16_t* text, const std::vector<std::pair<int, std::u16string>>& args,
                                  uint32_t capacity)
{
    std::vector<char16_t> buffer(capacity, 0);
    for (uint32_t i = 0; text && text[i] && i + 1 < capacity; ++i) buffer[i] = text[i];
    for (const auto& [n, arg] : args) Quillet_CombineStringW(buffer.data(), arg.c_str(), n, capacity);
    return std::u16string(buffer.data());
}

// 13372 {17, 5} with the character count (terminator included) and the text.
void SortMissionSendNote(int netID, const std::u16string& text)
{
    const uint32_t units = static_cast<uint32_t>(text.size() + 1);
    std::vector<uint8_t> body(4 + units * sizeof(char16_t), 0);
    std::memcpy(body.data(), &units, 4);
    std::memcpy(body.data() + 4, text.data(), text.size() * sizeof(char16_t));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, kSortNoteMsg, 17, 5, kSortNone, body.data(),
                                       static_cast<WORD>(body.size()));
}

void SortMissionLeaveNote(DWORD globalID, DWORD userID, const std::u16string& text)
{
    if (CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl)
        chat->ChatSystemLeaveMsg(globalID, userID, text.c_str(), static_cast<int>(text.size() * sizeof(char16_t)));
}

const char16_t* SortMissionBandText(int band)
{
    switch (band)
    {
        case 0:
            return Quillet_GetStringW(18565);
        case 1:
            return Quillet_GetStringW(18563);
        case 2:
            return Quillet_GetStringW(18564);
        default:
            return u"";
    }
}
}  // namespace

// ---- taking, counting and finishing ----

int CKVOperatorMng::IsCanAddSortMission(CKVPlayer* player, DWORD missionID, int& err, int32_t* values, int& count)
{
    (void)values;
    if (static_cast<int>(GetCustomVersion()) < 3) return 0;
    err = 0;
    count = 0;
    if (!player || missionID == kSortNoID)
    {
        err = 1;
        return 0;
    }
    if (!GetSortTaskDataByID(missionID, m_SortTaskRow))
    {
        m_SortTaskRow.Clear();
        err = 2;
        return 0;
    }
    const int level = player->GetInt(3);
    if (level < SortMissionCell(m_SortTaskRow, 4) || level > SortMissionCell(m_SortTaskRow, 5))
    {
        err = 4;
        return 0;
    }
    if (player->IsHaveSortMission(0))
    {
        err = 3;
        return 0;
    }
    const int state = player->GetInt(210);
    if ((state == 1 || state == 2) && static_cast<DWORD>(player->GetInt(209)) != kSortNoID)
    {
        err = 1;
        return 0;
    }
    return 1;
}

int CKVOperatorMng::DoAddSortMission(CKVPlayer* player, DWORD missionID, int& err)
{
    err = 0;
    if (!player || missionID == kSortNoID)
    {
        err = -1;
        return 0;
    }
    if (static_cast<DWORD>(SortMissionCell(m_SortTaskRow, 0)) != missionID &&
        !GetSortTaskDataByID(missionID, m_SortTaskRow))
    {
        m_SortTaskRow.Clear();
        err = -2;
        return 0;
    }
    SKVPlayerSortTaskData data;
    data.Update.nTaskID = static_cast<int32_t>(missionID);
    data.Update.nValue1 = 1;
    data.Update.nValue2 = -1;
    data.Update.nValue3 = 0;
    data.Update.nValue4 = kSortStateTaken;
    data.Update.SetBeginTime(SortMissionToday());
    data.Update.SetEndTime(0u);
    data.TableData = m_SortTaskRow;
    player->DelNowSortMission();
    player->AddSortMission(data);
    const uint32_t id = missionID;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSortTakenMsg, 1, kSortNone, 1, &id, 4);
    SortMissionSendState(player, data, 1, 4);
    return 1;
}

int CKVOperatorMng::DoDelSortMission(CKVPlayer* player, int& err, int reason)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    const SKVPlayerSortTaskData* data = player->GetNowSortTask();
    if (!data) return 1;
    const uint32_t id = static_cast<uint32_t>(data->Update.nTaskID);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSortRemovedMsg, static_cast<WORD>(reason),
                                       kSortNone, kSortNone, &id, 4);
    player->DelSortMission(id);
    return 1;
}

int CKVOperatorMng::DoFinishSortMission(CKVPlayer* player, int& err)
{
    err = 0;
    if (!player)
    {
        err = -1;
        return 0;
    }
    SKVPlayerSortTaskData* data = player->GetNowSortTask();
    if (!data) return 0;
    SSTOCSortTaskUpdate& u = data->Update;
    u.nValue4 = kSortStateEnded;
    u.SetEndTime(SortMissionToday());
    SortMissionSendState(player, *data, 2, 2);
    if (m_pSortMissionDBMng)
    {
        const int level = player->GetInt(3);
        const int result = m_pSortMissionDBMng->DoAchieveMission(
            u.nTaskID, u.nValue3, player->IDGlobal(), static_cast<int>(player->IDUser()), level, player->GetInt(135),
            player->GetInt(137), player->GetName());
        if (result < 0)
        {
            OutputError(kSortBadError, kSortSource, __LINE__, "数据库操作失败，错误ID(%d),错误说明:%s", result,
                        m_pSortMissionDBMng->GetError());
            OutputError(kSortBadError, kSortSource, __LINE__,
                        "玩家完成排行任务的详细信息: 排行任务ID(%d), 玩家GlobalID(%d),杀伤怪物的数目 (%d),"
                        "玩家用户ID(%d),玩家等级(%d),玩家名字(%s), 时间(%d)",
                        u.nTaskID, player->IDGlobal(), u.nValue3, static_cast<int>(player->IDUser()), level,
                        quillet::Utf16ToGbk(player->GetName()).c_str(), static_cast<int>(u.dwEndDate));
        }
    }
    player->DelSortMission(static_cast<DWORD>(u.nTaskID));
    return 1;
}

void CKVOperatorMng::UpdateSortMission(CKVPlayer* player)
{
    if (!player) return;
    if (const SKVPlayerSortTaskData* data = player->GetNowSortTask()) SortMissionSendState(player, *data, 2, 1);
}

// ---- prizes ----

bool GetSortMissionPrize(int missionID, const int values[4], int out[3], int kind)
{
    out[0] = out[1] = out[2] = 0;
    SSortTaskTableData row;
    if (missionID == -1 || !GetSortTaskDataByID(static_cast<DWORD>(missionID), row))
    {
        OutputWarning(kSortWarn, kSortSource, __LINE__, "在排行任务数据表中没有找到任务ID[2]<%d>!", missionID);
        return false;
    }
    const int rank = values[0];
    const int lastRank = SortMissionCell(row, 15);
    if (lastRank > 0 && rank > lastRank) return false;
    const auto both = [](double a, double b, double round)
    { return a > 0.0 && b > 0.0 ? TruncToInt32(a * b + round) : 0; };
    if (kind == 1)
    {
        SSortTaskPrizeTableData prize;
        if (!GetSortTaskPrizeDataByID(rank, prize))
        {
            OutputWarning(kSortWarn, kSortSource, __LINE__, "在排行任务奖励数据表中没有找到名次<%d>!", rank);
            return false;
        }
        out[0] = both(SortMissionFloatCell(row.nCell, 9), SortMissionFloatCell(prize.nCell, 1), 0.5);
        out[1] = both(SortMissionFloatCell(row.nCell, 11), SortMissionFloatCell(prize.nCell, 3), 0.0);
        out[2] = both(SortMissionFloatCell(row.nCell, 10), SortMissionFloatCell(prize.nCell, 2), 0.5);
        return true;
    }
    out[0] = TruncToInt32(static_cast<double>(KVF_Attrib_GetSortMissionGlobalPrize(0, values)) *
                          SortMissionFloatCell(row.nCell, 12));
    out[1] = TruncToInt32(static_cast<double>(KVF_Attrib_GetSortMissionGlobalPrize(1, values)) *
                          SortMissionFloatCell(row.nCell, 14));
    out[2] = TruncToInt32(static_cast<double>(KVF_Attrib_GetSortMissionGlobalPrize(2, values)) *
                          SortMissionFloatCell(row.nCell, 13));
    return true;
}

int CKVOperatorMng::DoSortMissionPrize(CKVPlayer* player, int missionID, int* values, int kind)
{
    if (!player || missionID == -1 || !values || values[0] < 0 || values[0] > kSortLastRank) return 0;
    if (kind != 1 && kind != 2) return 0;
    int prize[3] = {};
    if (!GetSortMissionPrize(missionID, values, prize, kind)) return 0;
    const int money = prize[0] > 0 ? prize[0] : 0;
    const int prestige = prize[1] > 0 ? prize[1] : 0;
    const int experience = prize[2] > 0 ? prize[2] : 0;
    if (money != 0)
    {
        SChangeMoneyPara para{money, CHANGE_MONEY_MISSION, -1, -1};
        player->DoGetMoney(para, true);
        SendItemRollMsg(player, static_cast<DWORD>(money), 6, 0, -1);
    }
    if (prestige != 0) ChangePlayerPrestige(player, prestige, 1);
    if (experience != 0)
    {
        StructDoGetExpPara para;
        para.fFactor = 1.0f;
        para.nSourceID = missionID;
        player->DoGetExp(experience, static_cast<ENUM_PERSON_GET_EXP_TYPE>(4), para, 1, 0);
    }
    return 1;
}

void CKVOperatorMng::SendSortMissionPrizeMsg(const SMissionPrizeInfoForReturn& info)
{
    if (static_cast<DWORD>(info.nGlobalID) == kSortNoID) return;
    if (!GetSortTaskDataByID(static_cast<DWORD>(info.nMissionID), m_SortTaskRow))
    {
        m_SortTaskRow.Clear();
        OutputWarning(kSortWarn, kSortSource, __LINE__, "在排行任务数据表中没有找到任务ID<%d>!", info.nMissionID);
        return;
    }
    const SOnlineUserInfo* online = KVGetOnlineUserInfoByGlobleID(info.nGlobalID, 1);
    if (!online)
        OutputWarning(kSortWarn, kSortSource, __LINE__,
                      "完成排行任务的时候， 查询人物(GlobalID:%d)的在线信息失败了...怀疑是GS 和 gate "
                      "不同步重启造成的",
                      info.nGlobalID);
    const std::u16string missionName = Quillet_GetStringW(static_cast<uint32_t>(SortMissionCell(m_SortTaskRow, 2)));
    const std::u16string value = SortMissionNumberText(info.nNewLevel);
    const std::u16string lowest = SortMissionNumberText(SortMissionCell(m_SortTaskRow, 4));
    const std::u16string highest = SortMissionNumberText(SortMissionCell(m_SortTaskRow, 5));
    int noteText = 26436;
    if (info.nPrizeKind == SORT_PRIZE_GLOBAL)
    {
        noteText = 26434;
        std::u16string name;
        if (online)
            name = online->strName.c_str();
        else if (const CKVPlayer* here = GetPlayerByGlobalID(info.nGlobalID))
            name = here->GetName();
        const int band = (SortMissionCell(m_SortTaskRow, 0) - 10000) / 1000;
        const std::u16string text = SortMissionCombine(
            Quillet_GetStringW(26433),
            {{1, name}, {2, missionName}, {3, value}, {4, lowest}, {5, highest}, {6, SortMissionBandText(band)}},
            kSortAnnounceUnits);
        const uint32_t bytes = static_cast<uint32_t>(text.size() * sizeof(char16_t));
        std::vector<uint8_t> data(16 + bytes, 0);
        const uint32_t head[4] = {0, static_cast<uint32_t>(band), static_cast<uint32_t>(info.nGlobalID), bytes};
        std::memcpy(data.data(), head, sizeof(head));
        std::memcpy(data.data() + 16, text.data(), bytes);
        SendMsgToOtherServer(kSortAnnounceCommand, MSG_TO_OTHER_SERVER_ALL, kSortNoID, kSortNoID, kSortNoID, kSortNoID,
                             data.data(), static_cast<int>(data.size()));
    }
    else if (info.nPrizeKind == SORT_PRIZE_LAST_WEEK)
        noteText = 26435;
    const std::u16string note =
        SortMissionCombine(Quillet_GetStringW(static_cast<uint32_t>(noteText)),
                           {{2, missionName}, {3, value}, {4, lowest}, {5, highest}}, kSortNoteUnits);
    if (online)
        SortMissionSendNote(online->nNetID, note);
    else
        SortMissionLeaveNote(static_cast<DWORD>(info.nGlobalID), static_cast<DWORD>(info.nUserID), note);
}

bool CKVOperatorMng::IsSortNoteLeaveWindow(int64_t now)
{
    const int64_t margin = (static_cast<int>(GetCustomVersion()) == 0x7FFFFFFF ? 6 : 180) * 60;
    const int64_t tomorrow = now + 86400;
    std::tm local{};
    if (!plat::LocalTime(static_cast<time_t>(tomorrow), &local)) return false;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    const int64_t dayStart = static_cast<int64_t>(std::mktime(&local));
    const int64_t sinceStart = tomorrow - dayStart;
    return sinceStart >= 0 && sinceStart < margin;
}

void CKVOperatorMng::SendNote_TheSortMissionPrizeIsTooOld(const SMissionPrizeInfoForReturn* notices, int count,
                                                          int kind)
{
    if (!m_pSortMissionDBMng || !notices || count < 1) return;
    if (!m_bSortNoteTexts)
    {
        m_strSortNoteSoon = Quillet_GetStringW(26431);
        m_strSortNoteGone = Quillet_GetStringW(26432);
        m_bSortNoteTexts = true;
    }
    const time_t real = plat::Time();
    std::tm utc{};
    int64_t nowAsLocal = static_cast<int64_t>(real);
    if (gmtime_r(&real, &utc))
    {
        utc.tm_isdst = -1;
        nowAsLocal = static_cast<int64_t>(std::mktime(&utc));
    }
    const bool leaveNow = IsSortNoteLeaveWindow(static_cast<int64_t>(real));
    for (int i = 0; i < count; ++i)
    {
        const SMissionPrizeInfoForReturn& notice = notices[i];
        std::u16string text;
        if (kind == 0)
            text = SortMissionCombine(m_strSortNoteGone.c_str(), {{1, u"10"}}, kSortNoteUnits);
        else
        {
            char stamp[sizeof(notice.szTime) + 1] = {};
            std::memcpy(stamp, notice.szTime, sizeof(notice.szTime));
            const int64_t expiry = CSortMissionDBMng::GetTime64ByStandardTimeString(stamp) + 11 * 86400;
            text = SortMissionCombine(m_strSortNoteSoon.c_str(),
                                      {{1, SortMissionNumberText(static_cast<int>((expiry - nowAsLocal) / 3600))}},
                                      kSortNoteUnits);
        }
        const SOnlineUserInfo* online = KVGetOnlineUserInfoByGlobleID(notice.nGlobalID, 1);
        if (online)
            SortMissionSendNote(online->nNetID, text);
        else if (leaveNow)
            SortMissionLeaveNote(static_cast<DWORD>(notice.nGlobalID), static_cast<DWORD>(notice.nUserID), text);
    }
}

void CKVOperatorMng::SendMissionPrizeList(CKVPlayer* player)
{
    if (!player) return;
    if (player->GetInt(98) != kSortViewState)
    {
        OutputWarning(kSortWarn, kSortSource, __LINE__, "玩家(%d)试图在非察看个人成绩的状态下察看自己的排行任务奖励",
                      player->IDGlobal());
        return;
    }
    if (m_pSortMissionDBMng) m_pSortMissionDBMng->DoSendMissionPrizeList(player->IDNet(), player->IDGlobal());
}

CVirtualDB* CKVOperatorMng::CreateSortMissionDBMng(CVirtualDB* database, DWORD flag, int updateDay)
{
    if (m_pSortMissionDBMng)
    {
        CVirtualDB* previous = m_pSortMissionDBMng->SetNewDBPtr(database);
        m_pSortMissionDBMng->ResetFlag(flag);
        m_pSortMissionDBMng->SetDayForUpdate(updateDay);
        return previous;
    }
    m_pSortMissionDBMng = new CSortMissionDBMng(database, 0x80000000u, updateDay);
    m_pSortMissionDBMng->ResetFlag(flag);
    m_pSortMissionDBMng->SetNewCallBackPtr(new CDoSendSortMissionPraiseMsg(this), true);
    return nullptr;
}

void CDoSendSortMissionPraiseMsg::OnEnterTopLevel(const SMissionPrizeInfoForReturn& info)
{
    if (m_pMng && info.nPrizeKind != SORT_PRIZE_ACTIVITY) m_pMng->SendSortMissionPrizeMsg(info);
}
