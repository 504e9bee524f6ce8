#include "rules/records/ActivityInfo.h"

CActivityInfo* CCurrencyActivityInfoMng::Find(int32_t contentID) const
{
    const auto it = m_Records.find(contentID);
    return it == m_Records.end() ? nullptr : it->second.get();
}
