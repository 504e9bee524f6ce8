#pragma once
// The bytes of a mono 8-bit PCM WAV file at 1000 samples a second for the sound tests: `ms`
// samples play `ms` milliseconds. Samples alternate between `low` and `high`.

#include <cstdint>
#include <string>

namespace kvtest
{
inline std::string WavBytes(uint32_t ms, uint8_t low = 128, uint8_t high = 128)
{
    std::string b;
    auto raw = [&](const char* s) { b.append(s, 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    raw("RIFF");
    u32(36 + ms);
    raw("WAVE");
    raw("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(1000);
    u32(1000);
    u16(1);
    u16(8);
    raw("data");
    u32(ms);
    for (uint32_t i = 0; i < ms; ++i) b.push_back(static_cast<char>(i % 2 ? high : low));
    return b;
}
}  // namespace kvtest
