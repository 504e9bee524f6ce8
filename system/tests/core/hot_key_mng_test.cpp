#include "system/core/HotKeyMng.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brelix/KBManager.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandReceiver.h"
#include "win32/keyboard.h"

namespace
{
class HotKeyReceiver : public CCommandReceiver
{
public:
    HotKeyReceiver() { m_nObjType = 2000; }
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        received.push_back(cmd.m_dwCmdID);
        return S_OK;
    }
    std::vector<DWORD> received;
};

SHotKey MakeHotKey(uint32_t key, uint32_t trigger, uint32_t ctrl, uint32_t alt, uint32_t shift, DWORD cmd, int32_t crid)
{
    SHotKey k;
    k.m_dwKey = key;
    k.m_dwTrigger = trigger;
    k.m_dwCtrl = ctrl;
    k.m_dwAlt = alt;
    k.m_dwShift = shift;
    k.m_Cmd.m_dwCmdID = cmd;
    k.m_nTargetCRID = crid;
    return k;
}

TEST(HotKeyMng, SlotsFillFromTheLowestAndFreeSlotsAreReused)
{
    auto mng = std::make_unique<CHotKeyMng>();
    EXPECT_EQ(CHotKeyMng::GetHotKeyMng(), mng.get());
    EXPECT_EQ(mng->UnregisterHotkey(0), E_FAIL);  // nothing registered
    ASSERT_EQ(mng->Build(nullptr), S_OK);
    const SHotKey key = MakeHotKey(65, 1, 0, 0, 0, 1, -1);
    for (uint32_t i = 0; i < CHotKeyMng::MAX_HOTKEY; ++i) ASSERT_EQ(mng->RegisterHotkey(key), i);
    EXPECT_EQ(mng->RegisterHotkey(key), 0xFFFFFFFFu);
    EXPECT_EQ(mng->UnregisterHotkey(3), 0);
    EXPECT_EQ(mng->GetCount(), 1023u);
    EXPECT_EQ(mng->UnregisterHotkey(3), 1);  // free: reset, count unchanged
    EXPECT_EQ(mng->GetCount(), 1023u);
    EXPECT_EQ(mng->UnregisterHotkey(1024), E_FAIL);
    EXPECT_EQ(mng->RegisterHotkey(key), 3u);
    EXPECT_EQ(mng->GetSlot(3).m_dwKey, 65u);
    // Build again starts empty; the default key has no target.
    ASSERT_EQ(mng->Build(nullptr), S_OK);
    EXPECT_EQ(mng->GetCount(), 0u);
    EXPECT_EQ(mng->GetSlot(3).IsUsed(), 0);
    SHotKey none;
    EXPECT_EQ(none.m_nTargetCRID, -1);
    EXPECT_EQ(none.SendCommand(), 1);
    mng.reset();
    EXPECT_EQ(CHotKeyMng::GetHotKeyMng(), nullptr);
}

TEST(HotKeyMng, RefreshFiresOnTheTriggerWithTheModifiersAsAsked)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    plat::ClearKeyboardState();
    {
        HotKeyReceiver r;
        const auto crid = static_cast<int32_t>(g_CRTable.AddCmdReceiver_TypeClient_GenID(&r));
        CKBManager kb;
        CHotKeyMng mng;
        mng.Build(&kb);
        mng.RegisterHotkey(MakeHotKey('K', 1, 1, 2, 2, 11, crid));  // pressed with Ctrl only
        mng.RegisterHotkey(MakeHotKey('K', 2, 0, 0, 0, 12, crid));  // released
        mng.RegisterHotkey(MakeHotKey('H', 0, 0, 0, 1, 13, crid));  // held with Shift
        mng.RegisterHotkey(MakeHotKey('K', 1, 0, 0, 0, 14, -1));    // no target
        mng.RegisterHotkey(MakeHotKey(600, 0, 0, 0, 0, 15, crid));  // past the key tables
        mng.RegisterHotkey(MakeHotKey(0xFFFFFFFF, 1, 0, 0, 0, 16, crid));
        auto frame = [&]
        {
            kb.Refresh();
            r.received.clear();
            mng.Refresh();
            return r.received;
        };
        plat::SetKeyDown(17, true);
        EXPECT_TRUE(frame().empty());
        plat::SetKeyDown('K', true);
        EXPECT_EQ(frame(), std::vector<DWORD>{11});
        EXPECT_TRUE(frame().empty());  // only on the frame it went down
        plat::SetKeyDown('K', false);
        EXPECT_EQ(frame(), std::vector<DWORD>{12});
        // Alt held spoils the Ctrl-only key.
        plat::SetKeyDown(18, true);
        plat::SetKeyDown('K', true);
        EXPECT_TRUE(frame().empty());
        plat::SetKeyDown('H', true);
        EXPECT_TRUE(frame().empty());
        plat::SetKeyDown(16, true);
        EXPECT_EQ(frame(), std::vector<DWORD>{13});
        EXPECT_EQ(frame(), std::vector<DWORD>{13});  // held: every frame
    }
    plat::ClearKeyboardState();
    g_CRTable.Release();
}
}  // namespace
