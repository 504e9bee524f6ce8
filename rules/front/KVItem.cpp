#include "rules/front/KVItem.h"

BYTE CKVItem::m_AttrTypeTable[CKVItem::ATTR_COUNT] = {};

CKVItem::CKVItem()
{
    SetType(KV_TYPE_ITEM);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}

CKVItem::~CKVItem() = default;

void CKVItem::SetItemHirelInfo(const SKVItemHirelInfo* info)
{
    if (!info) return;
    if (!m_pItemHirelInfo)
        m_pItemHirelInfo = std::make_unique<SKVItemHirelInfo>(*info);
    else
        *m_pItemHirelInfo = *info;
}
