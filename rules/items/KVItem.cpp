#include "rules/items/KVItem.h"

#include <bit>
#include <cstring>
#include <new>

#include "base/records/ItemWholeInfo.h"
#include "kelmor/Kelmor.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "win32/clock.h"
#include "win32/system.h"

namespace
{
thread_local int t_nIdentityFromRecord = 0;
}  // namespace

CItemIdentityFromRecord::CItemIdentityFromRecord()
{
    ++t_nIdentityFromRecord;
}
CItemIdentityFromRecord::~CItemIdentityFromRecord()
{
    --t_nIdentityFromRecord;
}

BYTE CKVItem::m_AttrTypeTable[CKVItem::ATTR_COUNT] = {};
int CKVItem::m_iItemCount = 0;

SWhiteAndYellowAttr::SWhiteAndYellowAttr()
{
    for (auto& row : nSrcSlot)
        for (int32_t& v : row) v = -1;
    std::memset(nParam, 0, sizeof(nParam));
    std::memset(fValue, 0, sizeof(fValue));
    std::memset(nChanged, 0, sizeof(nChanged));
}

void* CKVItem::operator new(std::size_t size) noexcept
{
    // Freed item blocks are kept for the next items (a player's load frees and makes hundreds).
    static SKMTag* const tag = KM_GetTag("__ALLOC__KV_ITEM_ALLOCATE__", 2048);
    return KM_AllocTagged(size, tag);
}

void CKVItem::operator delete(void* block) noexcept
{
    KM_Free(block);
}

namespace
{
// The object base keeps the address of the cells, which the plain fields clear right after it.
uint32_t* AttrStoreOf(SKVItemPlainFields* fields)
{
    return fields->m_AttrStore;
}
}  // namespace

CKVItem::CKVItem() : CKVObject(m_AttrTypeTable, ATTR_COUNT, AttrStoreOf(this), ATTR_COUNT), SKVItemPlainFields()
{
    ++m_iItemCount;
    SetType(KV_TYPE_ITEM);
}

CKVItem::~CKVItem()
{
    --m_iItemCount;
    if (m_pJewelrySets) std::memset(static_cast<void*>(m_pJewelrySets.get()), 0, sizeof(SJewelrySets_Appends));
    for (uint32_t made = m_nEffectsMade; made != 0; made &= made - 1) FreeEffect(std::countr_zero(made));
    // The other owned records go with their pointers.
}

void CKVItem::CreateIdentity()
{
    if (t_nIdentityFromRecord > 0)
    {
        m_key.identityFromRecord = true;
    }
    else
    {
        CreateNewGUID();
        m_key.createTime = static_cast<int64_t>(plat::Time());
    }
}

void CKVItem::CreateFromTableFill(const STableFill& fill)
{
    CKVObject::Create();
    CreateIdentity();
    PutTableFill(fill);
    SetInt(4, static_cast<int>(GetTickCount()));
    m_byHeroStar = 0;
    m_byCollEquip = 0;
    m_byProStarLv = 0;
}

void CKVItem::Create()
{
    CKVObject::Create();
    CreateIdentity();
    SetInt(4, static_cast<int>(GetTickCount()));
    SetInt(101, -1);
    SetInt(102, 0);
    SetInt(99, 0);
    SetInt(96, -1);
    SetInt(46, 0);
    SetInt(47, 1);
    SetInt(48, 0);
    SetInt(65, 0);
    SetInt(66, 0);
    for (int k = 0; k < 8; ++k)
    {
        SetInt(49 + 2 * k, -1);
        SetInt(50 + 2 * k, 0);
    }
    for (int a = 67; a <= 71; ++a) SetInt(a, 0);
    SetInt(26, -1);
    SetInt(73, -1);
    SetInt(74, 0);
    SetFloat(72, 0.0f);
    SetFloat(76, 0.0f);
    SetInt(77, 0);
    SetInt(108, -1);
    SetInt(39, 0);
    SetInt(40, 0);
    m_byHeroStar = 0;
    m_byCollEquip = 0;
    m_byProStarLv = 0;
    SetInt(5, 0);
    SetInt(7, 0);
    SetInt(6, 0);
}

int CKVItem::OnOpen(CKVObject*)
{
    return 1;
}

int CKVItem::OnClose(CKVObject*)
{
    return 1;
}

void CKVItem::CreateNewGUID()
{
    CoCreateGuid(&m_key.guid);
}

int CKVItem::IsTalismanItem() const
{
    const int type = GetInt(42);
    return type == -2 || type == -1 || type > 0 ? 1 : 0;
}

int CKVItem::IsActiveTalismanItem() const
{
    return IsTalismanItem() && m_key.talismanActive ? 1 : 0;
}

int CKVItem::GetTalismanItemSpace() const
{
    const int type = GetInt(42);
    return type > 0 ? type : 0;
}

void CKVItem::SetHairOwner(DWORD ownerID, const char16_t* name)
{
    if (!name || !name[0]) return;
    if (!m_pHairInfo) m_pHairInfo = std::make_unique<SHairInfo>(SHairInfo{});
    m_pHairInfo->dwOwnerID = ownerID;
    char16_t copy[20] = {};
    for (int i = 0; i < 20 && name[i]; ++i) copy[i] = name[i];
    copy[19] = 0;
    std::memcpy(m_pHairInfo->szName, copy, sizeof(copy));
}

void CKVItem::FreeEffect(int slot)
{
    SKVSubEffect* record = m_pEffects[slot].record;
    if (!record) return;
    m_pEffects[slot].record = nullptr;
    m_nEffectsMade &= ~(1u << slot);
    record->~SKVSubEffect();
    if (slot < INLINE_EFFECTS) return;
    if (IsTaggedEffectSlot(slot))
        KM_Free(record);
    else
        ::operator delete(record);
}

SKVSubEffect* CKVItem::MakeEffect(int slot)
{
    if (!ValidSlot(slot)) return nullptr;
    if (m_pEffects[slot]) return m_pEffects[slot].get();
    void* block = nullptr;
    if (slot < INLINE_EFFECTS)
    {
        block = &m_InlineEffects[slot].record;
    }
    else if (IsTaggedEffectSlot(slot))
    {
        // Freed records are kept for the next items, as the item blocks are.
        static SKMTag* const tag = KM_GetTag("__ALLOC__KV_ITEM_SKVSubEffect__H__", 8192);
        block = KM_AllocTagged(sizeof(SKVSubEffect), tag);
    }
    else
    {
        block = ::operator new(sizeof(SKVSubEffect), std::nothrow);
    }
    if (!block) return nullptr;
    m_pEffects[slot].record = new (block) SKVSubEffect;
    m_nEffectsMade |= 1u << slot;
    return m_pEffects[slot].get();
}

int CKVItem::SetItemEffect(int slot, const SKVSubEffect* effect)
{
    if (!effect || !ValidSlot(slot)) return 0;
    SKVSubEffect* record = MakeEffect(slot);
    if (!record) return 0;
    std::memcpy(static_cast<void*>(record), effect, sizeof(SKVSubEffect));
    return 1;
}

SWhiteAndYellowAttr* CKVItem::CreateWYAttrInfo()
{
    if (!m_pWYAttr) m_pWYAttr = std::make_unique<SWhiteAndYellowAttr>();
    return m_pWYAttr.get();
}

char CKVItem::GetEffectRandSeed(int slot) const
{
    return ValidSlot(slot) ? static_cast<char>(m_cEffectSeed[slot]) : 0;
}

void CKVItem::SetEffectRandSeed(int slot, int seed)
{
    if (!ValidSlot(slot)) return;
    m_cEffectSeed[slot] = static_cast<int8_t>(seed);
    if (m_pEffects[slot]) m_pEffects[slot]->cSeed = static_cast<int8_t>(seed);
}

int CKVItem::GetEffectParam(int slot) const
{
    return ValidSlot(slot) ? m_nEffectParam[slot] : 0;
}

void CKVItem::SetEffectParam(int slot, int param)
{
    if (ValidSlot(slot)) m_nEffectParam[slot] = param;
}

int CKVItem::GetEffectIDEntry(int slot) const
{
    return ValidSlot(slot) ? m_nEffectID[slot] : 0;
}

void CKVItem::SetEffectIDEntry(int slot, int id)
{
    if (ValidSlot(slot)) m_nEffectID[slot] = id;
}

BYTE CKVItem::GetAdEffectIndex(int pos) const
{
    return pos >= 0 && pos < AD_EFFECTS ? m_byAdEffectIndex[pos] : 0;
}

void CKVItem::SetAdEffectIndex(int pos, BYTE index)
{
    if (pos >= 0 && pos < AD_EFFECTS) m_byAdEffectIndex[pos] = index;
}

int CKVItem::GetAdEffectIndexEx(int pos, int& index) const
{
    if (pos < 0 || pos >= AD_EFFECTS || GetInt(80 + 2 * pos) == -1) return 0;
    index = m_byAdEffectIndex[pos];
    return 1;
}

int CKVItem::GetAdEffectLevelEx(int pos) const
{
    return pos >= 0 && pos < AD_EFFECTS ? m_nAdEffectLevelEx[pos] : 0;
}

void CKVItem::SetAdEffectLevelEx(int pos, int level)
{
    if (pos >= 0 && pos < AD_EFFECTS) m_nAdEffectLevelEx[pos] = level;
}

void CKVItem::SetSubEffectFlags(int slot, int on)
{
    if (!ValidSlot(slot)) return;
    uint32_t flags = static_cast<uint32_t>(GetInt(66));
    const uint32_t bit = 1u << slot;
    flags = on ? (flags | bit) : (flags & ~bit);
    SetInt(66, static_cast<int>(flags));
}

int CKVItem::IsHaveSpecialEffectFlags(int k) const
{
    if (k < 0 || k >= 8) return 0;
    return (static_cast<uint32_t>(GetInt(65)) >> k) & 1u ? 1 : 0;
}

int CKVItem::IsHaveAnySpecialEffectFlag() const
{
    return (static_cast<uint32_t>(GetInt(65)) & 0xFFu) != 0 ? 1 : 0;
}

void CKVItem::SetSpecialEffectFlags(int k, int on)
{
    if (k < 0 || k >= 8) return;
    uint32_t flags = static_cast<uint32_t>(GetInt(65));
    const uint32_t bit = 1u << k;
    flags = on ? (flags | bit) : (flags & ~bit);
    SetInt(65, static_cast<int>(flags));
}

void CKVItem::SetCollEquid(unsigned char flags)
{
    SetInt(98, flags);
    m_byCollEquip = flags;
}

int CKVItem::IsHousecarl(const CKVObject* object)
{
    return object ? IsHousecarlItem(static_cast<DWORD>(object->GetInt(3))) : 0;
}

BYTE CKVItem::GetProStarLv() const
{
    if (m_pItemHirelInfo && IsHousecarl(this)) return static_cast<BYTE>(m_pItemHirelInfo->star & 0xFF);
    return m_byProStarLv;
}

void CKVItem::SetItemHirelInfo(const SKVItemHirelInfo* info)
{
    if (!info)
    {
        m_pItemHirelInfo.reset();
        return;
    }
    if (!m_pItemHirelInfo)
        m_pItemHirelInfo = std::make_unique<SKVItemHirelInfo>(*info);
    else
        *m_pItemHirelInfo = *info;
}
