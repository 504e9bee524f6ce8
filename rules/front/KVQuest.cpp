#include "rules/front/KVQuest.h"

CKVQuest::CKVQuest()
{
    SetType(KV_TYPE_QUEST);
}

void CKVQuest::Create()
{
    CKVObject::Create();
}

void CKVQuest::Destroy() {}

int CKVQuest::OnBegin()
{
    return 1;
}

void CKVQuest::OnEnd(int) {}
