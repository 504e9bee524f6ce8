#include "rules/front/KVQuest.h"

CKVQuest::CKVQuest()
{
    SetType(KV_TYPE_QUEST);
}
