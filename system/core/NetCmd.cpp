#include "system/core/NetCmd.h"

#include <cstring>

SNetCmd::SNetCmd(const SNetCmd& other) : m_nCmdID(other.m_nCmdID)
{
    SetBuf(other.m_pBuf, other.m_dwBufSize);
}

SNetCmd& SNetCmd::operator=(const SNetCmd& other)
{
    if (this != &other)
    {
        m_nCmdID = other.m_nCmdID;
        SetBuf(other.m_pBuf, other.m_dwBufSize);
    }
    return *this;
}

SNetCmd::~SNetCmd()
{
    DeleteBuf();
}

void SNetCmd::Cleanup()
{
    m_nCmdID = -1;
    DeleteBuf();
}

void SNetCmd::SetBuf(const void* data, DWORD size)
{
    if (size != m_dwBufSize)
    {
        DeleteBuf();
        if (size > 0) m_pBuf = new BYTE[size];
        m_dwBufSize = size;
    }
    if (size > 0)
    {
        if (data)
            std::memcpy(m_pBuf, data, size);
        else
            std::memset(m_pBuf, 0, size);
    }
}

void SNetCmd::DeleteBuf()
{
    delete[] m_pBuf;
    m_pBuf = nullptr;
    m_dwBufSize = 0;
}
