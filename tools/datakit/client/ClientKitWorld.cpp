#include "datakit/client/ClientKitWorld.h"

namespace datakit
{
const std::vector<ClientKitActor>& ClientKitWorldActors()
{
    static const std::vector<ClientKitActor> actors = {
        {kClientGhostNpcActorID, "GhostNpc.ini", 1153},
        {kClientLadderActorID, "BldLadder.ini", 203, 0, kClientLadderFormID},
    };
    return actors;
}

SGridObjForm ClientKitLadderForm()
{
    SGridObjForm form;
    form.m_dwID = kClientLadderFormID;
    for (short x : {0, 1})
    {
        form.AddTag(x, 0, 1, MUTAG_CF_LADDERENTRY, 7, -1, 0.0f, 0.0f, 1, 1, -1);
        form.AddTag(x, 2, 1, MUTAG_CF_LADDEREXPORT, 7, -1, 3.0f, 3.0f, 1, 1, -1);
    }
    return form;
}
}  // namespace datakit
