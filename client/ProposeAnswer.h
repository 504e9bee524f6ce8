#pragma once
// ShowProposeAnswer: the answer to a marriage proposal. Its own box is still to come: the calls
// it received are kept, in order.

#include <cstdint>
#include <string>
#include <vector>

struct SProposeAnswerCall
{
    uint32_t id;
    std::u16string name;
    uint32_t value;
    int answer;
};

inline std::vector<SProposeAnswerCall>& ProposeAnswerCalls()
{
    static std::vector<SProposeAnswerCall> calls;
    return calls;
}

inline void ShowProposeAnswer(uint32_t id, const std::u16string& name, uint32_t value, int answer)
{
    ProposeAnswerCalls().push_back({id, name, value, answer});
}
