/* web/freetype/morvane_ftoption.h: the page's FreeType options (FT_CONFIG_OPTIONS_H).
 *
 * Debian's ftoption.h, as the desktop's library is built with it, less the compressed-file
 * readers, whose modules (gzip, LZW) the page leaves out: no rendering depends on them. */
#ifndef MORVANE_FTOPTION_H_
#define MORVANE_FTOPTION_H_

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW

#endif
