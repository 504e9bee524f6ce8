// The save-record entries of an item. The record readers and writers come with the
// character save; until then they refuse (-1) and read or write nothing.
#include "brelix/BXArchive.h"
#include "rules/front/KVItem.h"

int CKVItem::Serialize(CBXArchive& ar)
{
    return ar.IsLoading() ? Serialize_Load(ar) : Serialize_Save(ar);
}

int CKVItem::Serialize_New(CBXArchive& ar)
{
    return ar.IsLoading() ? Serialize_Load(ar) : 1;
}

int CKVItem::Serialize_Load(CBXArchive&)
{
    return -1;
}

int CKVItem::Serialize_Save(CBXArchive&)
{
    return -1;
}

int CKVItem::Serialize_Load_New(CBXArchive&)
{
    return -1;
}

void CKVItem::Copy(CKVObject* source, const char*, int flag)
{
    if (!source || source->GetType() != KV_TYPE_ITEM) return;
    CKVObject::Copy(source, flag);
}
