#include "win32ui/imm.h"

#include <gtest/gtest.h>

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
