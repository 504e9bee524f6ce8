#include "brelix/ValueExpositor.h"

#include "win32/crt.h"

void CValueExpositor::RegisterValueName(int value, const char* name)
{
    if (!name) return;
    m_pairs.emplace_back(value, name);
}

int CValueExpositor::GetValueByName(const char* name, int* pFound) const
{
    if (name)
    {
        for (const auto& pair : m_pairs)
            if (_stricmp(pair.second.c_str(), name) == 0)
            {
                if (pFound) *pFound = 1;
                return pair.first;
            }
    }
    if (pFound) *pFound = 0;
    return -1;
}

const char* CValueExpositor::GetNameByValue(int value) const
{
    for (const auto& pair : m_pairs)
        if (pair.first == value) return pair.second.c_str();
    return nullptr;
}
