#pragma once
// How deep a JSON text nests, found by scanning its bytes (brackets outside strings) before any parser
// builds it: data files are refused past a modest depth, so nothing that walks a document (copies,
// messages, readers) recurses far enough to overflow the stack.
#include <cstddef>
#include <string_view>

namespace ws {

// Data files of this game nest a handful of levels; a hundred is far past any real one.
constexpr int kMaxJsonNesting = 100;

// The deepest nesting of lists and objects in `text` (0 for a bare value). Malformed text is measured
// as far as it goes; the parser reports what is wrong with it.
int JsonNestingDepth(std::string_view text);

}  // namespace ws
