// RegisterAdsComponents: the ad layer's component types for content (AdMgr, the consent and
// terms dialogs, and the consent kit's widgets they are built from). Idempotent; app/ and tests
// call it.
#pragma once

void RegisterAdsComponents();
