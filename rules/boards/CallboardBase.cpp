#include "rules/boards/CallboardBase.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/boards/BulletinBase.h"
#include "rules/boards/Reward.h"

namespace
{
const char* const kBoardSource = "KVBulletin";
constexpr uint32_t kBoardFileStep = 4096;
constexpr DWORD kBoardIndexVersion = 0;
}  // namespace

template <class T>
CCallboardBase<T>::CCallboardBase() = default;

template <class T>
CCallboardBase<T>::CCallboardBase(const CCallboardBase& other) = default;

template <class T>
CCallboardBase<T>& CCallboardBase<T>::operator=(const CCallboardBase& other) = default;

template <class T>
CCallboardBase<T>::~CCallboardBase() = default;

template <class T>
void CCallboardBase<T>::SetBulletinCount(unsigned count)
{
    m_Entries.resize(count);
}

template <class T>
T* CCallboardBase<T>::GetBulletinByIndex(int index)
{
    if (index < 0 || index >= GetBulletinCount()) return nullptr;
    return &m_Entries[static_cast<size_t>(index)];
}

template <class T>
int CCallboardBase<T>::GetBulletinIndex(DWORD id) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i] == id) return static_cast<int>(i);
    return -1;
}

template <class T>
T* CCallboardBase<T>::GetBulletinByID(DWORD id)
{
    return GetBulletinByIndex(GetBulletinIndex(id));
}

template <class T>
int CCallboardBase<T>::UpdateBulletinInfo(DWORD id, const char16_t* info)
{
    T* entry = GetBulletinByID(id);
    if (!entry) return 0;
    entry->SetInfo(info);
    entry->Save(m_strFolder.c_str());
    return 1;
}

template <class T>
DWORD CCallboardBase<T>::AddBulletin(T& entry, DWORD flags)
{
    const bool persist = (flags & PERSIST) != 0;
    if (persist)
    {
        entry.SetID(m_dwNextID);
        m_dwNextID = m_dwNextID + 1 >= ID_WRAP ? 0 : m_dwNextID + 1;
    }
    m_Entries.push_back(entry);
    if (persist)
    {
        m_Entries.back().Save(m_strFolder.c_str());
        Save();
    }
    return entry.GetID();
}

template <class T>
int CCallboardBase<T>::DeleteBulletin(DWORD id, DWORD flags)
{
    const int index = GetBulletinIndex(id);
    if (index < 0) return 0;
    if (flags & PERSIST)
    {
        if (CNetFileMng* files = CNetFileMng::m_pNetFileMng)
            files->DeleteSaveFile(CBulletinBase::EntryPath(m_strFolder.c_str(), id).c_str());
    }
    m_Entries.erase(m_Entries.begin() + index);
    return 1;
}

template <class T>
int CCallboardBase<T>::DeleteBulletin(int index, DWORD flags)
{
    if (index < 0 || index >= GetBulletinCount()) return 0;
    return DeleteBulletin(m_Entries[static_cast<size_t>(index)].GetID(), flags);
}

template <class T>
void CCallboardBase<T>::Clean()
{
    m_Entries.clear();
    m_dwNextID = 0;
}

template <class T>
std::string CCallboardBase<T>::IndexPath() const
{
    return m_strFolder + "\\Index.use";
}

template <class T>
int CCallboardBase<T>::Load(const char* folder)
{
    if (!folder || !*folder) return 0;
    m_strFolder = folder;
    const std::string path = IndexPath();
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files || !files->IsHaveFile(path.c_str())) return 0;
    CBXMemoryFile file;
    if (SUCCEEDED(file.Create(kBoardFileStep, kBoardFileStep)) &&
        SUCCEEDED(files->LoadFile(path.c_str(), file, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA)))
    {
        try
        {
            CBXArchive ar(&file, CBXArchive::load);
            Serialize(ar);
        }
        catch (...)
        {
            OutputBadlyError(0xE0010000, kBoardSource, __LINE__, "加载公告板(%s)时失败", m_strFolder.c_str());
            Clean();
            return 0;
        }
    }
    for (size_t i = 0; i < m_Entries.size();)
    {
        if (m_Entries[i].Load(m_strFolder.c_str()))
            ++i;
        else
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return 1;
}

template <class T>
int CCallboardBase<T>::Save()
{
    CBXMemoryFile file;
    try
    {
        if (FAILED(file.Create(kBoardFileStep, kBoardFileStep)))
            throw CBXArchiveException(CBXArchiveException::writeFailed);
        CBXArchive ar(&file, CBXArchive::store);
        Serialize(ar);
        ar.Close();
    }
    catch (...)
    {
        OutputError(0xE0010000, kBoardSource, __LINE__, "存储公告板(%s)时失败", m_strFolder.c_str());
        return 0;
    }
    if (CNetFileMng* files = CNetFileMng::m_pNetFileMng)
        files->SaveFile(IndexPath().c_str(), file, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    return 1;
}

template <class T>
int CCallboardBase<T>::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kBoardIndexVersion << m_dwID << m_dwNextID << static_cast<DWORD>(m_Entries.size());
        for (const T& entry : m_Entries) ar << entry.GetID();
        return 1;
    }
    DWORD version = 0;
    DWORD id = 0;
    DWORD next = 0;
    DWORD count = 0;
    ar >> version >> id >> next >> count;
    ArchiveCheckLeft(ar, count, 4);
    std::vector<DWORD> ids(count);
    for (DWORD& entryID : ids) ar >> entryID;
    m_dwID = id;
    m_dwNextID = next;
    SetBulletinCount(count);
    for (size_t i = 0; i < ids.size(); ++i) m_Entries[i].SetID(ids[i]);
    return 1;
}

template class CCallboardBase<CBulletin>;
template class CCallboardBase<CReward>;
