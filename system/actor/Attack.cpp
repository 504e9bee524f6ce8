#include "system/actor/Attack.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/IndexLib.h"
#include "system/actor/GraphicEffect.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/core/SysGlobals.h"
#include "win32/carchive.h"

namespace
{
constexpr DWORD kAttackErrorCode = 0xE0010000u;
constexpr DWORD kTrailErrorCode = 0xE0010015u;
constexpr const char* kAttackSource = "Attack";
constexpr const char* kUnknownParamName = "未知";

struct SExtraParamRow
{
    const char* name;
    ENUM_VALUE_TYPE type;
    DWORD bits;  // the default, as stored
};

DWORD FloatBits(float f)
{
    DWORD d = 0;
    std::memcpy(&d, &f, 4);
    return d;
}

float BitsFloat(DWORD d)
{
    float f = 0;
    std::memcpy(&f, &d, 4);
    return f;
}

const SExtraParamRow* PhantomParamRows()
{
    static const SExtraParamRow rows[MAX_EXTRA_EFFECT_PARAM_NUM] = {
        {"持续的时间", VALUE_TYPE_FLOAT, FloatBits(3.0f)},
        {"起始Alpha值", VALUE_TYPE_INT, 64},
        {"最终Alpha值", VALUE_TYPE_INT, 64},
        {"起始缩放比例", VALUE_TYPE_FLOAT, FloatBits(1.0f)},
        {"最终缩放比例", VALUE_TYPE_FLOAT, FloatBits(1.0f)},
        {"偏色(红)", VALUE_TYPE_INT, 255},
        {"偏色(绿)", VALUE_TYPE_INT, 255},
        {"偏色(蓝)", VALUE_TYPE_INT, 0xFFFFFFFFu},
    };
    return rows;
}

// Trims blanks (space, tab, CR, LF) at both ends.
std::string TrimEffectName(const char* text)
{
    std::string s(text ? text : "");
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Exactly `size` bytes, or the archive's end-of-data exception.
void ReadExact(CBXArchive& ar, void* buf, uint32_t size)
{
    ar.Read(buf, size);
}
void ReadExact(CArchive& ar, void* buf, uint32_t size)
{
    if (ar.Read(buf, size) != size) throw CArchiveException(CArchiveException::endOfFile);
}
}  // namespace

DWORD GetExtraEffectParamNum(ENUM_EXTRA_EFFECT_TYPE type)
{
    return type == EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM ? MAX_EXTRA_EFFECT_PARAM_NUM : 0;
}

const char* GetExtraEffectParamNameText(ENUM_EXTRA_EFFECT_TYPE type, DWORD index)
{
    if (type != EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM || index >= MAX_EXTRA_EFFECT_PARAM_NUM) return kUnknownParamName;
    return PhantomParamRows()[index].name;
}

ENUM_VALUE_TYPE GetExtraEffectParamValueType(ENUM_EXTRA_EFFECT_TYPE type, DWORD index)
{
    if (type != EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM || index >= MAX_EXTRA_EFFECT_PARAM_NUM) return VALUE_TYPE_NONE;
    return PhantomParamRows()[index].type;
}

void SVirtualPhantomParam::Reset()
{
    m_fDuration = 0.0f;
    m_nStartAlpha = 0;
    m_nEndAlpha = 0;
    m_fStartScale = 1.0f;
    m_fEndScale = 1.0f;
    m_nRed = 0;
    m_nGreen = 0;
    m_nBlue = 0;
}

// ---- SAttackFrame ----

SAttackFrame::SAttackFrame()
{
    std::fill(std::begin(m_dwExtraEffectParam), std::end(m_dwExtraEffectParam), 0xFFFFFFFFu);
}

SAttackFrame::SAttackFrame(const SAttackFrame& other) : SAttackFrame()
{
    *this = other;
}

SAttackFrame::~SAttackFrame() = default;

void SAttackFrame::ResetFields()
{
    m_fDistance = 0.0f;
    m_dwActionID = 0xFFFFFFFFu;
    m_dwFrameIndex = 0xFFFFFFFFu;
    m_fScalingRef = 1.0f;
    m_vPlayerDisplacement = D3DXVECTOR3(0, 0, 0);
    m_nCalcDispPoint = 0;
    m_vDisplacement = D3DXVECTOR3(0, 0, 0);
    m_bBlockCheck = 1;
    m_nOppositePos = 0;
    m_dwSoundID = 0xFFFFFFFFu;
    m_dwPlaySoundFlags = 0;
    m_dwFlags = kFlagPushOtherCheck;
    m_eExtraEffectType = EXTRA_EFFECT_TYPE_NONE;
    std::fill(std::begin(m_dwExtraEffectParam), std::end(m_dwExtraEffectParam), 0xFFFFFFFFu);
}

void SAttackFrame::Cleanup()
{
    ResetFields();
    RemoveAllTressEffect();
}

SAttackFrame& SAttackFrame::operator=(const SAttackFrame& o)
{
    if (this == &o) return *this;
    m_fDistance = o.m_fDistance;
    m_dwActionID = o.m_dwActionID;
    m_dwFrameIndex = o.m_dwFrameIndex;
    m_fScalingRef = o.m_fScalingRef;
    m_vPlayerDisplacement = o.m_vPlayerDisplacement;
    m_nCalcDispPoint = o.m_nCalcDispPoint;
    m_vDisplacement = o.m_vDisplacement;
    m_bBlockCheck = o.m_bBlockCheck;
    m_nOppositePos = o.m_nOppositePos;
    m_dwSoundID = o.m_dwSoundID;
    m_dwPlaySoundFlags = o.m_dwPlaySoundFlags;
    m_dwFlags = o.m_dwFlags;
    m_eExtraEffectType = o.m_eExtraEffectType;
    if (m_Effects.size() != o.m_Effects.size())
    {
        RemoveAllTressEffect();
        ResizeEffects(static_cast<DWORD>(o.m_Effects.size()));
    }
    // The record's own assignment: the effect data, not the editor name.
    for (size_t i = 0; i < m_Effects.size(); ++i) m_Effects[i]->SGraphicEffect::operator=(*o.m_Effects[i]);
    std::copy(std::begin(o.m_dwExtraEffectParam), std::end(o.m_dwExtraEffectParam), std::begin(m_dwExtraEffectParam));
    return *this;
}

void SAttackFrame::ResizeEffects(DWORD count)
{
    m_Effects.clear();
    m_Effects.reserve(count);
    for (DWORD i = 0; i < count; ++i) m_Effects.push_back(std::make_unique<SGraphicEffectInEditor>());
}

SGraphicEffect* SAttackFrame::GetGraphicEffect(DWORD index)
{
    return index < m_Effects.size() ? m_Effects[index].get() : nullptr;
}

const SGraphicEffect* SAttackFrame::GetConstGraphicEffect(DWORD index) const
{
    return index < m_Effects.size() ? m_Effects[index].get() : nullptr;
}

HRESULT SAttackFrame::InsertTressEffect(const SGraphicEffect* effect)
{
    if (!effect) return E_FAIL;
    auto record = std::make_unique<SGraphicEffectInEditor>();
    const auto* editor = dynamic_cast<const SGraphicEffectInEditor*>(effect);
    record->SetEffectFileName(editor ? editor->m_strEffectFileName.c_str() : nullptr);
    record->SGraphicEffect::operator=(*effect);
    m_Effects.push_back(std::move(record));
    return S_OK;
}

HRESULT SAttackFrame::RemoveTressEffect(DWORD index)
{
    if (index >= m_Effects.size()) return E_FAIL;
    m_Effects.erase(m_Effects.begin() + index);
    return S_OK;
}

void SAttackFrame::RemoveAllTressEffect()
{
    m_Effects.clear();
    m_Effects.shrink_to_fit();
}

int SAttackFrame::GetGraphicEffectIndex(DWORD effectID) const
{
    for (size_t i = 0; i < m_Effects.size(); ++i)
        if (m_Effects[i]->m_dwEffectID == effectID) return static_cast<int>(i);
    return -1;
}

int SAttackFrame::GetGraphicEffectIndex(const char* name) const
{
    const std::string wanted = TrimEffectName(name);
    for (size_t i = 0; i < m_Effects.size(); ++i)
        if (SameNameNoCase(TrimEffectName(m_Effects[i]->m_strEffectFileName.c_str()), wanted))
            return static_cast<int>(i);
    return -1;
}

void SAttackFrame::SetExtraEffectType(ENUM_EXTRA_EFFECT_TYPE type, int bSetDefault)
{
    m_eExtraEffectType = type;
    if (!bSetDefault) return;
    for (DWORD i = 0; i < MAX_EXTRA_EFFECT_PARAM_NUM; ++i)
        m_dwExtraEffectParam[i] = type == EXTRA_EFFECT_TYPE_VIRTUAL_PHANTOM ? PhantomParamRows()[i].bits : 0xFFFFFFFFu;
}

void SAttackFrame::SetExtraEffectFloatParam(DWORD index, float v)
{
    if (index < MAX_EXTRA_EFFECT_PARAM_NUM) m_dwExtraEffectParam[index] = FloatBits(v);
}

void SAttackFrame::SetExtraEffectIntParam(DWORD index, int32_t v)
{
    if (index < MAX_EXTRA_EFFECT_PARAM_NUM) m_dwExtraEffectParam[index] = static_cast<DWORD>(v);
}

void SAttackFrame::SetExtraEffectDWordParam(DWORD index, DWORD v)
{
    if (index < MAX_EXTRA_EFFECT_PARAM_NUM) m_dwExtraEffectParam[index] = v;
}

void SAttackFrame::SetExtraEffectBoolParam(DWORD index, int32_t v)
{
    if (index < MAX_EXTRA_EFFECT_PARAM_NUM) m_dwExtraEffectParam[index] = static_cast<DWORD>(v);
}

float SAttackFrame::GetExtraEffectFloatParam(DWORD index) const
{
    return index < MAX_EXTRA_EFFECT_PARAM_NUM ? BitsFloat(m_dwExtraEffectParam[index]) : 0.0f;
}

int32_t SAttackFrame::GetExtraEffectIntParam(DWORD index) const
{
    return index < MAX_EXTRA_EFFECT_PARAM_NUM ? static_cast<int32_t>(m_dwExtraEffectParam[index]) : -1;
}

DWORD SAttackFrame::GetExtraEffectDWordParam(DWORD index) const
{
    return index < MAX_EXTRA_EFFECT_PARAM_NUM ? m_dwExtraEffectParam[index] : 0xFFFFFFFFu;
}

int32_t SAttackFrame::GetExtraEffectBoolParam(DWORD index) const
{
    return index < MAX_EXTRA_EFFECT_PARAM_NUM ? static_cast<int32_t>(m_dwExtraEffectParam[index]) : 0;
}

SVirtualPhantomParam SAttackFrame::GetVirtualParam() const
{
    SVirtualPhantomParam p;
    std::memcpy(&p, m_dwExtraEffectParam, sizeof(p));
    return p;
}

template <class Archive>
void SAttackFrame::StoreBody(Archive& ar) const
{
    ar << kVersion << m_fDistance << m_dwActionID << m_dwFrameIndex << m_fScalingRef;
    ar << m_vDisplacement.x << m_vDisplacement.y << m_vDisplacement.z;
    ar << m_bBlockCheck << m_nOppositePos << m_dwSoundID << m_dwPlaySoundFlags;
    ar << static_cast<DWORD>(m_Effects.size());
    for (const auto& e : m_Effects) e->Serialize(ar);
    ar << static_cast<int32_t>(m_eExtraEffectType) << MAX_EXTRA_EFFECT_PARAM_NUM;
    for (DWORD cell : m_dwExtraEffectParam) ar << cell;
    ar << m_nCalcDispPoint << m_vPlayerDisplacement.x << m_vPlayerDisplacement.y << m_vPlayerDisplacement.z;
    ar << m_dwFlags;
}

template <class Archive>
HRESULT SAttackFrame::LoadBody(Archive& ar, bool bGameFormat)
{
    DWORD version = 0;
    ar >> version >> m_fDistance >> m_dwActionID >> m_dwFrameIndex >> m_fScalingRef;
    ar >> m_vDisplacement.x >> m_vDisplacement.y >> m_vDisplacement.z;
    ar >> m_bBlockCheck >> m_nOppositePos >> m_dwSoundID >> m_dwPlaySoundFlags;
    DWORD count = 0;
    ar >> count;
    if (count > (bGameFormat ? kMaxEffectsBX : kMaxEffectsArchive)) return E_FAIL;
    // Records are created as they are read: a count the data does not hold ends at its end.
    if (count != m_Effects.size()) RemoveAllTressEffect();
    for (DWORD i = 0; i < count; ++i)
    {
        if (i == m_Effects.size()) m_Effects.push_back(std::make_unique<SGraphicEffectInEditor>());
        auto& effect = m_Effects[i];
        if (effect->Serialize(ar) == E_FAIL && bGameFormat) return E_FAIL;
        if (g_SysGobals.nRunMode != 0) effect->m_strEffectFileName.clear();
    }
    int32_t type = 0;
    DWORD params = 0;
    ar >> type >> params;
    m_eExtraEffectType = static_cast<ENUM_EXTRA_EFFECT_TYPE>(type);
    std::fill(std::begin(m_dwExtraEffectParam), std::end(m_dwExtraEffectParam), 0xFFFFFFFFu);
    const DWORD kept = std::min(params, MAX_EXTRA_EFFECT_PARAM_NUM);
    ReadExact(ar, m_dwExtraEffectParam, kept * 4);
    for (DWORD i = kept; i < params; ++i)
    {
        DWORD dropped = 0;
        ar >> dropped;
    }
    if (bGameFormat && params < MAX_EXTRA_EFFECT_PARAM_NUM)
    {
        const int reports = params == 0 ? 2 : 1;
        for (int i = 0; i < reports; ++i)
            OutputError(kAttackErrorCode, kAttackSource, __LINE__,
                        "在帧(m_dwActionID = %u, m_dwFrameIndex = %u)取得的dwExtraEffectParamNum(%u)个数不为MAX_EXTRA_"
                        "EFFECT_PARAM_NUM(%d)",
                        m_dwActionID, m_dwFrameIndex, params, static_cast<int>(MAX_EXTRA_EFFECT_PARAM_NUM));
    }
    if (version >= 1002)
        ar >> m_nCalcDispPoint >> m_vPlayerDisplacement.x >> m_vPlayerDisplacement.y >> m_vPlayerDisplacement.z;
    if (version >= 1003) ar >> m_dwFlags;
    return S_OK;
}

HRESULT SAttackFrame::Serialize(CBXArchive& ar)
{
    HRESULT hr = S_OK;
    try
    {
        if (ar.IsStoring())
            StoreBody(ar);
        else
            hr = LoadBody(ar, true);
    }
    catch (const CBXArchiveException&)
    {
        hr = E_FAIL;
    }
    if (hr == E_FAIL)
    {
        OutputError(kAttackErrorCode, kAttackSource, __LINE__, "The SAttackFrame::Serialize Error!");
        Cleanup();
    }
    return hr;
}

HRESULT SAttackFrame::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StoreBody(ar);
        return S_OK;
    }
    return LoadBody(ar, false);
}

// ---- SAttack ----

SAttack::SAttack()
{
    std::fill(std::begin(m_dwTrailID), std::end(m_dwTrailID), 0xFFFFFFFFu);
}

SAttack::SAttack(const SAttack& other) : SAttack()
{
    *this = other;
}

SAttack::~SAttack() = default;

void SAttack::Cleanup()
{
    m_fDistance = 0.0f;
    m_dwFlags = 0;
    m_fOrgRotateAngle = 0.0f;
    m_fOwnerAngle = 0.0f;
    std::fill(std::begin(m_dwTrailID), std::end(m_dwTrailID), 0xFFFFFFFFu);
    m_dwTrailXmlID = 0xFFFFFFFFu;
    m_bHasTrailName = false;
    m_strTrailXmlFileName.clear();
    RemoveAllAttackFrame();
}

SAttack& SAttack::operator=(const SAttack& o)
{
    if (this == &o) return *this;
    if (m_Frames.size() != o.m_Frames.size()) ResizeFrames(static_cast<DWORD>(o.m_Frames.size()));
    for (size_t i = 0; i < m_Frames.size(); ++i) *m_Frames[i] = *o.m_Frames[i];
    m_fDistance = o.m_fDistance;
    m_fOrgRotateAngle = o.m_fOrgRotateAngle;
    m_fOwnerAngle = o.m_fOwnerAngle;
    m_dwFlags = o.m_dwFlags;
    m_dwTrailXmlID = o.m_dwTrailXmlID;
    SetTrailXmlFileName(o.GetTrailXmlFileName(), nullptr);
    std::copy(std::begin(o.m_dwTrailID), std::end(o.m_dwTrailID), std::begin(m_dwTrailID));
    return *this;
}

void SAttack::ResizeFrames(DWORD count)
{
    m_Frames.clear();
    m_Frames.reserve(count);
    for (DWORD i = 0; i < count; ++i) m_Frames.push_back(std::make_unique<SAttackFrame>());
}

float SAttack::CalcDistance()
{
    float sum = 0.0f;
    for (const auto& f : m_Frames) sum += f->GetDistance();
    m_fDistance = sum;
    return m_fDistance;
}

void SAttack::SetDistance(float d)
{
    if (!(d > 0.0f) || m_Frames.empty()) return;
    const float scale = d / m_fDistance;
    for (auto& f : m_Frames) f->SetDistance(f->GetDistance() * scale);
}

DWORD SAttack::UpdateTrailXmlID(CIndexLib* lib)
{
    m_dwTrailXmlID = 0xFFFFFFFFu;
    if (!lib || !m_bHasTrailName) return m_dwTrailXmlID;
    const DWORD index = lib->FindFistIndexByItemNameEx(m_strTrailXmlFileName.c_str(), 0, 0);
    if (index == CIndexLib::NONE)
    {
        OutputError(kTrailErrorCode, kAttackSource, __LINE__,
                    "Failed to call pTressEffectLib->FindFistIndexByItemNameEx! TrailXmlFile=%s",
                    m_strTrailXmlFileName.c_str());
        return 0xFFFFFFFFu;
    }
    if (lib->GetNumItems() == 0) return m_dwTrailXmlID;
    const SIdxLibItem* item = lib->GetItemByIndex(index);
    if (item) m_dwTrailXmlID = item->m_dwID;
    return m_dwTrailXmlID;
}

void SAttack::SetTrailXmlFileName(const char* name, CIndexLib* lib)
{
    if (!name)
    {
        m_bHasTrailName = false;
        m_strTrailXmlFileName.clear();
        return;
    }
    m_strTrailXmlFileName = name;
    m_bHasTrailName = true;
    UpdateTrailXmlID(lib);
}

HRESULT SAttack::InsertAttackFrame(DWORD position, const SAttackFrame* frame)
{
    if (!frame) return E_FAIL;
    const size_t at = std::min<size_t>(position, m_Frames.size());
    m_Frames.insert(m_Frames.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<SAttackFrame>(*frame));
    CalcDistance();
    return S_OK;
}

HRESULT SAttack::RemoveAttackFrame(DWORD index)
{
    if (index >= m_Frames.size()) return S_FALSE;
    m_Frames.erase(m_Frames.begin() + index);
    CalcDistance();
    return S_OK;
}

HRESULT SAttack::RemoveAllAttackFrame()
{
    m_Frames.clear();
    m_Frames.shrink_to_fit();
    m_fDistance = 0.0f;
    return S_OK;
}

DWORD SAttack::FindFrameIndexByPos(float pos) const
{
    const DWORD count = GetFrameCount();
    if (count == 0 || !(m_fDistance > 0.0f) || pos <= 0.01f) return 0;
    if (pos >= 0.99f) return count - 1;
    const float inverse = 1.0f / m_fDistance;
    float sum = 0.0f;
    for (DWORD i = 0; i < count; ++i)
    {
        sum += m_Frames[i]->GetDistance();
        if (sum * inverse >= pos) return i;
    }
    return count - 1;
}

const D3DXVECTOR3* SAttack::GetFrameDisplacement(DWORD frame) const
{
    if (IsHaveFlag_IgnoreDisplacement() || frame >= m_Frames.size()) return nullptr;
    return m_Frames[frame]->GetDisplacement();
}

const D3DXVECTOR3* SAttack::GetFramePlayerDisplacement(DWORD frame) const
{
    if (IsHaveFlag_IgnoreDisplacement() || frame >= m_Frames.size()) return nullptr;
    return m_Frames[frame]->GetPlayerDisplacement();
}

void SAttack::SetFrameDisplacement(DWORD frame, const D3DXVECTOR3* v)
{
    if (IsHaveFlag_IgnoreDisplacement() || frame >= m_Frames.size()) return;
    m_Frames[frame]->SetDisplacement(v);
}

D3DXVECTOR3 SAttack::CalcDisplacement() const
{
    D3DXVECTOR3 sum(0, 0, 0);
    if (IsHaveFlag_IgnoreDisplacement()) return sum;
    for (const auto& f : m_Frames) sum += *f->GetDisplacement();
    return sum;
}

void SAttack::OffsetDisplacement(const D3DXVECTOR3& v)
{
    if (IsHaveFlag_IgnoreDisplacement()) return;
    for (auto& f : m_Frames) *f->GetDisplacement() += v;
}

HRESULT SAttack::CreateFromAction(CActionDataItem* item, int bWithoutDisplacement)
{
    Cleanup();
    if (!item) return S_OK;
    const float* times = item->GetFrameTime();
    item->UpdateFrameDisplacementList();
    const DWORD frames = item->GetNumFrame();
    D3DXVECTOR3 sum(0, 0, 0);
    for (DWORD i = 0; i < frames; ++i)
    {
        SAttackFrame frame;
        frame.SetDistance(times ? times[i] - (i > 0 ? times[i - 1] : 0.0f) : 0.0f);
        frame.SetActionID(item->SIdxLibItem::m_dwID);
        frame.SetFrameIndex(i);
        if (!bWithoutDisplacement)
        {
            const D3DXVECTOR3* d = item->GetFrameDisplacement(i);
            const D3DXVECTOR3* d0 = item->GetFrameDisplacement(0);
            if (d && d0)
            {
                frame.SetDisplacement(d);
                sum += *d;
                const D3DXVECTOR3 player = sum - *d0;
                frame.SetPlayerDisplacement(&player);
            }
        }
        InsertAttackFrame(i, &frame);
    }
    return S_OK;
}

template <class Archive>
void SAttack::StoreBody(Archive& ar)
{
    ar << kVersion << GetFrameCount();
    for (auto& f : m_Frames) f->Serialize(ar);
    ar << m_dwFlags;
    for (DWORD id : m_dwTrailID) ar << id;
    ar << m_dwTrailXmlID;
    const DWORD length = m_bHasTrailName ? static_cast<DWORD>(m_strTrailXmlFileName.size() + 1) : 0;
    ar << length;
    if (length) ar.Write(m_strTrailXmlFileName.c_str(), length);
    ar << m_fOrgRotateAngle << m_fOwnerAngle;
}

template <class Archive>
HRESULT SAttack::LoadTail(Archive& ar, DWORD version)
{
    if (version >= 1002) ar >> m_dwFlags;
    if (version >= 1003)
        for (DWORD& id : m_dwTrailID) ar >> id;
    if (version >= 1004)
    {
        DWORD length = 0;
        ar >> m_dwTrailXmlID >> length;
        if (length > kMaxNameLength) return E_FAIL;
        if (length > 0)
        {
            char name[kMaxNameLength + 1] = {};
            ReadExact(ar, name, length);
            SetTrailXmlFileName(name, nullptr);
        }
        else
        {
            SetTrailXmlFileName(nullptr, nullptr);
        }
    }
    if (version >= 1005) ar >> m_fOrgRotateAngle;
    if (version >= 1006) ar >> m_fOwnerAngle;
    CalcDistance();
    return S_OK;
}

HRESULT SAttack::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        try
        {
            StoreBody(ar);
        }
        catch (const CBXArchiveException&)
        {
            return E_FAIL;
        }
        return S_OK;
    }
    const bool client = g_SysGobals.nRunMode == 2;
    DWORD read = 0;
    HRESULT hr = S_OK;
    try
    {
        DWORD version = 0, count = 0;
        ar >> version >> count;
        if (count > kMaxFramesBX) return E_FAIL;
        if (count != m_Frames.size()) RemoveAllAttackFrame();
        for (; read < count; ++read)
        {
            if (read == m_Frames.size()) m_Frames.push_back(std::make_unique<SAttackFrame>());
            hr = m_Frames[read]->Serialize(ar);
            if (client ? hr == E_FAIL : hr != S_OK) break;
        }
        if (read == count) hr = LoadTail(ar, version);
    }
    catch (const CBXArchiveException&)
    {
        hr = E_FAIL;
    }
    if (hr == S_OK) return S_OK;
    if (client)
    {
        Cleanup();
        OutputError(kAttackErrorCode, kAttackSource, __LINE__, "QB Attack Serialize Error!");
    }
    else if (read < m_Frames.size())
    {
        m_Frames.resize(read);  // the frames read before the broken one
        CalcDistance();
    }
    return E_FAIL;
}

HRESULT SAttack::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StoreBody(ar);
        return S_OK;
    }
    DWORD version = 0, count = 0;
    ar >> version >> count;
    if (count > kMaxFramesArchive) return E_FAIL;
    if (count != m_Frames.size()) RemoveAllAttackFrame();
    for (DWORD i = 0; i < count; ++i)
    {
        if (i == m_Frames.size()) m_Frames.push_back(std::make_unique<SAttackFrame>());
        m_Frames[i]->Serialize(ar);
    }
    return LoadTail(ar, version);
}
