// FieldCodec for clip fields (std::shared_ptr<const AudioClip>): content names a clip by its
// resource path without extension ("Sounds/click"), which is loaded through Resources; copies
// share the clip. Include this header wherever a component registers a clip field.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/content/field_codec.h"
#include "platform/content/resources.h"

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<const AudioClip>& out, LoadContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            error = "expected a clip resource path";
            return false;
        }
        // A missing or undecodable clip is logged by Resources and leaves the field empty.
        if (!ctx.dryRun) out = Resources::Load<AudioClip>(j.get<std::string>());
        return true;
    }
    static void Copy(const std::shared_ptr<const AudioClip>& s, std::shared_ptr<const AudioClip>& d,
                     const CopyContext&) {
        d = s;
    }
};
