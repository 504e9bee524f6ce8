#include "system/actor/GraphicEffect.h"

#include <algorithm>
#include <cmath>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "win32/carchive.h"

namespace
{
constexpr DWORD kGraphicEffectErrorCode = 0xE0010000u;
constexpr const char* kGraphicEffectSource = "GraphicEffect";
constexpr DWORD kFirstVersionWithYaw = 1002;
constexpr int kMaxSingPlace = 19;
constexpr uint32_t kEditorNameChunk = 4096;

template <class Archive>
DWORD ReadGraphicEffectVersion(Archive& ar)
{
    uint32_t version = 0;
    ar >> version;
    if (version > SGraphicEffect::kVersion)
    {
        OutputError(kGraphicEffectErrorCode, kGraphicEffectSource, __LINE__,
                    "SGraphicEffect::Serialize() dwVersion = %d", static_cast<int>(version));
        version = SGraphicEffect::kVersion;
    }
    return version;
}

template <class Archive>
void WriteGraphicEffectRecord(Archive& ar, const SGraphicEffect& e)
{
    ar << SGraphicEffect::kVersion << e.m_dwEffectID << e.m_nSingPlace << e.m_nLinkType << e.m_fDelayTime
       << e.m_fYawOffset;
}
}  // namespace

SGraphicEffect::~SGraphicEffect() = default;

SGraphicEffect& SGraphicEffect::operator=(const SGraphicEffect& o)
{
    m_dwEffectID = o.m_dwEffectID;
    m_nSingPlace = o.m_nSingPlace;
    m_nLinkType = o.m_nLinkType;
    m_fYawOffset = o.m_fYawOffset;
    m_fDelayTime = o.m_fDelayTime;
    return *this;
}

void SGraphicEffect::Reset()
{
    m_dwEffectID = 0xFFFFFFFFu;
    m_nSingPlace = 0;
    m_nLinkType = 0;
    m_fYawOffset = 0.0f;
    m_fDelayTime = -1.0f;
}

template <class Archive>
void SGraphicEffect::ReadBody(Archive& ar, DWORD version)
{
    ar >> m_dwEffectID >> m_nSingPlace >> m_nLinkType >> m_fDelayTime;
    if (version >= kFirstVersionWithYaw) ar >> m_fYawOffset;
    if (m_nSingPlace < 0 || m_nSingPlace > kMaxSingPlace) m_nSingPlace = 0;
    // Also catches a stored NaN.
    if (!(m_fDelayTime >= 0.001f)) m_fDelayTime = -1.0f;
}

HRESULT SGraphicEffect::Serialize(CBXArchive& ar, DWORD* pVersion)
{
    DWORD version = kVersion;
    if (ar.IsStoring())
    {
        WriteGraphicEffectRecord(ar, *this);
    }
    else
    {
        version = ReadGraphicEffectVersion(ar);
        ReadBody(ar, version);
    }
    if (pVersion) *pVersion = version;
    return S_OK;
}

HRESULT SGraphicEffect::Serialize(CArchive& ar, DWORD* pVersion)
{
    DWORD version = kVersion;
    if (ar.IsStoring())
    {
        WriteGraphicEffectRecord(ar, *this);
    }
    else
    {
        version = ReadGraphicEffectVersion(ar);
        ReadBody(ar, version);
    }
    if (pVersion) *pVersion = version;
    return S_OK;
}

SGraphicEffectInEditor& SGraphicEffectInEditor::operator=(const SGraphicEffectInEditor& o)
{
    SGraphicEffect::operator=(o);
    m_strEffectFileName = o.m_strEffectFileName;
    return *this;
}

SGraphicEffect& SGraphicEffectInEditor::operator=(const SGraphicEffect& o)
{
    if (const auto* editor = dynamic_cast<const SGraphicEffectInEditor*>(&o)) return *this = *editor;
    return SGraphicEffect::operator=(o);
}

void SGraphicEffectInEditor::SetEffectFileName(const char* name)
{
    m_strEffectFileName = name ? name : "";
}

HRESULT SGraphicEffectInEditor::Serialize(CBXArchive& ar, DWORD* pVersion)
{
    DWORD version = 0;
    SGraphicEffect::Serialize(ar, &version);
    if (pVersion) *pVersion = version;
    if (ar.IsStoring())
    {
        const auto n = static_cast<int32_t>(m_strEffectFileName.size());
        ar << kEditorVersionBX << n;
        ar.Write(m_strEffectFileName.data(), static_cast<uint32_t>(n));
        return S_OK;
    }
    if (version < kVersion) return S_OK;
    uint32_t editorVersion = 0;
    int32_t n = 0;
    ar >> editorVersion >> n;
    if (n < 1) return S_OK;
    if (n > 100) OutputError(kGraphicEffectErrorCode, kGraphicEffectSource, __LINE__, "nLen = %d", static_cast<int>(n));
    // Read in chunks: the name grows only by bytes that are there.
    std::string name;
    char chunk[kEditorNameChunk];
    for (uint32_t left = static_cast<uint32_t>(n); left > 0;)
    {
        const uint32_t take = std::min(left, kEditorNameChunk);
        ar.Read(chunk, take);
        name.append(chunk, take);
        left -= take;
    }
    if (editorVersion < kEditorVersionBX)
    {
        const size_t at = name.find(".xml");
        if (at != std::string::npos) name.resize(at + 4);
    }
    m_strEffectFileName = std::move(name);
    return S_OK;
}

HRESULT SGraphicEffectInEditor::Serialize(CArchive& ar, DWORD* pVersion)
{
    DWORD version = 0;
    SGraphicEffect::Serialize(ar, &version);
    if (pVersion) *pVersion = version;
    if (ar.IsStoring())
    {
        const auto n = static_cast<int32_t>(m_strEffectFileName.size());
        ar << kEditorVersionArchive << n;
        ar.Write(m_strEffectFileName.data(), static_cast<UINT>(n));
        return S_OK;
    }
    if (version < kVersion) return S_OK;
    uint32_t editorVersion = 0;
    int32_t n = 0;
    ar >> editorVersion >> n;
    if (n <= 0) return S_OK;
    std::string name;
    for (int32_t i = 0; i < n; ++i)
    {
        char c = 0;
        ar >> c;
        name.push_back(c);
    }
    m_strEffectFileName = std::move(name);
    return S_OK;
}
