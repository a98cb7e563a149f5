// platform/start.cpp: the layer's start-up.
// Implemented:  [x] the predefined window classes registered with USER
// Depends on: controls/controls.h
#include "platform/start.h"

#include "platform/controls/controls.h"

namespace plat {

void start_layer() noexcept {
    controls::register_predefined_classes();
}

} // namespace plat
