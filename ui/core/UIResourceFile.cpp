#include "ui/core/UIResourceFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "system/core/PathMng.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/cfile.h"
#include "win32/crt.h"

namespace
{
uint32_t ReadLayoutU32(const std::vector<uint8_t>& bytes, uint64_t offset)
{
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Where the blocks of a checked file start.
struct SLayoutBlocks
{
    uint32_t tiles = 0;
    uint32_t classes = 0;
    uint32_t dialogs = 0;
    uint64_t classOffset = 0;
    uint64_t dialogOffset = 0;
};

// Whether every block of the file lies inside it, within the limits.
bool CheckLayoutBlocks(const std::vector<uint8_t>& bytes, SLayoutBlocks& out)
{
    const uint64_t length = bytes.size();
    out.tiles = ReadLayoutU32(bytes, 12);
    out.classes = ReadLayoutU32(bytes, 16);
    out.dialogs = ReadLayoutU32(bytes, 20);
    if (out.tiles > CUIResourceFile::kMaxTiles) return false;
    uint64_t offset = CUIResourceFile::kHeaderSize + uint64_t{out.tiles} * CUIResourceFile::kTileRecordSize;
    out.classOffset = offset;
    offset += uint64_t{out.classes} * sizeof(SUICtrlClassRecord);
    if (offset > length) return false;
    out.dialogOffset = offset;
    for (uint32_t i = 0; i < out.dialogs; ++i)
    {
        if (offset + sizeof(SUIDlgRecord) > length) return false;
        const uint32_t count = ReadLayoutU32(bytes, offset);
        offset += sizeof(SUIDlgRecord);
        if (count > CUIResourceFile::kMaxCtrls) return false;
        offset += uint64_t{count} * sizeof(SUICtrlRecord);
        if (offset > length) return false;
    }
    return true;
}
}  // namespace

CUIResourceFile::CUIResourceFile()
{
    s_pUIResourceFile = this;
    m_NameIndex.m_bSort = 1;
    m_NameIndex.m_pfnCmp = &CompareNames;
}

CUIResourceFile::~CUIResourceFile()
{
    FreeDialogs();
    delete[] m_pClasses;
    if (s_pUIResourceFile == this) s_pUIResourceFile = nullptr;
}

int CUIResourceFile::CompareNames(const SNameNode* a, const SNameNode* b)
{
    if (!a->pName || !b->pName) return 0;
    return _stricmp(a->pName, b->pName);
}

void CUIResourceFile::FreeDialogs()
{
    for (DWORD i = 0; i < m_dwDialogCount; ++i) delete[] m_pDialogs[i].pCtrls;
    delete[] m_pDialogs;
    m_pDialogs = nullptr;
    m_dwDialogCount = 0;
    m_NameIndex.m_nCount = 0;
}

void CUIResourceFile::Release()
{
    FreeDialogs();
    m_bLoaded = 0;
}

int CUIResourceFile::LoadUIResourceFile()
{
    const std::string path = std::string(g_PathMng.GetProfilePath()) + "UIResource.dat";
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return 0;
    return ParseUIResourceFile(file);
}

int CUIResourceFile::ParseUIResourceFile(CFile& file)
{
    m_bLoaded = 1;
    const ULONGLONG length = file.GetLength();
    std::vector<uint8_t> bytes;
    SLayoutBlocks blocks;
    bool ok = length >= kHeaderSize && length <= 0xFFFFFFFFull && file.SeekToBegin() == 0;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(length));
        ok = file.Read(bytes.data(), static_cast<UINT>(length)) == length && ReadLayoutU32(bytes, 4) == length &&
             CheckLayoutBlocks(bytes, blocks);
    }
    if (!ok)
    {
        FreeDialogs();
        return 0;
    }

    // Tiles: read once into the driver; a later parse leaves its table as it is.
    if (!m_bTilesLoaded && CUIDriver::s_pDriver && file.Seek(kHeaderSize, CFile::begin) == kHeaderSize)
        if (CUIDriver::s_pDriver->LoadFile(file, blocks.tiles)) m_bTilesLoaded = 1;

    if (blocks.classes != m_dwClassCount)
    {
        delete[] m_pClasses;
        m_pClasses = new (std::nothrow) SUICtrlClassRecord[blocks.classes];
        m_dwClassCount = m_pClasses ? blocks.classes : 0;
    }
    if (m_pClasses && m_dwClassCount)
        std::memcpy(m_pClasses, bytes.data() + blocks.classOffset, sizeof(SUICtrlClassRecord) * m_dwClassCount);

    FreeDialogs();
    if (blocks.dialogs)
    {
        m_pDialogs = new (std::nothrow) SUIDialogLayout[blocks.dialogs];
        if (!m_pDialogs) return 0;
        m_dwDialogCount = blocks.dialogs;
    }
    uint64_t offset = blocks.dialogOffset;
    for (DWORD i = 0; i < m_dwDialogCount; ++i)
    {
        SUIDialogLayout& dlg = m_pDialogs[i];
        std::memcpy(&dlg.head, bytes.data() + offset, sizeof(SUIDlgRecord));
        offset += sizeof(SUIDlgRecord);
        const DWORD count = dlg.head.dwCtrlCount;
        if (count >= 1) dlg.pCtrls = new (std::nothrow) SUICtrlRecord[count];
        if (dlg.pCtrls)
            std::memcpy(dlg.pCtrls, bytes.data() + offset, sizeof(SUICtrlRecord) * count);
        else
            dlg.head = SUIDlgRecord{};
        offset += uint64_t{count} * sizeof(SUICtrlRecord);
        // Names are 32 bytes whether terminated or not.
        std::memcpy(dlg.szName, dlg.head.szName, sizeof(dlg.head.szName));
        dlg.szName[sizeof(dlg.head.szName)] = 0;
        SNameNode node{dlg.szName, static_cast<int>(i)};
        m_NameIndex.Insert(m_NameIndex.m_nCount, &node);
    }
    return 1;
}

int CUIResourceFile::FindUILayoutByName(const char* name)
{
    if (!name) return -1;
    if (!m_bLoaded) LoadUIResourceFile();
    SNameNode key{name, -1};
    const int at = m_NameIndex.Find(&key, 0, m_NameIndex.m_nCount - 1);
    if (at < 0) return -1;
    // Of equal names the first in the file.
    int best = m_NameIndex.GetAt(at)->nIndex;
    for (int i = at - 1; i >= 0 && CompareNames(m_NameIndex.GetAt(i), &key) == 0; --i)
        best = std::min(best, m_NameIndex.GetAt(i)->nIndex);
    for (int i = at + 1; i < m_NameIndex.m_nCount && CompareNames(m_NameIndex.GetAt(i), &key) == 0; ++i)
        best = std::min(best, m_NameIndex.GetAt(i)->nIndex);
    return best;
}

const SUIDialogLayout& CUIResourceFile::GetDialog(int index) const
{
    if (index < 0 || static_cast<DWORD>(index) >= m_dwDialogCount) return m_EmptyDialog;
    return m_pDialogs[index];
}

const SUICtrlClassRecord& CUIResourceFile::GetCtrlClass(DWORD number) const
{
    if (number == 0 || number > m_dwClassCount || !m_pClasses) return m_EmptyClass;
    return m_pClasses[number - 1];
}
