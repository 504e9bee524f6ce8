#pragma once
// CLogicExpression: a short integer condition ("a>5&&b<3") compiled once to postfix form and
// evaluated as often as needed after the caller has given its letters their values.
//
// Numbers, one-letter variables, the operators "<", ">", "==", "=!" (not equal), "=<", "=>",
// "&&", "||" and parentheses. "=<" and "=>" bind loosest of all; any other operator text
// ("<=", "!") evaluates to 1. Every occurrence of a letter takes a slot of its own, and
// SetVariableValue fills the first slot holding the letter. At most 20 letters fit: an
// expression with more is refused. A number too large for an int reads as the largest int.

#include <vector>

class CLogicExpression
{
public:
    static constexpr int MAX_VARIABLE = 20;

    CLogicExpression() = default;
    CLogicExpression(const CLogicExpression&) = default;
    CLogicExpression& operator=(const CLogicExpression&) = default;
    ~CLogicExpression() = default;

    // 1 when compiled (replacing the previous expression, every slot unset); 0 for a null or
    // empty text, or one of more than 20 letters (the expression is then empty).
    int SetExpress(const char* text);
    // 1 when a slot holds the letter (its first such slot gets the value), else 0.
    int SetVariableValue(char letter, int value);
    // 1 with the result stored; 0 when a letter has no value or the expression is malformed.
    int Calculate(int& result) const;

private:
    enum
    {
        TOKEN_OPERATOR = 0,
        TOKEN_NUMBER = 1,
        TOKEN_VARIABLE = 2,
    };

    static int IsNumber(char c);
    static int IsOperator(char c);
    static int IsVariable(const char* text, int& pos);
    static int ReadOperand(const char* text, int& pos);
    static int ReadOperator(const char* text, int& pos);
    static int ReadVariable(const char* text, int& pos);
    static int GetOperatorPRI(int code);
    static int GetOperateResult(int a, int b, int code);

    void Clear();
    void AddToken(int kind, int value);

    std::vector<int> m_aTokenValue;
    std::vector<int> m_aTokenKind;
    char m_szVariable[MAX_VARIABLE + 1] = {};
    int m_aVariableValue[MAX_VARIABLE + 1] = {};
    int m_aVariableSet[MAX_VARIABLE + 1] = {};
    int m_nVariableCount = 0;
};
