#include "rules/front/KVObjList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "base/log/ErrorReport.h"
#include "brelix/BXCutString.h"
#include "brelix/BXSafeStr.h"
#include "quillet/Convert.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObject.h"
#include "win32/crt.h"

char g_szKVObjListTrace[1024] = {};
CKVObjList* gpKVObjList = nullptr;

namespace
{
const char kFile[] = "KVList";
constexpr DWORD kErrList = 0xE0010004;
constexpr DWORD kErrOccupied = 0xE0010012;
constexpr WORD kMsgAskID = 1096;
// The largest ID any list hands out.
constexpr int kMaxObjectID = 0xFFEFF;

bool IsPlayer(const CKVObject* object)
{
    return object->GetType() == KV_TYPE_PLAYER;
}

std::string NameText(const CKVObject* object)
{
    return quillet::Utf16ToGbk(object->GetStrName().str());
}
}  // namespace

CKVObjList::CKVObjList(unsigned capacity)
    : m_ppSlots(new (std::nothrow) CKVObject*[capacity]), m_nCapacity(m_ppSlots ? capacity : 0)
{
    Clear();
}

CKVObjList::~CKVObjList()
{
    Clear();
}

void CKVObjList::Clear()
{
    BX_SafeStrCpy(m_szName, sizeof(m_szName), "KORVATH");
    if (m_nCapacity) std::fill(m_ppSlots.get(), m_ppSlots.get() + m_nCapacity, nullptr);
    m_nCount = 0;
    RoomCount = ItemCount = EPlayerCount = PersonCount = MonsterCount = EqestCount = 0;
    SkillCount = SkillUnitCount = SkillAttackCount = SkillBullteCount = SkillDamageCount = 0;
    m_nSaveCount = 0;
    m_nCreateMode = 1;
    m_nWrapCount = 0;
    m_nLastID = 0;
}

void CKVObjList::SetName(const char* name)
{
    BX_SafeStrCpy(m_szName, sizeof(m_szName), name);
}

int* CKVObjList::TypeCounter(int type)
{
    switch (type)
    {
        case KV_TYPE_ROOM:
            return &RoomCount;
        case KV_TYPE_ITEM:
            return &ItemCount;
        case KV_TYPE_PERSON:
            return &PersonCount;
        case KV_TYPE_PLAYER:
            return &EPlayerCount;
        case KV_TYPE_QUEST:
            return &EqestCount;
        case KV_TYPE_SKILL:
            return &SkillCount;
        case KV_TYPE_SKILL_UNIT:
            return &SkillUnitCount;
        case KV_TYPE_SKILL_ATTACK:
            return &SkillAttackCount;
        case KV_TYPE_SKILL_BULLET:
            return &SkillBullteCount;
        case KV_TYPE_SKILL_DAMAGE:
            return &SkillDamageCount;
        default:
            return nullptr;
    }
}

int CKVObjList::Add(CKVObject* object, int id)
{
    if (!object) return -1;
    if (static_cast<unsigned>(m_nCount) >= m_nCapacity - m_nCapacity / 16)
    {
        OutputError(kErrList, kFile, 137, "物体的数量超过预先设置的最大值<%d>!", m_nCount);
        return -1;
    }

    if (id == -1)
    {
        unsigned i = 1;
        int found = -1;
        // The slots after the last ID given, wrapping at the end.
        unsigned next = m_nCapacity ? static_cast<unsigned>((static_cast<uint64_t>(m_nLastID) + 1) % m_nCapacity) : 0;
        for (; i < m_nCapacity; ++i)
        {
            const unsigned candidate = next;
            if (++next == m_nCapacity) next = 0;
            if (m_ppSlots[candidate]) continue;
            if (gpKVCmdCentral)
            {
                int answer = 0;
                int params[1 + HOST_PARAM_ADDRESS_WORDS] = {static_cast<int>(candidate)};
                SetHostParamAddress(&params[1], &answer);
                gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgAskID, params, 1 + HOST_PARAM_ADDRESS_WORDS, nullptr,
                                             -1);
                if (answer != 0)
                {
                    OutputError(kErrList, kFile, 152,
                                "KV端分配出一个CRID，但是GS端该ID已经存在物品，这是不正常的，CRID<%d>！"
                                "服务器安全忽略次问题！",
                                static_cast<int>(candidate));
                    continue;
                }
            }
            if (static_cast<uint64_t>(m_nLastID) + i >= m_nCapacity) ++m_nWrapCount;
            found = static_cast<int>(candidate);
            break;
        }
        if (static_cast<int64_t>(i) > static_cast<int64_t>(m_nCount) + 10)
            OutputError(kErrList, kFile, 168,
                        "物品列表中存在无效的物品，不然怎么会循环这么多次！物品数<%d>，循环次数<%d>", m_nCount,
                        static_cast<int>(i));
        if (found < 0)
        {
            OutputError(kErrList, kFile, 173, "物品列表已经分配满了！无法分配出KV对象！物品数<%d>", m_nCount);
            return -1;
        }
        m_nLastID = found;
        id = found;
    }
    else if (id < 0 || static_cast<unsigned>(id) >= m_nCapacity)
    {
        return -1;
    }
    else if (CKVObject* listed = m_ppSlots[id])
    {
        OutputError(kErrOccupied, kFile, 188, "本物体已经存在，不能被覆盖<%d>! 原来的物体是<%s>，现在的物体是<%s>", id,
                    NameText(listed).c_str(), NameText(object).c_str());
        return -1;
    }

    m_ppSlots[id] = object;
    object->SetID(id);
    ++m_nCount;
    if (!IsPlayer(object)) ShouldSave(object, 1);
    if (int* counter = TypeCounter(object->GetType())) ++*counter;
    return id;
}

void CKVObjList::Remove(int id)
{
    if (id < 0 || id > kMaxObjectID) return;
    CKVObject* object = GetByID(id);
    if (!object) return;
    RemoveFromParent(object);
    m_ppSlots[id] = nullptr;
    object->SetID(-1);
    --m_nCount;
    if (!IsPlayer(object)) ShouldSave(object, 0);
    if (int* counter = TypeCounter(object->GetType())) --*counter;
}

CKVObject* CKVObjList::GetByID(int id) const
{
    if (id < 0 || static_cast<unsigned>(id) >= m_nCapacity) return nullptr;
    CKVObject* object = m_ppSlots[id];
    return object && object->ID() == id ? object : nullptr;
}

CKVObject* CKVObjList::GetByIndex(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_nCapacity) return nullptr;
    return m_ppSlots[slot];
}

int CKVObjList::Find(const CKVObject* object) const
{
    if (!object) return -1;
    const int id = object->ID();
    if (id >= 0 && static_cast<unsigned>(id) < m_nCapacity && m_ppSlots[id] == object) return id;
    for (unsigned slot = 0; slot < m_nCapacity; ++slot)
        if (m_ppSlots[slot] == object) return static_cast<int>(slot);
    return -1;
}

template <class Pred>
int CKVObjList::FindFirst(const CKVObject* parent, Pred pred) const
{
    if (parent)
    {
        for (POSITION pos = parent->GetHeadPosChild(); pos;)
        {
            // A child ID whose slot no longer holds that child is skipped.
            const CKVObject* child = GetByID(parent->GetNextChild(pos));
            if (child && pred(child)) return child->ID();
        }
        return -1;
    }
    for (unsigned slot = 0; slot < m_nCapacity; ++slot)
    {
        const CKVObject* object = m_ppSlots[slot];
        if (object && pred(object)) return object->ID();
    }
    return -1;
}

int CKVObjList::FindByIndex(const char* text, const CKVObject* parent) const
{
    if (!text || !text[0]) return -1;
    return FindFirst(parent, [text](const CKVObject* o) { return std::strcmp(o->GetIndex(), text) == 0; });
}

int CKVObjList::FindByName(const char16_t* text, const CKVObject* parent) const
{
    if (!text || !text[0]) return -1;
    return FindFirst(parent, [text](const CKVObject* o) { return o->GetStrName().str() == text; });
}

int CKVObjList::FindByAlias(const char* text, const CKVObject* parent) const
{
    if (!text || !text[0]) return -1;
    const int exact = FindFirst(parent, [text](const CKVObject* o) { return std::strcmp(o->GetAlias(), text) == 0; });
    if (exact != -1) return exact;
    return FindFirst(parent, [text](const CKVObject* o) { return StrCompare(o->GetAlias(), text) == 0; });
}

CAliasMatches::CAliasMatches(std::vector<int>& ids, const char* text, int ignoreCase)
    : m_Ids(ids), m_pText(text ? text : ""), m_nTextLength(std::strlen(m_pText)), m_bIgnoreCase(ignoreCase)
{
}

void CAliasMatches::Offer(const CKVObject* o)
{
    if (!o) return;
    const char* alias = o->GetAlias();
    const bool exact = (m_bIgnoreCase ? _stricmp(alias, m_pText) : std::strcmp(alias, m_pText)) == 0;
    if (!exact)
    {
        if (m_bExactSeen) return;
        const size_t n = std::min(std::strlen(alias), m_nTextLength);
        if ((m_bIgnoreCase ? _strnicmp(alias, m_pText, n) : std::strncmp(alias, m_pText, n)) != 0) return;
    }
    else if (!m_bExactSeen)
    {
        m_bExactSeen = true;
        m_Ids.clear();
    }
    if (std::find(m_Ids.begin(), m_Ids.end(), o->ID()) == m_Ids.end()) m_Ids.push_back(o->ID());
}

int CKVObjList::FindByAliasEx(std::vector<int>& ids, const char* text, int ignoreCase, const CKVObject* parent) const
{
    ids.clear();
    if (!text || !text[0]) return 0;
    CAliasMatches matches(ids, text, ignoreCase);
    FindFirst(parent,
              [&matches](const CKVObject* o)
              {
                  matches.Offer(o);
                  return false;
              });
    return static_cast<int>(ids.size());
}

int CKVObjList::AddAsChild(CKVObject* parent, CKVObject* child)
{
    if (!parent || !child) return 0;
    if (!parent->AddChild(child->ID())) return 0;
    child->SetParent(parent->ID());
    if (IsPlayer(parent)) ShouldSave(child, 0);
    return 1;
}

void CKVObjList::RemoveFromParent(CKVObject* object)
{
    if (!object) return;
    const int p = object->GetParent();
    if (p >= 0 && p < 0xFFF00)
    {
        CKVObject* parent = GetByID(p);
        if (parent) parent->RemoveChild(object->ID());
        object->SetOldParent(p);
        object->SetParent(-1);
        if (parent && IsPlayer(parent)) ShouldSave(object, 1);
    }
    else
    {
        object->SetOldParent(p);
    }
}

int CKVObjList::Move(CKVObject* parent, CKVObject* child)
{
    if (!parent || !child) return 0;
    RemoveFromParent(child);
    _snprintf(g_szKVObjListTrace, sizeof(g_szKVObjListTrace) - 1, "CKVObject::Move() : pParent:%s(%s) pChild:%s(%s)",
              NameText(parent).c_str(), parent->GetAlias(), NameText(child).c_str(), child->GetAlias());
    AddAsChild(parent, child);
    std::memset(g_szKVObjListTrace, 0, sizeof(g_szKVObjListTrace));
    return 1;
}

void CKVObjList::ShouldSave(CKVObject* object, int flag)
{
    if (!object) return;
    m_nSaveCount += flag - object->IfShouldBeSaved();
    object->ShouldSave(flag);
}

void CKVObjList::Refresh()
{
    for (unsigned slot = 0; slot < m_nCapacity; ++slot)
    {
        CKVObject* object = m_ppSlots[slot];
        if (object && object->GetType() == KV_TYPE_ROOM) object->Init(nullptr);
    }
}
