#pragma once
// A section: several scenes laid side by side on one plane (for the big map and the radar),
// with child sections shown as points and labels. One item of the section library, kept in a
// file of its own.

#include <cstdint>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "win32/types.h"

class CBXArchive;
class CSceneLib;

// One scene on the section plane.
struct SSectionUnit
{
    DWORD dwSceneID = 0xFFFFFFFFu;
    int32_t bPlaced = 0;
    float fLeft = 0.0f;  // the scene origin on the plane
    float fBottom = 0.0f;
    float fWidth = 0.0f;
    float fHeight = 0.0f;

    void ResetPos()
    {
        bPlaced = 0;
        fLeft = fBottom = fWidth = fHeight = 0.0f;
    }
};

// A child section shown as a point.
struct SSectionPointUnit
{
    DWORD dwSectionID = 0xFFFFFFFFu;
    float x = -1.0f;
    float y = -1.0f;
};

struct SSectionLabelInfo
{
    static constexpr uint32_t kVersion = 1;
    uint32_t dwValue[5] = {0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0};
};

struct SSectionItem : SIdxLibItem
{
    static constexpr uint32_t kVersion = 5;
    static constexpr DWORD kMaxUnits = 1000;
    static constexpr DWORD kMaxPoints = 100;
    static constexpr DWORD kNone = 0xFFFFFFFFu;

    // Layout results.
    enum
    {
        LAYOUT_OK = 0,
        LAYOUT_NO_LIB = 1,
        LAYOUT_NO_UNIT = 2,
        LAYOUT_BAD_INDEX = 3,  // also: no link manager
        LAYOUT_NO_SCENE = 4,
        LAYOUT_BAD_MAP = 5,
        LAYOUT_NOT_JOINED = 6,
    };

    SSectionItem() = default;
    ~SSectionItem() override = default;

    DWORD GetUnitCount() const { return static_cast<DWORD>(m_Units.size()); }
    int IsInSection(DWORD sceneID) const;
    SSectionUnit* GetSectionUnitByIndex(DWORD index);
    SSectionUnit* GetSectionUnitByID(DWORD sceneID);
    DWORD GetPointChildCount() const { return static_cast<DWORD>(m_Points.size()); }
    SSectionPointUnit* GetChildPointUnit(DWORD index);
    SSectionPointUnit* GetChildPointUnitByID(DWORD sectionID);

    int GetCenterIndex() const { return m_nCenterIndex; }
    // Stores the index and floor(x), floor(z).
    int SetCenter(int index, float x, float z);
    // The same for the unit of the scene; 0 when the scene is not in the section.
    int SetCenter(DWORD sceneID, float x, float z);
    DWORD GetCenterID() const;
    float GetCenterSceneLeftX() const { return static_cast<float>(m_nCenterLeftX); }
    float GetCenterSceneBottomY() const { return static_cast<float>(m_nCenterBottomY); }

    void SetNameID(DWORD id) { m_dwNameID = id; }
    DWORD GetNameID() const { return m_dwNameID; }
    DWORD GetExtraID() const { return m_dwExtraID; }
    void SetExtraID(DWORD id) { m_dwExtraID = id; }
    float GetSectionLeft() const { return m_fLeft; }
    float GetSectionBottom() const { return m_fBottom; }
    float GetSectionWidth() const { return m_fWidth; }
    float GetSectionHeight() const { return m_fHeight; }
    DWORD GetParentID() const { return m_dwParentID; }
    void SetParentID(DWORD id) { m_dwParentID = id; }
    int IsSubSection() const { return m_dwParentID != kNone ? 1 : 0; }
    std::vector<SSectionLabelInfo>& GetLabels() { return m_Labels; }

    // Appends the scene; every unit already present loses its placement. E_FAIL when full,
    // when the scene is listed or when memory runs out (the section is then emptied).
    HRESULT AddScene(DWORD sceneID);
    HRESULT RemoveUnitByIndex(DWORD index);
    HRESULT RemoveUnitByID(DWORD sceneID);
    // E_FAIL when full or out of memory; 1 (nothing changed) when the ID is a point already.
    HRESULT AddPointSection(DWORD sectionID, float x, float y);
    HRESULT RemovePointUnitByIndex(DWORD index);
    HRESULT RemovePointUnitByID(DWORD sectionID);
    HRESULT UpdatePointUnitByIndex(DWORD index, float x, float y);
    HRESULT UpdatePointUnitByID(DWORD sectionID, float x, float y);

    // Scene to section: the first placed unit of the scene (or the unit of the index).
    int GetSectionPosFromScene(DWORD sceneID, float x, float z, float& sx, float& sy, DWORD& index) const;
    int GetSectionPosFromScene(DWORD index, float x, float z, float& sx, float& sy) const;
    // Section to scene: the first unit holding the point, edges included (placed or not), or
    // the unit of the index without a test.
    int GetScenePosFromSection(float sx, float sy, float& x, float& z, DWORD& sceneID) const;
    int GetScenePosFromSection(float sx, float sy, DWORD index, float& x, float& z) const;

    // Places the unit with its origin at (x, y) and every unplaced unit joined to it by a
    // direct map link; `count` grows by the units placed. One of the layout results.
    int SetPosInSection(int index, float x, float y, CSceneLib* lib, const char* folder, int& count);
    // Lays out every unit from unit 0, computes the bounds and moves the centre scene to the
    // stored centre.
    int Calculate(CSceneLib* lib, const char* folder);
    // Lays out every unit from unit 0 with the layout's corner at (0, 0); the centre follows
    // its unit.
    int CalculateAutoMakeCenter(CSceneLib* lib, const char* folder);

    void RemoveAll();
    // The section file; a record that does not read whole throws the archive's exception.
    void Load(CBXArchive& ar);
    void Store(CBXArchive& ar) const;
    // 1 when every byte was written.
    int Save(const char* path) const;
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    void Release() override { RemoveAll(); }

private:
    int LayoutUnits(CSceneLib* lib, const char* folder);

    std::vector<SSectionUnit> m_Units;
    int32_t m_nCenterIndex = -1;
    int32_t m_nCenterLeftX = 0;
    int32_t m_nCenterBottomY = 0;
    DWORD m_dwNameID = kNone;
    DWORD m_dwExtraID = kNone;
    float m_fLeft = 0.0f;
    float m_fBottom = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    DWORD m_dwParentID = kNone;
    std::vector<SSectionPointUnit> m_Points;
    std::vector<SSectionLabelInfo> m_Labels;
};
