#pragma once
// The small records of the local player's data: item places, the compact server item, the
// NPC conversation, teammates, other players' summaries, applications, chat lines, friends,
// tasks, poison steps, drug use states and attackers (a unit's morale skills are
// SMoraleSkillInfo of the battle unit's records).

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/records/TeamRecords.h"
#include "win32/types.h"

struct SPDItem;
class CSceneObj;

// Copies at most capacity - 1 units of a wide text and terminates; null gives an empty text.
void PDCopyWideText(char16_t* dst, int capacity, const char16_t* src);
// The same for narrow text.
void PDCopyText(char* dst, int capacity, const char* src);

constexpr int PD_WIDE_NAME_LEN = 20;

// Where an item lies: panel, column, row and two bytes that comparison ignores.
struct SPDItemPos
{
    int32_t nPanel = 0;
    uint8_t byX = 0;
    uint8_t byY = 0;
    uint8_t byExtra[2] = {0, 0};

    SPDItemPos() = default;
    SPDItemPos(const SPDItemPos& other) = default;
    SPDItemPos& operator=(const SPDItemPos& other);
    bool operator==(const SPDItemPos& other) const;
    bool operator!=(const SPDItemPos& other) const { return !(*this == other); }
    void Cleanup();
};

// The compact item record the skills and default skills are built from. The inlaid slots
// refer to items owned elsewhere.
struct SSvrItem
{
    DWORD dwKVID = 0xFFFFFFFFu;
    DWORD dwExcelID = 0xFFFFFFFFu;
    int32_t nPanel = -1;
    uint8_t byX = 0;
    uint8_t byY = 0;
    DWORD dwCount = 0;
    DWORD dwEffectFlag = 0;
    int32_t nWear = 0;
    int32_t nContain = 0;
    DWORD dwGlobleID = 0xFFFFFFFFu;
    DWORD dwRoleDieTime[2] = {0, 0};  // low half first
    DWORD dwReserve[2] = {0, 0};
    SPDItem* pInlaid[6] = {};
    char16_t szRoleName[PD_WIDE_NAME_LEN] = {};
    DWORD dwSpecialFlag = 0;
    int16_t sSpecialValue[8] = {};
};

// The current NPC conversation: at most 15 options, each a text id or its own text.
enum ENUM_INQUIRYDATA_TYPE : int32_t
{
    IDT_TEXTID = 0,
    IDT_TEXT = 1,
};

struct SPDInquiry
{
    static constexpr int MAX_OPTION = 16;
    static constexpr int NAME_LEN = 128;
    static constexpr int HEADER_LEN = 512;
    static constexpr int TEXT_LEN = 256;

    SPDInquiry();
    SPDInquiry(const SPDInquiry& other);
    SPDInquiry& operator=(const SPDInquiry& other);
    ~SPDInquiry() = default;

    void Cleanup();
    void SetNpcName(const char* name);
    void SetInquiryHeader(const char16_t* header);
    void SetNpcCRID(DWORD crid) { m_dwNpcCRID = crid; }
    DWORD GetNpcCRID() const { return m_dwNpcCRID; }
    void AddInquiry(const char* name, const char16_t* text);
    void AddInquiry(const char* name, DWORD textID);

    const char* GetNpcName() const { return m_szNpcName; }
    const char16_t* GetInquiryHeader() const { return m_szHeader; }
    DWORD GetNumInquiry() const { return m_dwNum; }
    const char* GetInquiryName(DWORD i) const;
    ENUM_INQUIRYDATA_TYPE GetInquiryDataType(DWORD i) const;
    const char16_t* GetInquiry(DWORD i) const;
    DWORD GetInquiryTextID(DWORD i) const;

private:
    DWORD m_dwNpcCRID = 0xFFFFFFFFu;
    char m_szNpcName[NAME_LEN] = {};
    char16_t m_szHeader[HEADER_LEN] = {};
    std::unique_ptr<char[]> m_pName[MAX_OPTION];
    ENUM_INQUIRYDATA_TYPE m_eType[MAX_OPTION] = {};
    std::unique_ptr<char16_t[]> m_pText[MAX_OPTION];
    DWORD m_dwTextID[MAX_OPTION] = {};
    DWORD m_dwNum = 0;
};

// One teammate: the team record and two ids.
struct SComradeInArmsInfoEx : public SComradeInArmsInfo
{
    SComradeInArmsInfoEx() { Cleanup(); }
    void Cleanup();

    DWORD GetPortraitID() const { return dwPortraitID; }
    DWORD GetIconID() const { return dwIconID; }
    const char16_t* GetName() const { return szName; }
    DWORD GetLevel() const { return static_cast<DWORD>(nLevel); }
    float GetHP() const { return fHP; }
    float GetMaxHP() const { return fMaxHP; }
    float GetMaxHP0() const { return fMaxHP0; }
    float GetMP() const { return fMP; }
    float GetMaxMP() const { return fMaxMP; }
    float GetMaxMP0() const { return fMaxMP0; }
    DWORD GetSceneID() const { return static_cast<DWORD>(nSceneID); }
    // The position words hold floats.
    float GetPosX() const;
    float GetPosZ() const;
    int32_t GetRelation() const { return nRelation; }

    DWORD dwPortraitID = 0xFFFFFFFFu;
    DWORD dwIconID = 0xFFFFFFFFu;
};

// The summary of another player.
struct SOtherPlayerInfo
{
    SOtherPlayerInfo() { ClearUp(); }
    // Everything back to its default but the second values of bits 14 and 15 and the pair of
    // second-mask bit 3.
    void ClearUp();
    void SetName(const char16_t* name) { PDCopyWideText(szName, PD_WIDE_NAME_LEN, name); }
    void SetMonicker(const char16_t* name) { PDCopyWideText(szMonicker, PD_WIDE_NAME_LEN, name); }

    DWORD dwQueryState = 0;
    DWORD dwQueryKind = 0;
    DWORD dwPortraitID = 0xFFFFFFFFu;
    DWORD dwKindValue = 0;
    char16_t szName[PD_WIDE_NAME_LEN] = {};
    char16_t szMonicker[PD_WIDE_NAME_LEN] = {};
    DWORD dwMonickerIndex = 0;
    DWORD dwQueryID = 0xFFFFFFFFu;
    // Work (bit 1), bits 3, 28, 4, 5, level (bit 24), bit 27.
    int32_t nSingle[7] = {};
    // Bits 7 to 17.
    int32_t nPair[11][2] = {};
    int32_t nBit30 = 0;
    int32_t nBit31 = 0;
    int32_t nSpare0 = 0;
    int32_t nSecondBit3[2] = {0, 0};
    int32_t nSecondBit[3] = {0, 0, 0};
    int32_t nSpare1 = 0;
};

// One application.
struct SApplyInfo
{
    SApplyInfo() { Cleanup(); }
    void Cleanup();
    // Same type and, for a trade request (2), the same CRID; else the same global id.
    bool IsSame(const SApplyInfo& other) const;
    bool operator==(const SApplyInfo& other) const { return IsSame(other); }
    bool operator!=(const SApplyInfo& other) const { return !IsSame(other); }

    int32_t GetType() const { return nType; }
    void SetType(int32_t v) { nType = v; }
    DWORD GetCRID() const { return dwCRID; }
    void SetCRID(DWORD v) { dwCRID = v; }
    DWORD GetGlobleID() const { return dwGlobleID; }
    void SetGlobleID(DWORD v) { dwGlobleID = v; }
    DWORD GetSceneID() const { return dwSceneID; }
    void SetSceneID(DWORD v) { dwSceneID = v; }
    const char16_t* GetName() const { return szName; }
    void SetName(const char16_t* name) { PDCopyWideText(szName, PD_WIDE_NAME_LEN, name); }
    int32_t GetWork() const { return nWork; }
    void SetWork(int32_t v) { nWork = v; }
    int32_t GetLevel() const { return nLevel; }
    void SetLevel(int32_t v) { nLevel = v; }

    int32_t nType;
    DWORD dwCRID;
    DWORD dwGlobleID;
    DWORD dwSceneID;
    char16_t szName[PD_WIDE_NAME_LEN];
    int32_t nWork;
    int32_t nLevel;
};

// A ring of the last 100 applications.
struct SApplyBuffer
{
    static constexpr int MAX_APPLY = 100;

    void AddApplyInfo(const SApplyInfo& info);
    SApplyBuffer& operator+=(const SApplyInfo& info)
    {
        AddApplyInfo(info);
        return *this;
    }
    // Resets the entry at the write index and fills it from the object (CRID, ID card, name,
    // profession, level) and the type; nothing for a null object.
    void AddPlayer(const CSceneObj* obj, int type);
    SApplyInfo& operator[](int i) { return m_Info[i]; }
    const SApplyInfo& operator[](int i) const { return m_Info[i]; }
    // Index of the first of all 100 entries that matches, else -1.
    int FindApplyInfoByCRID(DWORD crid, int type) const;
    int FindApplyInfoByGlobleID(DWORD globleID, int type) const;
    // Whether the entry written last has this CRID and type.
    bool IsHaveSaveApply(DWORD crid, int type) const;
    int GetWriteIndex() const { return m_nWrite; }
    int GetCount() const { return m_nCount; }

    int32_t m_nWrite = 0;
    int32_t m_nCount = 0;
    SApplyInfo m_Info[MAX_APPLY];
};

struct SChatInfo
{
    SChatInfo() { Clear(); }
    void Clear();

    DWORD dwCounter[2];
    int32_t nID[4];
    char16_t szText[256];
    int32_t nCloseID;
};

struct SApplyResultInfo
{
    SApplyResultInfo() { Clear(); }
    void Clear();

    DWORD dwResult;
    int32_t nID[4];
};

// One entry of a friend, layfolk or enemy list.
struct SFriendList_Person
{
    SFriendList_Person() { Clear(); }
    void Clear();
    void SetName(const char16_t* name) { PDCopyWideText(szName, PD_WIDE_NAME_LEN, name); }

    char16_t szName[PD_WIDE_NAME_LEN];
    DWORD dwOnline;
    DWORD dwGlobleID;
    DWORD dwValue;
    DWORD dwCRID;
    int32_t nShield;
    DWORD dwKind;  // 1 friend, 2 layfolk, 3 enemy
};

// The three social lists.
struct SFriendList
{
    struct SList
    {
        DWORD dwChanged = 0;
        DWORD dwCount = 0;
        std::vector<SFriendList_Person> vecPerson;
    };

    SFriendList() { Clear(); }
    void Clear();
    int FindFriend(DWORD globleID) const { return Find(m_Friend, globleID); }
    int FindLayfolk(DWORD globleID) const { return Find(m_Layfolk, globleID); }
    int FindEnemy(DWORD globleID) const { return Find(m_Enemy, globleID); }

    SList m_Friend;
    SList m_Layfolk;
    SList m_Enemy;

private:
    static int Find(const SList& list, DWORD globleID);
};

struct STaskTime
{
    DWORD dwTime = 0;
};

// One task of the player's task list: thirty 32-bit values.
struct STaskUnit
{
    STaskUnit()
    {
        nTaskValue[0] = nTaskValue[1] = 0;
        Clear();
    }
    void Clear();

    int32_t nNew;
    int32_t nDone;
    int32_t nState;
    int32_t nReserve0;
    int32_t nTaskValue[2];
    int32_t nReserve1;
    int32_t nFlag;
    int32_t nReserve2;
    DWORD dwTaskID;
    DWORD dwNameID;
    int32_t nValue;
    int32_t nValueCount;
    int32_t nFirstValue;
    int32_t nValues[16];
};
static_assert(sizeof(STaskUnit) == 30 * 4);

struct SEatPoisonUnit
{
    int32_t nAddHP = 0;
    int32_t nAddMP = 0;
    int32_t nAddStrength = 0;
};

// One drug use state.
struct SPDItemSingleUseState
{
    int32_t nState = 0;
    float fBeginTime;
    float fDuration;
    int32_t nByGroup = 0;
    DWORD dwExcelID = 0xFFFFFFFFu;
    DWORD dwGroupID = 0xFFFFFFFFu;

    SPDItemSingleUseState();
};

struct SBeAttack
{
    int32_t nKind = 0;
    DWORD dwID = 0xFFFFFFFFu;
    bool operator==(const SBeAttack& other) const { return nKind == other.nKind && dwID == other.dwID; }
};

// The attackers of the player, at most 128, the oldest first.
struct SBeAttackList
{
    static constexpr int MAX_BEATTACK = 128;

    // 0 when listed already; else appended (the oldest dropped past 128) and 1.
    int AddBeAttack(DWORD id, int kind);
    int RemoveBeAttack(DWORD id, int kind);
    int IsPlayerBeAttackMe(DWORD id, int kind) const;
    void Clear() { m_List.clear(); }
    int GetCount() const { return static_cast<int>(m_List.size()); }
    const std::list<SBeAttack>& GetList() const { return m_List; }

private:
    std::list<SBeAttack> m_List;
};
