#include "system/scene/GridObjFormLib.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "system/scene/GridObjFormLegacy.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
constexpr char kGridObjFormDescription[] =
    "Grid-object form library: the forms of map-unit tags, bound boxes and mesh IDs.";
static_assert(sizeof(kGridObjFormDescription) - 1 == 79);

constexpr uint32_t kGridObjArchiveBuffer = 4096;
constexpr uint32_t kGridObjIDTableSlack = 32;
constexpr uint32_t kNoFormIndex = 0xFFFFFFFFu;

// Bytes of a header's fixed fields after the description (form count and largest ID).
constexpr uint32_t kGridObjHeaderTail = 8;

uint32_t LargestFormID(const std::vector<SGridObjForm>& forms)
{
    uint32_t maxID = 0;
    for (const SGridObjForm& form : forms) maxID = std::max(maxID, form.m_dwID);
    return maxID;
}

// Writes the whole memory file to the path; S_OK only when every byte was written.
HRESULT WriteGridObjMemoryFile(const CBXMemoryFile& mem, const char* path)
{
    CBXFile file;
    const HRESULT hr = file.Open(path, CBXFile::modeWrite);
    if (FAILED(hr)) return hr;
    const uint32_t length = static_cast<uint32_t>(mem.GetLength());
    if (length != 0 && file.Write(mem.GetBuffer(), length) != length) return E_FAIL;
    if (FAILED(file.Flush())) return E_FAIL;
    file.Close();
    return S_OK;
}
}  // namespace

const char* const SGridObjFormHeader::kDefaultDescription = kGridObjFormDescription;

void SGridObjFormHeader::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        m_wVersion = kVersion;
        const uint16_t length = static_cast<uint16_t>(std::min<size_t>(m_strDescription.size(), 0xFFFF));
        ar << m_wVersion << length;
        ar.WriteString(m_strDescription.data(), length);
        ar << m_dwNumForms << m_dwMaxID;
        return;
    }

    uint16_t version = 0;
    ar >> version;
    m_wVersion = version;
    if (version <= 8)
    {
        uint16_t unused = 0, type = 0;
        ar >> unused >> type >> unused;
        m_wType = type;
        char text[256];
        ar.Read(text, sizeof(text));
        const size_t length = strnlen(text, sizeof(text));
        if (length != 0) m_strDescription.assign(text, length);
    }
    else
    {
        uint32_t length = 0;
        if (version == 9)
        {
            uint8_t n = 0;
            ar >> n;
            length = n;
        }
        else
        {
            uint16_t n = 0;
            ar >> n;
            length = n;
        }
        // A length of 0 is the empty description Save writes for one (a legacy file's).
        ArchiveCheckLeft(ar, length, 1);
        std::string text(length, '\0');
        if (length != 0) ar.Read(text.data(), length);
        m_strDescription = std::move(text);
    }
    ar >> m_dwNumForms;
    if (version >= 8) ar >> m_dwMaxID;
    if (version <= 8)
    {
        uint8_t reserved[1024];
        ar.Read(reserved, sizeof(reserved));
    }
}

CGridObjFormLib* CGridObjFormLib::s_pInstance = nullptr;

CGridObjFormLib::CGridObjFormLib()
{
    if (!s_pInstance) s_pInstance = this;
}

CGridObjFormLib::~CGridObjFormLib()
{
    if (s_pInstance == this) s_pInstance = nullptr;
}

CGridObjFormLib::CGridObjFormLib(const CGridObjFormLib& other)
    : m_bBuilt(other.m_bBuilt), m_bModified(other.m_bModified), m_Forms(other.m_Forms), m_Header(other.m_Header)
{
    if (other.m_pIDTable) BuildIDTable(m_Header.m_dwMaxID, m_Forms);
}

CGridObjFormLib& CGridObjFormLib::operator=(const CGridObjFormLib& other)
{
    if (this == &other) return *this;
    m_bBuilt = other.m_bBuilt;
    m_bModified = other.m_bModified;
    m_Forms = other.m_Forms;
    m_Header = other.m_Header;
    m_pIDTable.reset();
    m_dwIDTableSize = 0;
    if (other.m_pIDTable) BuildIDTable(m_Header.m_dwMaxID, m_Forms);
    return *this;
}

HRESULT CGridObjFormLib::IDTableFits(uint32_t maxID)
{
    if (maxID > 0xFFFFFFFFu - kGridObjIDTableSlack) return E_FAIL;
    return maxID + kGridObjIDTableSlack > kMaxIDTableEntries ? E_OUTOFMEMORY : S_OK;
}

HRESULT CGridObjFormLib::BuildIDTable(uint32_t maxID, const std::vector<SGridObjForm>& forms)
{
    const HRESULT fits = IDTableFits(maxID);
    if (FAILED(fits)) return fits;
    const uint32_t size = maxID + kGridObjIDTableSlack;
    std::unique_ptr<uint32_t[]> table(new (std::nothrow) uint32_t[size]);
    if (!table) return E_OUTOFMEMORY;
    std::fill_n(table.get(), size, kNoFormIndex);
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].m_dwID <= maxID) table[forms[i].m_dwID] = static_cast<uint32_t>(i);
    m_pIDTable = std::move(table);
    m_dwIDTableSize = size;
    return S_OK;
}

HRESULT CGridObjFormLib::RefreshIDTable()
{
    const uint32_t maxID = LargestFormID(m_Forms);
    const HRESULT hr = BuildIDTable(maxID, m_Forms);
    if (SUCCEEDED(hr)) m_Header.m_dwMaxID = maxID;
    return hr;
}

HRESULT CGridObjFormLib::Load(const char* path)
{
    if (m_bBuilt)
    {
        m_bBuilt = 0;
        m_bModified = 0;
    }
    m_pIDTable.reset();
    m_dwIDTableSize = 0;

    CBXFile file;
    HRESULT hr = file.Open(path, CBXFile::modeRead);
    if (FAILED(hr)) return hr;

    uint32_t marker = 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kGridObjArchiveBuffer);
        ar >> marker;
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    if (marker == kGridObjLegacyMarker)
    {
        file.Close();
        return LoadLegacy(path);
    }
    file.Seek(0, BX_SEEK_BEGIN);

    SGridObjFormHeader header;
    std::vector<SGridObjForm> forms;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kGridObjArchiveBuffer);
        header.Serialize(ar);
        if (!header.IsValid(SGridObjFormHeader::kFormType)) return E_FAIL;
        if (header.HasMaxID() && header.m_dwMaxID > 0xFFFFFFFFu - kGridObjIDTableSlack) return E_FAIL;
        ArchiveCheckLeft(ar, header.m_dwNumForms, SGridObjForm::MinRecordBytes(header.m_wVersion));
        forms.resize(header.m_dwNumForms);
        for (SGridObjForm& form : forms) form.Serialize(ar, header.m_wVersion);
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    file.Close();

    if (!header.HasMaxID()) header.m_dwMaxID = LargestFormID(forms);
    hr = BuildIDTable(header.m_dwMaxID, forms);
    if (SUCCEEDED(hr)) hr = IDTableFits(LargestFormID(forms));
    if (FAILED(hr)) return hr;
    m_Forms = std::move(forms);
    m_Header = std::move(header);
    m_bBuilt = 1;
    m_bModified = 0;
    return S_OK;
}

HRESULT CGridObjFormLib::LoadLegacy(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return E_FAIL;
    SGridObjFormHeader header;
    std::vector<SGridObjForm> forms;
    try
    {
        CArchive ar(&file, CArchive::load, static_cast<int>(kGridObjArchiveBuffer));
        CGridObjFormHeader old;
        old.Serialize(ar);
        old.FillV9(header);
        if (!header.IsValid(SGridObjFormHeader::kFormType)) return E_FAIL;
        if (header.m_dwMaxID > 0xFFFFFFFFu - kGridObjIDTableSlack) return E_FAIL;
        GridObjLegacyCheckLeft(ar, header.m_dwNumForms, CGridObjForm::kMinRecordBytes);
        forms.resize(header.m_dwNumForms);
        for (SGridObjForm& form : forms)
        {
            CGridObjForm oldForm;
            oldForm.Serialize(ar);
            oldForm.FillV9(form);
        }
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return E_FAIL;
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    file.Close();

    HRESULT hr = BuildIDTable(header.m_dwMaxID, forms);
    if (SUCCEEDED(hr)) hr = IDTableFits(LargestFormID(forms));
    if (FAILED(hr)) return hr;
    m_Forms = std::move(forms);
    m_Header = std::move(header);
    m_bBuilt = 1;
    m_bModified = 0;
    return S_OK;
}

HRESULT CGridObjFormLib::Save(const char* path)
{
    if (!m_bBuilt) return E_FAIL;
    SGridObjFormHeader header = m_Header;
    header.m_dwMaxID = LargestFormID(m_Forms);
    header.m_dwNumForms = static_cast<uint32_t>(m_Forms.size());
    // A form given an ID no table can hold (through the pointer GetForm gives) would make a
    // file that does not load: refused as a load refuses it.
    HRESULT hr = IDTableFits(header.m_dwMaxID);
    if (FAILED(hr)) return hr;
    CBXMemoryFile mem;
    hr = mem.Create(4096, 4096);
    if (FAILED(hr)) return hr;
    try
    {
        CBXArchive ar(&mem, CBXArchive::store, kGridObjArchiveBuffer);
        header.Serialize(ar);
        for (SGridObjForm& form : m_Forms) form.Serialize(ar, SGridObjFormHeader::kVersion);
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        mem.Destory();
        return E_FAIL;
    }
    m_Header = header;
    hr = WriteGridObjMemoryFile(mem, path);
    mem.Destory();
    if (FAILED(hr)) return hr;
    m_bModified = 0;
    return S_OK;
}

HRESULT CGridObjFormLib::New()
{
    m_pIDTable.reset();
    m_dwIDTableSize = 0;
    m_bBuilt = 1;
    m_bModified = 0;
    return S_OK;
}

void CGridObjFormLib::CleanUp()
{
    m_bBuilt = 0;
    m_bModified = 0;
    m_pIDTable.reset();
    m_dwIDTableSize = 0;
}

DWORD CGridObjFormLib::GetIndexFromID(DWORD id) const
{
    if (!m_pIDTable || id > m_Header.m_dwMaxID || id >= m_dwIDTableSize) return kNoIndex;
    return m_pIDTable[id];
}

SGridObjForm* CGridObjFormLib::GetForm(DWORD id)
{
    const DWORD index = GetIndexFromID(id);
    if (index == kNoIndex || index >= m_Forms.size()) return nullptr;
    return &m_Forms[index];
}

SGridObjForm* CGridObjFormLib::GetFormByIndex(DWORD index)
{
    return index < m_Forms.size() ? &m_Forms[index] : nullptr;
}

SGridObjForm* CGridObjFormLib::FindFormByTRESSID(DWORD tressID, int k)
{
    if (!m_bBuilt) return nullptr;
    for (SGridObjForm& form : m_Forms)
        if (form.GetTRESSID(k) == tressID) return &form;
    return nullptr;
}

int CGridObjFormLib::IsUsedID(DWORD id) const
{
    if (!m_bBuilt) return 0;
    for (const SGridObjForm& form : m_Forms)
        if (form.m_dwID == id) return 1;
    return 0;
}

DWORD CGridObjFormLib::GenSafeID() const
{
    if (!m_bBuilt || m_Forms.empty()) return 0;
    return LargestFormID(m_Forms) + 1;
}

DWORD CGridObjFormLib::AddForm(const SGridObjForm* form)
{
    if (!m_bBuilt || !form || IsUsedID(form->m_dwID)) return kNoIndex;
    m_Forms.push_back(*form);
    if (FAILED(RefreshIDTable()))
    {
        // An ID the table cannot hold would leave the form unreachable by ID: refused.
        m_Forms.pop_back();
        return kNoIndex;
    }
    m_Header.m_dwNumForms = static_cast<uint32_t>(m_Forms.size());
    m_bModified = 1;
    return static_cast<DWORD>(m_Forms.size() - 1);
}

int CGridObjFormLib::RemoveFormByIndex(DWORD index)
{
    if (!m_bBuilt || index >= m_Forms.size()) return 0;
    m_Forms.erase(m_Forms.begin() + static_cast<std::ptrdiff_t>(index));
    m_Header.m_dwNumForms = static_cast<uint32_t>(m_Forms.size());
    m_bModified = 1;
    if (FAILED(RefreshIDTable()))
    {
        m_pIDTable.reset();
        m_dwIDTableSize = 0;
    }
    return 1;
}

int CGridObjFormLib::RemoveForm(DWORD id)
{
    if (!m_bBuilt) return 0;
    for (size_t i = 0; i < m_Forms.size(); ++i)
        if (m_Forms[i].m_dwID == id) return RemoveFormByIndex(static_cast<DWORD>(i));
    return 0;
}

void CGridObjFormLib::RemoveAllForm()
{
    if (!m_bBuilt) return;
    m_Forms.clear();
    m_Header.m_dwNumForms = 0;
    m_bModified = 1;
    RefreshIDTable();
}
