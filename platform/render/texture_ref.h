// TextureRef: a component's texture by resource path, loaded through Resources on first use
// and again only when the path changes. A failed load is logged once by Resources and reads as
// null (drawn with the default texture). Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/content/resources.h"

class TextureRef {
public:
    const std::shared_ptr<const Image>& Get(const std::string& path) const {
        if (path != path_) {
            path_ = path;
            image_ = path_.empty() ? nullptr : Resources::Load<Image>(path_);
        }
        return image_;
    }
    // Uses an image made in code for the current path, until the path changes.
    void Set(const std::string& path, std::shared_ptr<const Image> image) {
        path_ = path;
        image_ = std::move(image);
    }

private:
    mutable std::string path_;
    mutable std::shared_ptr<const Image> image_;
};
