// UiImage ("Image" in content): a widget that shows a sprite, or a plain colour without one,
// as a simple, sliced or filled image (see ImageGeometry). The fill amount is kept in [0, 1].
// A sprite that could not be loaded shows the placeholder. Main thread.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/image_geometry.h"
#include "platform/ui/sprite.h"

class UiImage : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see FillOrigin
    bool fillClockwise = true;
    bool fillCenter = true;       // sliced: draw the centre cell
    bool preserveAspect = false;  // simple and filled: fit the sprite's aspect inside the rectangle

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

protected:
    void PopulateMesh(UiMeshWriter& out) override;

private:
    float fillAmount_ = 1;
};
