// RegisterShopScreens: wires the economy screens (arsenal, store, sign-in, talents) into the
// level flow's links and the economy dialogs' links at start-up.
#pragma once

void RegisterShopScreens();
