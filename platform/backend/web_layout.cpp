// platform/backend/web_layout.cpp: the event record's layout as the program was compiled with
// it, for the page to check its own against (web_page.js's EVENT_LAYOUT).
// Implemented:  [x] morvane_page_event_layout
// Left out:  [ ] nothing
// Depends on: backend/web_page.h
#include "platform/backend/web_page.h"

#include <cstddef>

namespace plat::web {

namespace {

constexpr int32_t offset(size_t bytes) {
    return static_cast<int32_t>(bytes);
}

constexpr PageEventLayout kLayout{
    .version = kPageEventVersion,
    .size = offset(sizeof(PageEvent)),
    .kind = offset(offsetof(PageEvent, kind)),
    .x = offset(offsetof(PageEvent, x)),
    .y = offset(offsetof(PageEvent, y)),
    .code_point = offset(offsetof(PageEvent, code_point)),
    .shift = offset(offsetof(PageEvent, shift)),
    .ctrl = offset(offsetof(PageEvent, ctrl)),
    .code = offset(offsetof(PageEvent, code)),
    .key = offset(offsetof(PageEvent, key)),
    .text_capacity = offset(sizeof(PageEvent::code)),
};
static_assert(sizeof(PageEvent::code) == sizeof(PageEvent::key));

} // namespace

} // namespace plat::web

const plat::web::PageEventLayout* morvane_page_event_layout() {
    return &plat::web::kLayout;
}
