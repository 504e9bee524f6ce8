#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "rules/data/schemas/CharacterTables.h"
#include "system/core/PathMng.h"
#include "testing/base/table_load.h"
#include "ui/core/MainMenuData.h"
#include "ui/core/ModuleBase.h"

namespace
{
class CTestUIModule : public CModuleBase
{
public:
    explicit CTestUIModule(ENUM_MODULE_STATE s) : m_eState(s) {}
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return m_eState; }
    int OnCmdMsg(int, DWORD, DWORD, DWORD) override { return 0; }
    int OnDataMsg(int, DWORD, DWORD, DWORD, const void*, int) override { return 0; }

private:
    ENUM_MODULE_STATE m_eState;
};

class CPlainTestModule : public CModule
{
public:
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
};

// Modules for every state 0-8: UI modules for 1, 2, 4 and 7, a plain one for the others.
class CAllModules : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        const int s = static_cast<int>(state);
        if (s == 1 || s == 2 || s == 4 || s == 7) return &ui[s];
        return s >= 0 && s <= 8 ? &plain : nullptr;
    }
    CTestUIModule ui[8] = {CTestUIModule(MODULE_NONE),
                           CTestUIModule(MODULE_LOGIN),
                           CTestUIModule(MODULE_SHELL),
                           CTestUIModule(MODULE_NONE),
                           CTestUIModule(MODULE_CREATE_CHARACTER),
                           CTestUIModule(MODULE_NONE),
                           CTestUIModule(MODULE_NONE),
                           CTestUIModule(static_cast<ENUM_MODULE_STATE>(7))};
    CPlainTestModule plain;
};

TEST(UIModules, OnlyTheUIStatesAnswer)
{
    EXPECT_EQ(GetUIModule(MODULE_LOGIN), nullptr);  // no manager
    const CPathMng saved = g_PathMng;
    {
        CAllModules modules;
        for (int s = -1; s <= 9; ++s)
        {
            CModuleBase* got = GetUIModule(static_cast<ENUM_MODULE_STATE>(s));
            const bool ui = s == 1 || s == 2 || s == 4 || s == 7;
            EXPECT_EQ(got, ui ? &modules.ui[s] : nullptr) << s;
        }
    }
    g_PathMng = saved;
}

TEST(MainMenuData, SlotDefaultsDigitsAndTheFirstInstance)
{
    ASSERT_EQ(CMainMenuData::GetMenuData(), nullptr);
    auto first = std::make_unique<CMainMenuData>();
    CMainMenuData second;
    EXPECT_EQ(CMainMenuData::GetMenuData(), first.get());
    for (const auto& slot : first->m_Characters)
    {
        const uint32_t used = slot.bUsed;  // a packed field: read by value
        EXPECT_EQ(used, 0u);
        uint8_t bytes[279];
        std::memcpy(bytes, &slot, sizeof bytes);
        for (int i = 0; i < 279; ++i)
        {
            const int r = i - 4;  // offset in the record
            uint8_t expected = 0;
            if (r == 0) expected = 275 & 0xFF;
            if (r == 1) expected = 275 >> 8;
            if (r == 80 || r == 81 || (r >= 93 && r < 101)) expected = 0xFF;
            ASSERT_EQ(bytes[i], expected) << i;
        }
    }
    ASSERT_EQ(first->m_strText[0].size(), 12u);
    for (char c : first->m_strText[0]) EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_EQ(first->GetValue(3), 1);
    EXPECT_EQ(first->GetValue(2), 0);
    EXPECT_EQ(first->m_View.nEnabled, 1);
    EXPECT_EQ(first->m_View.fEye[1], 100.0f);
    EXPECT_EQ(first->m_View.fFar, 1000.0f);

    EXPECT_EQ(first->GetNullCharacter(), 0);
    first->m_Characters[0].bUsed = 1;
    first->m_Characters[2].bUsed = 1;
    EXPECT_EQ(first->GetNullCharacter(), 1);
    for (auto& slot : first->m_Characters) slot.bUsed = 1;
    EXPECT_EQ(first->GetNullCharacter(), -1);
    first.reset();
    EXPECT_EQ(CMainMenuData::GetMenuData(), nullptr);
}

TEST(MainMenuData, SetDefaultReadsTheRoleAttributes)
{
    using kvtest::TableRow;
    kvtest::ScopedTableLoad<CPlayerTable> load(
        g_PlayerTable, TableRow(70, {{0, "3"}, {10, "11"}, {11, "12"}, {12, "13"}, {13, "14"}, {66, "3"}}));
    CMainMenuData data;
    data.m_strText[2] = "account";
    data.m_nValues[3] = 9;
    const struct
    {
        DWORD role;
        int columns[4];
    } cases[] = {{3, {11, 12, 13, 14}}, {4, {0, 0, 0, 0}}};
    for (const auto& c : cases)
    {
        data.SetDefault(c.role);
        EXPECT_TRUE(data.m_strText[2].empty());
        EXPECT_EQ(data.GetValue(2), -1);
        EXPECT_EQ(data.GetValue(3), static_cast<int>(c.role));
        EXPECT_EQ(data.GetValue(4), 0);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(data.GetValue(6 + k), c.columns[k]) << c.role << " " << k;
            EXPECT_EQ(data.GetValue(10 + k), c.columns[k]) << c.role << " " << k;
        }
        EXPECT_EQ(data.GetValue(24), 6);
    }
}
}  // namespace
