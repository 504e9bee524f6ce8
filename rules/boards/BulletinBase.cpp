#include "rules/boards/BulletinBase.h"

#include <cstdio>

#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

namespace
{
const char* const kBulletinSource = "KVBulletin";
constexpr uint32_t kBulletinFileStep = 1024;
}  // namespace

void SerializeBoardText(CBXArchive& ar, std::u16string& text)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint32_t>(text.size());
        if (!text.empty()) ar.Write(text.data(), static_cast<uint32_t>(text.size() * 2));
        return;
    }
    uint32_t length = 0;
    ar >> length;
    ArchiveCheckLeft(ar, length, 2);
    std::u16string read(length, u'\0');
    if (length) ar.Read(read.data(), length * 2);
    text = std::move(read);
}

CBulletinBase::CBulletinBase() = default;

CBulletinBase::CBulletinBase(const CBulletinBase& other)
    : CSendInfoBase(other), m_dwID(other.m_dwID), m_strInfo(other.m_strInfo)
{
}

CBulletinBase& CBulletinBase::operator=(const CBulletinBase& other)
{
    if (this == &other) return *this;
    CSendInfoBase::operator=(other);
    m_dwID = other.m_dwID;
    m_strInfo = other.m_strInfo;
    return *this;
}

CBulletinBase::~CBulletinBase() = default;

int CBulletinBase::Serialize(CBXArchive& ar, DWORD flags)
{
    const bool file = (flags & SERIALIZE_FILE) != 0;
    if (ar.IsStoring())
    {
        if (file) ar << BASE_VERSION;
        ar << m_dwID;
        if (file) SerializeBoardText(ar, m_strInfo);
        return 1;
    }
    DWORD version = 0;
    if (file) ar >> version;
    ar >> m_dwID;
    if (file) SerializeBoardText(ar, m_strInfo);
    return 1;
}

std::string CBulletinBase::EntryPath(const char* folder, DWORD id)
{
    char path[512];
    std::snprintf(path, sizeof(path), "%s\\Bulletin_%u", folder ? folder : "", id);
    return path;
}

int CBulletinBase::Load(const char* folder)
{
    const std::string path = EntryPath(folder, m_dwID);
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!files || !files->IsHaveFile(path.c_str())) return 0;
    CBXMemoryFile file;
    if (FAILED(file.Create(kBulletinFileStep, kBulletinFileStep))) return 1;
    if (FAILED(files->LoadFile(path.c_str(), file, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA))) return 1;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        Serialize(ar, SERIALIZE_FILE);
    }
    catch (...)
    {
        OutputBadlyError(0xE0010000, kBulletinSource, __LINE__,
                         "CBulletinBase::Load():Serialize：加载公告（%s）时失败: 异常", path.c_str());
        return 0;
    }
    return 1;
}

int CBulletinBase::Save(const char* folder)
{
    const std::string path = EntryPath(folder, m_dwID);
    CBXMemoryFile file;
    try
    {
        if (FAILED(file.Create(kBulletinFileStep, kBulletinFileStep)))
            throw CBXArchiveException(CBXArchiveException::writeFailed);
        CBXArchive ar(&file, CBXArchive::store);
        Serialize(ar, SERIALIZE_FILE);
        ar.Close();
    }
    catch (...)
    {
        OutputError(0xE0010000, kBulletinSource, __LINE__, "CBulletinBase::Save()：存储公告（%s）时失败", path.c_str());
        return 0;
    }
    if (CNetFileMng* files = CNetFileMng::m_pNetFileMng)
        files->SaveFile(path.c_str(), file, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA);
    return 1;
}

int CBulletin::Serialize(CBXArchive& ar, DWORD flags)
{
    CBulletinBase::Serialize(ar, flags);
    const bool file = (flags & SERIALIZE_FILE) != 0;
    if (ar.IsStoring())
    {
        if (file) ar << BULLETIN_VERSION;
    }
    else if (file)
    {
        DWORD version = 0;
        ar >> version;
    }
    SerializeBoardText(ar, m_strAuthor);
    SerializeBoardText(ar, m_strDate);
    return 1;
}
