#pragma once
// CKBManager: the keyboard (and mouse button) state of the last Refresh, by virtual key.
//
// The table is 1024 bytes: a state byte per key at [key] (0-511), and an event byte per key
// at [512 + key].
// - State byte: the key's byte of GetKeyboardState: bit 7 while the key is down (so "any
//   of bits 4-7" tells a held key), bit 0 the toggle of Caps Lock and the like. Keys above
//   255 stay 0.
// - Event byte, recomputed by every Refresh from the change since the previous one: bit 0
//   the key went down, bit 2 the key went up; 0 otherwise. A press and release that both
//   fall between two Refreshes are not seen.

#include <cstdint>

#include "win32/types.h"

class CKBManager
{
public:
    static constexpr uint32_t KEY_COUNT = 512;
    static constexpr BYTE STATE_DOWN = 0x80;
    static constexpr BYTE EVENT_DOWN = 0x01;
    static constexpr BYTE EVENT_UP = 0x04;

    CKBManager();
    virtual ~CKBManager() = default;

    // Reads the keyboard state of the window layer and computes the events.
    void Refresh();
    // Clears every state and event byte.
    void Reset();

    BYTE GetKeyState(uint32_t key) const { return key < KEY_COUNT ? m_Keys[key] : 0; }
    BYTE GetKeyEvent(uint32_t key) const { return key < KEY_COUNT ? m_Keys[KEY_COUNT + key] : 0; }
    // Held: any of the state byte's bits 4-7.
    bool IsKeyDown(uint32_t key) const { return (GetKeyState(key) & 0xF0) != 0; }
    // The whole table (state bytes, then event bytes).
    const BYTE* GetKeyTable() const { return m_Keys; }

private:
    BYTE m_Keys[2 * KEY_COUNT];
};
