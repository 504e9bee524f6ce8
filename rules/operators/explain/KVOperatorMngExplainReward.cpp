// The reward-mission requests of the dispatcher.

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "quillet/TextRes.h"
#include "rules/data/TableRowLookups.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kExplainRewardSource = "KVOperatorMng_Explain";
constexpr DWORD kExplainRewardWarn = 0x50010000u;
constexpr int kExplainRewardValues = 29;
constexpr size_t kExplainRewardTextMax = 2048;

int ExplainRewardTake(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t mission = 0;
    if (!req.U32(0, mission)) return 1;
    int err = 0;
    int32_t values[kExplainRewardValues] = {};
    int count = kExplainRewardValues;
    if (!mng.IsCanAddRewardMission(player, mission, err, values, count))
    {
        if (count > kExplainRewardValues) count = kExplainRewardValues;
        std::vector<uint32_t> body{mission};
        for (int i = 0; i < count; ++i) body.push_back(static_cast<uint32_t>(values[i]));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13527, 0, static_cast<WORD>(err),
                                           static_cast<WORD>(count + 1), body.data(),
                                           static_cast<WORD>(body.size() * 4));
        return 1;
    }
    if (!mng.DoAddRewardMission(player, mission, err))
        OutputWarning(kExplainRewardWarn, kExplainRewardSource, __LINE__,
                      "接悬赏任务出错，GlobleID<%d> UserID<%d>：错误号<%d>", player->IDGlobal(),
                      static_cast<int>(player->IDUser()), err);
    return 1;
}

int ExplainRewardDelete(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t mission = 0;
    if (!req.U32(0, mission)) return 1;
    SRewardTaskTableData row;
    if (!GetRewardTaskDataByID(mission, row))
    {
        OutputWarning(kExplainRewardWarn, kExplainRewardSource, __LINE__,
                      "用户(GlobalID:%d)请求删除的挑战任务的ID(%d)有问题， 无法从数据表中读取这个数据",
                      player->IDGlobal(), static_cast<int>(mission));
        return 1;
    }
    int err = 0;
    if (mng.DoDelRewardMission(player, 1, err, 1, row.nValue1)) return 1;
    if (err != 1)
    {
        OutputWarning(kExplainRewardWarn, kExplainRewardSource, __LINE__,
                      "删除悬赏任务出错，GlobleID<%d> UserID<%d>：错误号<%d>", player->IDGlobal(),
                      static_cast<int>(player->IDUser()), err);
        return 1;
    }
    const std::u16string text = Quillet_GetStringW(8965);
    const uint32_t units = static_cast<uint32_t>(text.size() + 1);
    const size_t bytes = 4 + units * sizeof(char16_t);
    if (bytes > kExplainRewardTextMax) return 1;
    std::vector<uint8_t> body(bytes, 0);
    std::memcpy(body.data(), &units, 4);
    std::memcpy(body.data() + 4, text.data(), text.size() * sizeof(char16_t));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, 17, 2, 0xFFFF, body.data(),
                                       static_cast<WORD>(body.size()));
    return 1;
}
}  // namespace

int client_request::RewardMission(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    return req.wID == 4381 ? ExplainRewardTake(mng, player, req) : ExplainRewardDelete(mng, player, req);
}
