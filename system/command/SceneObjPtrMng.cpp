#include "system/command/SceneObjPtrMng.h"

#include "base/log/ErrorReport.h"
#include "system/command/CRIDTable.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr uint32_t kPtrMngInsert = 0;
constexpr uint32_t kPtrMngRemove = 1;
}  // namespace

bool CSceneObjPtrMng::Insert(DWORD crid, CSceneObj* obj)
{
    if (!obj) return false;
    if (m_nImmediate != 0)
    {
        m_listPending.emplace_back(crid, kPtrMngInsert);
        return true;
    }
    return m_mapObjs.emplace(crid, obj).second;
}

bool CSceneObjPtrMng::Remove(DWORD crid)
{
    if (m_nImmediate == 0) return m_mapObjs.erase(crid) != 0;
    m_listPending.emplace_back(crid, kPtrMngRemove);
    auto it = m_mapObjs.find(crid);
    if (it != m_mapObjs.end()) it->second = nullptr;
    return true;
}

void CSceneObjPtrMng::EnableImmediate(int bEnable)
{
    if (!bEnable)
    {
        --m_nImmediate;
        return;
    }
    if (++m_nImmediate == 0) ApplyInsertAndRemove();
}

void CSceneObjPtrMng::ApplyInsertAndRemove()
{
    for (const auto& [crid, op] : m_listPending)
    {
        if (op == kPtrMngRemove)
        {
            m_mapObjs.erase(crid);
            continue;
        }
        CCommandReceiver* cr = g_CRTable.GetSafeCmdReceiver(crid);
        if (!cr)
        {
            OutputError(0xE0010000u, "SceneObjPtrMng", __LINE__,
                        "CSceneObjPtrMng::GetNextAssoc()：存入对象到map表时，由CRID=%d读取到的对象为NULL",
                        static_cast<int>(crid));
            continue;
        }
        m_mapObjs[crid] = dynamic_cast<CSceneObj*>(cr);
    }
    m_listPending.clear();
}
