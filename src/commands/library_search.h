// The library search (Shift-F7): a phrase looked for in every document of the library.
#pragma once

namespace lumo {

void library_search_cmd();

}  // namespace lumo
