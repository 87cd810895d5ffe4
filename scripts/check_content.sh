#!/usr/bin/env bash
# Reruns every content generator (scripts/make_*.py) and fails when content/ then differs from what is committed:
# generated data is never edited by hand, and a generator's change lands together with its output.
set -euo pipefail
cd "$(dirname "$0")/.."
# The salon's generator first: others build on what it writes (the dread customer starts from a salon customer).
python3 scripts/make_salon_content.py >/dev/null
for generator in scripts/make_*.py; do
  [ "$generator" = scripts/make_salon_content.py ] || python3 "$generator" >/dev/null
done
changed=$(git status --porcelain --untracked-files=all -- content)
if [ -n "$changed" ]; then
  echo "check_content: content/ differs from what its generators write (rerun them and commit the output):"
  echo "$changed" | head -40
  exit 1
fi
echo "check_content: content/ is what its generators write"
