#pragma once
// The client kit's objects that tests make in a world: the ghost NPC of the console's test
// commands and a ladder building with its grid-object form.

#include <vector>

#include "datakit/client/ClientKit.h"
#include "system/scene/GridObjForm.h"

namespace datakit
{
// The ghost NPC the console's "ADDGHOSTNPC" makes (object type 1153).
inline constexpr DWORD kClientGhostNpcActorID = 401;
// A ladder building (object type 203) on form kClientLadderFormID.
inline constexpr DWORD kClientLadderActorID = 11;
inline constexpr DWORD kClientLadderFormID = 1;

// The two actors above, after the kit's others in the actor library.
const std::vector<ClientKitActor>& ClientKitWorldActors();

// The ladder building's form: entries at (0, 0) and (1, 0), the tops of its two ladders
// (exports 3 high) at (0, 2) and (1, 2).
SGridObjForm ClientKitLadderForm();
}  // namespace datakit
