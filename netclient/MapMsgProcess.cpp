#include "netclient/MapMsgProcess.h"

CMapMsgProcess* CMapMsgProcess::m_pMapMsgProcess = nullptr;

CMapMsgProcess::CMapMsgProcess()
{
    if (!m_pMapMsgProcess) m_pMapMsgProcess = this;
}

CMapMsgProcess::~CMapMsgProcess()
{
    if (m_pMapMsgProcess == this) m_pMapMsgProcess = nullptr;
}

int CMapMsgProcess::Map_Explain(void*, int)
{
    return -1;
}
