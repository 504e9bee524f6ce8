#pragma once
// Small records of the rule areas, kept as plain words with their initial values; their
// users give the words their meaning.

#include <cstdint>
#include <utility>

#include "rules/rooms/CompetitionMng.h"
#include "win32/types.h"

struct FightRecord
{
    int32_t nWord0 = -1;
    int32_t nWord1 = 0;
};

// SSuitInfo, a suit of the suit list, lives with its manager (rules/items/SuitMng.h).

// A person's base attributes of one profession, filled from "Role_Attrib": 24 words.
struct SBaseAttr
{
    float fWord0[4];     // words 0-3
    int32_t nWord4[2];   // words 4-5
    float fWord6[4];     // words 6-9
    int32_t nWord10;     // word 10
    int32_t nWord11[5];  // words 11-15
    float fWord16[4];    // words 16-19
    int32_t nWord20[4];  // words 20-23

    SBaseAttr() { Clear(); }
    // Words 0-10 zero, 11-14 one, 15 six, 16-19 1.0, 20-23 zero.
    void Clear();
};
static_assert(sizeof(SBaseAttr) == 24 * 4);

// SLetItemInfo, a turn-table prize, lives with its manager (rules/records/KVTurnTableMng.h).

struct PraiseAndCoolDwonRelation
{
    int32_t nWord[2];
};

struct SGMFunctionEntry
{
    int32_t nWord[2];
};

#pragma pack(push, 1)
// A good of the game shop; also the goods entry of the shop's list message.
struct SSellItemTrade
{
    static constexpr uint32_t PRICE_MASK = 0x3FFFFFFFu;
    static constexpr uint32_t FLAG_A = 1u << 30;  // of the second price word
    static constexpr uint32_t FLAG_B = 1u << 31;  // of the second price word
    static constexpr uint32_t FLAG_C = 1u << 30;  // of the upper second price word
    static constexpr uint8_t KIND_PACKAGE = 1;

    uint32_t dwItemID = 0;  // a package's ID for a package record
    int32_t nPrice = 0;
    int32_t nUpperPrice = 0;
    uint32_t dwPrice2 = 0;       // bits 0-29 the second price, flags A and B
    uint32_t dwUpperPrice2 = 0;  // bits 0-29 the upper second price, flag C
    uint8_t byKind = 0;          // bit 0: a package
    uint8_t byReserved[3] = {0, 0, 0};
};
#pragma pack(pop)
static_assert(sizeof(SSellItemTrade) == 24);

// One competitor of a competition team: where the match places it, its experience when the
// data was made, its two marks and its competitor record (not owned).
class CCompetitionPlayerData
{
public:
    using Record = CCompetitionMng::CCompetitionPlayerInfo;

    // The experience is read from the record's player object (0 without one).
    explicit CCompetitionPlayerData(Record* record);

    void SetJumpPosition(int sceneID, float x, float y, float z)
    {
        m_nJumpSceneID = sceneID;
        m_fJumpX = x;
        m_fJumpY = y;
        m_fJumpZ = z;
    }
    void GetJumpPosition(int& sceneID, float& x, float& y, float& z) const
    {
        sceneID = m_nJumpSceneID;
        x = m_fJumpX;
        y = m_fJumpY;
        z = m_fJumpZ;
    }
    void DoMark(int a, int b)
    {
        m_nMark1 += a;
        m_nMark2 += b;
    }
    std::pair<int, int> GetMark() const { return {m_nMark1, m_nMark2}; }
    uint64_t GetPlayerExp() const { return m_n64Exp; }
    Record* GetPlayer() const { return m_pPlayer; }
    Record* operator->() const { return m_pPlayer; }
    // The player object of the record's competitor, or null.
    CKVPlayer* GetKVPlayer() const;

private:
    int32_t m_nJumpSceneID = -1;
    float m_fJumpX = -1.0f;
    float m_fJumpY = -1.0f;
    float m_fJumpZ = 0.0f;
    uint64_t m_n64Exp = 0;
    int32_t m_nMark1 = 0;
    int32_t m_nMark2 = 0;
    Record* m_pPlayer = nullptr;
};

struct SCommandToGSSceneOperator
{
    int32_t nWord[106];
};
static_assert(sizeof(SCommandToGSSceneOperator) == 106 * 4);
