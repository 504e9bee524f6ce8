#pragma once
// The lengths of the mesh file images a mesh manager handed out, so that an image passed
// without its length is read only within it. Safe from any thread.

#include "win32/types.h"

namespace vantor_detail
{
void RememberMeshImage(const void* image, DWORD size);
// False for a buffer no manager handed out (or one given back).
bool MeshImageSize(const void* image, DWORD* size);
void ForgetMeshImage(const void* image);
}  // namespace vantor_detail
