#pragma once
// The attack player of a ride: for now built, released and destroyed as a plain attack
// player; the ride's own playing joins with the ride's code.

#include "system/actor/AttackPlayer.h"

class CRideAttackPlayer : public CAttackPlayer
{
public:
    CRideAttackPlayer() = default;
    ~CRideAttackPlayer() override = default;
};
