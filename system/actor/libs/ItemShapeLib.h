#pragma once
// Item shapes: icons, ground and missile meshes, the skin sets lent to a wearer, sounds by
// material and the drop effect and sound of each shape, kept in "ItemShape.idx".

#include <cstdint>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CBXArchive;

// Stored record (little-endian), written at version 12 (104 bytes); each group is read only
// when the stored version reaches it:
//   0: version, icon id, ground mesh id, skin-set id count n, n ids (the first six kept);
//   1: ground uses skin-set mesh; 2: background icon id; 3: shoes, weapon, armour, shield
//   and other sound types; 6: missile uses skin-set mesh, missile mesh id; 7: second
//   background icon id; 8: a reserved word (0); 9: description id; 10: level, second icon
//   id; 11: drop sound index; 12: drop effect id.
struct SItemShape : public SIdxLibItem
{
    static constexpr uint32_t kVersion = 12;
    static constexpr uint32_t kRecordSize = 104;
    static constexpr int kNumSkinSets = 6;

    SItemShape() = default;
    SItemShape(const SItemShape& other) : SIdxLibItem(other) { CopyFields(other); }
    SItemShape& operator=(const SItemShape& other);
    ~SItemShape() override;

    HRESULT Serialize(CBXArchive& ar, int bStoring);
    void Release() override { Cleanup(); }
    virtual void Cleanup();

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;

    DWORD GetLevel() const { return m_dwLevel; }
    void SetLevel(DWORD v) { m_dwLevel = v; }
    DWORD GetIconID() const { return m_dwIconID; }
    void SetIconID(DWORD v) { m_dwIconID = v; }
    DWORD GetIconExID() const { return m_dwIconExID; }
    void SetIconExID(DWORD v) { m_dwIconExID = v; }
    // One word, read as a background icon id or as the background display type.
    DWORD GetBackIconID() const { return m_dwBackIconID; }
    void SetBackIconID(DWORD v) { m_dwBackIconID = v; }
    DWORD GetBackGroundDisplayType() const { return m_dwBackIconID; }
    void SetBackGroundDisplayType(DWORD v) { m_dwBackIconID = v; }
    DWORD GetBackIconExID() const { return m_dwBackIconExID; }
    void SetBackIconExID(DWORD v) { m_dwBackIconExID = v; }
    int IsGroundUseSkinSetMesh() const { return m_bGroundUseSkinSetMesh; }
    void SetGroundUseSkinSetMesh(int v) { m_bGroundUseSkinSetMesh = v; }
    DWORD GetGroundMeshID() const { return m_dwGroundMeshID; }
    void SetGroundMeshID(DWORD v) { m_dwGroundMeshID = v; }
    // 0xFFFFFFFF (reading) and nothing (writing) for an index of 6 or more.
    DWORD GetSkinSetIDByIndex(DWORD index) const;
    void SetSkinSetIDByIndex(DWORD index, DWORD id);
    int IsBulletUseSkinSetMesh() const { return m_bBulletUseSkinSetMesh; }
    void SetBulletUseSkinSetMesh(int v) { m_bBulletUseSkinSetMesh = v; }
    DWORD GetBulletMeshID() const { return m_dwBulletMeshID; }
    void SetBulletMeshID(DWORD v) { m_dwBulletMeshID = v; }
    int GetShoesSoundType() const { return m_nShoesSoundType; }
    void SetShoesSoundType(int v) { m_nShoesSoundType = v; }
    int GetWeaponSoundType() const { return m_nWeaponSoundType; }
    void SetWeaponSoundType(int v) { m_nWeaponSoundType = v; }
    int GetArmorSoundType() const { return m_nArmorSoundType; }
    void SetArmorSoundType(int v) { m_nArmorSoundType = v; }
    int GetShieldSoundType() const { return m_nShieldSoundType; }
    void SetShieldSoundType(int v) { m_nShieldSoundType = v; }
    int GetMiscSoundType() const { return m_nMiscSoundType; }
    void SetMiscSoundType(int v) { m_nMiscSoundType = v; }
    DWORD GetXmlID() const { return m_dwXmlID; }
    void SetXmlID(DWORD v) { m_dwXmlID = v; }
    DWORD GetDropSoundIndex() const { return m_dwDropSoundIndex; }
    void SetDropSoundIndex(DWORD v) { m_dwDropSoundIndex = v; }
    DWORD GetDropEffectID() const { return m_dwDropEffectID; }
    void SetDropEffectID(DWORD v) { m_dwDropEffectID = v; }
    // The hair a shape gives its wearer (a mount's hair); not part of the stored record.
    DWORD GetHairID() const { return m_dwHairID; }
    void SetHairID(DWORD v) { m_dwHairID = v; }

    uint32_t m_dwLevel = 0xFFFFFFFFu;
    uint32_t m_dwIconID = 0xFFFFFFFFu;
    uint32_t m_dwIconExID = 0xFFFFFFFFu;
    uint32_t m_dwBackIconID = 0xFFFFFFFFu;
    uint32_t m_dwBackIconExID = 0xFFFFFFFFu;
    int32_t m_bGroundUseSkinSetMesh = 0;
    uint32_t m_dwGroundMeshID = 0xFFFFFFFFu;
    uint32_t m_dwSkinSetID[kNumSkinSets] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                            0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    int32_t m_bBulletUseSkinSetMesh = 0;
    uint32_t m_dwBulletMeshID = 0xFFFFFFFFu;
    int32_t m_nShoesSoundType = -1;
    int32_t m_nWeaponSoundType = -1;
    int32_t m_nArmorSoundType = -1;
    int32_t m_nShieldSoundType = -1;
    int32_t m_nMiscSoundType = -1;
    uint32_t m_dwXmlID = 0xFFFFFFFFu;
    uint32_t m_dwDropSoundIndex = 0xFFFFFFFFu;
    uint32_t m_dwDropEffectID = 0xFFFFFFFFu;
    uint32_t m_dwHairID = 0;

private:
    void CopyFields(const SItemShape& other);
};

class CItemShapeLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CItemShapeLib();
    ~CItemShapeLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CItemShapeLib* GetItemShapeLib() { return m_pItemShapeLib; }

    SItemShape* GetSafeItemShape(DWORD id);
    SItemShape* GetSafeItemShapeByIndex(DWORD index);
    SItemShape* GetItemShape(DWORD id) const;
    SItemShape* GetItemShapeByIndex(DWORD index) const;

private:
    static CItemShapeLib* m_pItemShapeLib;
};
