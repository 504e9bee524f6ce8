#include "rules/records/KVPurposeMng.h"

CKVPurposeMng* CKVPurposeMng::m_pKVPurposeMng = nullptr;

CKVPurposeMng* GetKVPurposeMng()
{
    return CKVPurposeMng::m_pKVPurposeMng;
}
