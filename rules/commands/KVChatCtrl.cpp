#include "rules/commands/KVChatCtrl.h"

CKVChatCtrl* CKVChatCtrl::m_pKVChatCtrl = nullptr;

CKVChatCtrl::CKVChatCtrl()
{
    if (!m_pKVChatCtrl) m_pKVChatCtrl = this;
}

CKVChatCtrl::~CKVChatCtrl()
{
    m_pKVChatCtrl = nullptr;
}

void CKVChatCtrl::ChatSystemMsg(SBroadcastMessage*, const char16_t*, int, DWORD) {}
