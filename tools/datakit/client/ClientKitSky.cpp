#include "datakit/client/ClientKitSky.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vantor_fixtures/TextureFixture.h"

namespace datakit
{
namespace
{
// Samples of a colour curve: sample i stands for i × 86400 / 239 seconds after midnight.
constexpr int kCurveSamples = 240;
// The rows of the curves from the base row, and the second base row (the glow effect's).
constexpr int kCurveRows = 26;
constexpr int kGlowBaseRow = 50;
constexpr uint32_t kFullLight = 0xFFFFFFFFu;
// The fog start curves' alpha: 0.75 of the distance (the start is alpha × 1.0625).
constexpr uint32_t kFogStart = 0xC0FFFFFFu;

// Each channel of a moved by k (0-1) towards b.
uint32_t Mix(uint32_t a, uint32_t b, float k)
{
    uint32_t out = 0;
    for (const int shift : {0, 8, 16, 24})
    {
        const float x = static_cast<float>((a >> shift) & 0xFFu), y = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(std::lround(x + (y - x) * k)) << shift;
    }
    return out;
}

// Each channel scaled by k (0-1).
uint32_t Scale(uint32_t c, float k)
{
    return Mix(0, c, k);
}

// How much of the day's light a sample has: none before 04:00 and after 20:00, all from 06:00
// to 18:00, rising and falling linearly between.
float DayShare(int sample)
{
    const float t = static_cast<float>(sample) * 86400.0f / static_cast<float>(kCurveSamples - 1);
    const float dawn = (t - 14400.0f) / 7200.0f, dusk = (72000.0f - t) / 7200.0f;
    return std::clamp(std::min(dawn, dusk), 0.0f, 1.0f);
}

// The colours of the curves at one sample, in the rows' order: dome (clear, bad), sun, moon,
// cloud (clear, bad), fog (clear, bad), terrain light (clear, bad), unit light (clear, bad),
// fog start (clear, bad), then each horizon layer's clear and bad colour.
std::vector<uint32_t> CurveColumn(int sample)
{
    const float d = DayShare(sample);
    const uint32_t dome = Mix(kClientSkyNightDomeColor, kClientSkyDomeColor, d);
    const uint32_t horizon = Mix(kClientSkyNightHorizonColor, kClientSkyHorizonColor, d);
    const uint32_t badDome = Mix(0xFF14161Cu, kClientSkyBadDomeColor, d);
    const uint32_t badHorizon = Mix(0xFF202228u, kClientSkyBadHorizonColor, d);
    std::vector<uint32_t> column = {dome,
                                    badDome,
                                    Scale(0xFFFFF0C8u, d),
                                    Mix(0xFFDDE0F0u, 0x00DDE0F0u, d),
                                    Mix(0xFF303850u, 0xFFFFFFFFu, d),
                                    Mix(0xFF202228u, 0xFFA0A4ACu, d),
                                    horizon,
                                    badHorizon,
                                    kFullLight,
                                    kFullLight,
                                    kFullLight,
                                    kFullLight,
                                    kFogStart,
                                    kFogStart};
    // The highest layer a quarter of the way from the dome to the horizon, the fourth at it.
    for (int layer = 0; layer < 6; ++layer)
    {
        const float k = std::min(0.25f * static_cast<float>(layer + 1), 1.0f);
        column.push_back(Mix(dome, horizon, k));
        column.push_back(Mix(badDome, badHorizon, k));
    }
    return column;
}

// A white fade w x h: clear at the top row, opaque at the bottom, alpha rising as (y / h)^power.
vfix::Bytes Fade(uint32_t w, uint32_t h, float power)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t y = 0; y < h; ++y)
    {
        const float a = std::pow(static_cast<float>(y) / static_cast<float>(h - 1), power);
        for (uint32_t x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(std::lround(255.0f * a)) << 24 | 0xFFFFFFu;
    }
    return vfix::PngOf(w, h, pixels);
}

// The distance of a pixel's middle from the middle of a square of the side, as a share of half
// the side.
float Radius(uint32_t x, uint32_t y, uint32_t side)
{
    const float half = static_cast<float>(side) / 2.0f;
    return std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
}

// A square of the side whose pixels come from their radius.
template <class F>
vfix::Bytes Round(uint32_t side, F pixel)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = pixel(x, y, Radius(x, y, side));
    return vfix::PngOf(side, side, pixels);
}

// A grey level as an opaque colour.
uint32_t Grey(float level)
{
    const uint32_t v = static_cast<uint32_t>(std::lround(255.0f * std::clamp(level, 0.0f, 1.0f)));
    return 0xFF000000u | v << 16 | v << 8 | v;
}

// A white cloud of three overlapping puffs, its alpha fading to clear at their edges.
vfix::Bytes Cloud()
{
    constexpr uint32_t side = 64;
    const struct
    {
        float x, y, r;
    } puffs[] = {{24.0f, 36.0f, 18.0f}, {40.0f, 32.0f, 20.0f}, {32.0f, 24.0f, 14.0f}};
    std::vector<uint32_t> pixels(side * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            float a = 0.0f;
            for (const auto& p : puffs)
            {
                const float r = std::hypot(static_cast<float>(x) - p.x, static_cast<float>(y) - p.y) / p.r;
                a = std::max(a, r < 1.0f ? (1.0f - r * r) * (1.0f - r * r) : 0.0f);
            }
            pixels[y * side + x] = static_cast<uint32_t>(std::lround(200.0f * a)) << 24 | 0xFFFFFFu;
        }
    return vfix::PngOf(side, side, pixels);
}

// Black with a few white stars at fixed places.
vfix::Bytes Stars()
{
    constexpr uint32_t side = 64;
    std::vector<uint32_t> pixels(side * side, 0xFF000000u);
    uint32_t seed = 12345u;
    for (int star = 0; star < 14; ++star)
    {
        seed = seed * 1103515245u + 12345u;
        const uint32_t x = (seed >> 16) % side;
        seed = seed * 1103515245u + 12345u;
        const uint32_t y = (seed >> 16) % side;
        pixels[y * side + x] = star % 3 == 0 ? 0xFFFFFFFFu : 0xFFA0A0B0u;
    }
    return vfix::PngOf(side, side, pixels);
}
}  // namespace

std::vector<uint32_t> ClientKitSkyLightPixels()
{
    constexpr uint32_t side = kClientSkyLightSide;
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, 0);
    for (int sample = 0; sample < kCurveSamples; ++sample)
    {
        const std::vector<uint32_t> column = CurveColumn(sample);
        for (const int base : {0, kGlowBaseRow})
            for (int row = 0; row < kCurveRows; ++row)
                pixels[static_cast<size_t>(base + row) * side + static_cast<size_t>(sample)] =
                    column[static_cast<size_t>(row)];
    }
    return pixels;
}

std::vector<vfix::IndexEntry> ClientKitSkyTextures()
{
    std::vector<vfix::IndexEntry> out;
    out.push_back({kClientSkyLightTexture, "SkyLight.png",
                   vfix::PngOf(kClientSkyLightSide, kClientSkyLightSide, ClientKitSkyLightPixels())});
    // The spare sky texture: the dome's blue fading to the horizon's.
    {
        constexpr uint32_t w = 16, h = 64;
        std::vector<uint32_t> pixels(w * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                pixels[y * w + x] =
                    Mix(kClientSkyDomeColor, kClientSkyHorizonColor, static_cast<float>(y) / static_cast<float>(h - 1));
        out.push_back({148, "Sky.png", vfix::PngOf(w, h, pixels)});
    }
    // The horizon layers: the lower ones thicken faster towards their foot.
    const struct
    {
        uint32_t id;
        float power;
    } layers[] = {{149, 1.0f}, {183, 1.5f}, {184, 2.0f}, {187, 1.0f}};
    for (const auto& layer : layers)
        out.push_back({layer.id, "SkyLayer" + std::to_string(layer.id) + ".png", Fade(16, 64, layer.power)});
    out.push_back({150, "Cloud.png", Cloud()});
    out.push_back({151, "CloudQuad.png", Cloud()});
    out.push_back({165, "Stars.png", Stars()});
    // The moon: a pale disc with a soft edge; the sun: a white glow and a wider, fainter halo,
    // both drawn adding to the sky.
    out.push_back({166, "Moon.png",
                   Round(32,
                         [](uint32_t, uint32_t, float r)
                         {
                             const float a = std::clamp((0.9f - r) * 8.0f, 0.0f, 1.0f);
                             return static_cast<uint32_t>(std::lround(255.0f * a)) << 24 | 0xF0F0E1u;
                         })});
    out.push_back({35, "Sun.png",
                   Round(64, [](uint32_t, uint32_t, float r)
                         { return Grey(r < 0.3f ? 1.0f : std::pow(std::max(1.0f - r, 0.0f) / 0.7f, 2.0f)); })});
    out.push_back(
        {4, "SunHalo.png",
         Round(64, [](uint32_t, uint32_t, float r) { return Grey(0.6f * std::pow(std::max(1.0f - r, 0.0f), 3.0f)); })});
    return out;
}
}  // namespace datakit
