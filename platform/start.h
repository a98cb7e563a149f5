// platform/start.h: what the layer sets up once, before a program's first call.
//
// run_program calls it before WinMain; whatever else sets up the layer (a test fixture, after
// plat::user::reset()) calls it itself. Nothing below calls it: USER never reaches up into the
// controls, so a class look-up before it finds no "edit", "button" or "static".
#pragma once

namespace plat {

// Registers the predefined window classes ("edit", "button", "static") with USER. Called
// again, it changes nothing: the classes registered before stay.
void start_layer() noexcept;

} // namespace plat
