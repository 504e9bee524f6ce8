#pragma once
// A skill state that a person holds because of something lasting (riding, a VIP or
// stimulation state), kept once per source.

#include <cstdint>

struct SStaticSkillState
{
    int32_t nSkillID = -1;
    int32_t nSkillObjectID = -1;  // the skill manager's object of the skill; -1 when unknown
    int32_t nSource = -1;

    SStaticSkillState() = default;
    // Looks the skill up in the skill manager; an unknown skill is reported.
    SStaticSkillState(int skillID, int source);

    bool operator==(const SStaticSkillState& other) const
    {
        return nSkillID == other.nSkillID && nSource == other.nSource;
    }
    bool operator<(const SStaticSkillState& other) const
    {
        return nSkillID != other.nSkillID ? nSkillID < other.nSkillID : nSource < other.nSource;
    }
};
