#!/bin/sh
# The layering rule, checked in the sources (also those another host compiles): the program
# (model/, picture/, graph/, app/) includes nothing of platform/ but platform/win16.h, and
# platform/ includes nothing of the program, nor of what stands on it and knows it: tools/
# (the steps' interpreter among them) and web/ (the page's entry and link).
#
#   tests/layering.sh [SOURCE_DIR]
set -u
cd "${1:-.}" || exit 2
status=0
program_includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/' \
    model picture graph app | grep -vE '#[[:space:]]*include[[:space:]]*"platform/win16\.h"')
if [ -n "$program_includes" ]; then
    echo "the program includes the layer's insides (only platform/win16.h is its):"
    echo "$program_includes"
    status=1
fi
layer_includes=$(grep -rnE \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(model|picture|graph|app|tools|web)/' platform)
if [ -n "$layer_includes" ]; then
    echo "the layer includes the program (or a tool or the page's entry, which know it):"
    echo "$layer_includes"
    status=1
fi
[ $status -eq 0 ] && echo "layering: the program sees only platform/win16.h; the layer sees no program"
exit $status
