#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence-line check on small folders of its own: each row is one file, the verdict the
# check must give on a folder holding only that file, and what the file holds.
# Usage: spdx_cases.sh <check-spdx-headers.py> <python3>
set -u
check="$1"
python="${2:-python3}"
failures=0
while IFS='|' read -r path verdict content; do
    root=$(mktemp -d)
    mkdir -p "$root/$(dirname "$path")"
    printf '%b' "$content" >"$root/$path"
    if "$python" "$check" "$root" >/dev/null; then got=pass; else got=fail; fi
    [ "$got" = "$verdict" ] || { echo "FAIL: $path ($content): $got, expected $verdict"; failures=1; }
    rm -rf "$root"
done <<'CASES'
src/core/a.cpp|pass|// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n
scripts/a.sh|pass|#!/bin/bash\n# SPDX-License-Identifier: GPL-3.0-or-later\nset -e\n
bench/README.md|pass|<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n# Benchmarks\n
tests/CMakeLists.txt|pass|# SPDX-License-Identifier: GPL-3.0-or-later\n
src/core/a.cpp|fail|#pragma once\n
src/core/a.h|fail|# SPDX-License-Identifier: GPL-3.0-or-later\n
src/core/a.cpp|fail|// SPDX-License-Identifier: GPL-2.0-or-later\n
scripts/a.sh|fail|#!/bin/bash\nset -e\n# SPDX-License-Identifier: GPL-3.0-or-later\n
tests/a.py|fail|\n# SPDX-License-Identifier: GPL-3.0-or-later\n
tests/a.py|fail|
tests/data/a.bin|fail|# SPDX-License-Identifier: GPL-3.0-or-later\n
CASES
[ "$failures" -eq 0 ] && echo "PASS: licence-line check"
exit "$failures"
