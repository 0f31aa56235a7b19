#!/bin/sh
# The desktop entry offers lumora for exactly the file types its shared MIME
# info defines, .ies and .ldt among their globs; where update-mime-database
# is at hand, that file builds a MIME database that knows them.
set -eu
dir=$1
offered=$(sed -n 's/^MimeType=//p' "$dir/lumora.desktop" | tr ';' '\n' | sed '/^$/d' | sort)
defined=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$dir/lumora.xml" | sort)
if [ -z "$offered" ] || [ "$offered" != "$defined" ]; then
  echo "lumora.desktop offers: $offered; lumora.xml defines: $defined" >&2
  exit 1
fi
for glob in '*.ies' '*.ldt'; do
  grep -qF "<glob pattern=\"$glob\"/>" "$dir/lumora.xml" || { echo "lumora.xml: no glob $glob" >&2; exit 1; }
done
grep -q '^Exec=lumora %f$' "$dir/lumora.desktop" || { echo "lumora.desktop: Exec takes no file" >&2; exit 1; }
if command -v update-mime-database >/dev/null; then
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir "$tmp/packages"
  cp "$dir/lumora.xml" "$tmp/packages/"
  update-mime-database "$tmp"
  grep -q '^50:application/x-ies-photometry:\*\.ies$' "$tmp/globs2"
  grep -q '^50:application/x-eulumdat:\*\.ldt$' "$tmp/globs2"
fi
