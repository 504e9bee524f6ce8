#include "base/log/LogicExpression.h"

#include <climits>
#include <cstring>

namespace
{
constexpr int OPEN_PAREN = '(';

constexpr int Code2(char first, char second)
{
    return static_cast<unsigned char>(first) | (static_cast<unsigned char>(second) << 8);
}

constexpr int OP_LESS = '<';
constexpr int OP_GREATER = '>';
constexpr int OP_EQUAL = Code2('=', '=');
constexpr int OP_NOT_EQUAL = Code2('=', '!');
constexpr int OP_LESS_EQUAL = Code2('=', '<');
constexpr int OP_GREATER_EQUAL = Code2('=', '>');
constexpr int OP_AND = Code2('&', '&');
constexpr int OP_OR = Code2('|', '|');
static_assert(OP_EQUAL == 15677 && OP_NOT_EQUAL == 8509 && OP_LESS_EQUAL == 15421 && OP_GREATER_EQUAL == 15933);
static_assert(OP_AND == 9766 && OP_OR == 31868);
}  // namespace

int CLogicExpression::IsNumber(char c)
{
    return c >= '0' && c <= '9';
}

int CLogicExpression::IsOperator(char c)
{
    return c != '\0' && std::strchr("=<>&|!", c) != nullptr;
}

int CLogicExpression::IsVariable(const char* text, int& pos)
{
    const char c = text[pos];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the whole run of digits, leaving `pos` on its last digit. A value past the int range
// reads as INT_MAX.
int CLogicExpression::ReadOperand(const char* text, int& pos)
{
    long long value = 0;
    for (;; ++pos)
    {
        value = value * 10 + (text[pos] - '0');
        if (value > INT_MAX) value = INT_MAX;
        if (!IsNumber(text[pos + 1])) break;
    }
    return static_cast<int>(value);
}

int CLogicExpression::ReadOperator(const char* text, int& pos)
{
    if (IsOperator(text[pos + 1]))
    {
        const int code = Code2(text[pos], text[pos + 1]);
        ++pos;
        return code;
    }
    return static_cast<unsigned char>(text[pos]);
}

int CLogicExpression::ReadVariable(const char* text, int& pos)
{
    return text[pos];
}

int CLogicExpression::GetOperatorPRI(int code)
{
    switch (code)
    {
        case OPEN_PAREN:
        case ')':
            return 3;
        case OP_LESS:
        case OP_GREATER:
        case OP_EQUAL:
        case OP_NOT_EQUAL:
            return 2;
        case OP_AND:
        case OP_OR:
            return 1;
        default:
            return -1;
    }
}

int CLogicExpression::GetOperateResult(int a, int b, int code)
{
    switch (code)
    {
        case OP_LESS:
            return a < b;
        case OP_GREATER:
            return a > b;
        case OP_EQUAL:
            return a == b;
        case OP_NOT_EQUAL:
            return a != b;
        case OP_LESS_EQUAL:
            return a <= b;
        case OP_GREATER_EQUAL:
            return a >= b;
        case OP_AND:
            return a != 0 && b != 0;
        case OP_OR:
            return a != 0 || b != 0;
        default:
            return 1;
    }
}

void CLogicExpression::Clear()
{
    m_aTokenValue.clear();
    m_aTokenKind.clear();
    std::memset(m_szVariable, 0, sizeof m_szVariable);
    std::memset(m_aVariableValue, 0, sizeof m_aVariableValue);
    std::memset(m_aVariableSet, 0, sizeof m_aVariableSet);
    m_nVariableCount = 0;
}

void CLogicExpression::AddToken(int kind, int value)
{
    m_aTokenKind.push_back(kind);
    m_aTokenValue.push_back(value);
}

int CLogicExpression::SetExpress(const char* text)
{
    if (!text || !*text) return 0;
    Clear();
    std::vector<int> stack;
    for (int pos = 0; text[pos] != '\0'; ++pos)
    {
        const char c = text[pos];
        if (IsNumber(c))
        {
            AddToken(TOKEN_NUMBER, ReadOperand(text, pos));
        }
        else if (IsOperator(c))
        {
            const int code = ReadOperator(text, pos);
            while (!stack.empty() && stack.back() != OPEN_PAREN && GetOperatorPRI(stack.back()) >= GetOperatorPRI(code))
            {
                AddToken(TOKEN_OPERATOR, stack.back());
                stack.pop_back();
            }
            stack.push_back(code);
        }
        else if (c == '(')
        {
            stack.push_back(OPEN_PAREN);
        }
        else if (c == ')')
        {
            // A ")" without its "(" empties the stack and goes on.
            while (!stack.empty() && stack.back() != OPEN_PAREN)
            {
                AddToken(TOKEN_OPERATOR, stack.back());
                stack.pop_back();
            }
            if (!stack.empty()) stack.pop_back();
        }
        else if (IsVariable(text, pos))
        {
            if (m_nVariableCount >= MAX_VARIABLE)
            {
                Clear();
                return 0;
            }
            m_szVariable[m_nVariableCount] = static_cast<char>(ReadVariable(text, pos));
            AddToken(TOKEN_VARIABLE, m_nVariableCount);
            ++m_nVariableCount;
        }
    }
    while (!stack.empty() && stack.back() != OPEN_PAREN)
    {
        AddToken(TOKEN_OPERATOR, stack.back());
        stack.pop_back();
    }
    m_szVariable[m_nVariableCount] = '\0';
    return 1;
}

int CLogicExpression::SetVariableValue(char letter, int value)
{
    for (int i = 0; i < m_nVariableCount; ++i)
    {
        if (m_szVariable[i] == letter)
        {
            m_aVariableValue[i] = value;
            m_aVariableSet[i] = 1;
            return 1;
        }
    }
    return 0;
}

int CLogicExpression::Calculate(int& result) const
{
    std::vector<int> values;
    values.reserve(m_aTokenValue.size());
    for (size_t i = 0; i < m_aTokenValue.size(); ++i)
    {
        const int value = m_aTokenValue[i];
        switch (m_aTokenKind[i])
        {
            case TOKEN_NUMBER:
                values.push_back(value);
                break;
            case TOKEN_VARIABLE:
                if (!m_aVariableSet[value]) return 0;
                values.push_back(m_aVariableValue[value]);
                break;
            default:
            {
                if (values.size() < 2) return 0;
                const int b = values.back();
                values.pop_back();
                const int a = values.back();
                values.back() = GetOperateResult(a, b, value);
                break;
            }
        }
    }
    if (values.size() != 1) return 0;
    result = values.front();
    return 1;
}
