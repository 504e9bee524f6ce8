// Writing and logging one compound outcome.
#include "rules/items/checks/CompoundOutcomeWriter.h"

#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kCompoundOperaLog = 10024;
}

void CCompoundOutcomeWriter::Give(DWORD id, int copies, int count)
{
    if (m_pResults)
        for (int i = 0; i < copies && i < COMPOUND_OUTCOME_SLOTS; ++i) m_pResults[i] = id;
    m_nResultCount = count < 0 ? copies : count;
    m_dwLogged = id;
}

void CCompoundOutcomeWriter::GiveList(std::initializer_list<DWORD> ids, int count)
{
    int i = 0;
    for (DWORD id : ids)
    {
        if (m_pResults && i < COMPOUND_OUTCOME_SLOTS) m_pResults[i] = id;
        ++i;
    }
    m_nResultCount = count;
    if (ids.size() > 0) m_dwLogged = *ids.begin();
}

void CCompoundOutcomeWriter::Keep(DWORD id)
{
    if (m_pKeepList) m_pKeepList[0] = id;
}

void CCompoundOutcomeWriter::Log(int line) const
{
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(kCompoundOperaLog), ThisPlayer(), m_dwLogged,
                                   "KVCheckFunc", line, 0);
}
