#include "system/actor/ActorAttrib.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/command/ObjTypeExpositor.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "vantor/MeshAniMng.h"

namespace
{
constexpr DWORD kActorErrorCode = 0xE0010000u;
constexpr const char* kActorSource = "ActorAttrib";
constexpr uint32_t kNoID = 0xFFFFFFFFu;
constexpr uint32_t kMaxLoudspeakers = 1024;
constexpr uint32_t kMaxActions = 2048;
constexpr int32_t kMaxBonePairs = 256;
constexpr int kObjTypeNameSize = 128;

constexpr int kObjTypeMonster = 1100;
constexpr int kObjTypeSoldier = 1150;
constexpr int kObjTypeHero = 1151;
constexpr int kObjTypeFuncNpc = 1152;
constexpr int kObjTypeGhostNpc = 1153;

// Where the stored slots of an old soldier file go (-1: dropped).
constexpr int kOldSoldierSlots[] = {2, 3, 0, 1, 9, 10, 7, 8, 16, 20, 21, -1, -1, 49, 50};

template <class T>
void GrowTo(std::vector<T>& arr, size_t size)
{
    if (arr.size() < size) arr.resize(size, T{});
}

template <class T>
T EntryOr(const std::vector<T>& arr, int index, T missing)
{
    return index >= 0 && static_cast<size_t>(index) < arr.size() ? arr[static_cast<size_t>(index)] : missing;
}

// Reads a 32-bit count of 4-byte values into `arr` after checking them against the bytes
// left.
template <class T>
void ReadWords(CBXArchive& ar, std::vector<T>& arr, uint32_t count)
{
    ArchiveCheckLeft(ar, count, 4);
    arr.resize(count);
    for (T& v : arr)
    {
        uint32_t word = 0;
        ar >> word;
        v = static_cast<T>(word);
    }
}

void ReadFlagBool(CBXArchive& ar, uint32_t& flags, uint32_t mask)
{
    int32_t on = 0;
    ar >> on;
    flags = on ? (flags | mask) : (flags & ~mask);
}

// The slot plan moves of old files, on one array: `to := from` in the order given.
template <class T>
void CopySlot(std::vector<T>& arr, size_t to, size_t from)
{
    if (to < arr.size() && from < arr.size()) arr[to] = arr[from];
}

template <class T>
void SetSlot(std::vector<T>& arr, size_t slot, T value)
{
    if (slot < arr.size()) arr[slot] = value;
}

// Soldier files of versions 8 to 20: shifts by range, from the top slot down.
template <class T>
void ShiftOldSoldierSlots(std::vector<T>& arr, const int (&shifts)[5])
{
    static constexpr int kTops[] = {163, 147, 137, 107, 77};
    static constexpr int kBottoms[] = {148, 138, 108, 78, 8};
    for (int r = 0; r < 5; ++r)
        for (int slot = kTops[r]; slot >= kBottoms[r]; --slot)
            CopySlot(arr, static_cast<size_t>(slot), static_cast<size_t>(slot - shifts[r]));
    for (size_t slot : {7u, 6u, 5u}) CopySlot(arr, slot, 2);
}

// Soldier files of versions 21 and 22: new slots 50-205 from old 8-163, 0-49 from old 38-87.
template <class T>
void RemapSoldierSlots(std::vector<T>& arr, T beyond)
{
    const std::vector<T> old = arr;
    GrowTo(arr, 206);
    for (int slot = 0; slot < 206; ++slot)
    {
        const int from = slot >= 50 ? slot - 42 : slot + 38;
        arr[static_cast<size_t>(slot)] = EntryOr(old, from, beyond);
    }
}

// Soldier files up to version 10, after the pedestal: slots 80 down to 64 from two below,
// then slots 62 and 63 emptied.
template <class T>
void ShiftEarlySoldierSlots(std::vector<T>& arr, T empty)
{
    for (size_t slot = 80; slot >= 64; --slot) CopySlot(arr, slot, slot - 2);
    SetSlot(arr, 62, empty);
    SetSlot(arr, 63, empty);
}
}  // namespace

SActorAttrib::SActorAttrib()
{
    Release();
}

SActorAttrib::~SActorAttrib() = default;

SActorAttrib& SActorAttrib::operator=(const SActorAttrib& other)
{
    if (this == &other) return *this;
    const int32_t visibleLevel = m_nVisibleDistLevel;
    std::vector<uint32_t> loudspeakers = std::move(m_arrLoudspeakerID);
    const uint32_t doAttackSound = m_dwDoAttackSoundID;
    const float idleInterval = m_fIdleSoundInterval;
    std::vector<CBoneNameAndEffectIDPair> pairs = std::move(m_arrBoneNameAndEffectID);

    m_dwFlags = other.m_dwFlags;
    m_nObjType = other.m_nObjType;
    m_nAttribValue1 = other.m_nAttribValue1;
    m_dwRegionMask = other.m_dwRegionMask;
    m_nAttribValue2 = other.m_nAttribValue2;
    m_dwPortraitID = other.m_dwPortraitID;
    m_dwAttribValue3 = other.m_dwAttribValue3;
    m_nLightingMode = other.m_nLightingMode;
    m_nAttribValue4 = other.m_nAttribValue4;
    m_fHeaderNameHeight = other.m_fHeaderNameHeight;
    m_nDayNightShow = other.m_nDayNightShow;
    m_bAlphaBuilding = other.m_bAlphaBuilding;
    m_byNumMeshs = other.m_byNumMeshs;
    m_arrAniType = other.m_arrAniType;
    m_arrActionID = other.m_arrActionID;
    for (int t = 0; t < UNIT_MESHTYPE_NUM; ++t) m_arrMeshID[t] = other.m_arrMeshID[t];
    m_nDefaultAniPlayMode = other.m_nDefaultAniPlayMode;
    m_byNumForms = other.m_byNumForms;
    m_arrFormID = other.m_arrFormID;
    m_arrDropMusicID = other.m_arrDropMusicID;
    m_fColumnRadius = other.m_fColumnRadius;
    m_fCircleRadius = other.m_fCircleRadius;
    m_nGhostObjType = other.m_nGhostObjType;
    m_fMaxBemusementTime = other.m_fMaxBemusementTime;
    m_fMinBemusementTime = other.m_fMinBemusementTime;
    m_Pedestal = other.m_Pedestal;
    m_dwHurtSoundID = other.m_dwHurtSoundID;
    m_dwAttackSoundID = other.m_dwAttackSoundID;
    m_dwIdleSoundID = other.m_dwIdleSoundID;
    m_nShoesSoundType = other.m_nShoesSoundType;
    m_nWeaponSoundType = other.m_nWeaponSoundType;
    m_nArmorSoundType = other.m_nArmorSoundType;
    m_dwAttribValue5 = other.m_dwAttribValue5;
    m_dwAttribValue6 = other.m_dwAttribValue6;

    m_nVisibleDistLevel = visibleLevel;
    m_arrLoudspeakerID = std::move(loudspeakers);
    m_dwDoAttackSoundID = doAttackSound;
    m_fIdleSoundInterval = idleInterval;
    m_arrBoneNameAndEffectID = std::move(pairs);
    m_dwActorFigureID = kNoID;
    return *this;
}

void SActorAttrib::Release()
{
    m_dwFlags = 0x01CC;
    m_nObjType = 0;
    m_nAttribValue1 = 3;
    m_dwRegionMask = 0xFFFFFFFFu;
    m_nAttribValue2 = 2;
    m_dwPortraitID = kNoID;
    m_dwAttribValue3 = kNoID;
    m_nLightingMode = 0;
    m_nAttribValue4 = 0;
    m_fHeaderNameHeight = -1.0f;
    m_nDayNightShow = 0;
    m_bAlphaBuilding = 0;
    m_byNumMeshs = 0;
    m_arrAniType.clear();
    m_arrActionID.clear();
    for (auto& arr : m_arrMeshID) arr.clear();
    m_nDefaultAniPlayMode = 1;
    m_dwActorFigureID = kNoID;
    m_nVisibleDistLevel = 1;
    m_arrLoudspeakerID.clear();
    m_byNumForms = 0;
    m_arrFormID.clear();
    m_arrDropMusicID.clear();
    m_fColumnRadius = 0.1767767f;
    m_fCircleRadius = 0.3535534f;
    m_nGhostObjType = -1;
    m_fMaxBemusementTime = 16.0f;
    m_fMinBemusementTime = 2.0f;
    m_Pedestal.m_fSpeed0 = 5.0f;
    m_Pedestal.m_fSpeed1 = 5.0f;
    m_Pedestal.m_fTurnSpeed = 3.1415927f;
    m_Pedestal.SetMoveModeByEnumMoveMode(0);
    m_dwHurtSoundID = kNoID;
    m_dwAttackSoundID = kNoID;
    m_dwDoAttackSoundID = kNoID;
    m_dwIdleSoundID = kNoID;
    m_fIdleSoundInterval = 0.5f;
    m_nShoesSoundType = -1;
    m_nWeaponSoundType = -1;
    m_nArmorSoundType = -1;
    m_dwAttribValue5 = kNoID;
    m_dwAttribValue6 = kNoID;
    m_arrBoneNameAndEffectID.clear();
}

int SActorAttrib::IsCanBeUsedInRegion(int region) const
{
    if (region < 0 || region > 3) return 0;
    return (m_dwRegionMask >> region) & 1u ? 1 : 0;
}

void SActorAttrib::SetCanBeUsedInRegion(int region, int bOn)
{
    if (region < 0 || region > 3) return;
    const uint32_t bit = 1u << region;
    m_dwRegionMask = bOn ? (m_dwRegionMask | bit) : (m_dwRegionMask & ~bit);
}

uint32_t SActorAttrib::GetMeshID(uint8_t slot, int meshType) const
{
    if (meshType < 0 || meshType >= UNIT_MESHTYPE_NUM) return kNoID;
    return EntryOr(m_arrMeshID[meshType], slot, kNoID);
}

void SActorAttrib::SetMeshID(uint8_t slot, int meshType, uint32_t id)
{
    if (meshType < 0 || meshType >= UNIT_MESHTYPE_NUM) return;
    GrowTo(m_arrMeshID[meshType], static_cast<size_t>(slot) + 1);
    m_arrMeshID[meshType][slot] = id;
}

ENUM_ANI_TYPE SActorAttrib::GetAniType(int index) const
{
    return EntryOr(m_arrAniType, index, static_cast<ENUM_ANI_TYPE>(-1));
}

uint32_t SActorAttrib::GetActionID(int index) const
{
    return EntryOr(m_arrActionID, index, kNoID);
}

uint32_t SActorAttrib::GetFormID(int index) const
{
    return EntryOr(m_arrFormID, index, kNoID);
}

uint32_t SActorAttrib::GetDropMusicID(int index) const
{
    return EntryOr(m_arrDropMusicID, index, kNoID);
}

uint32_t SActorAttrib::GetLoudspeakerID(int index) const
{
    return EntryOr(m_arrLoudspeakerID, index, kNoID);
}

namespace
{
template <class T>
void SetSlotEntry(std::vector<T>& arr, int index, T value)
{
    if (index < 0 || index >= SActorAttrib::kMaxSlots) return;
    GrowTo(arr, static_cast<size_t>(index) + 1);
    arr[static_cast<size_t>(index)] = value;
}
}  // namespace

void SActorAttrib::SetAniType(int index, ENUM_ANI_TYPE type)
{
    SetSlotEntry(m_arrAniType, index, type);
}

void SActorAttrib::SetActionID(int index, uint32_t id)
{
    SetSlotEntry(m_arrActionID, index, id);
}

void SActorAttrib::SetFormID(int index, uint32_t id)
{
    SetSlotEntry(m_arrFormID, index, id);
}

void SActorAttrib::SetDropMusicID(int index, uint32_t id)
{
    SetSlotEntry(m_arrDropMusicID, index, id);
}

void SActorAttrib::SetLoudspeakerID(int index, uint32_t id)
{
    if (index >= 0 && static_cast<size_t>(index) < m_arrLoudspeakerID.size())
        m_arrLoudspeakerID[static_cast<size_t>(index)] = id;
}

void SActorAttrib::DeleteLoudspeakerID(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_arrLoudspeakerID.size())
        m_arrLoudspeakerID.erase(m_arrLoudspeakerID.begin() + index);
}

int SActorAttrib::IsHaveTressEffectTypeAni() const
{
    for (ENUM_ANI_TYPE type : m_arrAniType)
        if (type == ANITYPE_TRESSPLAYER) return 1;
    return 0;
}

HRESULT SActorAttrib::QueryTRESSs() const
{
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    if (!mng) return E_FAIL;
    if (m_nObjType == kObjTypeHero) return S_FALSE;
    if (m_nObjType >= 0 && m_nObjType <= 999) return S_OK;
    const auto& opaque = m_arrMeshID[UNIT_MESHTYPE_OPAQUE];
    for (size_t slot = 0; slot < m_byNumMeshs && slot < opaque.size(); ++slot)
        if (opaque[slot] != kNoID) mng->QueryMesh(opaque[slot], 0, nullptr);
    TEXTURE_CONFIG cfg = *mng->GetTextureConfig();
    cfg.dwFormat = 0;
    const auto& effect = m_arrMeshID[UNIT_MESHTYPE_EFFECT];
    for (size_t slot = 0; slot < m_byNumMeshs && slot < effect.size(); ++slot)
        if (effect[slot] != kNoID) mng->QueryMesh(effect[slot], 0, &cfg);
    return S_OK;
}

HRESULT SActorAttrib::ReleaseTRESSs() const
{
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    if (!mng) return E_FAIL;
    if (m_nObjType == kObjTypeHero) return S_FALSE;
    if (m_nObjType >= 0 && m_nObjType <= 999) return S_OK;
    for (const auto& arr : m_arrMeshID)
        for (size_t slot = 0; slot < m_byNumMeshs && slot < arr.size(); ++slot)
            if (arr[slot] != kNoID) mng->ReleaseMesh(arr[slot], 0);
    return S_OK;
}

int SActorAttrib::Save(const char* path) const
{
    if (!path) return 0;
    CBXFile file;
    if (FAILED(file.Open(path, CBXFile::modeWrite)))
    {
        MirvaneSaveLog("Error: Cannot save actor to file '%s'!", path);
        return 0;
    }
    try
    {
        CBXArchive ar(&file, CBXArchive::store, 4096);
        char name[kObjTypeNameSize] = {};
        if (const char* typeName = gObjTypeExpositor.GetNameByObjType(m_nObjType))
            std::strncpy(name, typeName, sizeof(name) - 1);
        ar << kVersion << m_dwFlags;
        ar.Write(name, sizeof(name));
        ar << m_nAttribValue1 << m_dwRegionMask << m_nAttribValue2 << m_bAlphaBuilding << kNoID
           << static_cast<int32_t>(UNIT_MESHTYPE_NUM) << m_byNumMeshs;
        auto words = [&ar](const auto& arr)
        {
            ar << static_cast<uint32_t>(arr.size());
            for (auto v : arr) ar << static_cast<uint32_t>(v);
        };
        for (const auto& arr : m_arrMeshID) words(arr);
        ar << m_nDefaultAniPlayMode << m_dwActorFigureID << m_nVisibleDistLevel;
        words(m_arrLoudspeakerID);
        ar << m_byNumForms;
        for (int i = 0; i < m_byNumForms; ++i) ar << GetFormID(i);
        for (int i = 0; i < m_byNumForms; ++i) ar << GetDropMusicID(i);
        ar << m_fColumnRadius << m_fCircleRadius << m_nGhostObjType;
        words(m_arrAniType);
        words(m_arrActionID);
        ar << m_fMaxBemusementTime << m_fMinBemusementTime << m_Pedestal.m_fSpeed1 << m_Pedestal.m_fSpeed1
           << m_Pedestal.m_fTurnSpeed << m_Pedestal.m_byMoveMode << m_nLightingMode << m_nAttribValue4
           << m_fHeaderNameHeight << m_nDayNightShow << m_dwPortraitID << m_dwHurtSoundID << m_dwAttackSoundID
           << m_dwDoAttackSoundID << m_dwIdleSoundID << m_nShoesSoundType << m_nWeaponSoundType << m_nArmorSoundType
           << m_dwAttribValue3 << m_dwAttribValue5 << m_dwAttribValue6;
        ar << static_cast<int32_t>(m_arrBoneNameAndEffectID.size());
        for (const CBoneNameAndEffectIDPair& pair : m_arrBoneNameAndEffectID)
        {
            ar << static_cast<int32_t>(pair.m_strBoneName.size());
            ar.WriteString(pair.m_strBoneName.data(), static_cast<uint32_t>(pair.m_strBoneName.size()));
            ar << pair.m_dwEffectID;
        }
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        MirvaneSaveLog("Error: Cannot save actor to file '%s'!", path);
        return 0;
    }
    return 1;
}

void SActorAttrib::OnUpdateToFile(const char* folder) const
{
    if (!folder) return;
    Save((std::string(folder) + m_szFileName).c_str());
}

void SActorAttrib::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibItemFromMemory(*this, data, size,
                             [this](CBXArchive& ar)
                             {
                                 try
                                 {
                                     Load(ar);
                                 }
                                 catch (const CBXArchiveException&)
                                 {
                                     OutputError(kActorErrorCode, kActorSource, __LINE__,
                                                 "角色加载出错：ID = %d, filename = %s", static_cast<int>(m_dwID),
                                                 m_szFileName);
                                     Release();
                                 }
                             });
}

void SActorAttrib::Load(CBXArchive& ar)
{
    if (!ar.IsLoading()) return;
    ReadFile(ar);
}

void SActorAttrib::ReadFile(CBXArchive& ar)
{
    uint32_t version = kVersion;
    ar >> version;
    if (version > kVersion) version = kVersion;
    const bool oldFlags = version < 30;

    if (!oldFlags)
        ar >> m_dwFlags;
    else if (version >= 6)
        ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_OLDFILE);
    else
        m_dwFlags |= ACTOR_FLAG_OLDFILE;

    if (version <= 1)
    {
        ar >> m_nObjType;
    }
    else
    {
        char name[kObjTypeNameSize];
        ar.Read(name, sizeof(name));
        name[sizeof(name) - 1] = '\0';
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        m_nObjType = gObjTypeExpositor.GetObjTypeByName(name);
    }
    if (oldFlags) ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_HIGHLIGHT | ACTOR_FLAG_SELECTABLE);
    if (version >= 30 && version <= 32) SetFlag(ACTOR_FLAG_SELECTABLE, IsHaveFlag(ACTOR_FLAG_HIGHLIGHT));

    if (version >= 2) ar >> m_nAttribValue1 >> m_dwRegionMask;
    if (version >= 3) ar >> m_nAttribValue2;
    uint32_t reserved = 0;
    ar >> m_bAlphaBuilding >> reserved;
    if (oldFlags && version >= 1) ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_0004);
    if (oldFlags && version >= 14) ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_ONEDIFFUSE);

    int32_t meshTypes = 0;
    ar >> meshTypes >> m_byNumMeshs;
    if (meshTypes > UNIT_MESHTYPE_NUM)
    {
        OutputError(kActorErrorCode, kActorSource, __LINE__, "角色加载出错：ID = %d, filename = %s",
                    static_cast<int>(m_dwID), m_szFileName);
        return;
    }

    const bool oldSoldier = m_nObjType == kObjTypeSoldier && version <= 7;
    // Old files: the stored slot values go to their slots (an old soldier's to its plan).
    auto placeOld = [oldSoldier](auto& arr, size_t stored, auto value)
    {
        if (!oldSoldier)
            arr[stored] = value;
        else if (stored < std::size(kOldSoldierSlots) && kOldSoldierSlots[stored] >= 0)
            arr[static_cast<size_t>(kOldSoldierSlots[stored])] = value;
    };

    for (auto& arr : m_arrMeshID) arr.clear();
    for (int t = 0; t < meshTypes; ++t)
    {
        std::vector<uint32_t>& arr = m_arrMeshID[t];
        if (oldFlags)
        {
            arr.assign(kMaxSlots, 0);
            ArchiveCheckLeft(ar, m_byNumMeshs, 4);
            for (size_t i = 0; i < m_byNumMeshs; ++i)
            {
                uint32_t id = 0;
                ar >> id;
                placeOld(arr, i, id);
            }
            continue;
        }
        uint32_t count = 0;
        ar >> count;
        if (count > static_cast<uint32_t>(kMaxSlots)) break;
        ReadWords(ar, arr, count);
    }

    ar >> m_nDefaultAniPlayMode >> m_dwActorFigureID;
    if (version >= 15)
    {
        ar >> m_nVisibleDistLevel;
        // Older files store the level one lower; the largest level stays as it is.
        if (version < 25 && m_nVisibleDistLevel < std::numeric_limits<int32_t>::max()) ++m_nVisibleDistLevel;
    }

    m_arrLoudspeakerID.clear();
    if (version >= 29)
    {
        uint32_t count = 0;
        ar >> count;
        if (count > kMaxLoudspeakers) count = 0;
        ReadWords(ar, m_arrLoudspeakerID, count);
    }

    ar >> m_byNumForms;
    ReadWords(ar, m_arrFormID, m_byNumForms);
    if (version >= 32)
        ReadWords(ar, m_arrDropMusicID, m_byNumForms);
    else
        m_arrDropMusicID.assign(m_byNumForms, kNoID);

    ar >> m_fColumnRadius >> m_fCircleRadius >> m_nGhostObjType;

    if (!oldFlags)
    {
        uint32_t count = 0;
        ar >> count;
        ReadWords(ar, m_arrAniType, count);
        ar >> count;
        if (count > kMaxActions)
            m_arrActionID.clear();
        else
            ReadWords(ar, m_arrActionID, count);
    }
    else if (version >= 4)
    {
        m_arrAniType.assign(kMaxSlots, ANITYPE_MESHANI);
        m_arrActionID.assign(kMaxSlots, 0);
        ArchiveCheckLeft(ar, m_byNumMeshs, 8);
        for (size_t i = 0; i < m_byNumMeshs; ++i)
        {
            int32_t type = 0;
            uint32_t action = 0;
            ar >> type >> action;
            placeOld(m_arrAniType, i, static_cast<ENUM_ANI_TYPE>(type));
            placeOld(m_arrActionID, i, action);
        }
    }
    else
    {
        m_arrAniType.clear();
        m_arrActionID.clear();
    }
    if (oldFlags && version >= 7) ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_SHY);

    // Old files to the current slot plan.
    int numMeshs = m_byNumMeshs;
    auto forMeshes = [this](auto&& move)
    {
        for (auto& arr : m_arrMeshID) move(arr);
    };
    const ENUM_ANI_TYPE noType = ANITYPE_MESHANI;
    if (version <= 7 && m_nObjType == kObjTypeMonster)
    {
        auto move = [](auto& arr, auto empty)
        {
            CopySlot(arr, 8, 9);
            SetSlot(arr, 9, empty);
            SetSlot(arr, 10, empty);
        };
        forMeshes([&](auto& arr) { move(arr, kNoID); });
        if (version >= 4)
        {
            move(m_arrAniType, noType);
            move(m_arrActionID, kNoID);
            numMeshs = 9;
        }
    }
    else if (oldSoldier)
    {
        if (version >= 4) numMeshs = 53;
    }
    else if (version >= 8 && version <= 20 && m_nObjType == kObjTypeMonster)
    {
        static constexpr int kTo[] = {14, 13, 12, 11, 10, 9, 8, 7, 6};
        static constexpr int kMeshFrom[] = {9, 8, 7, 5, 7, 6, 5, 3, 3};
        static constexpr int kPairFrom[] = {9, 8, 7, 5, 7, 6, 5, 2, 2};
        for (int i = 0; i < 9; ++i)
        {
            forMeshes([&](auto& arr)
                      { CopySlot(arr, static_cast<size_t>(kTo[i]), static_cast<size_t>(kMeshFrom[i])); });
            CopySlot(m_arrAniType, static_cast<size_t>(kTo[i]), static_cast<size_t>(kPairFrom[i]));
            CopySlot(m_arrActionID, static_cast<size_t>(kTo[i]), static_cast<size_t>(kPairFrom[i]));
        }
        numMeshs = 15;
    }
    else if (version >= 8 && version <= 20 && m_nObjType == kObjTypeSoldier)
    {
        static constexpr int kMeshShifts[5] = {32, 42, 22, 12, 3};
        static constexpr int kPairShifts[5] = {33, 43, 23, 13, 3};
        forMeshes([](auto& arr) { ShiftOldSoldierSlots(arr, kMeshShifts); });
        ShiftOldSoldierSlots(m_arrAniType, kPairShifts);
        ShiftOldSoldierSlots(m_arrActionID, kPairShifts);
        numMeshs = 164;
    }
    else if (version >= 8 && version <= 20 && (m_nObjType == kObjTypeFuncNpc || m_nObjType == kObjTypeGhostNpc))
    {
        auto move = [](auto& arr)
        {
            CopySlot(arr, 6, 2);
            CopySlot(arr, 7, 2);
        };
        forMeshes(move);
        move(m_arrAniType);
        move(m_arrActionID);
        numMeshs = 8;
    }
    else if ((version == 21 || version == 22) && m_nObjType == kObjTypeSoldier)
    {
        forMeshes([](auto& arr) { RemapSoldierSlots(arr, kNoID); });
        RemapSoldierSlots(m_arrAniType, static_cast<ENUM_ANI_TYPE>(-1));
        RemapSoldierSlots(m_arrActionID, kNoID);
        numMeshs = 206;
    }
    else if (version == 23 && m_nObjType == kObjTypeMonster)
    {
        forMeshes([](auto& arr) { CopySlot(arr, 15, 2); });
        CopySlot(m_arrAniType, 15, 2);
        CopySlot(m_arrActionID, 15, 2);
        numMeshs = 16;
    }
    else if ((version == 24 || version == 25) && m_nObjType == kObjTypeSoldier)
    {
        numMeshs = 209;
    }
    m_byNumMeshs = static_cast<uint8_t>(numMeshs);

    if (version >= 7)
    {
        ar >> m_fMaxBemusementTime >> m_fMinBemusementTime;
        if (m_fMinBemusementTime < 0.0f) m_fMinBemusementTime = 0.0f;
        if (m_fMaxBemusementTime < m_fMinBemusementTime) m_fMaxBemusementTime = m_fMinBemusementTime;
    }
    if (version >= 9)
    {
        float speed = 0.0f;
        ar >> speed;
        if (version >= 10) ar >> speed >> m_Pedestal.m_fTurnSpeed >> m_Pedestal.m_byMoveMode;
        if (!(speed >= 0.001f)) speed = 0.001f;
        m_Pedestal.m_fSpeed0 = speed;
        m_Pedestal.m_fSpeed1 = speed;
    }
    if (version <= 10 && m_nObjType == kObjTypeSoldier)
    {
        forMeshes([](auto& arr) { ShiftEarlySoldierSlots(arr, kNoID); });
        ShiftEarlySoldierSlots(m_arrAniType, noType);
        ShiftEarlySoldierSlots(m_arrActionID, kNoID);
    }

    if (version >= 12) ar >> m_nLightingMode;
    if (version >= 13) ar >> m_nAttribValue4;
    if (version >= 31) ar >> m_fHeaderNameHeight;
    if (version >= 22) ar >> m_nDayNightShow;
    if (version >= 16) ar >> m_dwPortraitID;
    if (version >= 17) ar >> m_dwHurtSoundID >> m_dwAttackSoundID >> m_dwDoAttackSoundID >> m_dwIdleSoundID;
    if (version >= 18) ar >> m_nShoesSoundType >> m_nWeaponSoundType >> m_nArmorSoundType;
    if (version >= 19) ar >> m_dwAttribValue3;
    if (version >= 20) ar >> m_dwAttribValue5 >> m_dwAttribValue6;
    if (oldFlags && version >= 27)
        ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_PUSH_MOVE | ACTOR_FLAG_PUSH_BEATBACK | ACTOR_FLAG_PUSH_ATTACK);
    if (oldFlags && version >= 28) ReadFlagBool(ar, m_dwFlags, ACTOR_FLAG_NOBRAIN);

    if (version >= 34)
    {
        int32_t count = 0;
        ar >> count;
        if (count < 0 || count > kMaxBonePairs) count = 0;
        ArchiveCheckLeft(ar, static_cast<uint64_t>(count), 8);
        std::vector<CBoneNameAndEffectIDPair> pairs(static_cast<size_t>(count));
        for (CBoneNameAndEffectIDPair& pair : pairs)
        {
            int32_t length = 0;
            ar >> length;
            if (length > 0)
            {
                ArchiveCheckLeft(ar, static_cast<uint64_t>(length), 1);
                pair.m_strBoneName.resize(static_cast<size_t>(length));
                ar.Read(pair.m_strBoneName.data(), static_cast<uint32_t>(length));
            }
            ar >> pair.m_dwEffectID;
        }
        m_arrBoneNameAndEffectID = std::move(pairs);
    }
}
