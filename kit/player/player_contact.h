// PlayerContact: what a volume or prop needs of the collider that touched it: the player's state
// and motor when the collider belongs to the object tagged "Player", else nothing.
#pragma once

class Collider;
class FPSPlayer;
class FPSRigidBodyWalker;

namespace PlayerContact {
// The player's state component when `other` is on the "Player"-tagged object (or below it).
FPSPlayer* Player(const Collider* other);
// The player's motor likewise.
FPSRigidBodyWalker* Motor(const Collider* other);
}  // namespace PlayerContact
