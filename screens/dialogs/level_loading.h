// OpenLevelLoading: the road from the prompts between two levels (gift, rating, feedback) to the
// loading screen, which they open on the pop-up layer without the trial-weapon offer.
#pragma once

void OpenLevelLoading();
