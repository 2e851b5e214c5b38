#!/usr/bin/env bash
# Removes the build outputs among its arguments (objects, archives, DLLs, programs) that a
# stopped build left empty or cut short, and prints each one it removed. A file is whole when
# every section it declares lies within it; an archive, when all its members can be read.
set -uo pipefail
whole() {
    local file=$1 index name size vma lma offset rest end=0
    while read -r index name size vma lma offset rest; do
        [[ $index =~ ^[0-9]+$ ]] || continue
        ((16#$offset + 16#$size > end)) && end=$((16#$offset + 16#$size))
    done < <(x86_64-w64-mingw32-objdump -h "$file" 2>/dev/null)
    [ "$end" -gt 0 ] && [ "$end" -le "$(stat -c %s "$file")" ]
}
for file in "$@"; do
    case "$file" in
    *.a) x86_64-w64-mingw32-nm "$file" >/dev/null 2>&1 && continue ;;
    *) whole "$file" && continue ;;
    esac
    rm -f "$file"
    echo "$file"
done
exit 0
