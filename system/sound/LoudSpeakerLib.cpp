#include "system/sound/LoudSpeakerLib.h"

#include <new>
#include <string>

#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/core/RunLog.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

CLoudSpeakerLib* CLoudSpeakerLib::s_pLoudSpeakerLib = nullptr;

SLoudSpeaker& SLoudSpeaker::operator=(const SLoudSpeaker& other)
{
    m_dwSndBoxID = other.m_dwSndBoxID;
    m_nPlayType = other.m_nPlayType;
    m_nPlayRange = other.m_nPlayRange;
    m_nMaxInterval = other.m_nMaxInterval;
    m_nMinInterval = other.m_nMinInterval;
    m_nMaxLoop = other.m_nMaxLoop;
    m_nMinLoop = other.m_nMinLoop;
    return *this;
}

void SLoudSpeaker::Release()
{
    m_dwSndBoxID = 0xFFFFFFFF;
    m_nPlayType = 0;
    m_nPlayRange = 0;
    m_nMaxInterval = -1;
    m_nMinInterval = -1;
    m_nMaxLoop = 0;
    m_nMinLoop = 0;
}

HRESULT SLoudSpeaker::Serialize(CBXArchive& ar, int bSave)
{
    try
    {
        if (bSave)
        {
            ar << static_cast<uint32_t>(0) << m_dwSndBoxID << m_nPlayType << m_nPlayRange << m_nMaxInterval
               << m_nMinInterval << m_nMaxLoop << m_nMinLoop;
            return S_OK;
        }
        if (!ar.IsLoading()) return E_FAIL;
        Cleanup();
        uint32_t version = 0;
        ar >> version >> m_dwSndBoxID >> m_nPlayType >> m_nPlayRange >> m_nMaxInterval >> m_nMinInterval >>
            m_nMaxLoop >> m_nMinLoop;
    }
    catch (const CBXArchiveException&)
    {
        if (!bSave) Cleanup();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT SLoudSpeaker::Serialize(const char* path, int bSave)
{
    if (!path) return E_FAIL;
    if (!bSave) Cleanup();
    CFile file;
    const UINT flags =
        bSave ? (CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) : (CFile::modeRead | CFile::typeBinary);
    if (!file.Open(path, flags))
    {
        MirvaneSaveLog("error: cannot write to file <%s>!", path);
        return E_FAIL;
    }
    try
    {
        CArchive ar(&file, bSave ? CArchive::store : CArchive::load, 4096);
        if (bSave)
        {
            ar << static_cast<DWORD>(0) << m_dwSndBoxID << m_nPlayType << m_nPlayRange << m_nMaxInterval
               << m_nMinInterval << m_nMaxLoop << m_nMinLoop;
            ar.Close();
            return S_OK;
        }
        DWORD version = 0;
        ar >> version >> m_dwSndBoxID >> m_nPlayType >> m_nPlayRange >> m_nMaxInterval >> m_nMinInterval >>
            m_nMaxLoop >> m_nMinLoop;
    }
    catch (const CArchiveException&)
    {
        if (!bSave) Cleanup();
        return E_FAIL;
    }
    return S_OK;
}

void SLoudSpeaker::OnInitFromFile(const char* folder)
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    if (SUCCEEDED(Serialize(path.c_str(), 0))) SetLoaded(1);
}

void SLoudSpeaker::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibItemFromMemory(*this, data, size, [this](CBXArchive& ar) { Serialize(ar, 0); });
}

void SLoudSpeaker::OnUpdateToFile(const char* folder) const
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    const_cast<SLoudSpeaker*>(this)->Serialize(path.c_str(), 1);
}

// ---- the library ----

CLoudSpeakerLib::CLoudSpeakerLib()
{
    if (!s_pLoudSpeakerLib) s_pLoudSpeakerLib = this;
}

CLoudSpeakerLib::~CLoudSpeakerLib()
{
    if (s_pLoudSpeakerLib == this) s_pLoudSpeakerLib = nullptr;
    CleanUp();
}

HRESULT CLoudSpeakerLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SLoudSpeaker;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CLoudSpeakerLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete static_cast<SLoudSpeaker*>(pItem);
    pItem = nullptr;
}

SLoudSpeaker* CLoudSpeakerLib::GetLoudSpeaker(DWORD id) const
{
    return IdxLibGetItem<SLoudSpeaker>(*this, id, nullptr);
}

SLoudSpeaker* CLoudSpeakerLib::GetLoudSpeakerByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SLoudSpeaker>(*this, index, nullptr);
}

SLoudSpeaker* CLoudSpeakerLib::GetSafeLoudSpeaker(DWORD id)
{
    return IdxLibGetSafeItem<SLoudSpeaker>(*this, id, nullptr);
}

SLoudSpeaker* CLoudSpeakerLib::GetSafeLoudSpeakerByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<SLoudSpeaker>(*this, index, nullptr);
}
