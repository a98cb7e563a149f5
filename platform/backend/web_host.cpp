// platform/backend/web_host.cpp: the browser build's host backend is the page's.
// Implemented:  [x] make_host_backend for the web build
// Left out:  [ ] nothing: a page always has its viewport
// Depends on: backend/host.h, backend/web_backend.h
#include "platform/backend/host.h"

#include "platform/backend/web_backend.h"

namespace plat {

std::unique_ptr<Backend> make_host_backend(std::string& /*error*/) {
    return std::make_unique<web::WebBackend>();
}

} // namespace plat
