#pragma once
// Custom portraits: picture files a player brings in, imported into a portrait index library
// that the caller owns, and portrait textures in the system's portrait texture manager (ids
// below 10000) or in a run-time texture manager of the portrait manager's own (10000 up).
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests and a fuzz target reach it.

#include <cstdint>
#include <memory>

#include "win32/types.h"

class CIndexLib;
class CTextureMng;

struct CUSTOM_PORTRAIT_HEADER
{
    uint32_t dwValue[8] = {};
};
static_assert(sizeof(CUSTOM_PORTRAIT_HEADER) == 32);

class CPortraitMng
{
public:
    static constexpr DWORD RUNTIME_ID_BASE = 10000;
    static constexpr int FILE_PATH_SIZE = 520;

    CPortraitMng();
    ~CPortraitMng();
    CPortraitMng(const CPortraitMng&) = delete;
    CPortraitMng& operator=(const CPortraitMng&) = delete;

    // Built, with a new run-time texture manager (null when that allocation fails); 0. The
    // run-time manager takes imports once its index is started (GetRuntimeTexMng()->Create).
    int Build();
    int IsBuilt() const { return m_bBuilt; }
    CTextureMng* GetRuntimeTexMng() const { return m_pRuntimeTexMng.get(); }

    // Below 10000 the system's portrait manager and the id itself; else the run-time manager
    // and id - 10000.
    void GetTextureMngByID(DWORD& index, CTextureMng*& manager, DWORD id) const;
    // The run-time manager's import of the file as item `id`; E_FAIL without the manager.
    HRESULT ImportToRuntimeLib(const char* file, DWORD id);
    // Every item of the run-time manager removed (with their files).
    void RemoveAllRuntimeTex();
    void Release() { RemoveAllRuntimeTex(); }

    // The new id of the imported file, or 0 when the library refuses it.
    DWORD Import(const char* file, CIndexLib* lib);
    HRESULT Remove(DWORD id, CIndexLib* lib);
    HRESULT RemoveAllPortrait(CIndexLib* lib);
    // The library's index of the id; 0xFFFFFFFF when unknown.
    DWORD GetPortraitIndex(DWORD id, CIndexLib* lib) const;
    // The item's file path into `buffer` (at least FILE_PATH_SIZE bytes); empty when unknown.
    HRESULT GetPortiaitFile(char* buffer, DWORD id, CIndexLib* lib) const;
    HRESULT GetPortiaitFileByIndex(char* buffer, DWORD index, CIndexLib* lib) const;

private:
    int m_bBuilt = 0;
    std::unique_ptr<CTextureMng> m_pRuntimeTexMng;
};
