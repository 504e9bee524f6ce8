#pragma once
// Keeps the system's OpenGL and EGL libraries and the software driver's LLVM loaded for the whole test run.
//
// SDL and the GL layers load these libraries at run time and unload them again; whatever
// they leak is then reported from an unknown module, which no suppression can name. Pinned,
// they stay mapped, so the leak reports name them and the graphics suppressions
// (KV_GRAPHICS_TEST_ENV, which name only outside libraries) take them.

namespace kvtest
{
void PinGraphicsLibraries();
}  // namespace kvtest
