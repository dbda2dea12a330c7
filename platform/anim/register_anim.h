// RegisterAnimComponents: makes the Animator known to content files and registers the loaders of
// the animation resources (".anim.json" clips, ".controller.json" controllers). Idempotent;
// app/ and tests call it once at start.
#pragma once

void RegisterAnimComponents();
