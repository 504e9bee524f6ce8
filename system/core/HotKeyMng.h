#pragma once
// Hot keys: key combinations bound to game commands, checked once a frame against the
// keyboard manager and sent through the command centre.

#include <cstdint>

#include "system/command/GameCommand.h"
#include "win32/types.h"

class CKBManager;

struct SHotKey
{
    // Trigger: 1 the key went down, 2 the key went up, other values while it is held.
    // Ctrl, Alt, Shift conditions: 1 down, 2 up, others not checked.
    SHotKey() { Reset(); }
    SHotKey(const SHotKey&) = default;
    SHotKey& operator=(const SHotKey&) = default;
    virtual ~SHotKey() = default;

    void Reset();
    // 1 without target; else the command centre's answer.
    HRESULT SendCommand();

    uint32_t m_dwKey;
    uint32_t m_dwTrigger;
    uint32_t m_dwCtrl;
    uint32_t m_dwAlt;
    uint32_t m_dwShift;
    SGameCommand m_Cmd;
    int32_t m_nTargetCRID;
};

struct SHotKeyReg : public SHotKey
{
    SHotKeyReg() { m_bUsed = 0; }
    SHotKeyReg(const SHotKeyReg&) = default;
    SHotKeyReg& operator=(const SHotKeyReg&) = default;

    void Reset()
    {
        SHotKey::Reset();
        m_bUsed = 0;
    }
    void Use(const SHotKey& key)
    {
        static_cast<SHotKey&>(*this) = key;
        m_bUsed = 1;
    }
    int IsUsed() const { return m_bUsed; }

    int m_bUsed;
};

class CHotKeyMng
{
public:
    static constexpr uint32_t MAX_HOTKEY = 1024;
    static constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;

    CHotKeyMng();
    virtual ~CHotKeyMng();
    CHotKeyMng(const CHotKeyMng&) = delete;
    CHotKeyMng& operator=(const CHotKeyMng&) = delete;

    static CHotKeyMng* GetHotKeyMng() { return m_pHotKeyMng; }

    HRESULT Build(CKBManager* keyboard);
    void Release();
    void CleanUpHotKey();
    // The slot taken (lowest free), or NO_SLOT.
    uint32_t RegisterHotkey(const SHotKey& key);
    // E_FAIL past the slots or with nothing registered; 1 for a free slot, 0 after freeing.
    HRESULT UnregisterHotkey(uint32_t slot);
    // Sends the command of every hot key whose combination holds this frame.
    void Refresh();

    uint32_t GetCount() const { return m_dwCount; }
    const SHotKeyReg& GetSlot(uint32_t i) const { return m_Slots[i]; }

private:
    static CHotKeyMng* m_pHotKeyMng;

    CKBManager* m_pKBMng = nullptr;
    int m_bBuilt = 0;
    uint32_t m_dwCount = 0;
    SHotKeyReg m_Slots[MAX_HOTKEY];
};
