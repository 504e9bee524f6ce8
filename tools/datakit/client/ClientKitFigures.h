#pragma once
// The figure part of the client kit: the actor figure and skeleton-shape libraries.
//
//   OUT/Data/ActorFigure.idx  a stream library with one figure (ClientKitFigureID) of the
//       skeleton ClientKitSkeletonID whose normal attack 0 has 8 frames of distance 1 over the
//       frames 0 to 7 of the action ClientKitActionID (the walk of SkAction.idx), and the
//       motions of sitting: attacks 50 to 59 sit down (frames 0 to 3 of ClientKitSeatedActionID),
//       60 to 69 stay seated (its last frame, the seated pose) and 70 to 79 stand up (frames 3
//       to 0), one for each weapon state
//   OUT/Data/SkShape.idx  a stream library with one shape (ClientKitShapeID) of that skeleton,
//       the action and the skin set ClientKitSkinSetID worn at the body's dress position
//       (ClientKitBodyDressPos; a unit wearing nothing there keeps its name plate in place)

#include <filesystem>
#include <string>

#include "datakit/client/ClientKitActors.h"
#include "win32/types.h"

namespace datakit
{
inline constexpr DWORD kClientKitFigureID = 1;
inline constexpr DWORD kClientKitShapeID = 1;
inline constexpr DWORD kClientKitSkeletonID = 1;
inline constexpr DWORD kClientKitActionID = kKitActionID;  // the action library's walk
inline constexpr DWORD kClientKitSeatedActionID = kKitSeatedActionID;
inline constexpr DWORD kClientKitSitDownAttack = 50;
inline constexpr DWORD kClientKitSeatedAttack = 60;
inline constexpr DWORD kClientKitStandUpAttack = 70;
inline constexpr DWORD kClientKitWeaponStates = 10;
inline constexpr DWORD kClientKitSkinSetID = 1;
inline constexpr DWORD kClientKitBodyDressPos = 2;
inline constexpr DWORD kClientKitAttackFrames = 8;

// Writes both libraries into the data folder; false with a reason in `error` when a file
// could not be written.
bool WriteClientFigures(const std::filesystem::path& data, std::string* error);
}  // namespace datakit
