// Competition records of the ranking-mission manager: each competitor's score and win, loss
// and draw counts, and the marks of the week lists. Names are bound bytes; a read reaches
// the competition manager only in the command's finish step.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

using competition::SPlayerParticularInfo;

namespace
{
constexpr const char* kSortMissionCompetitionSource = "SortMissionDBMngCompetition.cpp";
// The longest name a row keeps, in units, before its terminator.
constexpr int kCompetitionNameUnits = 19;
}  // namespace

CSortMissionCmdUpdatePlayerCompetitionInfo::CSortMissionCmdUpdatePlayerCompetitionInfo(
    CBackgroundThread* thread, CSortMissionDBMng* mng, int crid, int globalID, int operation,
    const SPlayerParticularInfo& record)
    : CThreadCommandHandle(thread, sortmission::MONITOR_COMPETITION, 30000),
      m_pMng(mng),
      m_nCRID(crid),
      m_nGlobalID(globalID),
      m_nOperation(operation),
      m_Record(record)
{
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::OnPush()
{
    if (GetResult() != 0) return;
    switch (m_nOperation)
    {
        case OPT_UPDATE:
            SetDeadline(GetTickCount() + 100000);
            break;
        case OPT_READ:
            SetDeadline(GetTickCount() + 1000);
            break;
        case OPT_WEEK_MARK:
            SetDeadline(GetTickCount() + 10000);
            break;
        default:
            SetResult(6);
            break;
    }
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::Execute()
{
    switch (m_nOperation)
    {
        case OPT_UPDATE:
            RunUpdate();
            break;
        case OPT_READ:
            RunRead();
            break;
        case OPT_WEEK_MARK:
            RunWeekMark();
            break;
        default:
            SetResult(8);
            break;
    }
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::OnFinish()
{
    if (GetResult() == 0 && m_nOperation == OPT_READ) m_pMng->SwapCompetitionPlayerInfo(m_nGlobalID, m_nCRID, m_Record);
}

uint32_t CSortMissionCmdUpdatePlayerCompetitionInfo::StoredName(char16_t (&out)[20]) const
{
    // The length field may claim more than the name holds: at most 19 units are stored.
    const int units = std::min(m_Record.info.NameLength(), kCompetitionNameUnits);
    std::memset(out, 0, sizeof(out));
    std::memcpy(out, m_Record.info.wszName, sizeof(char16_t) * static_cast<size_t>(units));
    return static_cast<uint32_t>(sizeof(char16_t) * static_cast<size_t>(units + 1));
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::RunUpdate()
{
    CSortMissionDBMng& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_COMPETITION);
    const int score = m_Record.info.nPoints;
    const int wins = static_cast<int>(m_Record.dwWins);
    const int losses = static_cast<int>(m_Record.dwLosses);
    const int draws = static_cast<int>(m_Record.dwDraws & SPlayerParticularInfo::DRAW_MASK);
    int changed = 0;
    if (m_Record.dwDraws & SPlayerParticularInfo::STORED_MARK)
        changed = mng.RunPrepared(nullptr, nullptr, 0,
                                  "UPDATE %s SET  F_Score = %d , F_WinTimes = %d, F_LostTimes = %d, F_DrawTimes = %d  "
                                  "WHERE F_CharacterID = %d ;",
                                  table, score, wins, losses, draws, m_nGlobalID);
    else
        changed = mng.RunPrepared(nullptr, nullptr, 0,
                                  "UPDATE %s SET F_Score = F_Score+%d, F_WinTimes = F_WinTimes+%d, F_LostTimes = "
                                  "F_LostTimes + %d, F_DrawTimes = F_DrawTimes + %d WHERE F_CharacterID = %d ;",
                                  table, score, wins, losses, draws, m_nGlobalID);
    if (changed >= 1) return;
    // No row changed: the first record of the character. A failed insert is not reported.
    char16_t name[20];
    const SDBParam params[1] = {SDBParam::Bytes(name, StoredName(name))};
    mng.RunPrepared(nullptr, params, 1,
                    "INSERT INTO %s (F_CharacterID,\tF_Name,\tF_Score,F_WinTimes,\tF_LostTimes,F_DrawTimes ) VALUES "
                    "(%d,\t\t\t?,\t%d,\t\t%d,\t\t\t%d,\t\t\t%d);",
                    table, m_nGlobalID, score, wins, losses, draws);
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::RunRead()
{
    CSortMissionDBMng& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_COMPETITION);
    if (mng.Query(" SELECT F_Score, F_WinTimes, F_LostTimes, F_DrawTimes  FROM %s  WHERE F_CharacterID = %d  LIMIT 1;",
                  table, m_nGlobalID) != 0)
    {
        SetResult(7);
        return;
    }
    CDataBaseResult result;
    const int rows = mng.GetStoreResult(&result);
    if (rows < 0)
    {
        SetResult(7);
        return;
    }
    if (rows == 1 && result.GetRows().front().size() >= 4)
    {
        const CDataBaseResultRow& row = result.GetRows().front();
        int32_t score = 0, wins = 0, losses = 0, draws = 0;
        try
        {
            getvalue_throw(row[0], &score);
            getvalue_throw(row[1], &wins);
            getvalue_throw(row[2], &losses);
            getvalue_throw(row[3], &draws);
        }
        catch (const std::runtime_error& e)
        {
            OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionCompetitionSource, __LINE__,
                        "读取竞技场玩家(%d)数据失败runtime_error(%s)", m_nGlobalID, e.what());
            SetResult(6);
            return;
        }
        m_Record.info.nPoints = score;
        m_Record.dwWins = static_cast<uint32_t>(wins);
        m_Record.dwLosses = static_cast<uint32_t>(losses);
        m_Record.dwDraws = static_cast<uint32_t>(draws) & SPlayerParticularInfo::DRAW_MASK;
        m_Record.info.nStoredValue = -1;
        // The place: the competitors whose score is at least the player's, the player included.
        if (mng.Query(" SELECT COUNT(*) FROM %s AS tmp_a, %s AS tmp_b  WHERE tmp_a.F_CharacterID = %d AND "
                      "tmp_a.F_Score <= tmp_b.F_Score ;",
                      table, table, m_nGlobalID) == 0)
        {
            const uint32_t widths[1] = {21};
            CDataBaseResult count(1, widths);
            if (mng.GetStoreResult(&count) == 1) m_Record.info.nStoredValue = SortMissionFirstInt(count);
        }
    }
    else
    {
        m_Record = SPlayerParticularInfo{};
    }
    m_Record.dwDraws |= SPlayerParticularInfo::STORED_MARK;
}

void CSortMissionCmdUpdatePlayerCompetitionInfo::RunWeekMark()
{
    CSortMissionDBMng& mng = *m_pMng;
    const char* table = mng.GetTableNameByEnum(CSortMissionDBMng::TABLE_COMPETITION_WEEK);
    std::tm local{};
    plat::LocalTime(plat::Time(), &local);
    const int weekDay = local.tm_wday;
    const int changed = mng.RunPrepared(nullptr, nullptr, 0,
                                        " UPDATE %s SET nMark = nMark + %d, nLevel = %d, tTimeStamp = NOW()  WHERE "
                                        "nGlobalID = %d AND nWeekDay = %d; ",
                                        table, m_Record.info.nPoints, m_Record.info.Level(), m_nGlobalID, weekDay);
    if (changed >= 1) return;
    char16_t name[20];
    const SDBParam params[1] = {SDBParam::Bytes(name, StoredName(name))};
    mng.RunPrepared(nullptr, params, 1,
                    " INSERT INTO %s  (nWeekDay, nGlobalID, nMark, nNation, nLevel, nPro, tTimeStamp, strName)  VALUES "
                    "(%d,\t%d,\t\t%d,\t\t%d,\t\t%d,\t\t%d,\t\tNOW(),\t\t?); ",
                    table, weekDay, m_nGlobalID, m_Record.info.nPoints, m_Record.info.Country(), m_Record.info.Level(),
                    m_Record.info.Attr137());
}

// ---- the manager's side, on the logic thread ----

int CSortMissionDBMng::DoUpdatePlayerCompetitionInfo(int globalID, const SPlayerParticularInfo& record)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdUpdatePlayerCompetitionInfo>(
        this, -1, globalID, CSortMissionCmdUpdatePlayerCompetitionInfo::OPT_UPDATE, record);
    return GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::DoGetPlayerCompetitionInfo(int globalID, int crid)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdUpdatePlayerCompetitionInfo>(
        this, crid, globalID, CSortMissionCmdUpdatePlayerCompetitionInfo::OPT_READ, SPlayerParticularInfo{});
    return GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::DoUpdateCompetitionWeekData(const CKVPlayer* player, int mark)
{
    if (!player) return 5;
    SPlayerParticularInfo record;
    record.info.nPoints = mark;
    record.info.SetBits(0, 8, static_cast<uint32_t>(player->GetInt(3)));
    record.info.SetBits(8, 2, static_cast<uint32_t>(player->GetInt(135)));
    record.info.SetBits(16, 3, static_cast<uint32_t>(player->GetInt(137)));
    const char16_t* name = player->GetName();
    int length = 0;
    while (name && length < kCompetitionNameUnits && name[length]) ++length;
    if (length) std::memcpy(record.info.wszName, name, sizeof(char16_t) * static_cast<size_t>(length));
    record.info.SetBits(19, 5, static_cast<uint32_t>(length));
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdUpdatePlayerCompetitionInfo>(
        this, -1, player->IDGlobal(), CSortMissionCmdUpdatePlayerCompetitionInfo::OPT_WEEK_MARK, record);
    return GetThreadHandle()->PushCommand(holder);
}

void CSortMissionDBMng::SwapCompetitionPlayerInfo(int globalID, int crid, SPlayerParticularInfo& record)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(crid);
    if (!player || player->IDGlobal() != globalID) return;
    if (CCompetitionMng* competition = CCompetitionMng::GetCompetitionMng())
        competition->UpdatePlayerInfo(player, record);
}

void CSortMissionDBMng::SwapCompetitionWeekInfo(unsigned weekDay, std::vector<CompetitionEntry>& list)
{
    if (weekDay >= m_vecCompetitionWeek.size()) return;
    m_vecCompetitionWeek[weekDay].swap(list);
    m_bHaveCompetitionWeek = true;
    m_tCompetitionWeekTime = static_cast<int64_t>(plat::Time());
}

void CSortMissionDBMng::SetCompetitionWeekInfo(const CompetitionWeek& week)
{
    for (unsigned day = 0; day < week.size(); ++day)
    {
        std::vector<CompetitionEntry> list = week[day];
        SwapCompetitionWeekInfo(day, list);
    }
}
