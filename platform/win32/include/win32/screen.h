#pragma once
// The screen: what the last present showed. The Direct3D layer hands over its presented
// frame, the GDI layer's display context reads it, and the crash reporter writes the kept
// copy of it. Pixels are 0x00RRGGBB, rows top-down.

#include <cstdint>

namespace plat
{
// Reads the rectangle (x, y, width, height) of the owner's frame into `out`; false when it
// cannot (the rectangle lies inside the frame).
using ScreenReader = bool (*)(void* owner, int x, int y, int width, int height, uint32_t* out);

struct ScreenInfo
{
    // Where the frame lies on the desktop, its size and its colour depth (16 or 32 bits;
    // 16-bit pixels are 5-6-5 unless rgb555).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int bitsPixel = 32;
    bool rgb555 = false;
};

// The source of the screen's pixels; replaces any other.
void ScreenSetSource(void* owner, ScreenReader reader, const ScreenInfo& info);
// Forgets the source when it is `owner`'s.
void ScreenClearSource(void* owner);
// False without a source.
bool ScreenGetInfo(ScreenInfo* info);
// The desktop rectangle (width x height pixels into `out`): the frame where it lies, black
// elsewhere. False without a source, for an empty or oversized rectangle, or when the
// source cannot read.
bool ScreenRead(int x, int y, int width, int height, uint32_t* out);

// The kept copy of the last frame, for a crash report: while it is wanted, the frame's owner
// stores presented frames (the Direct3D layer at most five a second, the first at once).
void ScreenKeepCopy(bool keep);
bool ScreenCopyWanted();
void ScreenStoreCopy(const uint32_t* pixels, int width, int height);
// The last stored copy, false when there is none. Takes no lock and allocates nothing: a
// signal handler may call it.
bool ScreenLastCopy(const uint32_t** pixels, int* width, int* height);
}  // namespace plat
