// Fuzz target: the logic-expression parser (CLogicExpression), as "para.cfg" hands it a break
// condition. The input up to its first NUL byte is the expression; its letters get values from
// the bytes after that NUL (or from their own codes), and it is evaluated.

#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "base/log/LogicExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const size_t valuesAt = text.size() + 1;
    CLogicExpression expression;
    const int compiled = expression.SetExpress(text.c_str());
    KV_FUZZ_CHECK(compiled == 0 || compiled == 1);
    int result = 0;
    if (!compiled)
    {
        KV_FUZZ_CHECK(expression.Calculate(result) == 0);
        return 0;
    }
    expression.Calculate(result);  // letters unset
    size_t next = valuesAt;
    for (int c = 0; c < 128; ++c)
    {
        const char letter = static_cast<char>(c);
        int value = c - 64;
        if (next + 4 <= size)
        {
            std::memcpy(&value, data + next, sizeof(value));
            next += 4;
        }
        expression.SetVariableValue(letter, value);
    }
    result = 0;
    const int ok = expression.Calculate(result);
    CLogicExpression copy(expression);
    int again = 0;
    KV_FUZZ_CHECK(copy.Calculate(again) == ok && again == result);
    return 0;
}
