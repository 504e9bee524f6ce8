#pragma once
// CKVPlayer: a player (type 103) with the player's 217 attributes, its network connection ID
// and its rights; the player rules extend it.

#include "rules/front/KVPerson.h"

class CKVPlayer : public CKVPerson
{
public:
    static constexpr int ATTR_COUNT = 217;
    // The person's 155 entries and the player's own, filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVPlayer();

    // The connection that messages to this player's client go to; -1 none.
    void SetIDNet(int id) { m_nIDNet = id; }
    int IDNet() const { return m_nIDNet; }

    int GetRights() const { return m_nRights; }
    // Stores rights 0 to 9; other values are ignored.
    void SetRights(int rights, int notice);

private:
    int m_nRights = 0;
    int m_nIDNet = -1;
};
