#include "base/time/TimeMonitorType.h"

namespace
{
const char* const kUnknownName = "未知类型";

const char* const kTypeNames[TMT_COUNT] = {
    "GS快速逻辑CMirvaneServer::FastLogic()",
    "GS快速逻辑CMirvaneServer::SlowLogic()",
    "数据库 Query 累计",
    "KV逻辑0",
    "KV逻辑1",
    "KV逻辑2",
    "KV逻辑3",
    "CKVPlayer::LogicFrame",
    "CServerAsyncTaskManager::LogicFrame",
    "CSceneMng::LogicFrame",
    "CNetUpdateMng::RefreshAllUnitProp",
    "GS快速逻辑CMirvaneServer::SlowLogic().sendnow",
    "CNetUpdateMng::RefreshAllUnitProp.TryFastLogic",
    "CNetUpdateMng::SendAllPlayerData",
    "IServerBase::TryFastLogic",
    "自动整理道具",
    "CSrvrGSProcess::GS_Explain",
    "CKVOperatorMng::ExplainClientMsg",
    "DUD_CTOS_GS_OFFLINE_INFO ",  // the trailing blank belongs to the name
    "ProcessOfflineMessageQuery",
    "ProcessOfflineMessageGetSnapShot",
    "ProcessOfflineMessageRead",
    "ProcessOfflineMessageLeave",
    "ProcessOfflineMessageUpdate",
    "ProcessOfflineMessageRecycleRes",
    "DUD_CTOS_GS_FACTION",
    "DoCreateFaction1",
    "DoCreateFaction2",
    "DoDeleteFaction",
    "DoClearAllAssertFaction",
    "DoListFaction",
    "DoAddFactionMember",
    "DoApplyFactionMember",
    "DoDeleteFactionMemberEs",
    "DoDeleteFactionMember",
    "DoListFactionMember",
    "数据库后台操作",
    kUnknownName,
    kUnknownName,
    kUnknownName,
};
}  // namespace

const char* GetTimeMonitorTypeName(int type)
{
    if (type < 0 || type >= TMT_COUNT) return kUnknownName;
    return kTypeNames[type];
}
