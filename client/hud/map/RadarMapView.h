#pragma once
// SRadarMapView: the map engine behind the radar and the large map. It keeps the view
// transform (origin, zoom, view rectangle), the section's tiles and coverage grid, and every
// list of marks the other dialogs put on the map.

#include <cstdint>
#include <string>
#include <vector>

#include "client/hud/map/NUIPushpinList.h"
#include "ui/core/MouseInfo.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/SortArray.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/types.h"

class CMapLinkMng;
class CScene;
class CStallMng;
struct SComradeInArmsInfoEx;
class CSceneLib;
struct SSectionItem;

struct SRadarMapTile
{
    int32_t textureId = -1;  // -1: no texture
    float x = 0.0f;          // section units, y of the top edge counted down from the map's top
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    DWORD sceneId = 0xFFFFFFFFu;
    int32_t spare = -1;
    DWORD picture = 0;  // the UI driver's picture of the texture; 0 none
};

struct SRadarSceneEntry
{
    DWORD sceneId = 0xFFFFFFFFu;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int32_t spare = -1;
};

struct SRadarStallMark
{
    DWORD key = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t blink = 0;
};

struct SRadarTerritoryMark
{
    DWORD sceneId = 0xFFFFFFFFu;
    DWORD territoryId = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct SRadarVipMark
{
    DWORD sceneId = 0xFFFFFFFFu;
    float x = 0.0f;
    float y = 0.0f;
    DWORD textId = 0;
    DWORD crid = 0;
    int32_t slot = 0;
    int32_t captionWidth = 0;
};

struct SRadarTaskMark
{
    int32_t textId = -1;
    int32_t key = -1;
    DWORD sceneId = 0xFFFFFFFFu;
    float x = 0.0f;  // in that scene
    float y = 0.0f;
};

struct SRadarFlashMark
{
    float x = 0.0f;
    float y = 0.0f;
    int32_t id = -1;
    DWORD expiry = 0;
    int32_t kind = 0;  // 0 inactive, 3 move target, 4 signal
};

struct STaskMarkPositions
{
    static constexpr int kMax = 64;
    float x[kMax] = {};
    float y[kMax] = {};
    DWORD sceneId[kMax] = {};
    int32_t textId = -1;
};

// The icon slot of a VIP entry's kind: 0 12, 1-9 the same, 10 13, 11 10, 12 11, 13 12, 14 14,
// others 12; -1 for kind -1 (skipped).
int RadarVipSlot(int32_t kind);
// The width of the hovered unit's health bar, 28 x hp / (max + max0); 0 for a zero maximum.
int32_t RadarHpBarWidth(int32_t hp, int32_t maxHp, int32_t maxHp0);

// A mark the drawing placed: its icon slot and top-left screen point, or the flash animation
// (slot -1) centred on the point.
struct SRadarDrawnMark
{
    int32_t slot = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::u16string tip;        // the hover line; empty for none
    int32_t rotate = 0;        // 1 the player arrow, 2 the camera cone, 3 by `angle` (centred, rotated)
    DWORD crid = 0xFFFFFFFFu;  // the unit of a unit mark
    float angle = 0.0f;        // radians, 0 pointing right
};

// The caption box above a VIP mark (the large map with function NPCs shown).
struct SRadarCaption
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::u16string text;
};

struct SRadarMapView
{
    static constexpr int kCells = 16;
    static constexpr int kCellSize = 64;
    static constexpr int kFlashMarks = 5;
    static constexpr int kMoveMark = 3;
    static constexpr int kSignalMark = 4;
    static constexpr int kIcons = 45;
    static constexpr int kIconSize = 16;

    SRadarMapView();

    // --- the transforms
    // zoom = z, raised to viewWidth / worldWidth when the scaled map is narrower than the view
    // (and wider than 1); invZoom = 1 / zoom, or 0.1 for a zoom at or below 0.001 (or NaN).
    void SetZoom(float z);
    void WorldToMap(float x, float z, int& mx, int& my) const;
    void MapToWorld(float& x, float& z, int mx, int my) const;
    // The origin clamped so that the view stays on the map.
    void SetOrigin(float x, float y);
    // The origin that puts the screen point at the view's centre; the view is not changed.
    void GetCenteredOrigin(float& ox, float& oy, int mx, int my) const;
    // With a player: the origin centred on it, clamped, then moved by whole cells.
    void CenterOnPlayer();
    void SnapToCells();
    void SetViewRect(int left, int top, int width, int height);

    // --- the section
    // Appends the n x n tiles of a scene's radar data placed at (x, y, w, h). Refused (0):
    // no ids, 0 or 256 and more textures, w or h below 1, n below 1 or fewer than n x n ids.
    int AddSceneTiles(DWORD sceneId, int n, const uint32_t* ids, uint32_t idCount, uint32_t textureCount, float x,
                      float y, float w, float h);
    // Reads a scene's map file (header, radar data, territories) and adds its tiles at the
    // placement, and its territories through the section item when given. 0 when the file does
    // not open or its header or radar data is short (the scene adds nothing then).
    int LoadSceneMap(DWORD sceneId, const char* path, float x, float y, float w, float h, const SSectionItem* item);
    void BuildCoverage();
    // The walk up the section's parents: the top item's picture id (-1 none) and size, and the
    // offset of the item below it.
    void FindTopSection(SSectionItem* item);
    // Loads a section: the scenes of the item (at most 100) join the section-scene list (each
    // new one asks for its VIP list) and add their map files' tiles and territories from
    // `mapFolder`. A one-scene section larger than the scene takes the scene's size. The same
    // id again does nothing.
    void LoadSection(int32_t id, SSectionItem* item, DWORD currentScene, const CSceneLib* lib, const char* mapFolder);
    // A new scene of the player: its size and section are loaded, the markers emptied and the
    // section's markers asked for (4532, 3, section, 0xFFFF). The same scene does nothing.
    void ChangeScene(int32_t sceneId, float width, float height, int32_t section, SSectionItem* item,
                     const CSceneLib* lib, const char* mapFolder);
    int IsCellCovered(int row, int column) const;
    // Every tile's picture goes back to the driver.
    void ReleaseTiles();
    // Appends a scene to the section-scene list (sorted by id); 0 when it is there already.
    int AddSceneEntry(DWORD sceneId, float offsetX, float offsetY);
    const SRadarSceneEntry* FindSceneEntry(DWORD sceneId) const;
    // Without a scene: no section, 128 x 128, no tiles.
    void ClearScene();
    // The player's scene position (truncated to whole units); with a player from then on.
    void SetPlayer(float x, float z);
    void ClearPlayer() { hasPlayer = 0; }

    // The layers without units and teammates, in their order (player, stalls, VIP marks,
    // territories, task marks, flash marks, pushpins), each mark culled against the view;
    // icons are `iconSize` pixels square. The hide flags come from the configuration; the
    // hide-all flag leaves the flash marks only.
    void CollectMarks(std::vector<SRadarDrawnMark>& out, DWORD now, int iconSize = 16);
    // The unit layer: every object of the player's scene but the player, by relation (other
    // players) or radar kind, centred on its point.
    void CollectUnits(std::vector<SRadarDrawnMark>& out, int iconSize);
    // The size of a slot's icon: its picture's size in the UI driver, else `fallback` square.
    void IconSize(int slot, int fallback, int& w, int& h) const;
    // The teammate layer: each member at its live object (when it is in the member's recorded
    // scene and alive) or its recorded point; slot 21 centred inside the view, else the edge
    // arrow (slot 20) turned from the player towards the member. The highlighted member (by ID
    // card) gets the flash animation while the highlight lives. 1 when a recorded point was used.
    int CollectTeammates(std::vector<SRadarDrawnMark>& out, const SComradeInArmsInfoEx* const* members, int count,
                         DWORD now, int iconSize);
    // The scene-link layer: each enabled portal link with a target (not a direct link, target
    // flag 0) at its pin cell of the player's scene, slot 27 kept inside the view.
    void CollectSceneLinks(std::vector<SRadarDrawnMark>& out, CMapLinkMng* links, int iconSize);
    // Per frame: the player's position, and a new player scene loads its section.
    void Update();
    // Draws the tiles and every mark layer through the UI driver; a mark under the mouse
    // fills the hover tooltip. Runs the update at the end.
    void Draw();
    // The VIP marks of every section scene from the player data's chains.
    void RefreshVipMarks();
    // The scene's size, section and map files (the system library's scene and section
    // libraries, the path manager's map folder); without a scene the map is empty.
    void SetSceneFrom(CScene* scene);
    // A point in a scene of the section to the screen; 0 when the scene is not in the section.
    int SceneToMap(DWORD sceneId, float x, float y, int& mx, int& my) const;

    // --- the marks
    // Inserted sorted by key.
    void AddStallMark(DWORD key, float x, float y);
    // The scene's stalls as marks {index, x + scene offset x, z + scene offset z}, sorted.
    void RebuildStalls(const CStallMng* stalls);
    int SetStallMarkBlink(DWORD key, int flag);
    // A blinking stall is drawn at most once per 120 ms of `now` (one stamp for all of them).
    int ShouldDrawStall(const SRadarStallMark& stall, DWORD now);
    void SetFlashMark(int index, float x, float y, DWORD expiry, int kind);
    // Kinds of the marks whose expiry `now` passed become 0.
    void ExpireFlashMarks(DWORD now);
    // 0 for a count above 64 (nothing changes).
    int SetTaskMarks(int key, int count, const STaskMarkPositions& positions);
    void RemoveTaskMarks(int key);
    void ClearTaskMarks();
    // 1 when a task mark of the same scene and truncated point became the highlight.
    int HighlightTaskMark(const SRadarTaskMark& mark, DWORD now);
    // 1 while the highlight is younger than 2 000 ms, else it ends (0).
    int IsTaskHighlightLive(DWORD now);
    void HighlightTeammate(int32_t member, DWORD now);
    int IsTeammateHighlightLive(DWORD now);

    float worldWidth = 128.0f;
    float worldHeight = 128.0f;
    float sceneWidth = 128.0f;
    float sceneHeight = 128.0f;
    int32_t tileGrid = 1;
    int32_t sectionId = -1;
    int32_t sceneKind = -1;
    int32_t sceneKey = -1;
    int32_t sceneNameId = -1;
    int32_t bigMapPictureId = -1;
    int32_t topOffsetX = 0;
    int32_t topOffsetY = 0;
    int32_t topWidth = 0;
    int32_t topHeight = 0;
    SSectionItem* topItem = nullptr;
    int32_t viewLeft = 0;
    int32_t viewTop = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    float playerX = 0.0f;
    float playerZ = 0.0f;
    float sceneOffsetX = 0.0f;
    float sceneOffsetZ = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float zoom = 1.0f;
    float invZoom = 0.1f;
    float drawZoom = 1.0f;
    int32_t tooltipPending = 0;
    int32_t showFuncNpcs = 0;
    int32_t showTaskNpcs = 1;
    int32_t hideAll = 0;
    int32_t hoverTooltip = 1;
    DWORD hoveredUnit = 0xFFFFFFFFu;
    int32_t folded = 0;
    int32_t hasPlayer = 0;

    std::vector<SRadarMapTile> tiles;
    std::vector<SRadarTerritoryMark> territories;
    std::vector<SRadarStallMark> stalls;
    std::vector<SRadarVipMark> vips;
    CSortArray<SRadarSceneEntry> scenes;  // sorted by scene id
    std::vector<SRadarTaskMark> taskMarks;
    SRadarFlashMark flash[kFlashMarks];
    std::vector<SPushpinRecord> pushpins;
    int32_t coverage[kCells][kCells] = {};
    SRadarTaskMark highlightTask;
    DWORD highlightTaskStamp = 0;
    int32_t highlightMember = -1;
    DWORD highlightMemberStamp = 0;
    DWORD lastBlinkDraw = 0;
    DWORD icons[kIcons] = {};
    // The flash animation (UI gfx 93), looping, drawn centred on flash and highlighted marks.
    static constexpr DWORD kFlashGfx = 93;
    UIGfxInstance flashAnim;
    std::vector<SRadarDrawnMark> drawn;   // the marks of the last drawing, in order
    std::vector<SRadarCaption> captions;  // the VIP captions of the last collection
    SMOUSEINFO mouse;
    UI_ITEM_TOOTIPS_DESC tooltip;
    int32_t tooltipX = 0;
    int32_t tooltipY = 0;
    int32_t tooltipW = 0;
    int32_t tooltipH = 0;
    float arrowAngle = 0.0f;
    float coneAngle = 0.0f;
};
