// The competition requests of the clients (4541-4543) and the honour table (4573).

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/HonorMission.h"

namespace
{
constexpr const char* kCompetitionRequestSource = "KVOperatorMng_Explain";

// The room ID -1 followed by at most the room request's 24 bytes of the body.
std::vector<uint8_t> CompetitionCreateParam(const SClientRequest& req)
{
    const int body = req.nSize > 0 && req.pData ? req.nSize : 0;
    const size_t take = std::min<size_t>(CCompetitionMng::SCreateRoomInfo::REQUEST_SIZE, static_cast<size_t>(body));
    std::vector<uint8_t> param(4 + take, 0xFF);
    if (take) std::memcpy(param.data() + 4, req.pData, take);
    return param;
}
}  // namespace

int client_request::Competition(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    if (req.wID == 4573)
    {
        if (CHonorMission::m_sHonorMission)
            CHonorMission::m_sHonorMission->SendHonorValue2PlayerByNetID(player->IDNet());
        return 1;
    }
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng) return 1;
    CCompetitionMng::CCompetitionPlayerInfo* record = mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID()));
    const size_t body = req.nSize > 0 && req.pData ? static_cast<size_t>(req.nSize) : 0;
    switch (req.wID)
    {
        case 4541:
            if (!record) return 1;
            if (req.wP1 == 0)
            {
                const std::vector<uint8_t> param = CompetitionCreateParam(req);
                CCompetitionMng::SStateParam state;
                state.pData = param.data();
                state.nSize = param.size();
                const int result = record->ChangeState(competition::PCS_ROOM_WAIT, state);
                mng->QueryRoomInfo(player, {mng->FindRoomIndexByID(record->GetPlaceID()), 1});
                if (gpKVCmdCentral)
                    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(),
                                                       CCompetitionMng::PACK_CREATE_RESULT, 0,
                                                       static_cast<WORD>(result), 0xFFFF, nullptr, 0);
            }
            else if (req.wP1 == 1 && (mng->GetState() & 0xC) == 0)
            {
                mng->OnClientMsg(record, req.pData, body);
            }
            return 1;
        case 4542:
        {
            uint32_t words[2] = {0, 0};
            if (!req.U32(0, words[0]) || !req.U32(4, words[1])) return 1;
            if (req.wP1 == 0) mng->QueryRoomInfo(player, {words[0], words[1]});
            if (req.wP1 == 1) mng->QueryPlayerInfo(player, {words[0], words[1]});
            return 1;
        }
        case 4543:
        {
            const int state = req.wP1;
            if (state != 1 && state != 2 && state != 3 && state != 4 && state != 10)
            {
                OutputError(0xE0010000u, kCompetitionRequestSource, __LINE__, "玩家(GID:%d)请求进入的状态(%d)非法",
                            player->IDGlobal(), state);
                return 1;
            }
            if (!record) return 1;
            CCompetitionMng::SStateParam param;
            param.pData = req.pData;
            param.nSize = body;
            record->ChangeState(state, param);
            return 1;
        }
        default:
            return 1;
    }
}
