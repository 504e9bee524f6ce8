#pragma once
// The client kit's sky: the textures the sky plane takes from the effect texture index
// (Gfx/Effect.idx). The light texture's rows are the colour curves of the day: a blue dome by
// day and a dark one at night, a pale horizon, grey in bad weather; the terrain and the units
// keep their full light at every hour. Beside it the horizon layers' fades, the clouds, the
// stars of the night, the moon and the sun.

#include <cstdint>
#include <vector>

#include "vantor_fixtures/FixtureFile.h"
#include "win32/types.h"

namespace datakit
{
// The light texture the sky plane loads when it is built: 256 x 256, the curves in rows 0 to 25
// and again from row 50 (read with the glow effect).
inline constexpr DWORD kClientSkyLightTexture = 168;
inline constexpr uint32_t kClientSkyLightSide = 256;
// The colours of the clear sky at noon: the dome's, and the horizon's (the fog wall's and the
// lowest horizon layer's); the layers between fade from one to the other.
inline constexpr uint32_t kClientSkyDomeColor = 0xFF3C78D0u;
inline constexpr uint32_t kClientSkyHorizonColor = 0xFF88B8E8u;
// The colours of the clear night sky, and of the bad weather's day sky.
inline constexpr uint32_t kClientSkyNightDomeColor = 0xFF0A1028u;
inline constexpr uint32_t kClientSkyNightHorizonColor = 0xFF1A2440u;
inline constexpr uint32_t kClientSkyBadDomeColor = 0xFF707A88u;
inline constexpr uint32_t kClientSkyBadHorizonColor = 0xFF9098A0u;

// The light texture's 256 x 256 pixels (A8R8G8B8, top row first).
std::vector<uint32_t> ClientKitSkyLightPixels();

// The sky's textures for the effect texture index: the light texture, the spare sky texture
// (148, a blue fade), the horizon layers' fades (149, 183, 184, 187), the clouds (150, 151),
// the night's stars (165), the moon (166) and the sun (35, 4). The lens flare's texture 1 is
// the fixture texture the index holds besides.
std::vector<vfix::IndexEntry> ClientKitSkyTextures();
}  // namespace datakit
