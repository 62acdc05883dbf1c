#!/usr/bin/env bash
# Fails when a message box or a file dialog is shown outside platform/ui:
# every prompt must pass through the one service that tests can script.
set -euo pipefail
cd "$(dirname "$0")/.."
# Any mention counts, not only static calls: a QMessageBox built and exec'd
# by hand bypasses the service just as well.
bad=$(grep -rlwE 'QMessageBox|QFileDialog|QInputDialog' app platform controls tools 2>/dev/null | grep -v '^platform/ui/' || true)
if [ -n "$bad" ]; then
  echo "Message boxes or file dialogs outside platform/ui:" >&2
  echo "$bad" >&2
  exit 1
fi

# Layers point one way: the platform and the control libraries know nothing
# of the program, and the foundation nothing of the subsystems built on it.
layer_fault() {
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$@" 2>/dev/null || true)
  if [ -n "$hits" ]; then
    echo "$what:" >&2
    echo "$hits" >&2
    return 1
  fi
}
later='app/(main|parties|sites|plan|course|print|draftprint|transmission|exchange|reference|program)/'
layers_ok=0
layer_fault "platform/ or controls/ including app/" 'app/' platform controls || layers_ok=1
layer_fault "app/foundation including a later subsystem" "$later" app/foundation || layers_ok=1
# The program changes the current Domanda only through SalvaVarINI and
# ImpostaDomandaStampata; the tests' way in stays with the tests.
layer_fault "app/ including a test-only header" 'tests/' app tools || layers_ok=1
[ "$layers_ok" -eq 0 ] || exit 1

# Every library links into the one program: two classes of one name at file
# scope break the one-definition rule, and the linker silently takes one's
# destructor or member for the other's.
twice=$(grep -rhoE '^(class|struct) [A-Za-z_0-9]+ *(:|\{|final)' app platform controls --include='*.h' |
  awk '{print $2}' | sort | uniq -d || true)
if [ -n "$twice" ]; then
  echo "Classes declared twice at file scope (give one another name):" >&2
  grep -rnE "^(class|struct) ($(echo $twice | tr ' ' '|'))\b" app platform controls --include='*.h' >&2
  exit 1
fi

# The committed .clang-format is the one style of the tree.
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "Sources not formatted with .clang-format (run: clang-format -i <file>):" >&2
  echo "$unformatted" >&2
  exit 1
fi
