// platform/backend/text_fields.h: a capability of a host with an on-screen keyboard (the page;
// the headless backend records it for tests): where the user can type.
#pragma once

#include "platform/backend/backend.h"

#include <span>

namespace plat {

class TextFields {
public:
    // The surface's shown, enabled edit boxes (client coordinates), given again whenever they
    // change. The host brings its keyboard up for a tap there, before the layer has even seen
    // the tap.
    virtual void set_text_fields(SurfaceId id, std::span<const Rect> fields) = 0;

protected:
    ~TextFields() = default; // the backend owns it
};

} // namespace plat
