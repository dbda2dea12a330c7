// Decal: a bullet mark: a textured square lying flat on a surface, centred on its object and
// facing the object's up axis (turn the object so that up follows the surface normal). It
// lives `lifetime` scaled seconds (0: until removed), fading out over the last `fadeTime`.
// At most the scene's settings.render.maxDecals marks exist at once: a new one retires the
// oldest. A retired mark destroys its object, or only switches itself off when destroyObject
// is false (pooled marks; enabling it again restarts its life). Metres, scaled seconds.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/render_component.h"
#include "platform/render/texture_ref.h"

class Decal : public RenderComponent<Decal> {
public:
    std::string texture;  // resource path; empty draws a soft dark spot
    Color color{0.08f, 0.07f, 0.06f, 0.9f};
    Vector2 size{0.15f, 0.15f};  // metres, before the object's scale
    float lifetime = 10;
    float fadeTime = 1;
    bool destroyObject = true;

    // Scaled seconds since the mark was (re)enabled.
    float Age() const;
    // Colour alpha multiplier: 1, falling to 0 over the last fadeTime of its life.
    float Alpha() const;
    // Starts its life again.
    void Restart();
    // Ends the mark now (see destroyObject). Called by the decal cap and at the end of its life.
    void Retire();
    bool IsRetired() const { return retired_; }

    void OnEnable() override;
    void Update() override;

    // The texture resource, or null for the default one.
    const std::shared_ptr<const Image>& Texture() const { return textureRef_.Get(texture); }

private:
    double Clock() const;

    TextureRef textureRef_;
    double bornAt_ = 0;
    bool retired_ = false;
};
