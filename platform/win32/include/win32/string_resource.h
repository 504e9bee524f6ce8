#pragma once
// The program's string resources: numbered texts (GBK) that CString::LoadString reads.

#include "win32/types.h"

namespace plat
{
// Sets the text of resource `id`; null removes it.
void SetStringResource(UINT id, const char* text);
}  // namespace plat
