#pragma once
// CKVObject: a rules object. An attribute record addressed by attribute number (int or
// float cells as the class's type table says), logic ints, string keys, the children of
// CKVChildren and a list of second-based timers. An object's ID is its slot in the global
// object list (-1 while unlisted).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <list>
#include <vector>

#include "brelix/KVString.h"
#include "kelmor/TaggedAllocator.h"
#include "rules/front/KVAttrCells.h"
#include "rules/front/KVChildren.h"
#include "win32/types.h"

class CBXArchive;
struct StructCreatePara;

// Kept in a timer record; the timer logic does not look at it.
enum ENUM_TIMER_TYPE : int
{
    KV_TIMER_DUE_TIME = 0,  // a save keeps the absolute due time
    KV_TIMER_REMAIN = 1,    // a save keeps the time left
};

// Object type numbers.
inline constexpr int KV_TYPE_OBJECT = 0;
inline constexpr int KV_TYPE_ROOM = 100;
inline constexpr int KV_TYPE_ITEM = 101;
inline constexpr int KV_TYPE_PERSON = 102;
inline constexpr int KV_TYPE_PLAYER = 103;
inline constexpr int KV_TYPE_QUEST = 108;
inline constexpr int KV_TYPE_SKILL = 109;
inline constexpr int KV_TYPE_SKILL_UNIT = 110;
inline constexpr int KV_TYPE_SKILL_ATTACK = 111;
inline constexpr int KV_TYPE_SKILL_BULLET = 112;
inline constexpr int KV_TYPE_SKILL_DAMAGE = 113;

// The per-pass tick that every TimerLogic delivers; a timer set with this ID never fires.
inline constexpr DWORD KV_TIMER_TICK_ID = 88888;
// The ID of a killed timer record.
inline constexpr DWORD KV_TIMER_KILLED_ID = 0xFFFFFFFFu;

class CKVObject : public CKVChildren
{
public:
    // Attribute types in a type table.
    static constexpr BYTE ATTR_INT = 0;
    static constexpr BYTE ATTR_FLOAT = 1;
    static constexpr int ATTR_COUNT = 3;
    static constexpr int MAX_LGC_INT = 64;

    // The base table {0, 0, 1}, filled by CORE_Init (all int before it).
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    CKVObject();
    ~CKVObject() override;

    // Virtual operations, in slot order.
    virtual void LogicFrame(int frame);
    virtual void Create(const StructCreatePara* para);
    virtual void Create();
    // Empties the timers, then ClearAll.
    virtual void Destroy();
    virtual int Load(char* buffer, int size);
    virtual int Save(char* buffer, int size);
    virtual int GetSaveSize();
    virtual void Init(CKVObject* object);
    virtual void Fini(CKVObject* object);
    virtual void Init2(CKVObject* object);
    // Copies the actor CRID and the whole value array; unless attrOnly also type, ID,
    // strings, flags, children and parents. Never the type table, logic ints or timers.
    virtual void Copy(CKVObject* source, int attrOnly);
    virtual int OnDestroy();
    virtual int OnUse(CKVObject* user, CKVObject* target);
    virtual int OnKill(CKVObject* killer, CKVObject** out, int a, int b);
    virtual int OnBeHit(CKVObject* attacker, DWORD value);
    virtual int OnHit(CKVObject* target, DWORD value);
    virtual int OnWatch(CKVObject* watcher, float value);
    virtual int ValidLeave(CKVObject* a, CKVObject* b);
    virtual int AcceptObject(CKVObject* a, CKVObject* b);
    virtual int OnBelong(CKVObject* a, CKVObject* b);
    virtual int OnEnter(CKVObject* object);
    virtual int Serialize(CBXArchive& ar);
    // 0 for an interval below 1. An ID already set keeps its due time and type and takes
    // the new interval. Returns 1 otherwise.
    virtual int SetTimer(DWORD timerID, int seconds, ENUM_TIMER_TYPE type);
    // Marks the first record with the ID killed (removed at the next TimerLogic): 1, or 0.
    virtual int KillTimer(DWORD timerID);

protected:
    // Drops killed and tick-ID records, fires the due ones, then OnTimer(88888).
    virtual void TimerLogic();

public:
    virtual void OnTimer(DWORD timerID);
    virtual int OnBeAttack(CKVObject* attacker, DWORD value, int extra);
    virtual int IsCanBeHit(CKVObject* attacker, DWORD a, DWORD b);

    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    const char* GetIndex() const { return m_strIndex.c_str(); }
    void SetIndex(const char* text) { m_strIndex = text; }
    const char16_t* GetName() const { return m_strName.c_str(); }
    void SetName(const char16_t* text) { m_strName = text; }
    const char* GetAlias() const { return m_strAlias.c_str(); }
    void SetAlias(const char* text) { m_strAlias = text; }
    CKVString& GetStrIndex() { return m_strIndex; }
    CKVStringW& GetStrName() { return m_strName; }
    CKVString& GetStrAlias() { return m_strAlias; }
    const CKVString& GetStrIndex() const { return m_strIndex; }
    const CKVStringW& GetStrName() const { return m_strName; }
    const CKVString& GetStrAlias() const { return m_strAlias; }
    int GetActorCRID() const { return m_nActorCRID; }
    void SetActorCRID(int crid) { m_nActorCRID = crid; }
    void ShouldSave(int flag) { m_nShouldSave = flag; }
    int IfShouldBeSaved() const { return m_nShouldSave; }
    void UserCreate(int flag) { m_nUserCreated = flag; }
    int IsUserCreated() const { return m_nUserCreated; }

    // Attributes. A number outside the value array or the type table reads -1 (-1.0) and
    // is not written; a float read as an int is truncated toward zero.
    // The int attribute is read and written in place; the rest goes through the full rule.
    int GetInt(int number) const
    {
        const uint32_t n = static_cast<uint32_t>(number);
        if (IsIntAttr(n)) return static_cast<int>(m_Attr[n]);
        return GetIntConverted(number);
    }
    // GetInt of each of the numbers, in order, with one check of the cells for the lot: for a
    // reader that takes many attributes at once.
    template <int... Numbers>
    std::array<int, sizeof...(Numbers)> GetInts() const
    {
        static_assert(((Numbers >= 0) && ...));
        constexpr uint32_t end = std::max({static_cast<uint32_t>(Numbers)...}) + 1;
        if (end > m_Attr.size() || end > static_cast<uint32_t>(m_nAttrTypeCount) || !m_pAttrType)
            return {GetInt(Numbers)...};
        const BYTE* types = m_pAttrType;
        const uint32_t* cells = m_Attr.begin();
        return {(types[Numbers] == ATTR_INT ? static_cast<int>(cells[Numbers]) : GetIntConverted(Numbers))...};
    }
    float GetFloat(int number) const
    {
        const uint32_t n = static_cast<uint32_t>(number);
        if (IsAttrOfType(n, ATTR_FLOAT)) return std::bit_cast<float>(m_Attr[n]);
        return GetFloatConverted(number);
    }
    void SetInt(int number, int value)
    {
        const uint32_t n = static_cast<uint32_t>(number);
        if (IsIntAttr(n))
            m_Attr[n] = static_cast<uint32_t>(value);
        else
            SetIntConverted(number, value);
    }
    void SetFloat(int number, float value)
    {
        const uint32_t n = static_cast<uint32_t>(number);
        if (IsAttrOfType(n, ATTR_FLOAT))
            m_Attr[n] = std::bit_cast<uint32_t>(value);
        else
            SetFloatConverted(number, value);
    }
    void NewInt(int number, int value) { SetInt(number, value); }
    int GetAttrCount() const { return static_cast<int>(m_Attr.size()); }

    // Logic ints: at most 64 cells, new cells -1.
    int GetLgcInt(int i) const;
    void SetLgcInt(int i, int value);
    // 0 for n above 64; otherwise grows to n cells (never shrinks) and returns 1.
    int SetLgcIntNumber(int n);
    int GetLgcIntCount() const { return static_cast<int>(m_LgcInt.size()); }

    // Type 0, ID -1, strings empty, flags 0, actor CRID -1, both arrays freed. Children and
    // timers stay.
    void Clear();

    int GetTimerCount() const { return static_cast<int>(m_Timers.size()); }

protected:
    // For the constructors of derived classes: `count` cells of 0 read through `table`
    // (`count` entries).
    void SetAttrTable(const BYTE* table, int count);
    // As the default constructor followed by SetAttrTable, without the base table's cells.
    CKVObject(const BYTE* table, int count);
    // The same with the cells kept in `store` (room for `capacity` cells), which the derived
    // class holds zeroed and which lives as long as the object.
    CKVObject(const BYTE* table, int count, uint32_t* store, size_t capacity);
    // The attribute cells as stored (for copying whole attribute blocks).
    const CKVAttrCells& GetAttrCells() const { return m_Attr; }
    CKVAttrCells& GetAttrCells() { return m_Attr; }

private:
    struct STimer
    {
        DWORD dwID;
        int nInterval;
        int64_t tmDue;
        ENUM_TIMER_TYPE eType;
    };
    using TimerList = std::list<STimer, kelmor::TaggedAllocator<STimer, "__ALLOC__KV_CORE__H__">>;

    // The type byte of an attribute, or -1 when the number reads nothing.
    int AttrType(int number) const;
    bool IsAttrOfType(uint32_t n, BYTE type) const
    {
        return n < m_Attr.size() && n < static_cast<uint32_t>(m_nAttrTypeCount) && m_pAttrType &&
               m_pAttrType[n] == type;
    }
    bool IsIntAttr(uint32_t n) const { return IsAttrOfType(n, ATTR_INT); }
    int GetIntConverted(int number) const;
    void SetIntConverted(int number, int value);
    float GetFloatConverted(int number) const;
    void SetFloatConverted(int number, float value);

    int m_nType = KV_TYPE_OBJECT;
    int m_nID = -1;
    CKVString m_strIndex;
    CKVStringW m_strName;
    CKVString m_strAlias;
    const BYTE* m_pAttrType;
    int m_nAttrTypeCount;
    CKVAttrCells m_Attr;
    std::vector<int> m_LgcInt;
    int m_nShouldSave = 0;
    int m_nUserCreated = 0;
    int m_nActorCRID = -1;
    TimerList m_Timers;
    bool m_bInTimerLogic = false;
};
