#pragma once
// CPlayerData: the local player's data (the last one constructed is s_pPlayerData; its
// destructor clears it). Only what the game objects call is here yet: the relive-effect
// request and the rolling messages; the player data's own code completes the class.

#include <cstdint>

#include "objects/playerdata/PlayerDataBase.h"
#include "objects/playerdata/PlayerDataStruct.h"

class CPlayerData : public CPlayerDataBase
{
public:
    CPlayerData();
    ~CPlayerData() override;

    static CPlayerData* s_pPlayerData;

    // The program's handler of the server messages the player data does not decode: the
    // message id, three words, the data and its length, and the game pack it came in (null
    // for a message made on the client).
    using MsgCallBack = int (*)(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    void SetMsgCallBackFunc(MsgCallBack callback) { m_pMsgCallBack = callback; }
    // Hands a server message to the message callback; 1 when none is installed.
    int OnMsgFormServer(int msg, int p1, int p2, int p3, const void* data, int length, const void* pack);
    // The same for a whole game pack: its id, three words and data; a pack shorter than its
    // header is not passed (1).
    int OnMsgFormServer(const void* pack, int length);

    // Shows a rolling message: a message code (-1 when the text is the whole message), the
    // text, its type, a value, a link text and its length. The last one is kept.
    void SetRollMessage(int code, const char16_t* text, int type = 0, int value = -1, const char16_t* link = nullptr,
                        int linkLength = 0);
    int GetRollMessageCount() const { return m_nRollMessages; }
    int GetLastRollCode() const { return m_nLastRollCode; }
    const char16_t* GetLastRollText() const { return m_pLastRollText; }

    // Sets the use state of the skills of a rules id (the time is not read); the skill code
    // completes it.
    void SetSkillStateByKVID(int kvID, int state, float)
    {
        m_nLastSkillStateKVID = kvID;
        m_nLastSkillState = state;
    }
    int GetLastSkillStateKVID() const { return m_nLastSkillStateKVID; }
    int GetLastSkillState() const { return m_nLastSkillState; }

    // The units that attacked the local player.
    SBeAttackList& GetBeAttackList() { return m_BeAttackList; }

    // The rate the prices of the player's items are scaled by.
    float GetPriceRate() const { return m_fPriceRate; }
    void SetPriceRate(float rate) { m_fPriceRate = rate; }

    // Set when the local player should see the relive marker's first effect; the marker
    // clears it.
    int32_t m_bReliveEffectRequest = 0;

private:
    MsgCallBack m_pMsgCallBack = nullptr;
    float m_fPriceRate = 1.0f;
    SBeAttackList m_BeAttackList;
    int32_t m_nLastSkillStateKVID = -1;
    int32_t m_nLastSkillState = -1;
    int32_t m_nRollMessages = 0;
    int32_t m_nLastRollCode = 0;
    const char16_t* m_pLastRollText = nullptr;
};
