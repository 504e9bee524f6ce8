#pragma once
// The status overlay's texts: device lines, frame-rate and geometry lines and the rows of the
// profiler table, and the list of texts one overlay frame draws.
// Kept beside the client code it belongs with: nothing in the program calls it yet; only its
// tests reach it.

#include <cstdint>
#include <string>
#include <vector>

#include "d3d8/D3D8Enums.h"
#include "win32/types.h"

class CProfileNode;
class CScene;

// "D3DFMT_..." of a device format; "not support" for a format without a name here.
const char* StatusFormatName(D3DFORMAT format);
// The vertex-processing suffix of the device's behaviour flags ("" when none applies).
const char* VertexProcessingSuffix(DWORD flags, int hal);
// "<label>:%.02f/unlimit" below a limit of 1.0, else "<label>:%.02f/%u" of the rounded limit.
std::u16string FrameRateLine(const char* label, float rate, float limit);

// Visible and total figures of one scene frame.
struct SStatusGeoCounts
{
    uint32_t dwChaObjs[2] = {};  // visible, total
    uint32_t dwChaFaces[2] = {};
    uint32_t dwTreeObjs[2] = {};
    uint32_t dwTreeFaces[2] = {};
    uint32_t dwBuildingObjs[2] = {};
    uint32_t dwBuildingFaces[2] = {};
    uint32_t dwSurfaceObjs[2] = {};
    uint32_t dwSurfaceFaces[2] = {};
    uint32_t dwOtherObjs = 0;  // visible
    uint32_t dwOtherFaces = 0;
    uint32_t dwSceneTotalFaces = 0;
    uint32_t dwVisibleTerrainBlocks = 0;
    uint32_t dwTerrainCols = 0;
    uint32_t dwTerrainRows = 0;
    uint32_t dwOutlyingFaces[2] = {};  // visible, total (0 unless outlying blocks are on)
};

// The figures of a scene: totals from what it holds (its unit counts and face count),
// visible ones from a client scene's counts of the last frame (0 for another scene), the
// terrain's cell columns and rows from its map, outlying faces as r_OutlyingEnable says.
SStatusGeoCounts GatherStatusGeoCounts(CScene& scene);

// The faces line and the objects line.
std::u16string GeoFacesLine(const SStatusGeoCounts& counts);
std::u16string GeoObjectsLine(const SStatusGeoCounts& counts);

// One text of the overlay.
struct SStatusOverlayText
{
    int x = 0;
    int y = 0;
    DWORD color = 0;
    std::u16string text;
};

// What the overlay shows this frame; the switches are the configuration's.
struct SStatusOverlayInput
{
    int bShowVersion = 0;
    int bWindowed = 1;
    int nWinCx = 0;
    std::u16string version;
    std::u16string caption;
    int bShowDisplayFps = 0;
    int bShowGeoInfo = 0;
    int bShowEye = 0;
    int bShowLogicFps = 0;
    int bShowPing = 0;
    int bShowChaFrameTimeOff = 0;
    int bShowDynamicVisibleRange = 0;
    int bShowProfile = 0;
    // Display fps, faces, objects, eye, logic fps, ping, frame time offset, visible range.
    std::u16string lines[8];
    const CProfileNode* pProfileRoot = nullptr;
};

std::vector<SStatusOverlayText> CollectStatusOverlay(const SStatusOverlayInput& in);
