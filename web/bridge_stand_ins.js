// web/bridge_stand_ins.js: morvane_page_announce and morvane_page_graph_details doing nothing,
// for a page whose scripts (MORVANE_WEB_PAGE_LIBRARY) do not have them yet: web/CMakeLists.txt
// links this only then.

mergeInto(LibraryManager.library, {
  morvane_page_announce: function(text) {},
  morvane_page_graph_details: function(summary, csv) {},
});
