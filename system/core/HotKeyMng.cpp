#include "system/core/HotKeyMng.h"

#include "brelix/KBManager.h"
#include "system/command/CmdCenter.h"

CHotKeyMng* CHotKeyMng::m_pHotKeyMng = nullptr;

namespace
{
constexpr uint32_t kHotKeyVkShift = 16;
constexpr uint32_t kHotKeyVkControl = 17;
constexpr uint32_t kHotKeyVkMenu = 18;

bool HotKeyHeld(const CKBManager& kb, uint32_t key)
{
    return (kb.GetKeyState(key) & 0xF0) != 0;
}

bool HotKeyModifierHolds(const CKBManager& kb, uint32_t condition, uint32_t key)
{
    if (condition == 1) return HotKeyHeld(kb, key);
    if (condition == 2) return !HotKeyHeld(kb, key);
    return true;
}
}  // namespace

void SHotKey::Reset()
{
    m_dwKey = 0;
    m_dwTrigger = 0;
    m_dwCtrl = 0;
    m_dwAlt = 0;
    m_dwShift = 0;
    m_Cmd.CleanUp();
    m_nTargetCRID = -1;
}

HRESULT SHotKey::SendCommand()
{
    if (m_nTargetCRID == -1) return 1;
    return g_CmdCenter.FilterCmd(static_cast<DWORD>(m_nTargetCRID), m_Cmd, 0);
}

CHotKeyMng::CHotKeyMng()
{
    if (m_pHotKeyMng == nullptr) m_pHotKeyMng = this;
}

CHotKeyMng::~CHotKeyMng()
{
    if (m_bBuilt) CleanUpHotKey();
    if (m_pHotKeyMng == this) m_pHotKeyMng = nullptr;
}

HRESULT CHotKeyMng::Build(CKBManager* keyboard)
{
    if (m_bBuilt) CleanUpHotKey();
    m_pKBMng = keyboard;
    m_dwCount = 0;
    m_bBuilt = 1;
    return S_OK;
}

void CHotKeyMng::Release()
{
    CleanUpHotKey();
    m_pKBMng = nullptr;
    m_bBuilt = 0;
}

void CHotKeyMng::CleanUpHotKey()
{
    for (SHotKeyReg& slot : m_Slots) slot.Reset();
    m_dwCount = 0;
}

uint32_t CHotKeyMng::RegisterHotkey(const SHotKey& key)
{
    if (m_dwCount >= MAX_HOTKEY) return NO_SLOT;
    for (uint32_t i = 0; i < MAX_HOTKEY; ++i)
    {
        if (m_Slots[i].IsUsed()) continue;
        m_Slots[i].Use(key);
        ++m_dwCount;
        return i;
    }
    return NO_SLOT;
}

HRESULT CHotKeyMng::UnregisterHotkey(uint32_t slot)
{
    if (slot >= MAX_HOTKEY || m_dwCount == 0) return E_FAIL;
    if (!m_Slots[slot].IsUsed())
    {
        m_Slots[slot].Reset();
        return 1;
    }
    m_Slots[slot].Reset();
    --m_dwCount;
    return 0;
}

void CHotKeyMng::Refresh()
{
    if (m_pKBMng == nullptr) return;
    const CKBManager& kb = *m_pKBMng;
    uint32_t seen = 0;
    for (uint32_t i = 0; i < MAX_HOTKEY && seen < m_dwCount; ++i)
    {
        SHotKeyReg& slot = m_Slots[i];
        if (!slot.IsUsed()) continue;
        ++seen;
        // The keyboard manager answers 0 for a key past its tables: such a key never fires.
        if (slot.m_dwKey >= CKBManager::KEY_COUNT) continue;
        bool fired;
        if (slot.m_dwTrigger == 1)
            fired = (kb.GetKeyEvent(slot.m_dwKey) & 0x01) != 0;
        else if (slot.m_dwTrigger == 2)
            fired = (kb.GetKeyEvent(slot.m_dwKey) & 0x04) != 0;
        else
            fired = HotKeyHeld(kb, slot.m_dwKey);
        if (!fired) continue;
        if (!HotKeyModifierHolds(kb, slot.m_dwCtrl, kHotKeyVkControl) ||
            !HotKeyModifierHolds(kb, slot.m_dwAlt, kHotKeyVkMenu) ||
            !HotKeyModifierHolds(kb, slot.m_dwShift, kHotKeyVkShift))
            continue;
        if (slot.m_nTargetCRID != -1) g_CmdCenter.FilterCmd(static_cast<DWORD>(slot.m_nTargetCRID), slot.m_Cmd, 0);
    }
}
