#include "system/game/PortraitMng.h"

#include <new>

#include "brelix/IndexLib.h"
#include "system/core/SysGlobals.h"
#include "vantor/TextureMng.h"

CPortraitMng::CPortraitMng() = default;

CPortraitMng::~CPortraitMng() = default;

int CPortraitMng::Build()
{
    m_bBuilt = 1;
    m_pRuntimeTexMng.reset(new (std::nothrow) CTextureMng);
    return 0;
}

void CPortraitMng::GetTextureMngByID(DWORD& index, CTextureMng*& manager, DWORD id) const
{
    if (id < RUNTIME_ID_BASE)
    {
        index = id;
        manager = g_SysGobals.pPortraitTexMng;
        return;
    }
    index = id - RUNTIME_ID_BASE;
    manager = m_pRuntimeTexMng.get();
}

HRESULT CPortraitMng::ImportToRuntimeLib(const char* file, DWORD id)
{
    if (!m_pRuntimeTexMng) return E_FAIL;
    DWORD got = CIndexLib::NONE;
    return m_pRuntimeTexMng->Import(file, &got, id);
}

void CPortraitMng::RemoveAllRuntimeTex()
{
    if (m_pRuntimeTexMng) m_pRuntimeTexMng->RemoveAll(1);
}

DWORD CPortraitMng::Import(const char* file, CIndexLib* lib)
{
    DWORD id = 0;
    if (!lib || FAILED(lib->Import(file, &id))) return 0;
    return id;
}

HRESULT CPortraitMng::Remove(DWORD id, CIndexLib* lib)
{
    return lib ? lib->Remove(id, 1) : E_FAIL;
}

HRESULT CPortraitMng::RemoveAllPortrait(CIndexLib* lib)
{
    return lib ? lib->RemoveAll(1) : E_FAIL;
}

DWORD CPortraitMng::GetPortraitIndex(DWORD id, CIndexLib* lib) const
{
    return lib ? lib->GetIndexFormID(id) : CIndexLib::NONE;
}

HRESULT CPortraitMng::GetPortiaitFile(char* buffer, DWORD id, CIndexLib* lib) const
{
    if (!buffer) return E_FAIL;
    if (!lib)
    {
        buffer[0] = 0;
        return E_FAIL;
    }
    return lib->GetFilePathname(id, buffer, FILE_PATH_SIZE);
}

HRESULT CPortraitMng::GetPortiaitFileByIndex(char* buffer, DWORD index, CIndexLib* lib) const
{
    if (!buffer) return E_FAIL;
    if (!lib)
    {
        buffer[0] = 0;
        return E_FAIL;
    }
    return lib->GetFilePathnameByIndex(index, buffer, FILE_PATH_SIZE);
}
