#pragma once
// The small encodings of the object records: coordinates in signed 16-bit twentieths,
// timers in signed 16-bit hundredths, angles in signed 256ths of a turn, and the archive
// calls that store or load each after the archive's mode.
//
// Every float-to-int step goes through TruncToInt32, so a value that is not finite or lies
// beyond the field still converts (to a wrapped or zero field) without undefined behaviour.

#include <cmath>
#include <cstdint>

#include "base/math/TruncToInt.h"
#include "brelix/BXArchive.h"

namespace objwire
{
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kTurnStep = 0.024543693f;  // 2π / 256

inline int16_t EncodeCoord(float v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(TruncToInt32(v * 20.0f + 0.5f) & 0xFFFF));
}
inline float DecodeCoord(int16_t w)
{
    return static_cast<float>(w) * 0.05f;
}

inline int16_t EncodeHundredths(float v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(TruncToInt32(v * 100.0f + 0.5f) & 0xFFFF));
}
inline float DecodeHundredths(int16_t w)
{
    return static_cast<float>(w) * 0.01f;
}

// The remainder keeps the angle's sign; the low 8 bits travel.
inline int8_t EncodeTurn(float angle)
{
    const int32_t steps = TruncToInt32(angle / kTwoPi * 256.0f) % 256;
    return static_cast<int8_t>(static_cast<uint8_t>(steps & 0xFF));
}
inline float DecodeTurn(int8_t b)
{
    return static_cast<float>(b) * kTurnStep;
}

inline void IoCoord(CBXArchive& ar, float& v)
{
    int16_t w = 0;
    if (ar.IsStoring())
    {
        ar << EncodeCoord(v);
    }
    else
    {
        ar >> w;
        v = DecodeCoord(w);
    }
}

inline void IoHundredths(CBXArchive& ar, float& v)
{
    int16_t w = 0;
    if (ar.IsStoring())
    {
        ar << EncodeHundredths(v);
    }
    else
    {
        ar >> w;
        v = DecodeHundredths(w);
    }
}

inline void IoTurn(CBXArchive& ar, float& v)
{
    int8_t b = 0;
    if (ar.IsStoring())
    {
        ar << EncodeTurn(v);
    }
    else
    {
        ar >> b;
        v = DecodeTurn(b);
    }
}

// A value of its own width.
template <class T>
inline void Io(CBXArchive& ar, T& v)
{
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// A version word: `written` goes out; the value read comes back (written when storing).
template <class T>
inline T IoVersion(CBXArchive& ar, T written)
{
    T v = written;
    Io(ar, v);
    return v;
}

// An int that travels as one byte: its low 8 bits out, sign-extended back.
inline void IoSByte(CBXArchive& ar, int32_t& v)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(v & 0xFF);
    }
    else
    {
        int8_t b = 0;
        ar >> b;
        v = b;
    }
}

// An int that travels as one byte: its low 8 bits out, read back without sign.
inline void IoUByte(CBXArchive& ar, int32_t& v)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(v & 0xFF);
    }
    else
    {
        uint8_t b = 0;
        ar >> b;
        v = b;
    }
}

// A flag that travels as one byte: 1 when set, read back as (byte != 0).
inline void IoBool(CBXArchive& ar, int32_t& v)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(v ? 1 : 0);
    }
    else
    {
        uint8_t b = 0;
        ar >> b;
        v = b != 0 ? 1 : 0;
    }
}

// An f32 that ends up in a position or a heading: a received value that is not finite
// refuses the record (false) before anything uses it.
inline bool IoPlaceFloat(CBXArchive& ar, float& v)
{
    if (ar.IsStoring())
    {
        ar << v;
        return true;
    }
    float read = 0.0f;
    ar >> read;
    if (!std::isfinite(read)) return false;
    v = read;
    return true;
}
}  // namespace objwire
