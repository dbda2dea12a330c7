// GlTextureCache: GL textures made from decoded images on first use, uploaded again when the
// caller's version of an image changes (the UI's glyph atlas) and released once the image is
// gone. Rows are uploaded top row first, so texture coordinate t = 0 is the image's top row.
// Needs the GL context; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/content/resources.h"

class GlTextureCache {
public:
    ~GlTextureCache();
    // The texture of an image (mipmapped and repeating for world surfaces, or linear and
    // clamped for the UI); 0 for a null or empty image.
    GLuint Get(const std::shared_ptr<const Image>& image, uint64_t version, bool mipmaps);
    // Drops the textures of images nobody holds any more.
    void ReleaseUnused();
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        GLuint texture = 0;
    };
    std::unordered_map<const Image*, Entry> entries_;
};
