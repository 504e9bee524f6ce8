#include "netclient/ClientCharacter.h"

#include "base/packs/ConnectPack.h"

CClientCharacter::CClientCharacter()
{
    InitializeCriticalSection(&m_csRecv);
}

CClientCharacter::~CClientCharacter()
{
    for (char* pack : m_recvChain) DestroyHPack(pack, 1);
    DeleteCriticalSection(&m_csRecv);
}

void CClientCharacter::AppendRecvPack(char* pack)
{
    if (pack) m_recvChain.push_back(pack);
}

char* CClientCharacter::TakeRecvPack()
{
    if (m_recvChain.empty()) return nullptr;
    char* pack = m_recvChain.front();
    m_recvChain.pop_front();
    return pack;
}
