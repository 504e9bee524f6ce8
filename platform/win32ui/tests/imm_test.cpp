#include "win32ui/imm.h"

#include <gtest/gtest.h>

#include <string>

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
