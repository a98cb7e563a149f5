// platform/backend/sdl_atk_objects.h: the bridge's ATK objects and the state they answer from,
// shared by its files (sdl_atk_objects.cpp, sdl_atk_util.cpp, sdl_atk_bridge.cpp).
#pragma once

#include "platform/backend/sdl_atk.h"

#include <atk/atk.h>

#include <unordered_map>

namespace plat::sdl::atk {

// What the objects answer from: the model as last reported, and an ATK object for each of its
// objects. One per process, as ATK's root is.
struct BridgeState {
    AtkHost host;
    AccessibleTree tree;
    std::unordered_map<AccessibleId, AtkObject*> objects; // a reference held on each
    AtkObject* application = nullptr;

    // Null when the object is no longer in the model (a tool may ask after it went).
    const AccessibleObject* find(AccessibleId id) const { return tree.find(id); }
    AtkObject* atk_of(AccessibleId id) const; // the application for 0; null when unknown
    std::vector<const AccessibleObject*> children_of(AccessibleId parent) const;
};

BridgeState& state();

// A new ATK object for the model's object, of the type its role asks for (its interfaces).
AtkObject* make_accessible(const AccessibleObject& object);
// The root: the program, whose children are its top-level windows.
AtkObject* make_application();
// The model's id an object of make_accessible stands for.
AccessibleId id_of(AtkObject* object);

// Whether the session has an accessibility bus with accessibility on (sdl_atk_bus.cpp).
bool accessibility_on();

// Sets ATK's root and listeners to ours (sdl_atk_util.cpp).
void install_util();

// Where the object lies on the screen, in the host's pixels.
AtkRectangle screen_extents(const AccessibleObject& object);

} // namespace plat::sdl::atk
