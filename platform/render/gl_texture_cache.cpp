// GlTextureCache: uploads and releases.
#include "platform/render/gl_texture_cache.h"

// Keeps one GL texture per image address: Get uploads or reuses it, and ReleaseUnused deletes
// those whose image has expired. Entries hold weak pointers, so the cache never keeps an image
// alive. Textures still held at the end are deleted here, which needs the GL context to exist
// still.
GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Image>& image, uint64_t version, bool mipmaps) {
    // glTexImage2D reads width * height * 4 bytes, so a shorter buffer is refused: a 2 x 2 image
    // needs 16. Widening before multiplying avoids int overflow.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return 0;
    Entry& e = entries_[image.get()];
    // A different image at a recycled address counts as new.
    const bool same = !e.image.expired() && e.image.lock() == image;
    if (same && e.texture && e.version == version) return e.texture;
    // An entry with a new version or a recycled address keeps its texture name; the upload below
    // replaces the contents.
    if (!e.texture) glGenTextures(1, &e.texture);
    e.image = image;
    e.version = version;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // GL's default minifying filter expects mipmaps; without this the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return e.texture;
}

void GlTextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
