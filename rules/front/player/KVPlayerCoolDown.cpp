// The player's cool-down counters: the timed lists with their client notice, the PK value
// and the second timer; and the player's test switches.

#include <cstring>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"

namespace
{
constexpr int kPropPKValue = 103;
constexpr int kPropSecondTimer = 134;
constexpr WORD kMsgTimedEnd = 13368;
constexpr float kTiny = 0.000001f;
}  // namespace

void CKVPlayer::ResetTestSwitches()
{
    static constexpr uint8_t kInitial[SWITCH_COUNT] = {1, 1, 1, 1, 0, 1};
    std::memcpy(m_bySwitch, kInitial, sizeof(m_bySwitch));
}

void CKVPlayer::LogicCoolDown(float seconds)
{
    SPKData& pk = GetPKData();
    if (pk.fPKValue > kTiny)
    {
        pk.fPKValue -= seconds / gFormulaParaSet.PKPointDecTime;
        if (pk.fPKValue <= kTiny)
        {
            pk.fPKValue = 0.0f;
            m_fPKValueAnnounced = 0.0f;
            SendPropChangeMsg(kPropPKValue, GetActorCRID());
        }
        const int whole = TruncToInt32(pk.fPKValue);
        if (whole != 0 && whole != TruncToInt32(m_fPKValueAnnounced))
        {
            m_fPKValueAnnounced = pk.fPKValue;
            SendPropChangeMsg(kPropPKValue, GetActorCRID());
        }
    }

    if (m_fSecondTimer > kTiny)
    {
        m_fSecondTimer -= seconds;
        if (m_nSecondTimerRunning == 0)
        {
            m_nSecondTimerRunning = 1;
            SendPropChangeMsg(kPropSecondTimer, GetActorCRID());
        }
        if (m_fSecondTimer <= kTiny)
        {
            m_fSecondTimer = 0.0f;
            SendPropChangeMsg(kPropSecondTimer, GetActorCRID());
            m_nSecondTimerRunning = 0;
        }
    }

    TickTimedLists(seconds,
                   [this](int list, int value)
                   {
                       ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgTimedEnd, 0,
                                                          static_cast<WORD>(list), 0xFFFF, &value, sizeof(value));
                   });
}
