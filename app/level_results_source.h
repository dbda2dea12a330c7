// LinkLevelResults: gives the results screen its figures from the running level controller's
// read-outs (the screens sit above the missions and cannot reach the controller themselves).
#pragma once

void LinkLevelResults();
