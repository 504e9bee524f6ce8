#include "system/command/ObjBuilder.h"

#include "base/log/ErrorReport.h"
#include "system/actor/ActorLib.h"
#include "system/actor/libs/HeroMng.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"

CObjBuilder* CObjBuilder::m_pObjBuilder = nullptr;

namespace
{
constexpr DWORD kMaxBuilderScene = 1000000000u;
constexpr DWORD kNoCRID = 0xFFFFFFFFu;
constexpr int kClientKvID = 100;
}  // namespace

CObjBuilder::CObjBuilder()
{
    if (!m_pObjBuilder) m_pObjBuilder = this;
}

CObjBuilder::~CObjBuilder()
{
    if (m_pObjBuilder == this) m_pObjBuilder = nullptr;
}

HRESULT CObjBuilder::NewActor(CSceneObj*& obj, SActorAttrib* attrib)
{
    const HRESULT hr = NewObj(obj, attrib ? attrib->m_nObjType : -1);
    if (SUCCEEDED(hr) && obj) obj->SetAttrib(attrib);
    return hr;
}

void CObjBuilder::Discard(CSceneObj*& obj)
{
    if (obj) DeleteObj(obj);
    obj = nullptr;
}

HRESULT CObjBuilder::Made(CSceneObj*& obj, HRESULT hr)
{
    if (SUCCEEDED(hr) && obj) return hr;
    Discard(obj);
    return FAILED(hr) ? hr : E_FAIL;
}

HRESULT CObjBuilder::BuildOrDiscard(CSceneObj*& obj)
{
    const HRESULT hr = obj->Build();
    if (FAILED(hr)) Discard(obj);
    return hr;
}

HRESULT CObjBuilder::CreateRegistered(CSceneObj*& obj, int nObjType, SActorAttrib* attrib, DWORD dwSceneIndex)
{
    obj = nullptr;
    const ENUM_CMDRECEIVER_TYPE type = GetCRTypeByObjType(nObjType);
    if (type == CRUNIT_TYPE_KV) return E_FAIL;
    if (type == CRUNIT_TYPE_GS && dwSceneIndex > kMaxBuilderScene) return E_FAIL;
    HRESULT hr = Made(obj, attrib ? NewActor(obj, attrib) : NewObj(obj, nObjType));
    if (FAILED(hr)) return hr;
    const DWORD crid = type == CRUNIT_TYPE_GS ? g_CRTable.AddCmdReceiver_TypeGS_GenID(obj, dwSceneIndex)
                                              : g_CRTable.AddCmdReceiver_TypeClient_GenID(obj);
    if (crid == kNoCRID)
    {
        Discard(obj);
        return E_FAIL;
    }
    return BuildOrDiscard(obj);
}

HRESULT CObjBuilder::CreateObj(CSceneObj*& obj, int nObjType, DWORD dwSceneIndex)
{
    return CreateRegistered(obj, nObjType, nullptr, dwSceneIndex);
}

HRESULT CObjBuilder::CreateActor(CSceneObj*& obj, SActorAttrib* attrib, DWORD dwSceneIndex)
{
    obj = nullptr;
    if (!attrib) return E_FAIL;
    return CreateRegistered(obj, attrib->m_nObjType, attrib, dwSceneIndex);
}

HRESULT CObjBuilder::CreateActor(CSceneObj*& obj, const char* name, DWORD dwSceneIndex)
{
    obj = nullptr;
    CActorLib* lib = CActorLib::GetActorLib();
    return CreateActor(obj, lib ? lib->FindActorAttrib(name) : nullptr, dwSceneIndex);
}

HRESULT CObjBuilder::CreateActor(CSceneObj*& obj, DWORD dwActorID, DWORD dwSceneIndex)
{
    obj = nullptr;
    CActorLib* lib = CActorLib::GetActorLib();
    return CreateActor(obj, lib ? lib->GetSafeActorAttrib(dwActorID) : nullptr, dwSceneIndex);
}

HRESULT CObjBuilder::CreateHero(CSceneObj*& obj, DWORD dwHeroID, int n)
{
    obj = nullptr;
    CHeroMng* mng = CHeroMng::GetHeroMng();
    SHeroAttrib* attrib = mng ? mng->GetHeroAttrib(dwHeroID) : nullptr;
    if (!attrib) return E_FAIL;
    HRESULT hr = Made(obj, NewHero(obj, attrib, n));
    if (FAILED(hr)) return hr;
    return BuildOrDiscard(obj);
}

HRESULT CObjBuilder::CreateStandInActorInGS(CSceneObj*& obj, DWORD dwActorID, int nKvID)
{
    obj = nullptr;
    if (dwActorID == kNoCRID) return E_FAIL;
    CActorLib* lib = CActorLib::GetActorLib();
    SActorAttrib* attrib = lib ? lib->GetSafeActorAttrib(dwActorID) : CActorLib::GetDefaultAttib();
    if (!attrib) return E_FAIL;
    if (GetCRTypeByObjType(attrib->m_nObjType) != CRUNIT_TYPE_KV)
    {
        OutputError(0x50010002u, "ObjBuilder", __LINE__,
                    "要 CreateStandInActorInGS() 创建的角色ID不是一个纯逻辑对象的SActorAttrib! ActorID = %u!",
                    dwActorID);
        return E_FAIL;
    }
    HRESULT hr = Made(obj, NewActor(obj, attrib));
    if (FAILED(hr)) return hr;
    if (g_CRTable.AddCmdReceiver_TypeKv_GenID(obj, nKvID) == kNoCRID)
    {
        Discard(obj);
        return E_FAIL;
    }
    return BuildOrDiscard(obj);
}

HRESULT CObjBuilder::CreateStandInActorInGSByObjType(CSceneObj*& obj, int nObjType, int nKvID)
{
    obj = nullptr;
    HRESULT hr = Made(obj, NewObj(obj, nObjType));
    if (FAILED(hr)) return hr;
    if (g_CRTable.AddCmdReceiver_TypeKv_GenID(obj, nKvID) == kNoCRID)
    {
        Discard(obj);
        return E_FAIL;
    }
    return BuildOrDiscard(obj);
}

HRESULT CObjBuilder::CreateStandInActorInClient(CSceneObj*& obj, DWORD dwActorID, DWORD dwCRID)
{
    obj = nullptr;
    CActorLib* lib = CActorLib::GetActorLib();
    SActorAttrib* attrib = lib ? lib->GetSafeActorAttrib(dwActorID) : nullptr;
    if (!attrib) return E_FAIL;
    HRESULT hr = Made(obj, NewObj(obj, attrib->m_nObjType));
    if (FAILED(hr)) return hr;
    const bool multiThread = g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT &&
                             g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer &&
                             attrib->m_dwActorFigureID != 0xFFFFFFFFu;
    obj->SetMultiThreadLoad(multiThread ? 1 : 0);
    hr = g_CRTable.AddCmdReceiverWithSpecifiedID(obj, dwCRID);
    if (FAILED(hr))
    {
        Discard(obj);
        return hr;
    }
    hr = BuildOrDiscard(obj);
    if (SUCCEEDED(hr)) obj->SetAttrib(attrib);
    return hr;
}

HRESULT CObjBuilder::CreateStandInActorInClientByObjType(CSceneObj*& obj, int nObjType, DWORD dwCRID)
{
    obj = nullptr;
    HRESULT hr = Made(obj, NewObj(obj, nObjType));
    if (FAILED(hr)) return hr;
    hr = g_CRTable.AddCmdReceiverWithSpecifiedID(obj, dwCRID);
    if (FAILED(hr))
    {
        Discard(obj);
        return hr;
    }
    return BuildOrDiscard(obj);
}

HRESULT CObjBuilder::CreateActorInClient(CSceneObj*& obj, DWORD dwActorID, DWORD dwSceneIndex)
{
    obj = nullptr;
    CActorLib* lib = CActorLib::GetActorLib();
    SActorAttrib* attrib = lib ? lib->GetSafeActorAttrib(dwActorID) : nullptr;
    if (!attrib) return E_FAIL;
    const ENUM_CMDRECEIVER_TYPE type = GetCRTypeByObjType(attrib->m_nObjType);
    if (type == CRUNIT_TYPE_GS && dwSceneIndex > kMaxBuilderScene) return E_FAIL;
    HRESULT hr = Made(obj, NewObj(obj, attrib->m_nObjType));
    if (FAILED(hr)) return hr;
    switch (type)
    {
        case CRUNIT_TYPE_GS:
            g_CRTable.AddCmdReceiver_TypeGS_GenID(obj, dwSceneIndex);
            break;
        case CRUNIT_TYPE_CLIENT:
            g_CRTable.AddCmdReceiver_TypeClient_GenID(obj);
            break;
        default:
            g_CRTable.AddCmdReceiver_TypeKv_GenID(obj, kClientKvID);
            break;
    }
    hr = BuildOrDiscard(obj);
    if (SUCCEEDED(hr)) obj->SetAttrib(attrib);
    return hr;
}
