#include "rules/front/KVObject.h"

#include <bit>
#include <new>

#include "base/math/TruncToInt.h"
#include "win32/clock.h"

BYTE CKVObject::m_AttrTypeTable[CKVObject::ATTR_COUNT] = {};

CKVObject::CKVObject() : m_pAttrType(m_AttrTypeTable), m_nAttrTypeCount(ATTR_COUNT), m_Attr(ATTR_COUNT, 0u) {}

CKVObject::CKVObject(const BYTE* table, int count)
    : m_pAttrType(table), m_nAttrTypeCount(count > 0 ? count : 0), m_Attr(static_cast<size_t>(m_nAttrTypeCount), 0u)
{
}

CKVObject::CKVObject(const BYTE* table, int count, uint32_t* store, size_t capacity)
    : m_pAttrType(table),
      m_nAttrTypeCount(count > 0 ? count : 0),
      m_Attr(store, capacity, static_cast<size_t>(m_nAttrTypeCount))
{
}

CKVObject::~CKVObject()
{
    m_Timers.clear();
    ClearChild();
}

void CKVObject::SetAttrTable(const BYTE* table, int count)
{
    m_pAttrType = table;
    m_nAttrTypeCount = count > 0 ? count : 0;
    m_Attr.assign(static_cast<size_t>(m_nAttrTypeCount), 0u);
}

void CKVObject::LogicFrame(int) {}
void CKVObject::Create(const StructCreatePara*)
{
    Create();
}
void CKVObject::Create() {}

void CKVObject::Destroy()
{
    if (m_bInTimerLogic)
    {
        // The running pass still walks the list: let it drop the records.
        for (STimer& t : m_Timers) t.dwID = KV_TIMER_KILLED_ID;
    }
    else
    {
        m_Timers.clear();
    }
    ClearAll();
}

int CKVObject::Load(char*, int)
{
    return 0;
}
int CKVObject::Save(char*, int)
{
    return 0;
}
int CKVObject::GetSaveSize()
{
    return 0;
}
void CKVObject::Init(CKVObject*) {}
void CKVObject::Fini(CKVObject*) {}
void CKVObject::Init2(CKVObject*) {}

void CKVObject::Copy(CKVObject* source, int attrOnly)
{
    if (!source || source == this) return;
    m_nActorCRID = source->m_nActorCRID;
    m_Attr = source->m_Attr;
    if (attrOnly) return;
    m_nType = source->m_nType;
    m_nID = source->m_nID;
    m_strIndex = source->m_strIndex;
    m_strName = source->m_strName;
    m_strAlias = source->m_strAlias;
    m_nShouldSave = source->m_nShouldSave;
    m_nUserCreated = source->m_nUserCreated;
    ClearChild();
    for (POSITION pos = source->GetHeadPosChild(); pos;) AddChild(source->GetNextChild(pos));
    SetOldParent(source->GetOldParent());
    SetParent(source->GetParent());
}

int CKVObject::OnDestroy()
{
    return 1;
}
int CKVObject::OnUse(CKVObject*, CKVObject*)
{
    return 0;
}
int CKVObject::OnKill(CKVObject*, CKVObject**, int, int)
{
    return 1;
}
int CKVObject::OnBeHit(CKVObject*, DWORD)
{
    return 1;
}
int CKVObject::OnHit(CKVObject*, DWORD)
{
    return 1;
}
int CKVObject::OnWatch(CKVObject*, float)
{
    return 1;
}
int CKVObject::ValidLeave(CKVObject*, CKVObject*)
{
    return 1;
}
int CKVObject::AcceptObject(CKVObject*, CKVObject*)
{
    return 1;
}
int CKVObject::OnBelong(CKVObject*, CKVObject*)
{
    return 1;
}
int CKVObject::OnEnter(CKVObject*)
{
    return 1;
}
int CKVObject::Serialize(CBXArchive&)
{
    return -1;
}

int CKVObject::SetTimer(DWORD timerID, int seconds, ENUM_TIMER_TYPE type)
{
    if (seconds < 1) return 0;
    if (timerID != KV_TIMER_KILLED_ID)
    {
        for (STimer& t : m_Timers)
        {
            if (t.dwID == timerID)
            {
                t.nInterval = seconds;
                return 1;
            }
        }
    }
    try
    {
        m_Timers.push_back(STimer{timerID, seconds, static_cast<int64_t>(plat::Time()) + seconds, type});
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    return 1;
}

int CKVObject::KillTimer(DWORD timerID)
{
    if (timerID == KV_TIMER_KILLED_ID) return 0;
    for (STimer& t : m_Timers)
    {
        if (t.dwID == timerID)
        {
            t.dwID = KV_TIMER_KILLED_ID;
            return 1;
        }
    }
    return 0;
}

void CKVObject::TimerLogic()
{
    // A pass started from inside OnTimer would erase records under the running one.
    if (m_bInTimerLogic) return;
    const int64_t now = plat::Time();
    m_bInTimerLogic = true;
    for (auto it = m_Timers.begin(); it != m_Timers.end();)
    {
        if (it->dwID == KV_TIMER_KILLED_ID || it->dwID == KV_TIMER_TICK_ID)
        {
            it = m_Timers.erase(it);
            continue;
        }
        if (now >= it->tmDue)
        {
            it->tmDue = now + it->nInterval;
            OnTimer(it->dwID);
        }
        ++it;
    }
    m_bInTimerLogic = false;
    OnTimer(KV_TIMER_TICK_ID);
}

void CKVObject::OnTimer(DWORD) {}
int CKVObject::OnBeAttack(CKVObject* attacker, DWORD value, int)
{
    return OnBeHit(attacker, value);
}
int CKVObject::IsCanBeHit(CKVObject*, DWORD, DWORD)
{
    return 1;
}

int CKVObject::AttrType(int number) const
{
    const uint32_t n = static_cast<uint32_t>(number);
    if (n >= m_Attr.size() || n >= static_cast<uint32_t>(m_nAttrTypeCount) || !m_pAttrType) return -1;
    return m_pAttrType[n];
}

int CKVObject::GetIntConverted(int number) const
{
    switch (AttrType(number))
    {
        case ATTR_INT:
            return static_cast<int>(m_Attr[static_cast<uint32_t>(number)]);
        case ATTR_FLOAT:
            return TruncToInt32(std::bit_cast<float>(m_Attr[static_cast<uint32_t>(number)]));
        default:
            return -1;
    }
}

float CKVObject::GetFloatConverted(int number) const
{
    switch (AttrType(number))
    {
        case ATTR_INT:
            return static_cast<float>(static_cast<int>(m_Attr[static_cast<uint32_t>(number)]));
        case ATTR_FLOAT:
            return std::bit_cast<float>(m_Attr[static_cast<uint32_t>(number)]);
        default:
            return -1.0f;
    }
}

void CKVObject::SetIntConverted(int number, int value)
{
    switch (AttrType(number))
    {
        case ATTR_INT:
            m_Attr[static_cast<uint32_t>(number)] = static_cast<uint32_t>(value);
            break;
        case ATTR_FLOAT:
            m_Attr[static_cast<uint32_t>(number)] = std::bit_cast<uint32_t>(static_cast<float>(value));
            break;
        default:
            break;
    }
}

void CKVObject::SetFloatConverted(int number, float value)
{
    switch (AttrType(number))
    {
        case ATTR_INT:
            m_Attr[static_cast<uint32_t>(number)] = static_cast<uint32_t>(TruncToInt32(value));
            break;
        case ATTR_FLOAT:
            m_Attr[static_cast<uint32_t>(number)] = std::bit_cast<uint32_t>(value);
            break;
        default:
            break;
    }
}

int CKVObject::GetLgcInt(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_LgcInt.size()) return -1;
    return m_LgcInt[static_cast<size_t>(i)];
}

void CKVObject::SetLgcInt(int i, int value)
{
    if (i < 0 || i >= MAX_LGC_INT) return;
    if (static_cast<size_t>(i) >= m_LgcInt.size()) m_LgcInt.resize(static_cast<size_t>(i) + 1, -1);
    m_LgcInt[static_cast<size_t>(i)] = value;
}

int CKVObject::SetLgcIntNumber(int n)
{
    if (n > MAX_LGC_INT) return 0;
    if (n > 0 && static_cast<size_t>(n) > m_LgcInt.size()) m_LgcInt.resize(static_cast<size_t>(n), -1);
    return 1;
}

void CKVObject::Clear()
{
    m_nType = KV_TYPE_OBJECT;
    m_nID = -1;
    m_strIndex.Empty();
    m_strName.Empty();
    m_strAlias.Empty();
    m_nShouldSave = 0;
    m_nUserCreated = 0;
    m_nActorCRID = -1;
    m_Attr.release();
    std::vector<int>().swap(m_LgcInt);
}
