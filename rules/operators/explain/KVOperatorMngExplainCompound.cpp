// The client's compound request: the compound runs, and its failing results become compound
// messages.

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kCompoundReqSource = "KVOperatorMng_Explain";
constexpr DWORD kCompoundReqWarnCode = 0x50010000u;

struct SCompoundReqMessage
{
    int result;
    int message;
};
constexpr SCompoundReqMessage kCompoundReqMessages[] = {{-88, 75}, {-89, 76}, {-90, 82}, {-2, 84}, {-3, 22}};
}  // namespace

namespace client_request
{
int Compound(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest&)
{
    int bind = 0;
    const int result = mng.DoCompound(player, bind, 0);
    if (result == 1 || result == -1) return 1;
    for (const SCompoundReqMessage& entry : kCompoundReqMessages)
        if (entry.result == result)
        {
            CKVOperatorMng::SendItemCompoundMsg(player->IDNet(), entry.message, -1);
            return 1;
        }
    const std::string name = quillet::Utf16ToGbk(player->GetStrName().str());
    OutputWarning(kCompoundReqWarnCode, kCompoundReqSource, __LINE__,
                  "合成锻造失败：错误号<%d>。角色全局ID<%d>，用户ID<%d>，名字<%s>", result, player->IDGlobal(),
                  static_cast<int>(player->IDUser()), name.c_str());
    CKVOperatorMng::SendItemCompoundMsg(player->IDNet(), 40, -1);
    return 1;
}
}  // namespace client_request
