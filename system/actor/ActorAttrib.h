#pragma once
// SActorAttrib: the static description of one kind of actor, an item of the actor library
// (its id is the actor id): meshes and animation slots, forms, sounds, movement defaults,
// pushing, selection and a few visual settings.
//
// Item file (little-endian), version 34 as Save writes it:
//   version u32, flags u32, object-type name (128 bytes, NUL-terminated), attribute value
//   1 i32, region mask u32, attribute value 2 i32, alpha building i32, reserved u32
//   (0xFFFFFFFF), mesh-type count i32 (2), slot count u8, per mesh type: count u32 + ids,
//   default play mode i32, figure id u32, visible-distance level i32, loudspeakers: count
//   u32 + ids, form count u8, form ids, drop-music ids (one per form), column and circle
//   radius (f32), ghost type i32, animation types: count u32 + i32 values, actions: count
//   u32 + ids, longest and shortest idle pause (f32), speed f32 twice, turn speed f32,
//   move-mode bits u8, lighting mode i32, attribute value 4 i32, name-plate height f32,
//   day/night i32, portrait u32, hurt, attack, do-attack and idle sound ids (u32), shoes,
//   weapon and armour sound types (i32), attribute values 3, 5 and 6 (u32), bone/effect
//   pairs: count i32, then per pair name length i32, name bytes, effect id u32.
//
// Older versions (0 to 33) are read too. Before version 30 the flags travel as booleans
// (i32 each, nonzero: set): 0x0001 (6-29) after the version, 0x0002|0x4000 (0-29) after
// the object type, 0x0004 (1-29) and 0x0008 (14-29) after the reserved word, 0x0010
// (7-29) after the actions, 0x0040|0x0080|0x0100 (27-29) and 0x0020 (28-29) after
// attribute values 5 and 6; versions 0 and 1 store the object type as an i32. Before
// version 30 the slot tables have a fixed form (see Load).

#include <cstdint>
#include <string>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "system/sceneobj/Pedestal.h"
#include "win32/types.h"

class CBXArchive;

// The kind of a mesh slot.
enum ENUM_ANI_TYPE : int32_t
{
    ANITYPE_MESHANI = 0,
    ANITYPE_ATTACKPLAYER = 1,
    ANITYPE_TRESSPLAYER = 2,
};

// The two mesh types of a slot.
enum ENUM_UNIT_MESHTYPE : int32_t
{
    UNIT_MESHTYPE_OPAQUE = 0,
    UNIT_MESHTYPE_EFFECT = 1,
    UNIT_MESHTYPE_NUM = 2,
};

// An effect bound to a named bone.
struct CBoneNameAndEffectIDPair
{
    std::string m_strBoneName;
    uint32_t m_dwEffectID = 0xFFFFFFFFu;

    bool operator==(const CBoneNameAndEffectIDPair&) const = default;
};

// Flag bits of SActorAttrib::m_dwFlags.
inline constexpr uint32_t ACTOR_FLAG_OLDFILE = 0x0001;
inline constexpr uint32_t ACTOR_FLAG_HIGHLIGHT = 0x0002;
inline constexpr uint32_t ACTOR_FLAG_0004 = 0x0004;
inline constexpr uint32_t ACTOR_FLAG_ONEDIFFUSE = 0x0008;
inline constexpr uint32_t ACTOR_FLAG_SHY = 0x0010;
inline constexpr uint32_t ACTOR_FLAG_NOBRAIN = 0x0020;
inline constexpr uint32_t ACTOR_FLAG_PUSH_MOVE = 0x0040;
inline constexpr uint32_t ACTOR_FLAG_PUSH_BEATBACK = 0x0080;
inline constexpr uint32_t ACTOR_FLAG_PUSH_ATTACK = 0x0100;
inline constexpr uint32_t ACTOR_FLAG_LATE_TRESS = 0x0800;
inline constexpr uint32_t ACTOR_FLAG_SELECTABLE = 0x4000;

struct SActorAttrib : public SIdxLibItem
{
    static constexpr uint32_t kVersion = 34;
    static constexpr int kMaxSlots = 255;

    SActorAttrib();
    SActorAttrib(const SActorAttrib& other) = default;
    // Copies the description, not the item identity; see the source.
    SActorAttrib& operator=(const SActorAttrib& other);
    ~SActorAttrib() override;

    virtual void CleanUp() { Release(); }

    // Reset state.
    void Release() override;
    // Reads the item from a file image in place and marks it loaded. A file cut short is
    // reported and leaves the description reset.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    // Save to `folder` followed by the item's file name.
    void OnUpdateToFile(const char* folder) const override;

    // Writes the item file (version 34): 1, or 0 for a null path or a file that cannot be
    // made (reported to the system log).
    int Save(const char* path) const;
    // Reads an item file from a loading archive (any other archive: nothing). A mesh-type
    // count above 2 is reported and ends the reading. A short file throws the archive's
    // exception.
    void Load(CBXArchive& ar);

    // Acquires or releases the meshes at the scene-mesh manager of the system globals:
    // E_FAIL without one, S_FALSE for a hero (nothing done), S_OK.
    HRESULT QueryTRESSs() const;
    HRESULT ReleaseTRESSs() const;

    int IsHaveFlag(uint32_t mask) const { return (m_dwFlags & mask) ? 1 : 0; }
    void SetFlag(uint32_t mask, int bOn) { m_dwFlags = bOn ? (m_dwFlags | mask) : (m_dwFlags & ~mask); }
    void ModifyFlag(uint32_t add, uint32_t remove) { m_dwFlags = (m_dwFlags | add) & ~remove; }
    int IsShy() const { return IsHaveFlag(ACTOR_FLAG_SHY); }
    int IsCanBePushed_Move() const { return IsHaveFlag(ACTOR_FLAG_PUSH_MOVE); }
    int IsCanBePushed_BeatBack() const { return IsHaveFlag(ACTOR_FLAG_PUSH_BEATBACK); }
    int IsCanBePushed_Attack() const { return IsHaveFlag(ACTOR_FLAG_PUSH_ATTACK); }

    // Regions 0 to 3; any other region is never usable and cannot be set.
    int IsCanBeUsedInRegion(int region) const;
    void SetCanBeUsedInRegion(int region, int bOn);

    // 0xFFFFFFFF beyond the mesh type's array (or for a mesh type other than 0 and 1).
    uint32_t GetMeshID(uint8_t slot, int meshType) const;
    // Grows the array to slot + 1 entries (new entries 0).
    void SetMeshID(uint8_t slot, int meshType, uint32_t id);

    // The entry, or 0xFFFFFFFF (GetAniType: -1) beyond the array.
    ENUM_ANI_TYPE GetAniType(int index) const;
    uint32_t GetActionID(int index) const;
    uint32_t GetFormID(int index) const;
    uint32_t GetDropMusicID(int index) const;
    uint32_t GetLoudspeakerID(int index) const;
    int GetAniTypeArrayLen() const { return static_cast<int>(m_arrAniType.size()); }
    int GetLoudspeakerIDCount() const { return static_cast<int>(m_arrLoudspeakerID.size()); }

    // Indices below 255 only; the array grows to index + 1 entries (new entries 0).
    void SetAniType(int index, ENUM_ANI_TYPE type);
    void SetActionID(int index, uint32_t id);
    void SetFormID(int index, uint32_t id);
    void SetDropMusicID(int index, uint32_t id);

    // Existing entries only.
    void SetLoudspeakerID(int index, uint32_t id);
    void InsertLoudspeakerID(uint32_t id) { m_arrLoudspeakerID.push_back(id); }
    void DeleteLoudspeakerID(int index);

    std::vector<CBoneNameAndEffectIDPair>& GetBoneNameAndEffectIDArray() { return m_arrBoneNameAndEffectID; }
    const std::vector<CBoneNameAndEffectIDPair>& GetBoneNameAndEffectIDArray() const
    {
        return m_arrBoneNameAndEffectID;
    }
    int IsHaveTressEffectTypeAni() const;

    uint32_t m_dwFlags;
    int32_t m_nObjType;
    int32_t m_nAttribValue1;
    uint32_t m_dwRegionMask;
    int32_t m_nAttribValue2;
    uint32_t m_dwPortraitID;
    uint32_t m_dwAttribValue3;
    int32_t m_nLightingMode;
    int32_t m_nAttribValue4;
    float m_fHeaderNameHeight;
    int32_t m_nDayNightShow;
    int32_t m_bAlphaBuilding;
    uint8_t m_byNumMeshs;
    std::vector<ENUM_ANI_TYPE> m_arrAniType;
    std::vector<uint32_t> m_arrActionID;
    std::vector<uint32_t> m_arrMeshID[UNIT_MESHTYPE_NUM];
    int32_t m_nDefaultAniPlayMode;
    uint32_t m_dwActorFigureID;
    int32_t m_nVisibleDistLevel;
    std::vector<uint32_t> m_arrLoudspeakerID;
    uint8_t m_byNumForms;
    std::vector<uint32_t> m_arrFormID;
    std::vector<uint32_t> m_arrDropMusicID;
    float m_fColumnRadius;
    float m_fCircleRadius;
    int32_t m_nGhostObjType;
    float m_fMaxBemusementTime;
    float m_fMinBemusementTime;
    SPedestal m_Pedestal;
    uint32_t m_dwHurtSoundID;
    uint32_t m_dwAttackSoundID;
    uint32_t m_dwDoAttackSoundID;
    uint32_t m_dwIdleSoundID;
    float m_fIdleSoundInterval;
    int32_t m_nShoesSoundType;
    int32_t m_nWeaponSoundType;
    int32_t m_nArmorSoundType;
    uint32_t m_dwAttribValue5;
    uint32_t m_dwAttribValue6;
    std::vector<CBoneNameAndEffectIDPair> m_arrBoneNameAndEffectID;

private:
    void ReadFile(CBXArchive& ar);
};
