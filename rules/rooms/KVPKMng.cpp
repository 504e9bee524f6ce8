#include "rules/rooms/KVPKMng.h"

CKVPKMng* CKVPKMng::m_pKVPKMng = nullptr;

CKVPKMng::CKVPKMng()
{
    if (!m_pKVPKMng) m_pKVPKMng = this;
}

CKVPKMng::~CKVPKMng()
{
    m_pKVPKMng = nullptr;
}

CKVPKMng* GetKVPKMng()
{
    return CKVPKMng::m_pKVPKMng;
}
