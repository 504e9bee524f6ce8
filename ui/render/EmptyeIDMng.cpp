#include "ui/render/EmptyeIDMng.h"

DWORD CEmptyeIDMng::Pop()
{
    if (m_nTop <= 0 || m_IDs.size() < static_cast<size_t>(m_nTop)) return 0;
    return m_IDs[static_cast<size_t>(--m_nTop)];
}

void CEmptyeIDMng::PushEmtpyID(DWORD id)
{
    const size_t at = static_cast<size_t>(m_nTop);
    if (at < m_IDs.size())
        m_IDs[at] = id;
    else
        m_IDs.push_back(id);
    ++m_nTop;
}

void CEmptyeIDMng::PushEmtpyID(DWORD first, DWORD last)
{
    if (first < last && m_IDs.empty()) m_IDs.resize(last - first);
    for (DWORD id = first;; ++id)
    {
        if (id > last) break;
        PushEmtpyID(id);
        if (id == last) break;
    }
}

void CEmptyeIDMng::ClearAll()
{
    m_nTop = 0;
    decltype(m_IDs)().swap(m_IDs);
}
