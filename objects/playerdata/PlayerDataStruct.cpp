#include "objects/playerdata/PlayerDataStruct.h"

#include <cfloat>
#include <cstring>

#include "objects/battle/Soldier.h"

void PDCopyWideText(char16_t* dst, int capacity, const char16_t* src)
{
    if (!dst || capacity <= 0) return;
    int n = 0;
    if (src)
    {
        for (; n < capacity - 1 && src[n]; ++n) dst[n] = src[n];
    }
    dst[n] = 0;
}

void PDCopyText(char* dst, int capacity, const char* src)
{
    if (!dst || capacity <= 0) return;
    int n = 0;
    if (src)
    {
        for (; n < capacity - 1 && src[n]; ++n) dst[n] = src[n];
    }
    dst[n] = 0;
}

// SPDItemPos

SPDItemPos& SPDItemPos::operator=(const SPDItemPos& other)
{
    if (this != &other)
    {
        nPanel = other.nPanel;
        byX = other.byX;
        byY = other.byY;
        byExtra[0] = other.byExtra[0];
        byExtra[1] = other.byExtra[1];
    }
    return *this;
}

bool SPDItemPos::operator==(const SPDItemPos& other) const
{
    return this == &other || (nPanel == other.nPanel && byX == other.byX && byY == other.byY);
}

void SPDItemPos::Cleanup()
{
    nPanel = 0;
    byX = byY = 0;
    byExtra[0] = byExtra[1] = 0;
}

// SPDInquiry

SPDInquiry::SPDInquiry()
{
    for (int i = 0; i < MAX_OPTION; ++i)
    {
        m_pName[i] = std::make_unique<char[]>(NAME_LEN);
        m_pText[i] = std::make_unique<char16_t[]>(TEXT_LEN);
    }
    Cleanup();
}

SPDInquiry::SPDInquiry(const SPDInquiry& other) : SPDInquiry()
{
    *this = other;
}

SPDInquiry& SPDInquiry::operator=(const SPDInquiry& other)
{
    if (this == &other) return *this;
    m_dwNpcCRID = other.m_dwNpcCRID;
    std::memcpy(m_szNpcName, other.m_szNpcName, sizeof(m_szNpcName));
    std::memcpy(m_szHeader, other.m_szHeader, sizeof(m_szHeader));
    for (int i = 0; i < MAX_OPTION; ++i)
    {
        std::memcpy(m_pName[i].get(), other.m_pName[i].get(), NAME_LEN);
        std::memcpy(m_pText[i].get(), other.m_pText[i].get(), TEXT_LEN * sizeof(char16_t));
        m_eType[i] = other.m_eType[i];
        m_dwTextID[i] = other.m_dwTextID[i];
    }
    m_dwNum = other.m_dwNum;
    return *this;
}

void SPDInquiry::Cleanup()
{
    m_dwNpcCRID = 0xFFFFFFFFu;
    m_szNpcName[0] = 0;
    m_szHeader[0] = 0;
    for (int i = 0; i < MAX_OPTION; ++i)
    {
        m_pName[i][0] = 0;
        m_eType[i] = IDT_TEXTID;
        m_pText[i][0] = 0;
        m_dwTextID[i] = 0xFFFFFFFFu;
    }
    m_dwNum = 0;
}

void SPDInquiry::SetNpcName(const char* name)
{
    PDCopyText(m_szNpcName, NAME_LEN, name);
}

void SPDInquiry::SetInquiryHeader(const char16_t* header)
{
    PDCopyWideText(m_szHeader, HEADER_LEN, header);
}

void SPDInquiry::AddInquiry(const char* name, const char16_t* text)
{
    if (m_dwNum >= MAX_OPTION - 1) return;
    if (!name && !text) return;
    const DWORD i = m_dwNum;
    PDCopyText(m_pName[i].get(), NAME_LEN, name);
    PDCopyWideText(m_pText[i].get(), TEXT_LEN, text);
    m_eType[i] = IDT_TEXT;
    m_dwTextID[i] = 0xFFFFFFFFu;
    ++m_dwNum;
}

void SPDInquiry::AddInquiry(const char* name, DWORD textID)
{
    if (m_dwNum >= MAX_OPTION - 1) return;
    if (!name && textID == 0xFFFFFFFFu) return;
    const DWORD i = m_dwNum;
    PDCopyText(m_pName[i].get(), NAME_LEN, name);
    m_eType[i] = IDT_TEXTID;
    m_pText[i][0] = 0;
    m_dwTextID[i] = textID;
    ++m_dwNum;
}

const char* SPDInquiry::GetInquiryName(DWORD i) const
{
    return i < m_dwNum ? m_pName[i].get() : nullptr;
}

ENUM_INQUIRYDATA_TYPE SPDInquiry::GetInquiryDataType(DWORD i) const
{
    return i < MAX_OPTION ? m_eType[i] : IDT_TEXTID;
}

const char16_t* SPDInquiry::GetInquiry(DWORD i) const
{
    if (i < m_dwNum && i < MAX_OPTION && m_eType[i] == IDT_TEXT) return m_pText[i].get();
    return nullptr;
}

DWORD SPDInquiry::GetInquiryTextID(DWORD i) const
{
    if (i >= m_dwNum) return 0;
    if (i < MAX_OPTION && m_eType[i] != IDT_TEXTID) return 0;
    return i < MAX_OPTION ? m_dwTextID[i] : 0;
}

// SComradeInArmsInfoEx

void SComradeInArmsInfoEx::Cleanup()
{
    nInUse = nDetailReceived = nBillboard = nReserve = 0;
    nCRID = nGlobleID = -1;
    nValue24[0] = nValue24[1] = nValue24[2] = -1;
    szName[0] = 0;
    nLevel = -1;
    fHP = fMaxHP = fMaxHP0 = fMP = fMaxMP = fMaxMP0 = 0.0f;
    nSceneID = -1;
    nPosX = nPosZ = 0;
    nRelation = -1;
    dwPortraitID = 0xFFFFFFFFu;
    dwIconID = 0xFFFFFFFFu;
}

float SComradeInArmsInfoEx::GetPosX() const
{
    float v;
    std::memcpy(&v, &nPosX, sizeof(v));
    return v;
}

float SComradeInArmsInfoEx::GetPosZ() const
{
    float v;
    std::memcpy(&v, &nPosZ, sizeof(v));
    return v;
}

// SOtherPlayerInfo

void SOtherPlayerInfo::ClearUp()
{
    dwQueryState = dwQueryKind = dwKindValue = 0;
    dwPortraitID = 0xFFFFFFFFu;
    szName[0] = szMonicker[0] = 0;
    dwMonickerIndex = 0;
    dwQueryID = 0xFFFFFFFFu;
    for (int32_t& v : nSingle) v = -1;
    for (int bit = 7; bit <= 17; ++bit)
    {
        int32_t* pair = nPair[bit - 7];
        pair[0] = 0;
        if (bit != 14 && bit != 15) pair[1] = 0;
    }
    nBit30 = nBit31 = nSpare0 = 0;
    nSecondBit[0] = nSecondBit[1] = nSecondBit[2] = 0;
    nSpare1 = 0;
}

// SApplyInfo

void SApplyInfo::Cleanup()
{
    nType = -1;
    dwCRID = dwGlobleID = dwSceneID = 0xFFFFFFFFu;
    std::memset(szName, 0, sizeof(szName));
    nWork = -1;
    nLevel = -1;
}

bool SApplyInfo::IsSame(const SApplyInfo& other) const
{
    if (nType != other.nType) return false;
    return nType == 2 ? dwCRID == other.dwCRID : dwGlobleID == other.dwGlobleID;
}

// SApplyBuffer

void SApplyBuffer::AddApplyInfo(const SApplyInfo& info)
{
    if (m_nWrite < 0 || m_nWrite >= MAX_APPLY) m_nWrite = 0;
    m_Info[m_nWrite] = info;
    m_nWrite = (m_nWrite + 1) % MAX_APPLY;
    if (m_nCount < MAX_APPLY) ++m_nCount;
}

void SApplyBuffer::AddPlayer(const CSceneObj* obj, int type)
{
    if (!obj) return;
    if (m_nWrite < 0 || m_nWrite >= MAX_APPLY) m_nWrite = 0;
    SApplyInfo& entry = m_Info[m_nWrite];
    entry.Cleanup();
    entry.dwCRID = obj->GetCRID();
    const auto* soldier = dynamic_cast<const CSoldier*>(obj);
    entry.dwGlobleID = soldier ? soldier->GetIDCard() : 0xFFFFFFFFu;
    entry.SetName(obj->GetNameText());
    entry.nWork = obj->GetProfession();
    entry.nLevel = static_cast<int32_t>(obj->GetLevel());
    entry.nType = type;
    m_nWrite = (m_nWrite + 1) % MAX_APPLY;
    if (m_nCount < MAX_APPLY) ++m_nCount;
}

int SApplyBuffer::FindApplyInfoByCRID(DWORD crid, int type) const
{
    for (int i = 0; i < MAX_APPLY; ++i)
    {
        if (m_Info[i].dwCRID == crid && m_Info[i].nType == type) return i;
    }
    return -1;
}

int SApplyBuffer::FindApplyInfoByGlobleID(DWORD globleID, int type) const
{
    for (int i = 0; i < MAX_APPLY; ++i)
    {
        if (m_Info[i].dwGlobleID == globleID && m_Info[i].nType == type) return i;
    }
    return -1;
}

bool SApplyBuffer::IsHaveSaveApply(DWORD crid, int type) const
{
    const int last = m_nWrite <= 0 || m_nWrite > MAX_APPLY ? MAX_APPLY - 1 : m_nWrite - 1;
    return m_Info[last].dwCRID == crid && m_Info[last].nType == type;
}

// SChatInfo, SApplyResultInfo

void SChatInfo::Clear()
{
    dwCounter[0] = dwCounter[1] = 0;
    for (int32_t& v : nID) v = -1;
    std::memset(szText, 0, sizeof(szText));
    nCloseID = -1;
}

void SApplyResultInfo::Clear()
{
    dwResult = 0;
    for (int32_t& v : nID) v = -1;
}

// Friends

void SFriendList_Person::Clear()
{
    std::memset(szName, 0, sizeof(szName));
    dwOnline = 0;
    dwGlobleID = 0xFFFFFFFFu;
    dwValue = 0xFFFFFFFFu;
    dwCRID = 0xFFFFFFFFu;
    nShield = 0;
    dwKind = 0;
}

void SFriendList::Clear()
{
    for (SList* list : {&m_Friend, &m_Layfolk, &m_Enemy})
    {
        list->dwChanged = 0;
        list->dwCount = 0;
        list->vecPerson.clear();
    }
}

int SFriendList::Find(const SList& list, DWORD globleID)
{
    for (size_t i = 0; i < list.vecPerson.size(); ++i)
    {
        if (list.vecPerson[i].dwGlobleID == globleID) return static_cast<int>(i);
    }
    return -1;
}

// STaskUnit

void STaskUnit::Clear()
{
    nNew = nDone = nState = 0;
    nReserve0 = nReserve1 = nReserve2 = 0;
    nTaskValue[0] = nTaskValue[1] = 0;
    nValueCount = nFirstValue = 0;
    nFlag = 1;
    dwTaskID = dwNameID = 0xFFFFFFFFu;
    nValue = -1;
    for (int32_t& v : nValues) v = 0;
}

// SPDItemSingleUseState

SPDItemSingleUseState::SPDItemSingleUseState() : fBeginTime(FLT_MAX), fDuration(FLT_MAX) {}

// SBeAttackList

int SBeAttackList::AddBeAttack(DWORD id, int kind)
{
    if (IsPlayerBeAttackMe(id, kind)) return 0;
    SBeAttack entry;
    entry.nKind = kind;
    entry.dwID = id;
    m_List.push_back(entry);
    if (static_cast<int>(m_List.size()) > MAX_BEATTACK) m_List.pop_front();
    return 1;
}

int SBeAttackList::RemoveBeAttack(DWORD id, int kind)
{
    for (auto it = m_List.begin(); it != m_List.end(); ++it)
    {
        if (it->dwID == id && it->nKind == kind)
        {
            m_List.erase(it);
            return 1;
        }
    }
    return 0;
}

int SBeAttackList::IsPlayerBeAttackMe(DWORD id, int kind) const
{
    for (const SBeAttack& entry : m_List)
    {
        if (entry.dwID == id && entry.nKind == kind) return 1;
    }
    return 0;
}
