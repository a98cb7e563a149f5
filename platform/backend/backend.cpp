// platform/backend/backend.cpp: the one backend in use.
// Implemented:  [x] set once, replaced only by a test (the old one is destroyed)
// Left out:  [ ] more than one backend at a time
// Depends on: backend/backend.h, diag.h
#include "platform/backend/backend.h"

#include "platform/diag.h"

namespace plat {

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}
} // namespace

Backend& backend() {
    // Every window call comes after the entry procedure (or the test) set a backend.
    PLAT_ASSERT(current() != nullptr);
    return *current();
}

bool has_backend() {
    return current() != nullptr;
}

void set_backend(std::unique_ptr<Backend> backend) {
    current() = std::move(backend);
}

} // namespace plat
