#pragma once
// The 36-character text of an item GUID as the lost-item log lines write it.

#include "win32/system.h"
#include "win32/types.h"

// Writes the GUID's text into `out` (empty when it cannot be formed).
inline void ItemGuidText(const GUID& guid, char (&out)[37])
{
    for (char& c : out) c = 0;
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&guid, &text) == RPC_S_OK && text)
    {
        for (int i = 0; i < 36 && text[i]; ++i) out[i] = static_cast<char>(text[i]);
        RpcStringFreeA(&text);
    }
}
