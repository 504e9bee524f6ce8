// The ranking-mission requests of the dispatcher.

#include <cstdint>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kExplainSortSource = "KVOperatorMng_Explain";
constexpr DWORD kExplainSortWarn = 0x50010000u;
constexpr DWORD kExplainSortError = 0xE0010000u;
constexpr DWORD kExplainSortNoDB = 0xE001002Eu;
constexpr int kExplainSortValues = 29;
constexpr int64_t kExplainSortPrizeAge = 950400000;  // 11000 days

int ExplainSortTake(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t mission = 0;
    if (!req.U32(0, mission)) return 1;
    int err = 0;
    int32_t values[kExplainSortValues] = {};
    int count = kExplainSortValues;
    if (!mng.IsCanAddSortMission(player, mission, err, values, count))
    {
        if (count < 0) count = 0;
        if (count > kExplainSortValues) count = kExplainSortValues;
        std::vector<uint32_t> body{mission};
        for (int i = 0; i < count; ++i) body.push_back(static_cast<uint32_t>(values[i]));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13565, 0, static_cast<WORD>(err),
                                           static_cast<WORD>(count + 1), body.data(),
                                           static_cast<WORD>(body.size() * 4));
        return 1;
    }
    if (!mng.DoAddSortMission(player, mission, err))
        OutputWarning(kExplainSortWarn, kExplainSortSource, __LINE__,
                      "接排行任务出错，GlobleID<%d> UserID<%d>：错误号<%d>", player->IDGlobal(),
                      static_cast<int>(player->IDUser()), err);
    return 1;
}

int ExplainSortDelete(CKVOperatorMng& mng, CKVPlayer* player)
{
    int err = 0;
    if (!mng.DoDelSortMission(player, err, 1))
        OutputWarning(kExplainSortWarn, kExplainSortSource, __LINE__,
                      "删除排行任务出错，GlobleID<%d> UserID<%d>：错误号<%d>", player->IDGlobal(),
                      static_cast<int>(player->IDUser()), err);
    return 1;
}

int ExplainSortPrize(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    if (player->GetInt(98) != 6)
    {
        OutputWarning(kExplainSortWarn, kExplainSortSource, __LINE__,
                      "玩家(%d)试图在非察看个人成绩的状态下领取自己的排行任务奖励", player->IDGlobal());
        return 1;
    }
    if (!mng.m_pSortMissionDBMng)
    {
        OutputError(kExplainSortNoDB, kExplainSortSource, __LINE__, "数据库句柄为空?");
        return 1;
    }
    if (req.wP1 != 1) return 1;
    uint32_t mission = 0;
    uint32_t low = 0;
    uint32_t high = 0;
    if (!req.U32(0, mission) || !req.U32(4, low) || !req.U32(8, high)) return 1;
    const int64_t prizeTime = static_cast<int64_t>(static_cast<uint64_t>(high) << 32 | low);
    const int64_t now = static_cast<int64_t>(plat::Time());
    if (prizeTime >= now || now - prizeTime > kExplainSortPrizeAge)
    {
        OutputError(kExplainSortError, kExplainSortSource, __LINE__,
                    "领取排行任务奖励的时间有误: 请求时间(%lld), 当前时间(%lld)", static_cast<long long>(prizeTime),
                    static_cast<long long>(now));
        return 1;
    }
    mng.m_pSortMissionDBMng->DoPlayerGetPrize(static_cast<CSortMissionDBMng::ENUM_SORT_MISSION_PRIZE>(req.wP2),
                                              static_cast<int>(mission), player->GetActorCRID(), prizeTime);
    return 1;
}

int ExplainSortResults(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    const int kind = req.wP1 == 1 ? req.wP2 : 0;
    if (!mng.m_pSortMissionDBMng) return 1;
    uint32_t value = 0;
    if (!req.U32(0, value)) return 1;
    if (kind % 2 == 0)
        mng.m_pSortMissionDBMng->DoGetMissionResult(player->IDNet(), static_cast<int>(value), 10);
    else
        mng.m_pSortMissionDBMng->DoGetActivityMissionResult(player->IDNet(), static_cast<int>(value), kind,
                                                            player->GetInt(137), 0, 10);
    return 1;
}
}  // namespace

int client_request::SortMission(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4365:
            return ExplainSortTake(mng, player, req);
        case 4362:
            return ExplainSortDelete(mng, player);
        case 4363:
            return ExplainSortPrize(mng, player, req);
        default:
            return ExplainSortResults(mng, player, req);
    }
}
