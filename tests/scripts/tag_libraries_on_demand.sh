#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts without Exiv2 and TagLib, which only its tag module links: a session that
# reads no tag neither loads nor relocates them.
# Usage: tag_libraries_on_demand.sh <program> <tag module>
set -u
program="$1"
module="$2"
needed() { objdump -p "$1" | sed -n 's/^ *NEEDED *//p'; }
if needed "$program" | grep -E '^lib(exiv2|tag)\.so'; then
    echo "FAIL: $program links the tag libraries itself"
    exit 1
fi
for library in libexiv2 libtag; do
    needed "$module" | grep -q "^$library\.so" || { echo "FAIL: $module does not link $library"; exit 1; }
done
echo "PASS"
