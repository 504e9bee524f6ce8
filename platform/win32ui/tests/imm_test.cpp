#include "win32ui/imm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/module.h"

namespace
{
TEST(Imm, NoInputMethodNoContextNoCandidates)
{
    HKL layout = GetKeyboardLayout(0);
    EXPECT_FALSE(ImmIsIME(layout));
    HIMC context = ImmGetContext(nullptr);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 0);
    EXPECT_EQ(ImmGetCandidateListW(context, 0, nullptr, 0), 0u);
    EXPECT_EQ(ImmGetCandidateListA(context, 0, nullptr, 0), 0u);
    EXPECT_FALSE(ImmGetOpenStatus(context));
    EXPECT_FALSE(ImmSetOpenStatus(context, TRUE));
    DWORD conversion = 5, sentence = 5;
    EXPECT_FALSE(ImmGetConversionStatus(context, &conversion, &sentence));
    EXPECT_EQ(conversion, 0u);
    char name[8] = "x";
    EXPECT_EQ(ImmGetIMEFileNameA(layout, name, sizeof(name)), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(ImmLockIMC(context), nullptr);
    EXPECT_TRUE(ImmReleaseContext(nullptr, context));
}
}  // namespace

namespace
{
TEST(Imm, ContextsAreKeptPerWindowAndOpenStatePerContext)
{
    plat::ImmTest_Reset();
    HWND main = reinterpret_cast<HWND>(uintptr_t(0x100)), other = reinterpret_cast<HWND>(uintptr_t(0x200));
    HIMC def = ImmGetContext(main);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(ImmGetContext(main), def);
    EXPECT_NE(ImmGetContext(other), def);
    EXPECT_FALSE(ImmGetOpenStatus(def));
    EXPECT_TRUE(ImmSetOpenStatus(def, TRUE));
    EXPECT_TRUE(ImmGetOpenStatus(def));
    EXPECT_FALSE(ImmGetOpenStatus(ImmGetContext(other)));
    // Disassociating turns the input method off for the window; the context lives on.
    EXPECT_EQ(ImmAssociateContext(main, nullptr), def);
    EXPECT_EQ(ImmGetContext(main), nullptr);
    EXPECT_TRUE(ImmGetOpenStatus(def));
    EXPECT_EQ(ImmAssociateContext(main, def), nullptr);
    EXPECT_EQ(ImmGetContext(main), def);
    // Unknown contexts and null windows change nothing.
    HIMC bogus = reinterpret_cast<HIMC>(uintptr_t(0x300));
    EXPECT_EQ(ImmAssociateContext(main, bogus), nullptr);
    EXPECT_EQ(ImmGetContext(main), def);
    EXPECT_FALSE(ImmSetOpenStatus(bogus, TRUE));
    EXPECT_EQ(ImmAssociateContext(nullptr, def), nullptr);
    plat::ImmTest_Reset();
    EXPECT_FALSE(ImmGetOpenStatus(def));
}
}  // namespace

namespace
{
TEST(Imm, Imm32ResolvesFromTheSystemFolder)
{
    EXPECT_TRUE(plat::Imm32ModuleRegistered());
    plat::ImmTest_Reset();
    char16_t path[300];
    const UINT n = GetSystemDirectoryW(path, 261);
    ASSERT_GT(n, 0u);
    std::u16string file = std::u16string(path, n) + u"\\imm32.dll";
    HMODULE imm = LoadLibraryW(file.c_str());
    ASSERT_NE(imm, nullptr);
    auto getContext = reinterpret_cast<HIMC (*)(HWND)>(GetProcAddress(imm, "ImmGetContext"));
    auto associate = reinterpret_cast<HIMC (*)(HWND, HIMC)>(GetProcAddress(imm, "ImmAssociateContext"));
    auto setOpen = reinterpret_cast<BOOL (*)(HIMC, BOOL)>(GetProcAddress(imm, "ImmSetOpenStatus"));
    ASSERT_TRUE(getContext && associate && setOpen);
    for (const char* name : {"ImmLockIMC", "ImmIsIME", "ImmGetCompositionStringW", "ImmSimulateHotKey"})
        EXPECT_NE(GetProcAddress(imm, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(imm, "ImmGetReadingString"), nullptr);
    // The association made through the module is the layer's state that tests read.
    HWND main = reinterpret_cast<HWND>(uintptr_t(0x400));
    HIMC def = getContext(main);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(associate(main, nullptr), def);
    EXPECT_EQ(ImmGetContext(main), nullptr);
    EXPECT_EQ(associate(main, def), nullptr);
    EXPECT_TRUE(setOpen(def, TRUE));
    EXPECT_TRUE(ImmGetOpenStatus(def));
    EXPECT_TRUE(FreeLibrary(imm));
    // Withdrawn, it does not load.
    plat::ModuleTest_Withdraw("imm32.dll", true);
    EXPECT_EQ(LoadLibraryW(file.c_str()), nullptr);
    plat::ModuleTest_Withdraw("imm32.dll", false);
}
}  // namespace

namespace
{
TEST(Imm, AScriptedContextAnswersFromItsScriptAndRecordsWhatWasAsked)
{
    plat::ImmTest_Reset();
    HWND window = reinterpret_cast<HWND>(uintptr_t(0x500));
    HIMC context = ImmGetContext(window);
    plat::ImmScript script;
    script.layout = 0x04110411;  // Japanese
    script.open = TRUE;
    script.conversion = 9;
    script.resultW = u"ab";
    script.resultA = "xyz";
    script.compositionReadingA = "r";
    script.candidates = {"a", "bc"};
    script.pageStart = 1;
    ASSERT_TRUE(plat::ImmTest_Script(context, script));
    EXPECT_FALSE(plat::ImmTest_Script(reinterpret_cast<HIMC>(uintptr_t(0x1)), script));

    EXPECT_EQ(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)), 0x04110411u);
    EXPECT_TRUE(ImmIsIME(GetKeyboardLayout(0)));
    EXPECT_TRUE(ImmGetOpenStatus(context));
    DWORD conversion = 0;
    EXPECT_TRUE(ImmGetConversionStatus(context, &conversion, nullptr));
    EXPECT_EQ(conversion, 9u);
    EXPECT_TRUE(ImmSetConversionStatus(context, 1, 0));
    EXPECT_EQ(plat::ImmTest_Conversion(), 1u);

    // Sizes in bytes without a buffer; a short buffer takes what fits, no terminator.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 4);
    char16_t wide[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, wide, 2), 2);
    EXPECT_EQ(std::u16string(wide, 4), u"a###");
    EXPECT_EQ(ImmGetCompositionStringA(context, GCS_RESULTSTR, nullptr, 0), 3);
    char narrow[8] = {};
    EXPECT_EQ(ImmGetCompositionStringA(context, GCS_COMPREADSTR, narrow, sizeof(narrow)), 1);
    EXPECT_STREQ(narrow, "r");
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0), 0);

    // The list's layout: header, offsets, then the strings.
    const DWORD size = ImmGetCandidateListA(context, 0, nullptr, 0);
    ASSERT_EQ(size, 24u + 2 * 4 + 2 + 3);
    std::vector<uint8_t> block(size);
    auto* list = reinterpret_cast<CANDIDATELIST*>(block.data());
    EXPECT_EQ(ImmGetCandidateListA(context, 0, list, size - 1), 0u);
    ASSERT_EQ(ImmGetCandidateListA(context, 0, list, size), size);
    EXPECT_EQ(list->dwSize, size);
    EXPECT_EQ(list->dwCount, 2u);
    EXPECT_EQ(list->dwPageStart, 1u);
    EXPECT_EQ(list->dwPageSize, 9u);
    EXPECT_STREQ(reinterpret_cast<const char*>(block.data() + list->dwOffset[0]), "a");
    EXPECT_EQ(list->dwOffset[0], 32u);
    EXPECT_EQ(ImmGetCandidateListA(context, 1, nullptr, 0), 0u);

    EXPECT_TRUE(ImmSimulateHotKey(window, 48));
    EXPECT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, 0, 0));
    POINT at = {2000, 2000};
    EXPECT_TRUE(ImmSetStatusWindowPos(context, &at));
    EXPECT_EQ(plat::ImmTest_SimulatedHotKeys(), std::vector<DWORD>{48});
    EXPECT_EQ(plat::ImmTest_Notifications(), std::vector<DWORD>{NI_COMPOSITIONSTR});
    EXPECT_EQ(plat::ImmTest_StatusWindowPos().x, 2000);

    // Another context answers as without a script; clearing it restores the layout.
    HIMC other = ImmGetContext(reinterpret_cast<HWND>(uintptr_t(0x600)));
    EXPECT_EQ(ImmGetCompositionStringW(other, GCS_RESULTSTR, nullptr, 0), 0);
    plat::ImmTest_ClearScript();
    EXPECT_FALSE(ImmIsIME(GetKeyboardLayout(0)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(GetKeyboardLayout(0)), 0x04090409u);
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 0);
    plat::ImmTest_Reset();
}
}  // namespace
